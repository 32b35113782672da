#pragma once
// The timetable's main window, "Hourboard": one page at a time, the entries of a date or, in
// week mode, the template of a weekday, each entry a row of a name, a start and an end time
// with its bar on the hour scale, and the page's memo.
//
// Owns the timetable for the whole run: reads "schedule.ini", then `schedulelines` and
// `weeklines` from "schedule.csv" and "weeksche.csv" when it loads; stores the shown page back
// into the lists when it is left; writes both data files on Save, on entering week mode and at
// the normal exit, and "schedule.ini" at the normal exit.

#include "hourboard/core/records.h"
#include "hourboard/core/timesettings.h"
#include "hourboard/core/timetable.h"
#include "hourboard/ui/daypages.h"
#include "hourboard/ui/displaychecks.h"
#include "hourboard/ui/entryeditor.h"
#include "hourboard/ui/entryrows.h"
#include "hourboard/ui/pageview.h"
#include "hourboard/ui/timegraph.h"
#include "hourboard/ui/timesession.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace shared {
class Surface;
}

namespace hourboard {

class WeekToolbar;

class frmTime : public QMainWindow
{
    Q_OBJECT
public:
    // folder: the program folder, where the data and settings files live.
    explicit frmTime(const QString &folder, QWidget *parent = nullptr);
    ~frmTime() override;

    // Shows the window as the settings file left it, then tells the user once about files
    // that could not be read in full.
    void showasloaded();

    const Timetable &timetable() const { return m; }
    const PageView &pageview() const { return *m_view; }
    DayPages &pages() { return *m_pages; }
    const TimeGraph &graph() const { return *m_graph; }
    DisplayOptions displayoptions() const;

    // The page menu's date items: week mode is left first.
    void menutoday();
    void menunextday();
    void menupreviousday();

    // File commands.
    void save();
    void quitwithoutsaving();
    void openfolder();
    void help();

    // Week mode: "週間", "日程", a weekday label or menu item.
    void weekload();
    void weeksave();
    void switchweekday(int weekday);

    // Lays out the panels for the window's size and redraws the graph.
    void layoutandredraw();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildcontrols(QWidget *client);
    void buildunderpanel(QWidget *client);
    void buildmenus();
    void connectparts();
    void load();

    // Week mode.
    void setweekdayvalue(const QString &value);
    void weekdayvaluechanged();
    void showweektoolbar(bool shown);

    void hourlistchanged();

    QString m_folder;
    Timetable m;
    bool m_discarding = false;
    QString m_weekdayvalue = QStringLiteral("2"); // the weekday last chosen in week mode

    QWidget *m_client = nullptr;
    QLineEdit *datedsp = nullptr;
    QPushButton *cmdDatebefore = nullptr;
    QPushButton *cmdDatenext = nullptr;
    QPushButton *cmdToday = nullptr;
    QPushButton *cmdweekmode = nullptr;
    QComboBox *timestart = nullptr;
    QComboBox *timeend = nullptr;
    QLabel *rangelabel = nullptr;
    WeekToolbar *weektoolbar = nullptr;
    shared::Surface *titlelabel = nullptr;
    QFrame *BasePanel = nullptr;
    QWidget *underpanel = nullptr;
    QPushButton *cmdAppend = nullptr;
    QPushButton *cmdDel = nullptr;
    QPushButton *cmdMoveUp = nullptr;
    QPushButton *cmdMovedown = nullptr;
    QPushButton *cmdPrintview = nullptr;
    QPlainTextEdit *memotext = nullptr;

    DisplayChecks m_display;

    std::unique_ptr<PageView> m_view;
    std::unique_ptr<TimeSession> m_session;
    std::unique_ptr<EntryEditor> m_editor;
    std::unique_ptr<DayPages> m_pages;
    std::unique_ptr<TimeGraph> m_graph;
};

} // namespace hourboard
