#pragma once
// The plan's history of changes for 元に戻す and やり直し: every change of the plan is one step
// on a QUndoStack: a new, duplicated or pasted shape, a delete, a whole drag of a shape or its
// label, a whole turn, the shape dialog's OK, the area lengths (what is typed into one field
// in one go is one step), the underlay's changes. Each step is made by the same operation of
// the plan that the window runs without a history; undoing puts back the rows as they stood.
// The plan counts as changed exactly while the history is away from the step it was last
// saved or opened at: undoing past a save makes the plan unsaved again.

#include "floorplot/core/plan.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QUndoCommand;
class QUndoStack;

namespace floorplot {

class PlanHistory : public QObject
{
    Q_OBJECT
public:
    PlanHistory(Plan &plan, QObject *parent = nullptr);

    QUndoStack *stack() const { return m_stack; }
    void undo();
    void redo();

    // The window's edits, one step each. Each returns what the plan's operation returns.
    bool newshape();
    bool duplicateshape();
    void deleteshape();
    bool paste(const ShapeRow &row);
    void setlengthv(const QString &text);
    void setlengthh(const QString &text);
    // What is typed next into a length field is a step of its own.
    void endtyping();

    // An edit of one row by the mouse or a dialog: its state is taken when it starts, and one
    // step is made when it ends if the row changed meanwhile.
    void beginrowedit(int row);
    void endrowedit(const QString &text);

    // A step made elsewhere (the underlay's changes): done already, undone and redone by the
    // functions given.
    void pushdone(const QString &text, std::function<void()> undo, std::function<void()> redo);

    // The plan's file was read again (another program changed it): one step from the plan as
    // it stood before, and the plan as read is the saved one. Undoing it puts the plan back
    // whole, deleted rows included, so that the steps before it find their rows.
    void reloaded(const PlanSnapshot &before);

    // A plan was opened, or the window starts: no steps to undo.
    void clear();
    // The plan was saved: the plan as it stands now is the saved one.
    void setsaved();

Q_SIGNALS:
    // A step was made, undone or redone: the plan is not what it was.
    void changed();

private:
    void push(QUndoCommand *command);
    bool created(bool made, int selectedbefore, const QString &text);
    void setlength(bool vertical, const QString &text);

    Plan &m_plan;
    QUndoStack *m_stack;
    int m_typing = 0; // counts the goes of typing into the length fields
    std::optional<int> m_editrow;
    RowState m_editbefore;
};

} // namespace floorplot
