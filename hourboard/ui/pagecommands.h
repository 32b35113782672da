#pragma once
// The steps of a page's history (PageHistory): a change of its rows (added, deleted, moved,
// pasted, shifted), a text typed into one of its boxes, and its memo typed. Each step does and
// undoes itself through the same operations that the window's buttons and boxes use.

#include "hourboard/core/pagechange.h"
#include "hourboard/ui/entryrows.h"

#include <QString>
#include <QUndoCommand>
#include <functional>

namespace hourboard {

class EntryEditor;

// Where the selection stands after a change of rows, and whether that row's name box takes
// the focus (it does after an undo or a redo of any step, so that the user sees where).
struct RowsSelection
{
    int row = 0;
    bool focus = true;
};

// A change of rows, done when it is added to the history.
class RowsCommand : public QUndoCommand
{
public:
    RowsCommand(EntryEditor &editor, RowsChange change, RowsSelection after, const QString &text);
    void redo() override;
    void undo() override;

private:
    EntryEditor &m_editor;
    RowsChange m_change;
    int m_selectedbefore;
    RowsSelection m_after;
    bool m_done = false;
};

// Text typed into one box of a row: added once it is typed, and merged with what is typed
// into the same box in the same session.
class FieldCommand : public QUndoCommand
{
public:
    FieldCommand(EntryEditor &editor, int row, Column column, const QString &before,
                 const QString &after, int session);
    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    EntryEditor &m_editor;
    int m_row;
    Column m_column;
    QString m_before;
    QString m_after;
    int m_session;
    bool m_typed = true; // the first redo finds it done
};

// Text typed into the memo box, in the box's form (line breaks as "\n"); merged within a
// session as FieldCommand is.
class MemoCommand : public QUndoCommand
{
public:
    using SetMemo = std::function<void(const QString &text)>;
    MemoCommand(SetMemo setmemo, const QString &before, const QString &after, int session);
    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    SetMemo m_setmemo;
    QString m_before;
    QString m_after;
    int m_session;
    bool m_typed = true;
};

} // namespace hourboard
