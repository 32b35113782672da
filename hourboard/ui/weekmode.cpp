/*
 * Switches the day page between a dated page and the template of one weekday, with each switch
 * taking the same steps in order: store and leave the shown page, remove its rows, clear it, open
 * the next page, select its first row, lay out and redraw, announce it. weekload also writes both
 * data files and lays the toolbar over the date controls; weeksave undoes both and reopens the
 * dated page. switchweekday enters week mode first when it is off, then changes templateday only
 * when the chosen weekday differs from m_weekdayvalue.
 */
#include "hourboard/ui/weekmode.h"

#include "hourboard/ui/daypages.h"
#include "hourboard/ui/timesession.h"
#include "hourboard/ui/weektoolbar.h"
#include "shared/core/numbers.h"

#include <QAction>

namespace hourboard {

WeekMode::WeekMode(Timetable &timetable, DayPages &pages, TimeSession &session,
                   WeekToolbar *weektoolbar, const QList<QWidget *> &datecontrols,
                   const QList<QAction *> &datedonly, std::function<void()> layoutandredraw)
    : m(timetable)
    , m_pages(pages)
    , m_session(session)
    , weektoolbar(weektoolbar)
    , m_datecontrols(datecontrols)
    , m_datedonly(datedonly)
    , layoutandredraw(std::move(layoutandredraw))
{}

void WeekMode::weekload()
{
    m_pages.storeandleave();
    m.weekcommander = QStringLiteral("weekmode");
    // The outcome is not looked at: a failure is reported by the session and week mode is entered
    // all the same.
    m_session.writedatafiles(false);
    m_pages.removeallrows();
    showweektoolbar(true);
    // At first m_weekdayvalue is "2", so the first template opened is weekday 2, Monday.
    m.templateday = int(shared::leadingnumber(m_weekdayvalue));
    m_pages.clearpage();
    m_pages.openweekpage();
    m_pages.selectfirstrowornone();
    layoutandredraw();
    m_pages.announceopened();
}

void WeekMode::switchweekday(int weekday)
{
    if (!m.weekmode())
        weekload();
    // Recoloured even when the weekday is the one shown. For 5 with "2" last chosen from a dated
    // page, weekload opens Monday, then the value change stores it and opens Thursday.
    weektoolbar->setchosen(weekday);
    setweekdayvalue(QString::number(weekday));
}

void WeekMode::setweekdayvalue(const QString &value)
{
    if (value == m_weekdayvalue)
        return;
    m_weekdayvalue = value;
    weekdayvaluechanged();
}

void WeekMode::weekdayvaluechanged()
{
    m_pages.storeandleave(); // the template being left
    m.templateday = int(shared::leadingnumber(m_weekdayvalue));
    m_pages.removeallrows();
    m_pages.clearpage();
    m_pages.openweekpage();
    m_pages.selectfirstrowornone();
    layoutandredraw();
    m_pages.announceopened();
}

void WeekMode::weeksave()
{
    m_pages.storeandleave();
    m_pages.removeallrows();
    // The template's memo must not stay on a date that has neither a record nor a template.
    m_pages.clearpage();
    showweektoolbar(false);
    m.weekcommander.clear();
    m_pages.reopenpage();
    // The dated page was just opened from the records, so nothing on it is left to store.
    m.pagechanged = false;
}

void WeekMode::showweektoolbar(bool shown)
{
    // The date controls under the toolbar are out of reach, keyboard included, while it shows.
    for (QWidget *covered : m_datecontrols)
        covered->setVisible(!shown);
    // The dated-only menu items are kept inactive for the same reason.
    for (QAction *item : m_datedonly)
        item->setEnabled(!shown);
    weektoolbar->setVisible(shown);
    if (shown)
        weektoolbar->raise();
}

} // namespace hourboard
