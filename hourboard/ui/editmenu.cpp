/*
 * Builds the edit menu's undo, redo, shift and shift-from-now actions and keeps their enabled
 * state and tips in step with the page history through update. The two shift commands differ only
 * in how they get the minutes: from a dialog that remembers its last answer, or from the distance
 * between the selected entry's start and the current minute. Both pass through shift, which asks
 * hourboard::shiftrest for the change. It then either reports why nothing moved or hands the
 * change to the entry editor, which records it in the page history so it can be undone.
 */
#include "hourboard/ui/editmenu.h"

#include "hourboard/core/daytimes.h"
#include "hourboard/core/shift.h"
#include "hourboard/ui/caption.h"
#include "hourboard/ui/entryeditor.h"
#include "hourboard/ui/pagehistory.h"
#include "hourboard/ui/pageview.h"
#include "hourboard/ui/shiftdialog.h"
#include "shared/core/dates.h"
#include "shared/ui/messages.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace hourboard {

namespace messages = shared::messages;

namespace {

// Minutes from the day's start as a time, before 0:00 with a minus.
QString signedclocktext(int minutes)
{
    // For example, -90 gives a minus sign followed by the clock text for 90 minutes.
    return minutes < 0 ? u'-' + clocktext(-minutes) : clocktext(minutes);
}

} // namespace

EditMenu::EditMenu(QMenu *menu, const Parts &parts)
    : QObject(menu)
    , m(parts)
{
    // Each action gets an object name so it can be found by that name.
    const auto item = [menu](const char *name, const QString &text) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    m_undo = item("mnuUndo", QStringLiteral("元に戻す"));
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redo = item("mnuRedo", QStringLiteral("やり直し"));
    m_redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    menu->addSeparator();
    m_shift = item("mnuShift", QStringLiteral("以降をずらす…"));
    m_shift->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right));
    m_shift->setStatusTip(QStringLiteral("選んだ予定とその後の予定の時刻をずらします"));
    m_now = item("mnuShiftnow", QStringLiteral("今から"));
    m_now->setStatusTip(
        QStringLiteral("選んだ予定が今から始まるように、その予定とその後の予定をずらします"));

    connect(m_undo, &QAction::triggered, this, [this] { m.history.undo(); });
    connect(m_redo, &QAction::triggered, this, [this] { m.history.redo(); });
    connect(m_shift, &QAction::triggered, this, &EditMenu::shiftrest);
    connect(m_now, &QAction::triggered, this, &EditMenu::shiftfromnow);
    // Any change to the history re-enables the items and updates their tips; the direct call below
    // sets their state before the first such change.
    connect(&m.history, &PageHistory::changed, this, &EditMenu::update);
    update();
}

QList<QKeySequence> EditMenu::keys() const
{
    QList<QKeySequence> all;
    // Redo has two shortcuts, so every shortcut of each action is collected.
    for (const QAction *action : {m_undo, m_redo, m_shift, m_now})
        all << action->shortcuts();
    return all;
}

bool EditMenu::rowselected() const
{
    // A selectedrow of 0, or one past the last row, means no row is selected, and both shift
    // commands then do nothing.
    return m.timetable.selectedrow >= 1 && m.timetable.selectedrow <= m.timetable.entrycount;
}

void EditMenu::update()
{
    m_undo->setEnabled(m.history.canundo());
    m_redo->setEnabled(m.history.canredo());
    // What the next undo and redo change, where the menu shows its items' tips.
    m_undo->setStatusTip(m.history.undotext());
    m_redo->setStatusTip(m.history.redotext());
    // The shift commands are disabled on a page without rows.
    m_shift->setEnabled(m.timetable.entrycount > 0);
    m_now->setEnabled(m.timetable.entrycount > 0);
}

void EditMenu::shiftrest()
{
    if (!rowselected())
        return;
    // The dialog opens with the last accepted minutes and chain setting.
    ShiftDialog dialog(m_minutes, m_chainonly, m.window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The values are remembered only when the dialog is accepted.
    m_minutes = dialog.minutes();
    m_chainonly = dialog.chainonly();
    shift(m_minutes, m_chainonly);
}

void EditMenu::shiftfromnow()
{
    if (!rowselected())
        return;
    const Entry selected = m.view.rows().texts(m.timetable.selectedrow);
    const QTime now = shared::clock::now().time();
    // The current time is passed as minutes from midnight; for example, 14:05 becomes 845. A start
    // that cannot be read as a time gives no value.
    const std::optional<int> minutes = minutestonow(selected.start, now.hour() * 60 + now.minute());
    if (!minutes) {
        messages::show(m.window, caption(),
                       QStringLiteral("「%1」の開始「%2」は時刻として読めないため、ずらせません。")
                           .arg(selected.name, selected.start),
                       messages::Icon::Information);
        return;
    }
    // Shifting from now always moves every following entry, not only the chain.
    shift(*minutes, false);
}

void EditMenu::shift(int minutes, bool chainonly)
{
    // A shift of zero minutes would change nothing, so it returns without pushing a history step.
    if (minutes == 0)
        return;
    const int selected = m.timetable.selectedrow;
    const Shift shift = hourboard::shiftrest(m.view.shownentries(), selected, minutes, chainonly);
    // A refused shift reports the first row whose time would leave the allowed range, and no row
    // is changed.
    if (shift.refused) {
        messages::show(m.window, caption(),
                       QStringLiteral("%1行目「%2」の %3 が %4 になり、0:00～27:59 の範囲を"
                                      "出てしまうため、ずらせません。\n何も変更していません。")
                           .arg(shift.refused->row)
                           .arg(shift.refused->name, shift.refused->time,
                                signedclocktext(shift.refused->shifted)),
                       messages::Icon::Information);
        return;
    }
    // moved is 0 when no entry from the selected one on has both times readable.
    if (shift.moved == 0) {
        messages::show(m.window, caption(),
                       QStringLiteral("ずらせる予定がありません。開始と終了が時刻として読める"
                                      "予定だけをずらします。"),
                       messages::Icon::Information);
        return;
    }
    // The change goes through the editor so it becomes one undoable step; the selection stays on
    // the selected row without taking focus.
    m.editor.changerows(shift.change, {selected, false}, QStringLiteral("以降をずらす"));
}

} // namespace hourboard
