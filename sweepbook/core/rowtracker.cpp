/*
 * Keeps each entry's current row index in m_rows, or -1 once its row is gone. Each entry a step
 * removed is also recorded in m_gone with that step's number and the row it held. inserted and
 * deleted shift the indices; when the change is a step being undone, bringback puts back the
 * entries recorded for that step. followall maps every entry through a whole-list replacement and
 * drops all records.
 */
#include "sweepbook/core/rowtracker.h"

#include "sweepbook/core/datamanager.h"

#include <algorithm>

namespace sweepbook {

Rowtracker::Rowtracker(std::vector<int> rows)
    : m_rows(std::move(rows))
{}

int Rowtracker::entryof(int row) const
{
    const auto found = std::find(m_rows.begin(), m_rows.end(), row);
    // A negative query returns -1, so it never finds a gone entry, which also holds -1.
    return row < 0 || found == m_rows.end() ? -1 : int(found - m_rows.begin());
}

void Rowtracker::inserted(int index, std::uint64_t step, bool restoring)
{
    for (std::size_t e = 0; e < m_rows.size(); ++e) {
        int &row = m_rows[e];
        if (row < index)
            continue;
        // An entry on the last row (listrows - 1) is pushed to listrows, so it is recorded as gone
        // from listrows - 1.
        if (++row >= listrows) {
            m_gone.push_back({int(e), step, listrows - 1});
            row = -1;
        }
    }
    // Entries are restored after the shift, so the rows put back are not shifted again.
    if (restoring)
        bringback(step);
}

void Rowtracker::deleted(int index, std::uint64_t step, bool restoring)
{
    for (std::size_t e = 0; e < m_rows.size(); ++e) {
        int &row = m_rows[e];
        if (row == index) {
            m_gone.push_back({int(e), step, index});
            row = -1;
        } else if (row > index) {
            --row;
        }
    }
    if (restoring)
        bringback(step);
}

void Rowtracker::bringback(std::uint64_t step)
{
    for (auto gone = m_gone.begin(); gone != m_gone.end();) {
        if (gone->step == step) {
            m_rows[std::size_t(gone->entry)] = gone->row;
            gone = m_gone.erase(gone);
        } else {
            ++gone;
        }
    }
}

void Rowtracker::followall(const QList<int> &moved)
{
    for (int &row : m_rows)
        row = row >= 0 && row < moved.size() ? moved[row] : -1;
    // The records are dropped because after a replacement their rows no longer match the list.
    m_gone.clear();
}

} // namespace sweepbook
