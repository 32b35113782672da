#pragma once
// The collection rules: 24 entries with a fixed meaning per index.
//
//   0– 4  monthly-day rules: day of the month = choice + 1
//   5–11  weekly rules: weekday choice (0 Sunday … 6 Saturday)
//  12–23  week-of-month rules, three for each of weeks 1 to 4 (12–14 week 1, …, 21–23 week 4)
//
// A choice of −1 (nothing chosen), or any number that is not one of the list's indexes,
// matches no day.

#include <QString>
#include <array>

namespace binroster {

struct Rule
{
    double choice = -1;
    QString text;

    bool operator==(const Rule &) const = default;
};

inline constexpr int rulecount = 24;
using RuleTable = std::array<Rule, rulecount>;

enum class RuleKind { MonthlyDay, Weekly, WeekOfMonth };

RuleKind rulekind(int index);

// The week of the month (1 to 4) of a week-of-month rule; 0 for the other kinds.
int ruleweek(int index);

// The entry of its list that the rule's choice names (a day 0 to 30, a weekday 0 to 6), or −1
// when it names none: nothing chosen, a fraction, a number outside the list.
int chosenentry(int index, const Rule &rule);

} // namespace binroster
