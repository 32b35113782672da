/*
 * Lays out a month as 42 cells and places rule labels into them. builddaycells writes the day
 * numbers, shifted by the weekday of the 1st. It then walks every cell, and for each cell every
 * rule in index order, using rulematches, so lower indexes take the four slots first.
 * ruledescription.cpp rebuilds these grids to find dates.
 */
#include "binroster/core/monthgrid.h"

#include "shared/core/dates.h"

#include <QDate>
#include <algorithm>

namespace binroster {

bool rulematches(int index, const Rule &rule, const DayCell &cell)
{
    // Cells before the 1st or after the last day match no rule.
    if (cell.day == 0)
        return false;
    switch (rulekind(index)) {
    case RuleKind::MonthlyDay:
        // A choice of 9 matches day 10. The double is compared exactly, so a fraction such as 9.5
        // matches nothing.
        return rule.choice + 1 == cell.day;
    case RuleKind::Weekly:
        return rule.choice == cell.weekday;
    case RuleKind::WeekOfMonth:
        // Index 16 with choice 3 matches the Wednesday among days 8 to 14.
        return cell.weekofmonth == ruleweek(index) && rule.choice == cell.weekday;
    }
    return false;
}

DayCells builddaycells(int year, int month, const RuleTable &table)
{
    DayCells cells;
    // Columns are set even for an invalid month, so an empty grid still has its weekdays.
    for (int k = 0; k < gridcells; ++k)
        cells[std::size_t(k)].weekday = k % 7;

    const QDate first(year, month, 1);
    if (!first.isValid())
        return cells;
    // A month starting on Wednesday gives offset 3, putting day 31 in cell 33. The largest case,
    // offset 6 plus day 31, is cell 36, which is still inside the 42 cells.
    const int offset = shared::weekdayfromsunday0(first);
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        DayCell &cell = cells[std::size_t(offset + day - 1)];
        cell.day = day;
        cell.weekofmonth = (day - 1) / 7 + 1;
    }

    for (DayCell &cell : cells) {
        for (int index = 0; index < rulecount; ++index) {
            const Rule &rule = table[std::size_t(index)];
            if (!rulematches(index, rule, cell))
                continue;
            if (rule.text.isEmpty())
                continue; // an empty text takes no slot
            // Empty texts never fill a slot, so the first empty string is the first free slot.
            const auto free = std::find(cell.labels.begin(), cell.labels.end(), QString());
            if (free == cell.labels.end()) {
                cell.crowdedout.push_back(index);
                continue;
            }
            *free = rule.text;
            cell.labelrules[std::size_t(free - cell.labels.begin())] = index;
        }
    }
    return cells;
}

// The exact comparison gives an empty text for fractions and for numbers outside 1 to 12.
QString monthenglish(double month)
{
    static const char *const names[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
    for (int m = 1; m <= 12; ++m) {
        if (month == m)
            return QString::fromLatin1(names[m - 1]);
    }
    return {};
}

} // namespace binroster
