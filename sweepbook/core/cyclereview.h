#pragma once
// How often each item of the working list was really done, from the days the history chart
// marks as completions: the intervals between consecutive completions, their median, the share
// of them within the row's cycle, and the cycle to suggest, the median rounded up to whole
// days. The chart's reading of the logs is the only reading there is.

#include "sweepbook/core/logchart.h"

#include <optional>
#include <vector>

namespace sweepbook {

struct Cyclereview
{
    int index = 0; // list row index
    int completions = 0;
    std::vector<int> intervals; // in days, shortest first

    // The median, the share in the cycle and the suggestion need two intervals at least.
    bool hasnumbers() const { return intervals.size() >= 2; }
    double median() const;
    int suggestion() const;
    // The share of intervals at most frequency days, in whole percent; none for a frequency
    // that is not above 0, with which no interval can be on time.
    std::optional<int> ontimepercent(double frequency) const;
};

// The review of every row that names a place or what is cleaned, in list order.
std::vector<Cyclereview> cyclereview(const Logchart &chart, const Worklist &list);

} // namespace sweepbook
