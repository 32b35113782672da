/*
 * Runs the main window: a multiple-document area holding the list window and the tools, room and
 * memo panels, which share one edit stack and read the row selected in the list. start() has to
 * follow construction: it places and loads the windows, records their first places, watches the
 * workspace for resizes and then follows the data folder. Changes and conflict copies of the
 * list's data file go to the list, and all others go to the plan budget file. The edit menu
 * follows the undo stack, and end() and closeEvent() save or ask before emitting programended.
 */
#include "sweepbook/ui/frmFrame.h"

#include "shared/core/programfolder.h"
#include "shared/core/twips.h"
#include "shared/ui/messages.h"
#include "shared/ui/platform.h"
#include "shared/ui/textviewer.h"
#include "shared/ui/windowplacement.h"
#include "sweepbook/core/workbooksync.h"
#include "sweepbook/ui/frmLogview.h"
#include "sweepbook/ui/frmMain.h"
#include "sweepbook/ui/frmMemo.h"
#include "sweepbook/ui/frmRoom.h"
#include "sweepbook/ui/frmToolitems.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QUndoStack>

namespace sweepbook {

namespace messages = shared::messages;

namespace {
const QString title = QStringLiteral("Sweepbook");
const QString version = QStringLiteral("1.0.0");

struct Place
{
    // In twips; placechild() turns them into pixels.
    int left, top, width, height; // twips
};
// The list sits at the top left with the tools beside it, and the room and memo panels sit under
// both: 10500 + 3000 and 9000 + 4500 both come to 13500 twips across.
constexpr Place frameplace{120, 120, 13800, 10500};
constexpr Place mainplace{0, 0, 10500, 7500};
constexpr Place toolsplace{10500, 0, 3000, 7500};
constexpr Place roomplace{0, 7500, 9000, 2000};
constexpr Place memoplace{9000, 7500, 4500, 2000};

void placechild(QMdiSubWindow *sub, const Place &place)
{
    sub->setGeometry(shared::twips::rect(place.left, place.top, place.width, place.height));
}
} // namespace

frmFrame::frmFrame(const QString &folder, QWidget *parent)
    : QMainWindow(parent)
    , m_folder(folder)
    , m_budgetfile(folder)
{
    setObjectName(QStringLiteral("frmFrame"));
    setWindowTitle(title);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiarea"));
    m_mdi->setBackground(palette().brush(QPalette::Dark)); // the application workspace
    setCentralWidget(m_mdi);

    // Reads m_main only when called, and m_main is set on the next line, before any panel exists.
    auto selectedrow = [this] { return m_main->selectedY(); };
    // Made without a parent; start() puts each of them into a sub-window.
    m_main = new frmMain(m_edits, folder);
    m_tools = new frmToolitems(m_edits, folder, selectedrow);
    m_room = new frmRoom(m_edits, folder, selectedrow);
    m_memo = new frmMemo(m_edits, selectedrow);
    m_main->setpanels(m_tools, m_room, m_memo);
    buildmenus();
}

frmFrame::~frmFrame()
{
    // The follower knows the working list's file: it goes first.
    delete m_follower;
    // The windows read the workbook as they close: they go before it does.
    m_mdi->viewport()->removeEventFilter(this);
    // Only top-level children are deleted here, such as the log view, plan and review windows made
    // with this frame as parent.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            delete child;
    }
    // Removing the workspace deletes it, and with it the sub-windows that hold the list and the
    // panels.
    delete takeCentralWidget();
}

