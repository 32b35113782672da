/*
 * Reads the chart day by day to collect, for each row, the gaps between its completion marks,
 * sorted shortest first; median, suggestion and ontimepercent all rely on that order.
 */
#include "sweepbook/core/cyclereview.h"

#include <algorithm>
#include <cmath>

namespace sweepbook {

double Cyclereview::median() const
{
    const std::size_t n = intervals.size();
    if (n == 0)
        return 0;
    // Intervals {3, 5, 8, 10} give (5 + 8) / 2 = 6.5; no intervals give 0.
    return n % 2 == 1 ? intervals[n / 2] : (intervals[n / 2 - 1] + intervals[n / 2]) / 2.0;
}

int Cyclereview::suggestion() const
{
    // A median of 6.5 becomes 7; with no intervals the median 0 still gives 1.
    return std::max(1, int(std::ceil(median())));
}

std::optional<int> Cyclereview::ontimepercent(double frequency) const
{
    if (!(frequency > 0) || intervals.empty())
        return std::nullopt;
    // upper_bound finds the first interval longer than frequency, so its offset counts those at
    // most frequency: {3, 5, 8, 10} at 7 gives 2 of 4, so 50.
    const auto ontime = std::upper_bound(intervals.begin(), intervals.end(), frequency,
                                         [](double f, int interval) { return f < interval; }) -
                        intervals.begin();
    return int(std::lround(100.0 * double(ontime) / double(intervals.size())));
}

std::vector<Cyclereview> cyclereview(const Logchart &chart, const Worklist &list)
{
    std::array<Cyclereview, listrows> rows;
    std::array<int, listrows> lastday;
    lastday.fill(-1);
    for (int d = 0; d < chart.dayspan(); ++d) {
        for (int r = 0; r < listrows; ++r) {
            if (chart.mark(d, r) != donemark)
                continue;
            Cyclereview &row = rows[std::size_t(r)];
            ++row.completions;
            // Each completion after the first adds the days since the one before, so intervals
            // hold one entry fewer than completions.
            if (lastday[std::size_t(r)] >= 0)
                row.intervals.push_back(d - lastday[std::size_t(r)]);
            lastday[std::size_t(r)] = d;
        }
    }
    std::vector<Cyclereview> review;
    for (int r = 0; r < listrows; ++r) {
        const ListRow &listrow = list[std::size_t(r)];
        // Marks on rows naming neither a place nor details are counted but left out of the review.
        if (listrow[place].isEmpty() && listrow[details].isEmpty())
            continue;
        Cyclereview &row = rows[std::size_t(r)];
        row.index = r;
        std::sort(row.intervals.begin(), row.intervals.end());
        review.push_back(std::move(row));
    }
    return review;
}

} // namespace sweepbook
