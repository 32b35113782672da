#include "hourboard/ui/daypages.h"

#include "hourboard/core/daytexts.h"
#include "hourboard/core/moduleschedule.h"
#include "hourboard/ui/pagecommands.h"
#include "hourboard/ui/pagehistory.h"
#include "hourboard/ui/pageview.h"
#include "shared/core/dates.h"
#include "shared/ui/controlhabits.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace hourboard {

DayPages::DayPages(Timetable &timetable, PageView &view, PageHistory &history, QLineEdit *datedsp,
                   QPlainTextEdit *memotext, std::function<void()> layoutandredraw)
    : m(timetable)
    , m_view(view)
    , m_rows(view.rows())
    , m_history(history)
    , datedsp(datedsp)
    , memotext(memotext)
    , layoutandredraw(std::move(layoutandredraw))
{
    // The page's history undoes the memo; Ctrl+Z in the box is the page's undo.
    memotext->setUndoRedoEnabled(false);
    memotext->installEventFilter(this);
}

PageContent DayPages::shown() const
{
    return {m_view.shownentries(), m.pagememo};
}

void DayPages::announceopened()
{
    if (m.weekmode()) {
        const int weekday = m.templateday;
        m_history.pageopened(
            weekpagekey(weekday), shown(),
            {&m.weeklines, [weekday](const QString &line) { return weekkeymatches(line, weekday); },
             [this] { putweekline(m); }});
    } else {
        const QDate date = m.pagedate;
        m_history.pageopened(datepagekey(date), shown(),
                             {&m.schedulelines,
                              [date](const QString &line) { return datekeymatches(line, date); },
                              [this] { putdateline(m); }});
    }
}

void DayPages::storeandleave()
{
    read_onedatedata();
    storeifchanged(false);
    PageContent left;
    left.entries.assign(m.entrytable.begin(), m.entrytable.begin() + m.entrycount);
    left.memo = m.pagememo;
    m_history.pageleft(left);
}

