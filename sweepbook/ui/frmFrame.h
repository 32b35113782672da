#pragma once
// The frame of sweepbook ("Sweepbook"): a multiple-document frame holding the working list,
// the tools panel, the room panel and the memo window at fixed places, the menu bar, and the
// two ends of the program: closing the frame saves the workbook; "終了" ends at once when
// nothing changed since the last save, and otherwise asks whether to save first.
// The Tools menu starts the companion programs from the program folder; the View menu opens
// the history chart, today's cleaning plan and the review of the cycles; the Edit menu undoes
// and redoes the changes of the workbook, in every window. The children follow the frame's
// size.
// Owns the workbook tables (datamanager) that every child window reads and writes, their undo
// stack (Workbookedits) and the plan's budgets (cleaningplan.ini).
// Follows "cleaning.dat" and "cleaningplan.ini" while the program runs (a change another
// program made, a conflict copy a sync engine left): the working list takes in the workbook's,
// the plan the budgets'; the working list's quiet line tells of both.

#include "shared/core/folderfollower.h"
#include "sweepbook/core/datamanager.h"
#include "sweepbook/core/planbudget.h"
#include "sweepbook/ui/frmLogview.h"
#include "sweepbook/ui/frmPlan.h"
#include "sweepbook/ui/frmReview.h"
#include "sweepbook/ui/workbookedits.h"

#include <QMainWindow>
#include <QPointer>
#include <array>

class QMdiArea;
class QMdiSubWindow;

namespace sweepbook {

class frmMain;
class frmToolitems;
class frmRoom;
class frmMemo;

class frmFrame : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmFrame(const QString &folder, QWidget *parent = nullptr);
    ~frmFrame() override;

    // Places the frame and its children, reads the workbook, shows everything and tells the
    // user once what could not be read.
    void start();

    datamanager &data() { return m_data; }
    Workbookedits &edits() { return m_edits; }
    QMdiArea *mdiarea() const { return m_mdi; }
    frmMain *workinglist() const { return m_main; }
    frmToolitems *toolitems() const { return m_tools; }
    frmRoom *roompanel() const { return m_room; }
    frmMemo *memowindow() const { return m_memo; }
    QMdiSubWindow *subwindowof(QWidget *child) const;
    frmLogview *logview() const { return m_logview; }
    frmPlan *planwindow() const { return m_plan; }
    frmReview *reviewwindow() const { return m_review; }
    shared::FolderFollower *follower() const { return m_follower; }
    Planbudgetfile &budgetfile() { return m_budgetfile; }
    QAction *undoaction() const { return m_undo; }
    QAction *redoaction() const { return m_redo; }

Q_SIGNALS:
    // The program is to end now (after the closing save, or by "終了").
    void programended();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildmenus();
    QMdiSubWindow *addchild(QWidget *child);
    void startcompanion(const QString &name);
    // The children follow the frame's size from where they were placed: the working list
    // grows and shrinks with it, the tools panel keeps its width at the right, the room panel
    // its place and size at the bottom, the memo window its height at the bottom right. A
    // child the user has moved or sized stays where the user put it.
    void followframe();
    // The frame's smallest size: the working list's bottom bar, the tools panel and the room
    // panel in reach.
    void keepminimumsize();
    void followfolder();
    void takechange(const shared::FileChange &change);
    void takeconflictcopy(shared::GuardedFile *file, const shared::conflictcopies::Copy &copy);
    // The budgets taken in from "cleaningplan.ini": into the plan's boxes, or written.
    void showbudget(const std::optional<Planbudget> &budget);
    void openhelp();
    void showabout();
    void openlogview();
    void openplan();
    void openreview();
    // Undo and redo follow the stack: enabled while there is a step, the step named in the tip.
    void buildeditmenu();
    // A window of its own, shown and brought forward; undo and redo reach the workbook from it.
    void bringforward(QWidget *window);
    // "終了": ends, asking first when the workbook has unsaved changes.
    void end();
    // The save before the program ends, asked again while it fails: whether to end now.
    bool savebeforeending();

    QString m_folder;
    datamanager m_data;
    Workbookedits m_edits{m_data};
    QMdiArea *m_mdi = nullptr;
    frmMain *m_main = nullptr;
    frmToolitems *m_tools = nullptr;
    frmRoom *m_room = nullptr;
    frmMemo *m_memo = nullptr;
    QPointer<frmLogview> m_logview;
    QPointer<frmPlan> m_plan;
    QPointer<frmReview> m_review;
    Planbudgetfile m_budgetfile;
    shared::FolderFollower *m_follower = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QSize m_startworkspace;          // the workspace's size when the children were placed
    std::array<QRect, 4> m_placed{}; // where the list, tools, room and memo were put last
};

} // namespace sweepbook
