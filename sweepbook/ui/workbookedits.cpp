/*
 * Implements every workbook edit as a QUndoCommand pushed onto the stack of Workbookedits. A step
 * keeps enough to apply its change forward and backward, and after each apply it emits changed
 * with a Workbookchange describing what changed. Cellsstep covers typed cells, Rowstep an inserted
 * or deleted row together with the room table, Valuestep one value reached through an accessor
 * function, and Tablesstep the whole datamanager. The public methods compare with the current
 * data, push nothing when nothing would change, and otherwise push; QUndoStack::push calls redo at
 * once, and that call is what first makes the change.
 */
#include "sweepbook/ui/workbookedits.h"

#include "sweepbook/core/workbooksync.h"

namespace sweepbook {

// A step of the stack: apply(true) makes the change, apply(false) takes it back; after either,
// the windows are told.
class Workbookstep : public QUndoCommand
{
public:
    Workbookstep(Workbookedits &edits, const QString &caption, const QObject *origin)
        : QUndoCommand(caption)
        , m_edits(edits)
        , m_origin(origin)
        , m_serial(++edits.m_steps)
    {}

    void redo() override
    {
        apply(true);
        tell(true);
        // m_made is set only after tell, so the first redo reports a fresh change with its origin,
        // and every later redo counts as a replay.
        m_made = true;
    }
    void undo() override
    {
        apply(false);
        tell(false);
    }

protected:
    datamanager &data() { return m_edits.m_data; }
    virtual void apply(bool forward) = 0;
    virtual Workbookchange what(bool forward) const = 0;

private:
    void tell(bool forward)
    {
        Workbookchange change = what(forward);
        // A change is a replay when it was made before or is an undo; only the first making
        // carries the origin window.
        change.replay = m_made || !forward;
        change.origin = change.replay ? nullptr : m_origin;
        change.step = m_serial;
        emit m_edits.changed(change);
    }

    Workbookedits &m_edits;
    const QObject *m_origin;
    std::uint64_t m_serial;
    bool m_made = false;
};

namespace {

// Ids of the steps that take in the next keystroke of their session: cells, and from
// sessionstep on one for each kind of value.
enum Mergeable { cellsession = 1, sessionstep };

class Cellsstep : public Workbookstep
{
public:
    struct Cell
    {
        int row;
        Field field;
        QString before;
        QString after;
    };

    Cellsstep(Workbookedits &edits, QList<Cell> cells, int session, const QString &caption,
              const QObject *origin)
        : Workbookstep(edits, caption, origin)
        , m_cells(std::move(cells))
        , m_session(session)
    {}

    // Only a single-cell step typed in a session above 0 can merge; setcells passes session 0, so
    // its steps get -1 and never merge.
    int id() const override { return m_session > 0 && m_cells.size() == 1 ? cellsession : -1; }

    bool mergeWith(const QUndoCommand *other) override
    {
        // The cast holds because QUndoStack merges only commands with equal ids, cellsession is 1,
        // and the ids of Valuestep start at 2.
        const auto *next = static_cast<const Cellsstep *>(other);
        if (next->m_session != m_session || next->m_cells.size() != 1 ||
            next->m_cells[0].row != m_cells[0].row || next->m_cells[0].field != m_cells[0].field)
            return false;
        m_cells[0].after = next->m_cells[0].after;
        // Typing back to the original text makes the merged step obsolete, and QUndoStack then
        // drops it.
        setObsolete(m_cells[0].after == m_cells[0].before);
        return true;
    }

protected:
    void apply(bool forward) override
    {
        if (forward) {
            for (const Cell &cell : std::as_const(m_cells))
                data().setcell(cell.row, cell.field, cell.after);
        } else {
            // Undo walks the cells in reverse, so when a cell appears twice, the before of its
            // first entry, the oldest text, is what stays.
            for (auto cell = m_cells.crbegin(); cell != m_cells.crend(); ++cell)
                data().setcell(cell->row, cell->field, cell->before);
        }
    }

