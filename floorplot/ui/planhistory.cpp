/*
 * Keeps the plan's undo history as commands pushed after the plan has already changed: DoneCommand
 * swallows the redo that QUndoStack runs on push, and each subclass records the plan's state
 * before and after. Creation covers appended rows, RowEdit one row's changes, LengthEdit the area
 * lengths, Reload a reload from disk, FunctionEdit steps made elsewhere. The stack's clean state
 * drives the plan's changed flag. m_typing is a counter bumped by every action other than typing a
 * length, so length edits merge only within one run of typing into one field.
 */
#include "floorplot/ui/planhistory.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace floorplot {

namespace {

// A command that was done when it was made: the stack's first redo does nothing.
class DoneCommand : public QUndoCommand
{
public:
    explicit DoneCommand(const QString &text)
        : QUndoCommand(text)
    {}
    // QUndoStack::push calls redo at once; that first call only clears m_done, since the change is
    // already in the plan, and each later redo calls again.
    void redo() final
    {
        if (m_done) {
            m_done = false;
            return;
        }
        again();
    }

protected:
    virtual void again() = 0;

private:
    bool m_done = true;
};

// A shape made (new, duplicate, paste): undone, its row goes; redone, it comes back.
class Creation : public DoneCommand
{
public:
    // The row's state is read here, so the command must be made once the plan holds the new row.
    Creation(Plan &plan, int row, int selectedbefore, const QString &text)
        : DoneCommand(text)
        , m_plan(plan)
        , m_row(row)
        , m_state(plan.rowstate(row))
        , m_selectedbefore(selectedbefore)
    {}
    // The row's state is taken again at undo so redo appends it as it stood; the steps after this
    // one are undone first, so its row is the last one again.
    void undo() override
    {
        m_state = m_plan.rowstate(m_row);
        m_plan.removelastrow();
        m_plan.select(m_selectedbefore);
    }

protected:
    void again() override
    {
        m_plan.appendrow(m_state);
        m_plan.select(m_row);
    }

private:
    Plan &m_plan;
    int m_row;
    RowState m_state;
    int m_selectedbefore;
};

// One row changed (deleted, moved, turned, restyled): undone and redone, it stands as before
// and after.
class RowEdit : public DoneCommand
{
public:
    // The state and selection after are read here, so the command must be built once the row has
    // changed.
    RowEdit(Plan &plan, int row, RowState before, const QString &text)
        : DoneCommand(text)
        , m_plan(plan)
        , m_row(row)
        , m_before(std::move(before))
        , m_after(plan.rowstate(row))
        , m_selectedafter(plan.activeshape())
    {}
    void undo() override
    {
        // The row that changes back is the one in hand.
        m_plan.restorerow(m_row, m_before);
        m_plan.select(m_row);
    }

protected:
    void again() override
    {
        m_plan.restorerow(m_row, m_after);
        m_plan.select(m_selectedafter);
    }

private:
    Plan &m_plan;
    int m_row;
    RowState m_before;
    RowState m_after;
    int m_selectedafter;
};

// The area lengths changed: every shape was laid out anew.
class LengthEdit : public DoneCommand
{
public:
    LengthEdit(Plan &plan, PlanGeometry before, int field, int typing)
        : DoneCommand(QStringLiteral("縦横の長さ"))
        , m_plan(plan)
        , m_before(std::move(before))
        , m_after(plan.geometry())
        , m_field(field)
        , m_typing(typing)
    {}
    // The same id on every LengthEdit lets QUndoStack offer each one to the step before it through
    // mergeWith; all other commands keep the default -1.
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const LengthEdit *>(other);
        // Merged only within one field (1 vertical, 2 horizontal) and one typing count: typing "1"
        // then "12" into the vertical field pushes two edits with the same count, merged into one
        // step from the first before to the second after.
        if (next->m_field != m_field || next->m_typing != m_typing)
            return false;
        m_after = next->m_after;
        return true;
    }
    void undo() override { m_plan.restoregeometry(m_before); }

protected:
    void again() override { m_plan.restoregeometry(m_after); }

private:
    Plan &m_plan;
    PlanGeometry m_before;
    PlanGeometry m_after;
    int m_field;
    int m_typing;
};

class FunctionEdit : public DoneCommand
{
public:
    // The undo and redo given run the step; the change itself was already made by the caller.
    FunctionEdit(const QString &text, std::function<void()> undo, std::function<void()> redo)
        : DoneCommand(text)
        , m_undo(std::move(undo))
        , m_redo(std::move(redo))
    {}
    void undo() override { m_undo(); }

protected:
    void again() override { m_redo(); }

private:
    std::function<void()> m_undo;
    std::function<void()> m_redo;
};

// The plan's file read again: undone and redone, the whole plan stands as before and after.
class Reload : public DoneCommand
{
public:
    // The after snapshot is read here, so it must be built once the plan holds what was read.
    Reload(Plan &plan, PlanSnapshot before)
        : DoneCommand(QStringLiteral("読み直し"))
        , m_plan(plan)
        , m_before(std::move(before))
        , m_after(plan.snapshot())
    {}
    void undo() override { m_plan.restore(m_before); }

protected:
    void again() override { m_plan.restore(m_after); }

private:
    Plan &m_plan;
    PlanSnapshot m_before;
    PlanSnapshot m_after;
};

