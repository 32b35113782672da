#pragma once
// The working list ("ワーキングリスト"): the grid of the list drawn on the surface datadsp,
// the in-place editor inputtext that writes what is typed straight into the list, and the
// bottom bar that inserts and deletes rows, writes today's date and saves the workbook.
// From the keyboard: the arrow keys and Enter move the editor along the rows, Tab and
// Shift+Tab from cell to cell; Tab from the last cell (or Ctrl+Tab from any) goes on to the
// bottom bar's buttons, each of which has an access key.
// The selected row leads the other child windows: when it changes, the tools panel, the room
// panel and the memo window switch to it (rowselected).
// Every change goes through the workbook's undo stack (Workbookedits); a change undone or redone
// anywhere is shown here, on its row.
// It follows cleaning.dat while it runs: a change another program made (the sync engine
// bringing another PC's list) is read again, or merged into the changes made here and not yet
// saved, and a conflict copy of it is merged into it, each as one step of the undo stack; a
// quiet line over the bottom bar tells what happened (workbooksync.h).
// Reads and writes worklist, worktools and rowmemos; rebuilds rooms; reads and writes
// cleaning.dat and the day's log through workbookfile.

#include "shared/core/conflictcopies.h"
#include "shared/core/folderfollower.h"
#include "shared/core/syncnotice.h"
#include "sweepbook/core/datamanager.h"
#include "sweepbook/core/workbookfile.h"
#include "sweepbook/ui/workbookedits.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace shared {
class NoticeLine;
class Surface;
class WheelScroll;
} // namespace shared

namespace sweepbook {

class frmToolitems;
class frmRoom;
class frmMemo;

class frmMain : public QWidget
{
    Q_OBJECT
public:
    frmMain(Workbookedits &edits, const QString &folder, QWidget *parent = nullptr);

    // The windows that follow the selected row.
    void setpanels(frmToolitems *tools, frmRoom *room, frmMemo *memo);

    // Reads the workbook and fills every window; the notice tells what the user must hear.
    LoadResult loadworkbook();
    // Writes the workbook and the day's log. Says nothing in a box; the bottom bar shows
    // when it was saved.
    SaveResult saveworkbook();
    // "保存": saveworkbook, and a box for a failure or for what the user must know.
    void save();
    // Whether the tables differ from the workbook as it was read or last saved.
    bool haschanges() const;
    // What the user is told after a save that went well: characters written as "?", a copy
    // kept of a workbook that another program had changed. Empty when there is nothing.
    static QString savednotice(const SaveResult &result);

    // "cleaning.dat" as followed, and the follower that reads a change that came just now
    // before each save.
    shared::GuardedFile &datafile() { return m_file.datafile(); }
    void setfollower(shared::FolderFollower *follower) { m_follower = follower; }
    // A change of "cleaning.dat" that another program made, and a conflict copy of it.
    void takechange(const shared::FileChange &change);
    void takeconflictcopy(const shared::conflictcopies::Copy &copy);
    // What happened without the user's doing, in the quiet line.
    void tell(const shared::SyncNotice &notice);
    shared::NoticeLine *noticeline() const { return m_notice; }

    void drawer();
    void rowselected();
    void insertrow();
    void deleterow();
    void writetoday();
    // A change of the workbook made elsewhere, or undone or redone: the list, the editor and
    // the panels show it; an undone or redone change is shown on its row.
    void showchange(const Workbookchange &change);

    int selectedX() const { return m_selectedX; }
    int selectedY() const { return m_selectedY; }
    void setselectedX(int column);
    void setselectedY(int row);

    // The hidden row-height setting, 8 to 30 pixels.
    int listrowheight() const;
    void setrowheight(int pixels);

    shared::Surface *datadsp() const { return m_datadsp; }
    QLineEdit *inputtext() const { return m_inputtext; }
    QScrollBar *vscroll() const { return m_vscroll; }
    QWidget *base() const { return m_base; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildtitlebar();
    void buildtoolbar();
    void trackpointer(QPointF position);
    void pressat(QPointF position);
    void keypressed(QKeyEvent *event);
    // The editor to the cell at column and row, as the arrow keys move it.
    void moveeditor(int column, int row);
    // Tab and Shift+Tab on the bottom bar's buttons: the next or previous button, and from the
    // last or first one back to the editor.
    bool buttontab(QPushButton *button, QKeyEvent *event);
    void focusbutton(int index);
    void followeditor();
    void placeeditor(int column, int row);
    QString cell(int row, int column) const;
    void storeeditortext(const QString &text);
    // The room panel shows the selected row's room again after cells changed: its name (a
    // place typed over) and its hours.
    void refreshroom();
    // Scrolls the list so that the editor is in view.
    void bringeditorintoview();
    // The tables replaced by another program's change: the selection and the view stay on
    // the row they were on where it is still there.
    void showreplaced(const QList<int> &moved);
    void givetools();
    void reportsave(const SaveResult &result);
    void layoutbars();
    void fitcaptions();

    Workbookedits &m_edits;
    datamanager &m_data;
    QString m_folder;
    workbookfile m_file;
    frmToolitems *m_tools = nullptr;
    frmRoom *m_room = nullptr;
    frmMemo *m_memo = nullptr;

    QWidget *m_titlebar = nullptr;
    std::array<QLabel *, listfields> m_captions{};
    QWidget *m_toolbar = nullptr;
    QWidget *m_base = nullptr;
    shared::Surface *m_datadsp = nullptr;
    QScrollBar *m_vscroll = nullptr;
    QLineEdit *m_inputtext = nullptr;
    std::array<QPushButton *, 4> m_buttons{}; // the bottom bar's buttons, in Tab order
    QLabel *m_timesum = nullptr;
    QLabel *m_savestatus = nullptr;
    QPushButton *m_cmdToday = nullptr;
    QScrollBar *m_hscroll1 = nullptr;
    shared::WheelScroll *m_wheel = nullptr;
    shared::NoticeLine *m_notice = nullptr;
    shared::FolderFollower *m_follower = nullptr;

    int m_selectedX = 1;
    int m_selectedY = 1;
    int m_selXdsp = 1; // 0: no column under the pointer
    int m_selYdsp = 1;
    QString m_habasizevalue = QStringLiteral("18");
    bool m_inkeypress = false;
    int m_session = 0;     // of the editor on its cell: what is typed there is one step
    QString m_stepcaption; // of the steps typed in the editor
    QString m_savedtext;   // the workbook's text as read or last saved
};

} // namespace sweepbook
