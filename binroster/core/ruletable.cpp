/*
 * Fixes each rule index to its kind and week, and checks a rule's choice against the entries of
 * its kind's list.
 */
#include "binroster/core/ruletable.h"

namespace binroster {

RuleKind rulekind(int index)
{
    if (index < 5)
        return RuleKind::MonthlyDay;
    if (index < 12)
        return RuleKind::Weekly;
    return RuleKind::WeekOfMonth;
}

int ruleweek(int index)
{
    // Index 21 gives (21−12)/3+1 = 4.
    return rulekind(index) == RuleKind::WeekOfMonth ? (index - 12) / 3 + 1 : 0;
}

int chosenentry(int index, const Rule &rule)
{
    const int entries = rulekind(index) == RuleKind::MonthlyDay ? 31 : 7;
    // The choice is compared exactly, so 2.5 or 40 gives −1.
    for (int entry = 0; entry < entries; ++entry) {
        if (rule.choice == entry)
            return entry;
    }
    return -1;
}

} // namespace binroster