bool DayPages::eventFilter(QObject *watched, QEvent *event)
{
    // The memo typed from when the box gets the focus until it loses it is one step.
    if (watched == memotext &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_history.newsession();
    return QObject::eventFilter(watched, event);
}

void DayPages::openfirstpage(QDate day)
{
    setdatebox(day);
}

void DayPages::read_onedatedata()
{
    if (m.entrycount == 0) {
        m.entrytable[0] = Entry();
        return;
    }
    m.entrytable.resize(std::size_t(m.entrycount));
    for (int i = 1; i <= m.entrycount; ++i)
        m.entrytable[std::size_t(i - 1)] = m_rows.texts(i);
}

void DayPages::openpage()
{
    m_view.cleardrawings();
    if (const std::optional<Record> record = finddatedrecord(m.schedulelines, m.pagedate))
        fillpage(*record);
}

void DayPages::openweekpage()
{
    m_view.cleardrawings();
    if (const std::optional<Record> record = findweekrecord(m.weeklines, m.templateday))
        fillpage(*record);
}

void DayPages::fillpage(const Record &record)
{
    m.pageloading = true;
    for (const Entry &entry : record.entries) {
        m_rows.append();
        m.entrycount = m_rows.count();
        m_rows.settexts(m.entrycount, entry);
    }
    m.pageloading = false;
    m_view.updatepageheight();
    setmemo(record.memo);
    layoutandredraw();
}

void DayPages::removeallrows()
{
    m_rows.removeall();
    m.entrycount = 0;
    m_view.updatepageheight();
}

void DayPages::clearpage()
{
    setmemo(QString());
    m.pagememo.clear();
    m.entrytable = EntryTable(1);
}

void DayPages::pagejump()
{
    storeandleave();
    removeallrows();
    clearpage();
}

void DayPages::storeshownpage(Store when)
{
    read_onedatedata();
    storeifchanged(when == Store::Always);
}

void DayPages::storeifchanged(bool always)
{
    if (m_history.store(always))
        return;
    // No history follows the page: stored as the page itself says.
    if (m.weekmode())
        putweekline(m);
    else if (always || m.pagechanged)
        putdateline(m);
}

void DayPages::showdate(QDate date)
{
    pagejump();
    setdatebox(date);
}

// Sets `pagedate` and the shown text of the date box to the date; setting the shown text
// opens the page through the box's change handler.
void DayPages::setdatebox(QDate date)
{
    m.pagedate = date;
    const QString shown = showndatetext(date);
    if (datedsp->text() == shown)
        datedspchanged(); // the page was emptied: open it again
    else
        datedsp->setText(shown);
}

void DayPages::datedspchanged()
{
    openpage();
    if (m.entrycount > 0) {
        selectfirstrow();
    } else {
        applytemplate();
        selectfirstrowornone();
        layoutandredraw();
    }
    m.pagechanged = false;
    announceopened();
}

// Fills a dated page that has no record from the template of its weekday.
void DayPages::applytemplate()
{
    const int remembered = m.templateday;
    m.templateday = shared::weekdayfromsunday1(m.pagedate);
    openweekpage();
    m.templateday = remembered;
}

void DayPages::reopenpage()
{
    openpage();
    if (m.entrycount == 0)
        applytemplate();
    selectfirstrowornone();
    layoutandredraw();
    announceopened();
}

void DayPages::selectfirstrow()
{
    m.selectedrow = 1;
    m_view.placeselectshape(1);
    if (QLineEdit *name = m_rows.box(1, Column::Name))
        shared::selectwhole(name);
}

void DayPages::selectfirstrowornone()
{
    if (m.entrycount > 0) {
        selectfirstrow();
    } else {
        m.selectedrow = 0;
        m_view.placeselectshape(1);
    }
}

void DayPages::previousday()
{
    showdate(m.pagedate.addDays(-1));
}

void DayPages::nextday()
{
    showdate(m.pagedate.addDays(1));
}

void DayPages::gotodate(QDate date)
{
    if (date.isValid() && date != m.pagedate)
        showdate(date);
}

void DayPages::today()
{
    const QDate day = shared::clock::today();
    if (day == m.pagedate)
        return;
    showdate(day);
}

void DayPages::setmemo(const QString &text)
{
    m_settingmemo = true;
    // A new wrap mode lays out at once the text the box holds: the box is emptied first, so
    // that leaving a page with a memo of a megabyte does not lay it out word by word.
    if (memotext->wordWrapMode() != wrapmodefor(text.size()))
        memotext->clear();
    fitwrapping(text.size());
    memotext->setPlainText(text);
    m_settingmemo = false;
}

QTextOption::WrapMode DayPages::wrapmodefor(qsizetype memolength)
{
    return memolength > longmemo ? QTextOption::WrapAnywhere
                                 : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

void DayPages::fitwrapping(qsizetype memolength)
{
    // Breaking lines at word boundaries costs time that grows with the square of a run without
    // blanks; a long memo is broken anywhere instead, so that even a memo of a megabyte in one
    // line loads as fast as any page.
    const QTextOption::WrapMode mode = wrapmodefor(memolength);
    if (memotext->wordWrapMode() != mode)
        memotext->setWordWrapMode(mode);
}

void DayPages::memochanged()
{
    const QString text = memotext->toPlainText();
    if (!m_settingmemo)
        fitwrapping(text.size());
    m.pagememo = storedmemo(text);
    // Any change the user makes marks the page, whether typed, deleted or pasted.
    if (!m_settingmemo) {
        m.pagechanged = true;
        m_history.push(new MemoCommand(
            [this](const QString &memo) {
                setmemo(memo);
                memotext->setFocus(Qt::OtherFocusReason);
            },
            m_memoshown, text, m_history.session()));
    }
    m_memoshown = text;
}

} // namespace hourboard
