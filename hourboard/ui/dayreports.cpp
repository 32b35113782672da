/*
 * Adds the "円グラフ" and "集計…" items to a menu and manages at most one dial window and one totals
 * window. Each window is created on first use and after that is redrawn or refreshed and raised.
 * Both windows pull their data through callbacks into dialsource and records, which read the
 * timetable and the shown rows without changing them. pagechanged combines a burst of page changes
 * into one refresh that runs after control returns to the event loop.
 */
#include "hourboard/ui/dayreports.h"

#include "hourboard/core/moduleschedule.h"
#include "hourboard/core/timetable.h"
#include "hourboard/ui/frmDial.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace hourboard {

namespace {

void bringtofront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

DayReports::DayReports(QMenu *menu, QWidget *window, const Timetable &timetable,
                       std::function<std::vector<Entry>()> shownentries)
    : QObject(window)
    , m_window(window)
    , m(timetable)
    , m_shownentries(std::move(shownentries))
{
    menu->addSeparator();
    QAction *dial = menu->addAction(QStringLiteral("円グラフ"));
    dial->setObjectName(QStringLiteral("mnuDial"));
    connect(dial, &QAction::triggered, this, &DayReports::opendial);
    QAction *totals = menu->addAction(QStringLiteral("集計…"));
    totals->setObjectName(QStringLiteral("mnuTotals"));
    connect(totals, &QAction::triggered, this, &DayReports::opentotals);
}

DialSource DayReports::dialsource() const
{
    return {dialtitle(m), m_shownentries(), m.pagememo};
}

// The timetable is copied so that the unsaved page can be written into the copy's lines while the
// real records stay untouched.
frmTotals::Records DayReports::records() const
{
    // The shown page counts as it stands, stored or not.
    Timetable now = m;
    now.entrytable = m_shownentries();
    now.entrycount = int(now.entrytable.size());
    // A page without rows keeps one blank row in its table, while entrycount stays 0.
    if (now.entrytable.empty())
        now.entrytable.resize(1);
    // The page line is written into the copy only when the page has changed, so an unchanged page
    // counts as it is stored.
    if (m.pagechanged) {
        if (m.weekmode())
            putweekline(now);
        else
            putdateline(now);
    }
    return {now.schedulelines, now.weeklines, m.pagedate};
}

void DayReports::opendial()
{
    // m_dial is a QPointer, so it reads as null again once the window has been destroyed, and the
    // next call creates a new window.
    if (!m_dial) {
        m_dial = new frmDial([this] { return dialsource(); }, m_window);
        m_dial->open();
    } else {
        m_dial->redraw();
    }
    bringtofront(m_dial);
}

void DayReports::opentotals()
{
    if (!m_totals) {
        m_totals = new frmTotals([this] { return records(); }, m_window);
        m_totals->open();
    } else {
        m_totals->refresh();
    }
    bringtofront(m_totals);
}

void DayReports::pagechanged()
{
    // No refresh is queued when no window is open or when a refresh is already pending.
    if ((!m_dial && !m_totals) || m_pending)
        return;
    // Many changes in a row (a paste of rows, typing) are drawn and counted once.
    m_pending = true;
    QTimer::singleShot(0, this, &DayReports::refresh);
}

void DayReports::refresh()
{
    // The flag is cleared first, so that a change made during this refresh can queue another one.
    m_pending = false;
    if (m_dial)
        m_dial->redraw();
    if (m_totals)
        m_totals->refresh();
}

} // namespace hourboard
