#pragma once
// The day page's reports, "円グラフ" and "集計…" in the menu "表示(&V)": the shown page as a
// 24-hour dial (frmDial) and the totals per entry name over a range of dates (frmTotals).
// Both windows follow the page while they are open.
//
// Reads the timetable, the shown rows and the memo; changes nothing.

#include "hourboard/core/dial.h"
#include "hourboard/ui/frmDial.h"
#include "hourboard/ui/frmTotals.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QMenu;

namespace hourboard {

struct Timetable;

class DayReports : public QObject
{
    Q_OBJECT
public:
    // shownentries: the texts of the shown rows, as they stand.
    DayReports(QMenu *menu, QWidget *window, const Timetable &timetable,
               std::function<std::vector<Entry>()> shownentries);

    // "円グラフ" and "集計…": open the window, or bring it to the front.
    void opendial();
    void opentotals();
    frmDial *dialwindow() const { return m_dial; }
    frmTotals *totalswindow() const { return m_totals; }

    // The page changed: the open windows draw and count again, once the change is done.
    void pagechanged();

    // What the windows show.
    DialSource dialsource() const;
    frmTotals::Records records() const;

private:
    void refresh();

    QWidget *m_window;
    const Timetable &m;
    std::function<std::vector<Entry>()> m_shownentries;
    QPointer<frmDial> m_dial;
    QPointer<frmTotals> m_totals;
    bool m_pending = false;
};

} // namespace hourboard
