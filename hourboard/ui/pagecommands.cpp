/*
 * Implements the history steps. RowsCommand sends the row change to EntryEditor::applyrows in both
 * directions. FieldCommand and MemoCommand replay their before and after texts and merge
 * consecutive typing that shares their session. The typed steps skip their first redo because
 * QUndoStack::push calls redo on a change the user has already made.
 */
#include "hourboard/ui/pagecommands.h"

#include "hourboard/ui/entryeditor.h"

namespace hourboard {

namespace {

// QUndoStack only tries to merge commands with equal ids. With these ids a field step merges only
// with a field step and a memo step only with a memo step, while RowsCommand keeps the default id
// of -1 and never merges.
enum Ids { fieldid = 1, memoid };

} // namespace

RowsCommand::RowsCommand(EntryEditor &editor, RowsChange change, RowsSelection after,
                         const QString &text)
    : QUndoCommand(text)
    , m_editor(editor)
    , m_change(std::move(change))
    , m_selectedbefore(editor.selectedrow())
    , m_after(after)
{}

void RowsCommand::redo()
{
    if (!m_done) {
        // The rows as they stand once it is done (typed numbers there become times), so that
        // a redo puts back exactly those.
        m_change.inserted =
            m_editor.applyrows(m_change.at, m_change.removed.size(), m_change.inserted, m_after);
        m_done = true;
        return;
    }
    m_editor.applyrows(m_change.at, m_change.removed.size(), m_change.inserted,
                       {m_after.row, true});
}

void RowsCommand::undo()
{
    // Undo swaps the roles. The inserted rows are taken out at the same place, the removed ones go
    // back, and the row that was selected before the step is selected again.
    m_editor.applyrows(m_change.at, m_change.inserted.size(), m_change.removed,
                       {m_selectedbefore, true});
}

FieldCommand::FieldCommand(EntryEditor &editor, int row, Column column, const QString &before,
                           const QString &after, int session)
    : QUndoCommand(QStringLiteral("入力"))
    , m_editor(editor)
    , m_row(row)
    , m_column(column)
    , m_before(before)
    , m_after(after)
    , m_session(session)
{}

void FieldCommand::redo()
{
    if (m_typed) {
        m_typed = false;
        return;
    }
    m_editor.settextfromhistory(m_row, m_column, m_after);
}

void FieldCommand::undo()
{
    m_editor.settextfromhistory(m_row, m_column, m_before);
}

int FieldCommand::id() const
{
    return fieldid;
}

bool FieldCommand::mergeWith(const QUndoCommand *other)
{
    // The static cast holds because mergeWith is only called with a command of the same id, and
    // only FieldCommand returns fieldid.
    const auto *typed = static_cast<const FieldCommand *>(other);
    if (typed->m_session != m_session || typed->m_row != m_row || typed->m_column != m_column)
        return false;
    m_after = typed->m_after;
    // Typed back to what it was: no step at all.
    setObsolete(m_after == m_before);
    return true;
}

MemoCommand::MemoCommand(SetMemo setmemo, const QString &before, const QString &after, int session)
    : QUndoCommand(QStringLiteral("メモ"))
    , m_setmemo(std::move(setmemo))
    , m_before(before)
    , m_after(after)
    , m_session(session)
{}

void MemoCommand::redo()
{
    if (m_typed) {
        m_typed = false;
        return;
    }
    m_setmemo(m_after);
}

void MemoCommand::undo()
{
    m_setmemo(m_before);
}

int MemoCommand::id() const
{
    return memoid;
}

bool MemoCommand::mergeWith(const QUndoCommand *other)
{
    const auto *typed = static_cast<const MemoCommand *>(other);
    // The memo is a single box, so the session alone decides whether typing merges.
    if (typed->m_session != m_session)
        return false;
    m_after = typed->m_after;
    setObsolete(m_after == m_before);
    return true;
}

} // namespace hourboard
