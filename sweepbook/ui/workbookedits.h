#pragma once
// The one path of every change to the workbook. Each change is a step on the workbook's undo
// stack ("元に戻す", "やり直し"): the step makes the change and takes it back, so that a change
// made by a button and its undo go the same way. What is typed into a cell, a memo or a room's
// note is one step for as long as it is typed there (a session), not one per keystroke.
// After every change, made, undone or redone, changed() tells the windows what changed, so that
// each shows it.
// Reads and writes worklist, worktools, rowmemos and rooms.

#include "sweepbook/core/datamanager.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <cstdint>
#include <functional>

namespace sweepbook {

struct Workbookchange
{
    // all: the whole workbook replaced (another program's change taken in)
    enum class Kind { cells, rowinserted, rowdeleted, tools, rooms, memo, all };
    Kind kind = Kind::cells;
    // The rows changed (row indexes); for the rooms, the row that was selected.
    QList<int> rows;
    int field = -1;                  // cells: the field when all are of one, else -1
    bool replay = false;             // undone or redone, rather than made just now
    bool restoring = false;          // a row inserted or deleted to take back the opposite step
    std::uint64_t step = 0;          // which step: the same for its making, undoing and redoing
    const QObject *origin = nullptr; // the window that made it just now; none for a replay
    QList<int> moved; // all: where each row index is now (followrows), -1 for a row gone
};

struct Cellchange
{
    int row = 0;
    Field field = place;
    QString text;
};

class Workbookedits : public QObject
{
    Q_OBJECT
public:
    explicit Workbookedits(datamanager &data, QObject *parent = nullptr);

    datamanager &data() { return m_data; }
    const datamanager &data() const { return m_data; }
    QUndoStack *stack() { return &m_stack; }

    // A new session: the next text typed begins a step of its own.
    int newsession() { return ++m_session; }

    // A cell typed in a session: one step for all that is typed into the cell in it.
    void setcell(int row, Field field, const QString &text, int session, const QString &caption,
                 const QObject *origin);
    // Several cells in one step (a check box of the plan, suggestions applied).
    void setcells(const QList<Cellchange> &cells, const QString &caption, const QObject *origin);
    void insertrow(int row, const QObject *origin);
    void deleterow(int row, const QObject *origin);
    void settools(int row, const ToolRow &tools, const QObject *origin);
    // A photo or a note of a room, or rooms removed: change makes it on the tables (and may
    // change nothing but rooms), then the room table is rebuilt from the list. row is the row
    // selected, shown again when the step is undone; a note typed in a session is one step.
    void changerooms(const std::function<void(datamanager &)> &change, int row, int session,
                     const QString &caption, const QObject *origin);
    void setmemo(int row, const QString &memo, int session, const QObject *origin);
    // The whole workbook replaced by tables (a change of "cleaning.dat" that another program
    // made, read again or merged): one step, so that the steps before it are taken back on the
    // tables they were made on. Undoing it takes the other program's change back out.
    void replaceall(const datamanager &tables, const QString &caption);

    // Forgets every step: the workbook was read anew.
    void clear() { m_stack.clear(); }

Q_SIGNALS:
    void changed(const sweepbook::Workbookchange &change);

private:
    void push(QUndoCommand *step);

    datamanager &m_data;
    QUndoStack m_stack;
    int m_session = 0;
    std::uint64_t m_steps = 0;
    friend class Workbookstep;
};

} // namespace sweepbook