    Workbookchange what(bool) const override
    {
        Workbookchange change;
        change.kind = Workbookchange::Kind::cells;
        change.field = m_cells.first().field;
        for (const Cell &cell : m_cells) {
            change.rows << cell.row;
            // field becomes -1 as soon as two cells differ in field; place and details in one
            // step, for example, give -1.
            if (cell.field != change.field)
                change.field = -1;
        }
        return change;
    }

private:
    QList<Cell> m_cells;
    int m_session;
};

// A row inserted or deleted. The room table is rebuilt after either, as the list's rooms
// change with it; taking the step back puts the table back as it was.
class Rowstep : public Workbookstep
{
public:
    Rowstep(Workbookedits &edits, int row, bool inserting, const QString &caption,
            const QObject *origin)
        : Workbookstep(edits, caption, origin)
        , m_row(row)
        , m_inserting(inserting)
        , m_roomsbefore(data().rooms)
    {}

protected:
    void apply(bool forward) override
    {
        // insert is true when inserting forward or when undoing a deletion.
        const bool insert = forward == m_inserting;
        if (insert) {
            if (forward)
                m_content = data().rowcontent(listrows - 1); // falls off the end
            data().insertrow(m_row);
            if (!forward)
                data().setrowcontent(m_row, m_content);
        } else {
            if (forward)
                m_content = data().rowcontent(m_row);
            data().deleterow(m_row);
            // Undoing a deletion inserts an empty row at m_row and writes the saved content into
            // it; undoing an insertion deletes the row and puts the lost last row back.
            if (!forward)
                data().setrowcontent(listrows - 1, m_content);
        }
        // Undo restores the room copy taken at construction; the first redo rebuilds the rooms
        // with roominfomake and keeps the result, so later redos reuse it instead of rebuilding.
        if (!forward) {
            data().rooms = m_roomsbefore;
        } else if (m_roomsafter) {
            data().rooms = *m_roomsafter;
        } else {
            data().roominfomake();
            m_roomsafter = data().rooms;
        }
    }

    Workbookchange what(bool forward) const override
    {
        Workbookchange change;
        change.kind = forward == m_inserting ? Workbookchange::Kind::rowinserted
                                             : Workbookchange::Kind::rowdeleted;
        change.rows = {m_row};
        change.restoring = !forward;
        return change;
    }

private:
    int m_row;
    bool m_inserting;
    Rowcontent m_content; // the row deleted, or the last row that an insertion pushed off
    QList<Room> m_roomsbefore;
    std::optional<QList<Room>> m_roomsafter;
};

// A value of the workbook before and after a change: a row's tools, a row's memo, the room
// table (small, and shared until one side changes, so kept whole). What is typed in one session
// (session above 0) is one step.
template <typename Value> class Valuestep : public Workbookstep
{
public:
    using Place = Value &(*)(datamanager &data, int row);

    Valuestep(Workbookedits &edits, Place place, Workbookchange::Kind kind, int row, Value after,
              int session, const QString &caption, const QObject *origin)
        : Workbookstep(edits, caption, origin)
        , m_place(place)
        , m_kind(kind)
        , m_row(row)
        , m_before(place(data(), row))
        , m_after(std::move(after))
        , m_session(session)
    {}

    // Each kind has its own id, sessionstep plus the kind, so a memo step never merges into a
    // rooms step; session 0, as settools passes, gives -1 and no merging.
    int id() const override { return m_session > 0 ? sessionstep + int(m_kind) : -1; }

    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const Valuestep *>(other);
        // Merging takes the later value but keeps the first before, so one undo returns to what
        // was there when the session began.
        if (next->m_session != m_session || next->m_row != m_row)
            return false;
        m_after = next->m_after;
        setObsolete(m_after == m_before);
        return true;
    }

protected:
    void apply(bool forward) override { m_place(data(), m_row) = forward ? m_after : m_before; }

    Workbookchange what(bool) const override
    {
        Workbookchange change;
        change.kind = m_kind;
        // A negative row reports no rows; roomsof ignores the row, while toolsof and memoof index
        // by it.
        if (m_row >= 0)
            change.rows = {m_row};
        return change;
    }

private:
    Place m_place;
    Workbookchange::Kind m_kind;
    int m_row;
    Value m_before;
    Value m_after;
    int m_session;
};

// The whole workbook, before and after (its texts are shared until one side changes).
class Tablesstep : public Workbookstep
{
public:
    Tablesstep(Workbookedits &edits, datamanager after, const QString &caption)
        : Workbookstep(edits, caption, nullptr)
        , m_before(data())
        , m_after(std::move(after))
        , m_forward(followrows(m_before, m_after))
        , m_backward(followrows(m_after, m_before))
    {}

protected:
    void apply(bool forward) override { data() = forward ? m_after : m_before; }

