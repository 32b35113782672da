#pragma once
// Storing the shown page into the record lists, and finding the record of a date or of a
// weekday template.
//
// Records keep the order in which their keys were first stored: a new key is appended, a
// stored key is replaced where it stands, and a removed record closes its gap. Lines that
// belong to no date or weekday (no comma, or a key that is not a date) are never touched.

#include "hourboard/core/records.h"
#include "hourboard/core/timetable.h"

#include <optional>

namespace hourboard {

// Stores the page held in entrytable, entrycount and pagememo under pagedate (putdateline) or
// templateday (putweekline). A page with entries replaces every record of its key, or is
// appended when there is none; a page without entries removes them, its memo with them.
void putdateline(Timetable &timetable);
void putweekline(Timetable &timetable);

// The record of a date or a weekday; when several lines match, the last one.
std::optional<Record> finddatedrecord(const QStringList &schedulelines, QDate date);
std::optional<Record> findweekrecord(const QStringList &weeklines, int weekday);

} // namespace hourboard