void frmFrame::buildmenus()
{
    // Names each action for lookup, connects it to the given call, and returns it so that a
    // shortcut can be added.
    auto item = [this](QMenu *menu, const char *name, const QString &text, auto action) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, action);
        return a;
    };
    QMenu *file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    // The list's save, with no prompt; Ctrl+S.
    item(file, "mnuSave", QStringLiteral("保存"), [this] {
        m_main->save();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    item(file, "mnuEnd", QStringLiteral("終了(&X)"), [this] { end(); });
    buildeditmenu();
    QMenu *view = menuBar()->addMenu(QStringLiteral("ビュー(&V)"));
    item(view, "mnuLogview", QStringLiteral("履歴"), [this] { openlogview(); });
    item(view, "mnuPlan", QStringLiteral("今日の掃除プラン"), [this] {
        openplan();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    item(view, "mnuReview", QStringLiteral("周期の見直し"), [this] { openreview(); });
    QMenu *tools = menuBar()->addMenu(QStringLiteral("ツール(&T)"));
    // Each companion is started from the program folder by its name.
    item(tools, "mnuFloorplot", QStringLiteral("Floorplot"),
         [this] { startcompanion("floorplot"); });
    item(tools, "mnuHourboard", QStringLiteral("Hourboard"),
         [this] { startcompanion("hourboard"); });
    tools->addSeparator();
    item(tools, "mnuBinroster", QStringLiteral("Binroster"),
         [this] { startcompanion("binroster"); });
    QMenu *help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    item(help, "mnuHelpfile", QStringLiteral("ヘルプ"), [this] { openhelp(); });
    help->addSeparator();
    item(help, "mnuVerinfo", QStringLiteral("バージョン情報"), [this] { showabout(); });
}

void frmFrame::buildeditmenu()
{
    QMenu *edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit->setToolTipsVisible(true);
    QUndoStack *stack = m_edits.stack();
    m_undo = edit->addAction(QStringLiteral("元に戻す"));
    m_undo->setObjectName(QStringLiteral("mnuUndo"));
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redo = edit->addAction(QStringLiteral("やり直し"));
    m_redo->setObjectName(QStringLiteral("mnuRedo"));
    m_redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(m_undo, &QAction::triggered, stack, &QUndoStack::undo);
    connect(m_redo, &QAction::triggered, stack, &QUndoStack::redo);
    // Enabling and tips follow the stack on every index or clean-state change, and once at once,
    // so the menu is right before the first edit.
    const auto follow = [this, stack] {
        m_undo->setEnabled(stack->canUndo());
        m_redo->setEnabled(stack->canRedo());
        m_undo->setToolTip(stack->canUndo() ? QStringLiteral("元に戻す: ") + stack->undoText()
                                            : QString());
        m_redo->setToolTip(stack->canRedo() ? QStringLiteral("やり直し: ") + stack->redoText()
                                            : QString());
    };
    connect(stack, &QUndoStack::indexChanged, this, follow);
    connect(stack, &QUndoStack::cleanChanged, this, follow);
    follow();
}

void frmFrame::bringforward(QWidget *window)
{
    // The undo and redo actions are added to each separate window, since their shortcuts otherwise
    // only work in the window that holds the menu bar.
    window->addActions({m_undo, m_redo});
    window->show();
    window->raise();
    window->activateWindow();
}

QMdiSubWindow *frmFrame::addchild(QWidget *child)
{
    // Custom hints with only a title: the sub-windows get a title bar without the usual buttons.
    QMdiSubWindow *sub =
        m_mdi->addSubWindow(child, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setObjectName(child->objectName() + QStringLiteral("window"));
    return sub;
}

// Linear search; nullptr when the widget is not in a sub-window.
QMdiSubWindow *frmFrame::subwindowof(QWidget *child) const
{
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (sub->widget() == child)
            return sub;
    }
    return nullptr;
}

void frmFrame::start()
{
    shared::applyplacement(this,
                           {frameplace.left, frameplace.top, frameplace.width, frameplace.height});
    // The list window is placed before the workbook is loaded, but any load notice waits until the
    // frame has been shown.
    QMdiSubWindow *mainwindow = addchild(m_main);
    mainwindow->show();
    placechild(mainwindow, mainplace);
    const LoadResult loaded = m_main->loadworkbook();
    m_budgetfile.load(QDateTime::currentDateTime());
    const std::pair<QWidget *, Place> panels[] = {
        {m_tools, toolsplace}, {m_room, roomplace}, {m_memo, memoplace}};
    for (const auto &[panel, place] : panels) {
        QMdiSubWindow *sub = addchild(panel);
        sub->show();
        placechild(sub, place);
    }
    show();
    // Taken after show(), so that the viewport has its real size. It is the base from which
    // followframe() measures growth.
    m_startworkspace = m_mdi->viewport()->size();
    QWidget *const children[] = {m_main, m_tools, m_room, m_memo};
    for (std::size_t c = 0; c < m_placed.size(); ++c)
        m_placed[c] = subwindowof(children[c])->geometry();
    keepminimumsize();
    m_tools->placed();
    // Installed only once the base sizes exist; followframe() then catches any resize that
    // happened during show().
    m_mdi->viewport()->installEventFilter(this);
    followframe();
    m_mdi->setActiveSubWindow(mainwindow);
    m_main->inputtext()->setFocus();
    if (!loaded.notice.isEmpty())
        messages::show(this, title, loaded.notice, messages::Icon::Warning);
    // Started last, when both the data file and the budget file have been loaded.
    followfolder();
}

void frmFrame::followfolder()
{
    m_follower = new shared::FolderFollower(m_folder, this);
    m_follower->follow(&m_main->datafile());
    m_follower->follow(&m_budgetfile.guarded());
    m_main->setfollower(m_follower);
    connect(m_follower, &shared::FolderFollower::changed, this, &frmFrame::takechange);
    connect(m_follower, &shared::FolderFollower::conflictcopyfound, this,
            &frmFrame::takeconflictcopy);
    connect(m_follower, &shared::FolderFollower::keptchanging, this,
            [this](const QString &path) { m_main->tell(shared::syncnotice::keptchanging(path)); });
    m_follower->start();
    m_follower->checknow(); // conflict copies left while the program was not running
}

void frmFrame::takechange(const shared::FileChange &change)
{
    if (change.file == &m_main->datafile()) {
        m_main->takechange(change);
        return;
    }
    // The budget passed in comes from the open plan window's boxes when there is one, so values
    // not yet written are taken into account.
    const PlanSync taken =
        takeplanchange(m_budgetfile, change, m_plan ? m_plan->boxesbudget() : m_budgetfile.budget(),
                       QDateTime::currentDateTime());
    showbudget(taken.budget);
    m_main->tell(taken.notice);
}

void frmFrame::takeconflictcopy(shared::GuardedFile *file, const shared::conflictcopies::Copy &copy)
{
    if (file == &m_main->datafile()) {
        m_main->takeconflictcopy(copy);
        return;
    }
    const PlanSync merged = mergeplanconflict(
        m_budgetfile, copy, m_plan ? m_plan->boxesbudget() : m_budgetfile.budget(),
        QDateTime::currentDateTime());
    showbudget(merged.budget);
    m_main->tell(merged.notice);
}

void frmFrame::showbudget(const std::optional<Planbudget> &budget)
{
    // Nothing was taken from the file: nothing to show or write.
    if (!budget)
        return;
    if (m_plan)
        m_plan->showbudget(*budget); // written when the user leaves a box, as any change there
    else if (*budget != m_budgetfile.budget() || m_budgetfile.pending())
        m_budgetfile.save(*budget, QDateTime::currentDateTime());
}

void frmFrame::startcompanion(const QString &name)
{
    const shared::platform::LaunchResult result =
        shared::platform::startdetached(shared::infolder(m_folder, name));
    if (!result.ok)
        messages::show(this, title, QStringLiteral("起動できませんでした。\n%1").arg(result.error),
                       messages::Icon::Warning);
}

void frmFrame::openhelp()
{
    const shared::platform::LaunchResult result = shared::TextViewer::showfile(
        this, shared::infolder(m_folder, QStringLiteral("cleaninghelp.txt")),
        title + QStringLiteral(" ヘルプ"));
    if (!result.ok)
        messages::show(this, title,
                       QStringLiteral("ヘルプを開けませんでした。\n%1").arg(result.error),
                       messages::Icon::Warning);
}

void frmFrame::showabout()
{
    messages::showabout(this, title, version,
                        QStringLiteral("ハウスクリーニングの情報を記録・閲覧します。"));
}

void frmFrame::openlogview()
{
    // Each separate window is made and opened once; later calls only bring it forward.
    if (!m_logview) {
        m_logview = new frmLogview(m_data, m_folder, this);
        m_logview->open();
    }
    bringforward(m_logview);
}

void frmFrame::openplan()
{
    if (!m_plan) {
        m_plan = new frmPlan(m_edits, m_budgetfile, this);
        m_plan->open();
    }
    bringforward(m_plan);
}

void frmFrame::openreview()
{
    if (!m_review) {
        m_review = new frmReview(m_edits, m_folder, this);
        m_review->open();
    }
    bringforward(m_review);
}

void frmFrame::end()
{
    // Asks only when the list has changes; Stay, or a failed save the user stays after, keeps the
    // program running.
    if (m_main->haschanges()) {
        switch (messages::askunsavedchanges(this, title, QStringLiteral("cleaning.dat"))) {
        case messages::UnsavedChanges::Save:
            if (!savebeforeending())
                return;
            break;
        case messages::UnsavedChanges::Discard:
            break;
        case messages::UnsavedChanges::Stay:
            return;
        }
    }
    emit programended();
}

bool frmFrame::savebeforeending()
{
    // Saving is retried until it works or the user answers Discard or Stay. A save that works but
    // returns a notice still counts as done.
    for (;;) {
        const SaveResult result = m_main->saveworkbook();
        if (result.ok) {
            if (const QString notice = frmMain::savednotice(result); !notice.isEmpty())
                messages::show(this, title, notice, messages::Icon::Warning);
            return true;
        }
        const messages::AfterFailedSave answer = messages::askafterfailedsave(
            this, title, QStringLiteral("保存できませんでした。\n%1").arg(result.error));
        if (answer == messages::AfterFailedSave::Discard)
            return true;
        if (answer == messages::AfterFailedSave::Stay)
            return false;
    }
}

void frmFrame::keepminimumsize()
{
    // As the frame shrinks, the list shrinks with it, and the panels beside and under it move
    // along: the workspace may shrink by as much as the list can.
    QMdiSubWindow *list = subwindowof(m_main);
    const QSize listminimum = list->minimumSizeHint().expandedTo(list->minimumSize());
    // For example, a list placed at 700 × 500 with a minimum of 300 × 200 gives 400 × 300 spare,
    // so a starting workspace of 920 × 630 may shrink to 520 × 330, plus the frame around it.
    const QSize spare = (m_placed[0].size() - listminimum).expandedTo(QSize(0, 0));
    // The frame around the workspace: its edges, the menu bar.
    const QSize around = size() - m_mdi->viewport()->size();
    setMinimumSize(m_startworkspace - spare + around);
}

void frmFrame::followframe()
{
    // Empty until start() has recorded the workspace, so resizes before that place nothing.
    if (m_startworkspace.isEmpty())
        return;
    const QSize grown = m_mdi->viewport()->size() - m_startworkspace;
    const auto px = [](int twips) { return shared::twips::topixelsrounded(twips); };
    const int dw = grown.width();
    const int dh = grown.height();
    // Worked out from the starting places each time, not from the last ones, so repeated resizes
    // add nothing up. A workspace 100 pixels wider and 50 taller makes the list 100 wider and 50
    // taller, moves the tools 100 right and makes them 50 taller, moves the room 50 down, and
    // moves the memo 50 down and makes it 100 wider.
    const QRect places[] = {
        QRect(px(mainplace.left), px(mainplace.top), px(mainplace.width) + dw,
              px(mainplace.height) + dh),
        QRect(px(toolsplace.left) + dw, px(toolsplace.top), px(toolsplace.width),
              px(toolsplace.height) + dh),
        QRect(px(roomplace.left), px(roomplace.top) + dh, px(roomplace.width),
              px(roomplace.height)),
        QRect(px(memoplace.left), px(memoplace.top) + dh, px(memoplace.width) + dw,
              px(memoplace.height)),
    };
    QWidget *const children[] = {m_main, m_tools, m_room, m_memo};
    for (std::size_t c = 0; c < m_placed.size(); ++c) {
        QMdiSubWindow *sub = subwindowof(children[c]);
        if (!sub || sub->geometry() != m_placed[c] || sub->isMinimized() || sub->isMaximized())
            continue; // moved, sized, minimised or maximised by the user: left as it is
        sub->setGeometry(places[c]);
        // Recorded again, so that the next resize still knows this window as one placed by the
        // frame.
        m_placed[c] = sub->geometry();
    }
}

bool frmFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the workspace move the sub-windows.
    if (watched == m_mdi->viewport() && event->type() == QEvent::Resize)
        followframe();
    return QMainWindow::eventFilter(watched, event);
}

void frmFrame::closeEvent(QCloseEvent *event)
{
    // The plan window's boxes are written before anything else.
    if (m_plan)
        m_plan->finishbudget();
    // Unlike end(), closing saves without first asking whether there are changes; a failed save
    // followed by Stay keeps the window open.
    if (!savebeforeending()) {
        event->ignore();
        return;
    }
    event->accept();
    emit programended();
}

} // namespace sweepbook
