#pragma once
// Today's cleaning plan. A row of the working list is due when it names a place or what is
// cleaned, takes some time, comes back after some days and is not done for today; the plan
// goes through the due rows from the most overdue down and takes each one whose minutes fit in
// what is left of the day's budget. The strip of the next seven days shows how many minutes
// fall due on each of them.

#include "sweepbook/core/datamanager.h"
#include "sweepbook/core/planbudget.h"

#include <QDate>
#include <array>
#include <optional>
#include <vector>

namespace sweepbook {

// Cycles beyond a century are taken for typing errors, as are hours beyond a day: such rows
// are left out of plans.
inline constexpr double longestcycle = 36525;
inline constexpr double longesthours = 24;

// What a plan needs of a row.
struct Planitem
{
    int minutes = 0; // hours × 60, rounded to the nearest minute
    double frequency = 0;
    std::optional<QDate> completed;
};

// The row as a plan item, or none: a row without a place and details, or whose hours or
// frequency (leading-number parse) are not above 0, or beyond reason.
std::optional<Planitem> planitem(const ListRow &row);

struct Duerow
{
    int index = 0; // row index in the list
    int minutes = 0;
    // (today − completion) ÷ frequency; infinite for a row without a readable completion date.
    double overdue = 0;
    // Whole days past the cycle, today − (completion + frequency); none without a date.
    std::optional<qint64> overdays;
};

// The rows due today, most overdue first, rows equally overdue in list order. A row done
// within its cycle is not due, nor is one whose completion date lies after today.
std::vector<Duerow> duerows(const Worklist &list, QDate today);

struct Plan
{
    std::vector<Duerow> rows; // taken, most overdue first
    int minutes = 0;          // of the rows taken
    int budget = 0;
    int leftout = 0; // due rows that did not fit in what was left at their turn
    qint64 leftoutminutes = 0;
};

// Goes through the due rows in their order and takes each one whose minutes fit in what is
// left of the budget.
Plan fitplan(const std::vector<Duerow> &due, int budget);

// The plan of the day: its due rows within its budget.
Plan cleaningplan(const Worklist &list, QDate today, int budget);

struct Dueday
{
    QDate date;
    int minutes = 0; // falling due that day
    int budget = 0;
};
using Duestrip = std::array<Dueday, daysperweek>;

// Today and the next six days: the minutes falling due on each when every row is done on the
// day it falls due, and each day's budget. Today's minutes include every row overdue.
Duestrip duestrip(const Worklist &list, QDate today, const Planbudget &budget);

// The place a row belongs to: its own, or else that of the nearest row above with one.
QString runningplace(const Worklist &list, int index);

} // namespace sweepbook
