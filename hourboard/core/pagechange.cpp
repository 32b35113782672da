/*
 * applied and reverted both splice the rows: applied replaces the removed rows' count at the
 * position "at" with the inserted rows, and reverted replaces the inserted rows' count with the
 * removed rows.
 */
#include "hourboard/core/pagechange.h"

#include <algorithm>

namespace hourboard {

namespace {

std::vector<Entry> replaced(std::vector<Entry> rows, int at, std::size_t count,
                            const std::vector<Entry> &with)
{
    // The 1-based "at" is clamped, so 0 or below starts at the first row and a position past the
    // end appends.
    const auto first =
        rows.begin() + std::clamp<std::ptrdiff_t>(at - 1, 0, std::ptrdiff_t(rows.size()));
    // With rows A B C D, "at" 2, two removed rows and X inserted, the result is A X D; the count
    // is cut to the rows that remain.
    const auto last = first + std::min<std::ptrdiff_t>(std::ptrdiff_t(count), rows.end() - first);
    rows.insert(rows.erase(first, last), with.begin(), with.end());
    return rows;
}

} // namespace

std::vector<Entry> applied(std::vector<Entry> rows, const RowsChange &change)
{
    return replaced(std::move(rows), change.at, change.removed.size(), change.inserted);
}

std::vector<Entry> reverted(std::vector<Entry> rows, const RowsChange &change)
{
    return replaced(std::move(rows), change.at, change.inserted.size(), change.removed);
}

} // namespace hourboard
