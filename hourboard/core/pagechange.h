#pragma once
// A change of the rows of a page: the rows from a row on that it replaces, and the rows that
// stand there after it. Adding, deleting, moving, pasting, shifting and editing rows are each
// such a change; undone, it puts the rows it replaced back.

#include "hourboard/core/timetable.h"

#include <vector>

namespace hourboard {

struct RowsChange
{
    int at = 1;                  // the first row the change touches, 1-based
    std::vector<Entry> removed;  // the rows there before, in order
    std::vector<Entry> inserted; // the rows there after, in order

    bool changesnothing() const { return removed == inserted; }
};

// The rows after the change, and before it.
std::vector<Entry> applied(std::vector<Entry> rows, const RowsChange &change);
std::vector<Entry> reverted(std::vector<Entry> rows, const RowsChange &change);

} // namespace hourboard