// Compares every row field that a row edit can change; endrowedit uses it to skip edits that left
// the row as it was.
bool samerow(const ShapeRow &a, const ShapeRow &b)
{
    return a.deleted == b.deleted && a.name == b.name && a.kind == b.kind && a.color == b.color &&
           a.offsets == b.offsets;
}

} // namespace

PlanHistory::PlanHistory(Plan &plan, QObject *parent)
    : QObject(parent)
    , m_plan(plan)
    , m_stack(new QUndoStack(this))
{
    // Back at the step the plan was saved or opened at, the plan is that file again; away
    // from it, it is changed.
    connect(m_stack, &QUndoStack::cleanChanged, this,
            [this](bool clean) { m_plan.setchanged(!clean); });
}

void PlanHistory::undo()
{
    // Bumped even when there is nothing to undo, so typing afterwards starts a new step.
    ++m_typing;
    if (!m_stack->canUndo())
        return;
    m_stack->undo();
    Q_EMIT changed();
}

void PlanHistory::redo()
{
    ++m_typing;
    if (!m_stack->canRedo())
        return;
    m_stack->redo();
    Q_EMIT changed();
}

void PlanHistory::push(QUndoCommand *command)
{
    // Any command that cannot merge ends a run of typing; setlength pushes straight to the stack,
    // so its counter stays.
    if (command->id() == -1)
        ++m_typing;
    m_stack->push(command);
    Q_EMIT changed();
}

bool PlanHistory::created(bool made, int selectedbefore, const QString &text)
{
    // The plan has already made the row; made is returned unchanged.
    push(new Creation(m_plan, m_plan.shapecount(), selectedbefore, text));
    return made;
}

bool PlanHistory::newshape()
{
    const int selected = m_plan.activeshape();
    if (!m_plan.newshape())
        return false;
    return created(true, selected, QStringLiteral("新規"));
}

bool PlanHistory::duplicateshape()
{
    const int selected = m_plan.activeshape();
    const int before = m_plan.shapecount();
    const bool made = m_plan.duplicateshape();
    // A step is made only when a row was added, while the plan's own result is returned as it gave
    // it.
    if (m_plan.shapecount() > before)
        created(true, selected, QStringLiteral("複製"));
    return made;
}

bool PlanHistory::paste(const ShapeRow &row)
{
    const int selected = m_plan.activeshape();
    if (!m_plan.paste(row))
        return false;
    return created(true, selected, QStringLiteral("貼り付け"));
}

void PlanHistory::deleteshape()
{
    const int row = m_plan.activeshape();
    // A row that is not live still gets the plan's delete, but no step.
    if (!m_plan.islive(row)) {
        m_plan.deleteshape();
        return;
    }
    const RowState before = m_plan.rowstate(row);
    m_plan.deleteshape();
    push(new RowEdit(m_plan, row, before, QStringLiteral("削除")));
}

void PlanHistory::setlength(bool vertical, const QString &text)
{
    // The same text as now makes no step, so nothing merges.
    if (text == (vertical ? m_plan.lengthv() : m_plan.lengthh()))
        return;
    PlanGeometry before = m_plan.geometry();
    if (vertical)
        m_plan.setlengthv(text);
    else
        m_plan.setlengthh(text);
    m_stack->push(new LengthEdit(m_plan, std::move(before), vertical ? 1 : 2, m_typing));
    Q_EMIT changed();
}

void PlanHistory::setlengthv(const QString &text)
{
    setlength(true, text);
}

void PlanHistory::setlengthh(const QString &text)
{
    setlength(false, text);
}

void PlanHistory::endtyping()
{
    ++m_typing;
}

void PlanHistory::beginrowedit(int row)
{
    // A row that is not live clears any earlier edit, so the next endrowedit does nothing.
    if (!m_plan.islive(row)) {
        m_editrow.reset();
        return;
    }
    m_editrow = row;
    m_editbefore = m_plan.rowstate(row);
}

void PlanHistory::endrowedit(const QString &text)
{
    if (!m_editrow)
        return;
    const int row = *m_editrow;
    m_editrow.reset();
    const RowState after = m_plan.rowstate(row);
    // When the row fields, element places, label caption and colour all match, no step is made, as
    // for a click that did not move the row.
    if (samerow(after.row, m_editbefore.row) && sameplaces(after.elements, m_editbefore.elements) &&
        after.elements.label.caption == m_editbefore.elements.label.caption &&
        after.elements.color == m_editbefore.elements.color)
        return;
    push(new RowEdit(m_plan, row, m_editbefore, text));
}

void PlanHistory::pushdone(const QString &text, std::function<void()> undo,
                           std::function<void()> redo)
{
    push(new FunctionEdit(text, std::move(undo), std::move(redo)));
}

void PlanHistory::reloaded(const PlanSnapshot &before)
{
    // An edit begun before the reload is dropped, since its before state belongs to the plan as it
    // was; setsaved comes after the push, so the reloaded plan is the saved one.
    m_editrow.reset();
    push(new Reload(m_plan, before));
    setsaved();
}

void PlanHistory::clear()
{
    m_editrow.reset();
    // QUndoStack::clear also makes the stack clean, so the opened plan counts as unchanged.
    m_stack->clear();
    ++m_typing;
}

void PlanHistory::setsaved()
{
    // setClean marks the current step as saved; the bump keeps further typing from merging into
    // the step at the save point.
    m_stack->setClean();
    ++m_typing;
}

} // namespace floorplot
