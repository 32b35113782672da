#pragma once
// The days of one month laid out as six weeks of seven days, Sunday first, with the labels of
// the collection rules placed into the days on which they fall.

#include "binroster/core/ruletable.h"

#include <QString>
#include <array>
#include <vector>

namespace binroster {

inline constexpr int labelslots = 4;
inline constexpr int gridcells = 42;

struct DayCell
{
    int day = 0;         // day of the month; 0 before the first and after the last day
    int weekday = 0;     // the cell's column: 0 Sunday … 6 Saturday
    int weekofmonth = 0; // 1 for days 1–7, 2 for 8–14, … 5 for 29–31; 0 without a day
    std::array<QString, labelslots> labels;
    // The rule whose label fills each slot; −1 for an empty slot.
    std::array<int, labelslots> labelrules{-1, -1, -1, -1};
    // Rules that fall on the day with a label but found every slot taken.
    std::vector<int> crowdedout;
};

using DayCells = std::array<DayCell, gridcells>;

// Whether rule number index matches the cell.
bool rulematches(int index, const Rule &rule, const DayCell &cell);

// The grid of the month. Labels stand in rule order, at most four to a day; an empty label
// takes no slot, and a label that finds no free slot is not shown. A month outside 1 to 12
// gives a grid without days.
DayCells builddaycells(int year, int month, const RuleTable &table);

// "January", "February", … "December"; an empty text for any other number.
QString monthenglish(double month);

} // namespace binroster