    Workbookchange what(bool forward) const override
    {
        Workbookchange change;
        change.kind = Workbookchange::Kind::all;
        change.moved = forward ? m_forward : m_backward;
        return change;
    }

private:
    datamanager m_before;
    datamanager m_after;
    QList<int> m_forward;
    QList<int> m_backward;
};

ToolRow &toolsof(datamanager &data, int row)
{
    return data.worktools[std::size_t(row)];
}

QString &memoof(datamanager &data, int row)
{
    return data.rowmemos[std::size_t(row)];
}

QList<Room> &roomsof(datamanager &data, int)
{
    return data.rooms;
}

} // namespace

Workbookedits::Workbookedits(datamanager &data, QObject *parent)
    : QObject(parent)
    , m_data(data)
{}

void Workbookedits::push(QUndoCommand *step)
{
    m_stack.push(step);
}

void Workbookedits::setcell(int row, Field field, const QString &text, int session,
                            const QString &caption, const QObject *origin)
{
    // A text equal to the cell's current one pushes nothing.
    const QString &before = m_data.worklist[std::size_t(row)][field];
    if (before == text)
        return;
    push(new Cellsstep(*this, {{row, field, before, text}}, session, caption, origin));
}

void Workbookedits::setcells(const QList<Cellchange> &cells, const QString &caption,
                             const QObject *origin)
{
    // Only cells whose text differs are kept; when none differs, nothing is pushed.
    QList<Cellsstep::Cell> changed;
    for (const Cellchange &cell : cells) {
        const QString &before = m_data.worklist[std::size_t(cell.row)][cell.field];
        if (before != cell.text)
            changed.append({cell.row, cell.field, before, cell.text});
    }
    if (!changed.isEmpty())
        push(new Cellsstep(*this, changed, 0, caption, origin));
}

void Workbookedits::insertrow(int row, const QObject *origin)
{
    push(new Rowstep(*this, row, true, QStringLiteral("行挿入"), origin));
}

void Workbookedits::deleterow(int row, const QObject *origin)
{
    push(new Rowstep(*this, row, false, QStringLiteral("行削除"), origin));
}

void Workbookedits::settools(int row, const ToolRow &tools, const QObject *origin)
{
    if (m_data.worktools[std::size_t(row)] != tools)
        push(new Valuestep<ToolRow>(*this, toolsof, Workbookchange::Kind::tools, row, tools, 0,
                                    QStringLiteral("道具"), origin));
}

void Workbookedits::changerooms(const std::function<void(datamanager &)> &change, int row,
                                int session, const QString &caption, const QObject *origin)
{
    // change runs on the live data only to learn its outcome: the rooms are rebuilt, copied as
    // after and then put back, so they stay unchanged until push applies the step. Only the rooms
    // are put back.
    QList<Room> before = m_data.rooms;
    change(m_data);
    m_data.roominfomake();
    QList<Room> after = m_data.rooms;
    m_data.rooms = before;
    // When the rebuild gives the same rooms, no step is pushed.
    if (after != before)
        push(new Valuestep<QList<Room>>(*this, roomsof, Workbookchange::Kind::rooms, row,
                                        std::move(after), session, caption, origin));
}

void Workbookedits::setmemo(int row, const QString &memo, int session, const QObject *origin)
{
    // An unchanged memo pushes nothing; a memo typed in one session merges into one step.
    if (m_data.rowmemos[std::size_t(row)] != memo)
        push(new Valuestep<QString>(*this, memoof, Workbookchange::Kind::memo, row, memo, session,
                                    QStringLiteral("メモ"), origin));
}

void Workbookedits::replaceall(const datamanager &tables, const QString &caption)
{
    // There is no comparison here: the step is pushed even when tables equal the current data.
    push(new Tablesstep(*this, tables, caption));
}

} // namespace sweepbook
