#pragma once
// The collection rules as an iCalendar file (RFC 5545), for phone and desktop calendars.
//
// Every rule that puts a label on the calendar becomes one all-day event that repeats for ever:
// a monthly-day rule monthly on its day (months without that day are skipped, as on the
// calendar), a weekly rule weekly on its weekday, a week-of-month rule monthly on the n-th
// such weekday, which is the weekday within days 7n−6 to 7n. A rule without a label shows
// nothing on the calendar and is left out, as is a rule that names no day.

#include "binroster/core/ruletable.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace binroster {

// Whether rule number index becomes an event.
bool exportable(int index, const Rule &rule);

// The recurrence of rule number index: "FREQ=MONTHLY;BYDAY=2WE" and the like. Empty when the
// rule names no day.
QString recurrencerule(int index, const Rule &rule);

// The file, UTF-8 with CR LF line ends. Each event begins on the first day on or after `from`
// on which its rule falls; stamp is the moment of writing. Without any exportable rule the
// file holds a calendar without events.
QByteArray calendarfile(const RuleTable &table, QDate from, const QDateTime &stamp);

} // namespace binroster
