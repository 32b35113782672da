#pragma once
// The notifications of a day's starts: one for each entry whose start is a time, at that time
// of the day (a start past 23:59 in the night after it). Its summary is the start and the
// name, "9:00 朝会"; its body the end, "9:30 まで", and for the day's first entry also the
// first line of the page's memo.

#include "hourboard/core/records.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace hourboard {

struct StartNotice
{
    QDateTime at;
    QString summary;
    QString body;
    friend bool operator==(const StartNotice &, const StartNotice &) = default;
};

// In order of their times; entries that start together keep the page's order.
std::vector<StartNotice> startnotices(const Record &day, QDate date);

} // namespace hourboard
