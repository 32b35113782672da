#pragma once
// The timetable's main window, "Hourboard": one page at a time, the entries of a date or, in
// week mode, the template of a weekday, each entry a row of a name, a start and an end time
// with its bar on the hour scale, and the page's memo.
//
// Owns the timetable for the whole run, builds the controls and menus and hands the work to
// its parts: TimeSession reads "schedule.ini", then `schedulelines` and `weeklines` from
// "schedule.csv" and "weeksche.csv" when the window loads, and writes them; DayPages opens,
// leaves and stores pages; EntryEditor edits the rows; WeekMode edits the weekday templates;
// PageView sizes and scrolls the page; PageHistory keeps each page's steps for undo and redo,
// and EditMenu undoes, redoes and shifts the rest of the day; DayReports shows the day as a
// dial and the totals of a range of dates; SpreadsheetMenu exchanges pages with the
// spreadsheet program; frmPrint previews and prints the page; NoticeItem tells the desktop of
// today's starts. The window itself lays out its panels, draws the graph for the hour range
// and the View check marks, and runs Save and the two exits: the normal exit stores the shown
// page, writes both data files, then "schedule.ini" and "hourboard.ini"; the exit without
// saving writes nothing.

#include "hourboard/core/timesettings.h"
#include "hourboard/core/timetable.h"
#include "hourboard/ui/daypages.h"
#include "hourboard/ui/dayreports.h"
#include "hourboard/ui/displaychecks.h"
#include "hourboard/ui/editmenu.h"
#include "hourboard/ui/entryeditor.h"
#include "hourboard/ui/pagehistory.h"
#include "hourboard/ui/pageview.h"
#include "hourboard/ui/rowcolumns.h"
#include "hourboard/ui/spreadsheetmenu.h"
#include "hourboard/ui/timegraph.h"
#include "hourboard/ui/timesession.h"
#include "hourboard/ui/timesync.h"
#include "hourboard/ui/weekmode.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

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

class DatePicker;
class NoticeItem;
class StartNotifier;
class WeekToolbar;
class frmPrint;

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
    PageView &pageview() { return *m_view; }
    DayPages &pages() { return *m_pages; }
    TimeSync &sync() { return *m_sync; }
    PageHistory &history() { return *m_history; }
    EditMenu &editmenu() { return *m_editmenu; }
    StartNotifier &notifier();
    DayReports &reports() { return *m_reports; }
    const TimeGraph &graph() const { return *m_graph; }
    DisplayOptions displayoptions() const;

    // The page menu's date items: week mode is left first.
    void menutoday();
    void menunextday();
    void menupreviousday();
    // The calendar under the date box (a press on the box, the button beside it, Ctrl+G), on
    // the shown date, week mode left first; the day chosen in it is opened.
    void opendatepicker();
    DatePicker *datepicker() const { return m_datepicker; }

    // File commands. save is false when the data files could not be written.
    bool save();
    void quitwithoutsaving();
    void openfolder();
    void help();

    // Lays out the panels for the window's size and redraws the graph.
    void layoutandredraw();

    // "印刷画面": takes the shown rows and opens the print window, or brings it to the front.
    void printview();
    frmPrint *printwindow() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildcontrols(QWidget *client);
    void buildunderpanel(QWidget *client);
    void buildmenus();
    void connectparts();
    void load();
    void followfiles();
    void startnotices();

    void hourlistchanged();

    QString m_folder;
    Timetable m;
    RowColumns m_columns;
    bool m_discarding = false;

    QWidget *m_client = nullptr;
    QLineEdit *datedsp = nullptr;
    QPushButton *cmdCalendar = nullptr;
    DatePicker *m_datepicker = nullptr;
    QPushButton *cmdDatebefore = nullptr;
    QPushButton *cmdDatenext = nullptr;
    QPushButton *cmdToday = nullptr;
    QPushButton *cmdweekmode = nullptr;
    QComboBox *timestart = nullptr;
    QComboBox *timeend = nullptr;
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
    QLabel *lblDaysum = nullptr; // the day's planned and free time, under the bars

    DisplayChecks m_display;

    std::unique_ptr<PageView> m_view;
    std::unique_ptr<PageHistory> m_history;
    EditMenu *m_editmenu = nullptr;
    DayReports *m_reports = nullptr;
    std::unique_ptr<TimeSession> m_session;
    std::unique_ptr<EntryEditor> m_editor;
    std::unique_ptr<DayPages> m_pages;
    std::unique_ptr<WeekMode> m_week;
    std::unique_ptr<TimeGraph> m_graph;
    std::unique_ptr<SpreadsheetMenu> m_spreadsheet;
    std::unique_ptr<TimeSync> m_sync;
    QPointer<frmPrint> m_print;
    NoticeItem *m_notices = nullptr;
};

} // namespace hourboard
