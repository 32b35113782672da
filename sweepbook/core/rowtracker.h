#pragma once
// The entries of a window that stand for rows of the working list (the rows of the plan, of the
// review) follow their rows while rows are inserted and deleted, so that what the window
// changes lands on the row it shows. An entry whose row is deleted, or pushed off the end of the
// list, is gone; it comes back when that step is undone.

#include <QList>
#include <cstdint>
#include <vector>

namespace sweepbook {

class Rowtracker
{
public:
    // One entry for each row index given, in that order.
    explicit Rowtracker(std::vector<int> rows = {});

    int size() const { return int(m_rows.size()); }
    // The row index of an entry now, or -1 when its row is gone.
    int row(int entry) const { return m_rows[std::size_t(entry)]; }
    // The entry that stands for a row, or -1.
    int entryof(int row) const;

    // A row was inserted at index by the step: the rows from it on moved down one, and the last
    // row fell off. restoring: the step, undone, put back the row it had deleted at index.
    void inserted(int index, std::uint64_t step, bool restoring);
    // The row at index was deleted by the step: the rows below it moved up one. restoring: the
    // step, undone, took out the row it had inserted, and the last row came back.
    void deleted(int index, std::uint64_t step, bool restoring);

    // The whole list was replaced: each entry's row goes where moved says (-1: gone for good).
    void followall(const QList<int> &moved);

private:
    void bringback(std::uint64_t step);

    struct Gone
    {
        int entry;
        std::uint64_t step;
        int row; // where it was when its step took it
    };
    std::vector<int> m_rows;
    std::vector<Gone> m_gone;
};

} // namespace sweepbook
