/*
 * Builds today's plan from the working list: planitem turns a row into minutes, a cycle and a
 * completion date, duerows ranks the rows past their cycle, and fitplan takes them greedily into
 * the budget; cleaningplan chains those two. duestrip spreads the same items over the next
 * daysperweek days.
 */
#include "sweepbook/core/cleaningplan.h"

#include "shared/core/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sweepbook {

std::optional<Planitem> planitem(const ListRow &row)
{
    if (row[place].isEmpty() && row[details].isEmpty())
        return std::nullopt;
    const double hoursneeded = shared::leadingnumber(row[hours]);
    const double cycle = shared::leadingnumber(row[frequency]);
    // Written so that a number that is not one (NaN) fails too.
    if (!(hoursneeded > 0 && hoursneeded <= longesthours) || !(cycle > 0 && cycle <= longestcycle))
        return std::nullopt;
    // Hours become whole minutes, so 0.5 gives 30; a very small hour count can round to 0 minutes.
    return Planitem{int(std::lround(hoursneeded * 60)), cycle, completiondate(row)};
}

std::vector<Duerow> duerows(const Worklist &list, QDate today)
{
    std::vector<Duerow> due;
    for (int r = 0; r < listrows; ++r) {
        const ListRow &row = list[std::size_t(r)];
        const std::optional<Planitem> item = planitem(row);
        if (!item || withincycle(row, today))
            continue;
        Duerow duerow{r, item->minutes, std::numeric_limits<double>::infinity(), std::nullopt};
        if (item->completed) {
            const qint64 days = item->completed->daysTo(today);
            if (days < 0)
                continue; // done on a day yet to come
            // Done 10 days ago on a 7-day cycle gives overdue 10 / 7 ≈ 1.43 and overdays 3.
            duerow.overdue = double(days) / item->frequency;
            duerow.overdays = qint64(std::floor(double(days) - item->frequency));
        }
        due.push_back(duerow);
    }
    // The sort is stable, so list order holds among equally overdue rows; rows never done, at
    // infinity, come first.
    std::stable_sort(due.begin(), due.end(),
                     [](const Duerow &a, const Duerow &b) { return a.overdue > b.overdue; });
    return due;
}

Plan fitplan(const std::vector<Duerow> &due, int budget)
{
    Plan plan;
    plan.budget = budget;
    for (const Duerow &row : due) {
        // A row that does not fit is counted as left out, but later smaller rows may still be
        // taken: with a budget of 60 and rows of 40, 30 and 15 minutes, 40 and 15 are taken for
        // 55.
        if (row.minutes <= budget - plan.minutes) {
            plan.rows.push_back(row);
            plan.minutes += row.minutes;
        } else {
            ++plan.leftout;
            plan.leftoutminutes += row.minutes;
        }
    }
    return plan;
}

Plan cleaningplan(const Worklist &list, QDate today, int budget)
{
    return fitplan(duerows(list, today), budget);
}

Duestrip duestrip(const Worklist &list, QDate today, const Planbudget &budget)
{
    Duestrip strip;
    for (int d = 0; d < daysperweek; ++d) {
        const QDate date = today.addDays(d);
        strip[std::size_t(d)] = {date, 0, budget.forday(date)};
    }
    for (const ListRow &row : list) {
        const std::optional<Planitem> item = planitem(row);
        if (!item)
            continue;
        // Done on the day it falls due, a row falls due again a whole cycle later.
        const auto cycle = qint64(std::ceil(item->frequency));
        qint64 day = 0;
        if (item->completed)
            day = std::max<qint64>(0, today.daysTo(*item->completed) + cycle);
        for (; day < daysperweek; day += cycle)
            strip[std::size_t(day)].minutes += item->minutes;
    }
    return strip;
}

QString runningplace(const Worklist &list, int index)
{
    // Requires index within the list; returns an empty string when no row up to and including
    // index names a place.
    for (int r = index; r >= 0; --r) {
        if (!list[std::size_t(r)][place].isEmpty())
            return list[std::size_t(r)][place];
    }
    return {};
}

} // namespace sweepbook
