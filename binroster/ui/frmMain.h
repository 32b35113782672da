#pragma once
// The garbage-day calendar's main window: one month as six weeks of seven days, with the
// collection labels in their days, a band with the year, the month, today's date and the
// navigation buttons, and the button that opens the settings dialog.
//
// Owns `ruletable` for the whole run: reads it and the window placement from
// "binroster.ini" when it loads, and writes both back when it closes. While it runs it follows
// the file: a change another program made (the sync engine bringing another PC's rules) is
// read again, or merged into rules changed here, and a conflict copy of the file is merged
// into it; a quiet line at the window's foot tells what happened (settingssync.h).
//
// Beside the buttons: PageUp/PageDown step the month and Home shows today's; a day's tooltip
// lists its labels in full; the calendar's context menu and the menu button at the band's
// right end print the shown month (Ctrl+P) and export the rules to other calendars (Ctrl+E);
// the menu button also opens the help text "binrosterhelp.txt" (F1) and the about box.

#include "binroster/core/monthgrid.h"
#include "binroster/core/ruletable.h"
#include "binroster/core/settings.h"
#include "binroster/core/settingssync.h"
#include "binroster/ui/exportcommand.h"
#include "shared/core/folderfollower.h"
#include "shared/core/guardedfile.h"

#include <QWidget>

class QAction;
class QHelpEvent;
class QLabel;
class QPushButton;
class QToolButton;

namespace shared {
class NoticeLine;
class Surface;
} // namespace shared

namespace binroster {

class frmMain : public QWidget
{
    Q_OBJECT
public:
    // folder: the program folder, where "binroster.ini" lives.
    explicit frmMain(const QString &folder, QWidget *parent = nullptr);

    // Shows the window in the state the settings file asked for, then tells the user once
    // about a settings file that could not be read in full.
    void showasloaded();

    // Repaints the band and the calendar from the shown month, today and `ruletable`.
    void drawer();

    RuleTable &ruletable() { return m_ruletable; }
    const QString &yeartext() const { return m_yeartext; }
    const QString &monthtext() const { return m_monthtext; }
    void setshownmonth(int year, int month);

    shared::Surface *band() const { return m_toolbar; }
    shared::Surface *calendar() const { return m_dsp; }
    shared::NoticeLine *noticeline() const { return m_notice; }
    shared::FolderFollower *follower() const { return m_follower; }

    // The buttons "<< before", "next >>", "today" and "settings".
    void previousmonth();
    void nextmonth();
    void thismonth();
    void opensettings();

    // "この月を印刷" (Ctrl+P) and "カレンダーに書き出す…" (Ctrl+E).
    void printshownmonth();
    void exportcalendar();
    // "ヘルプ" (F1) and "バージョン情報".
    void showhelp();
    void showabout();

    // The day cell under a point of the calendar area (pixels), or −1.
    int cellat(QPoint point) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildband();
    void buildcommands();
    QAction *command(const QString &text, const QKeySequence &key, void (frmMain::*run)());
    void showdaytooltip(QHelpEvent *event);
    void placechildren();
    void drawband();
    void drawcalendar();
    void applyloadedwindow(const LoadResult &loaded);
    void followfolder();
    void takechange(const shared::FileChange &change);
    void takeconflictcopy(const shared::conflictcopies::Copy &copy);
    void tell(const SyncNotice &notice);
    void reportloadproblem();
    // Writes "binroster.ini"; false, with the reason in m_lastsaveerror, when it failed.
    // A file the user marked read-only is written over only when they say so.
    bool savesettings();

    QString m_folder;
    shared::GuardedFile m_settingsfile; // "binroster.ini"
    QString m_lastsaveerror;
    RuleTable m_ruletable;
    int m_loadedstate = 0;

    // The shown year and month, kept as texts as the band shows them.
    QString m_yeartext;
    QString m_monthtext;

    shared::FolderFollower *m_follower = nullptr;
    shared::NoticeLine *m_notice = nullptr;
    bool m_closing = false; // what happens now is told in a message box, not in the line

    shared::Surface *m_toolbar = nullptr;
    shared::Surface *m_dsp = nullptr;
    QLabel *m_yearlabel = nullptr;
    QLabel *m_monthlabel = nullptr;
    QLabel *m_monthenglish = nullptr;
    QLabel *m_todaylabel = nullptr;
    QToolButton *m_menubutton = nullptr;
    QAction *m_printaction = nullptr;
    QAction *m_exportaction = nullptr;

    DayCells m_cells; // the grid as last drawn, for the days' tooltips
    ExportCommand m_export{this};
};

} // namespace binroster
