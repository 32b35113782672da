#pragma once
// A collection rule in words, with the next days on which it falls, so that a rule can be
// checked while it is typed ("the 2nd Wednesday" is not "Wednesday of the 2nd week").
//
// The days come from the month grid itself (monthgrid.h), so they are always the days the
// calendar marks.

#include "binroster/core/monthgrid.h"
#include "binroster/core/ruletable.h"

#include <QDate>
#include <QString>
#include <vector>

namespace binroster {

// "日曜日" … "土曜日" for 0 to 6; "日" … "土" in the short form. Empty for any other number.
QString weekdayname(int weekday);
QString weekdayshortname(int weekday);

// A date with its weekday: "2026/12/9(水)".
QString datewithweekday(QDate date);

// The meaning of rule number index: "毎月 10 日", "毎週 月曜日",
// "第 2 水曜日 (毎月 8〜14 日の水曜日)". Empty when its choice names no entry of its list.
QString rulemeaning(int index, const Rule &rule);

struct CollectionDay
{
    QDate date;
    bool shown = true; // false: the rules before it fill the day's four slots
};

// The days from `from` on (from itself included) on which rule number index falls, at most
// count of them, looking through the month of `from` and the twelve months after it.
std::vector<CollectionDay> nextdates(const RuleTable &table, int index, QDate from, int count = 3);

// One line for the settings dialog: the meaning of rule number index and its next three days
// from today, or why it marks no day.
QString ruledescription(const RuleTable &table, int index, QDate today);

// What a day of the shown month holds, for its tooltip: the date with its weekday, then each
// label in full on a line of its own, including labels that found no free slot on the day.
QString daydescription(int year, int month, const DayCell &cell, const RuleTable &table);

} // namespace binroster
