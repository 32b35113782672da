#pragma once
// Record lines as they come back from a spreadsheet program, and lines that are no record the
// timetable can read.
//
// A spreadsheet that saves "schedule.csv" or "weeksche.csv" in its own way may put double
// quotes around fields (with "" for a quote inside), pad shorter rows with empty fields after
// "end", write dates as "2026/01/01" or "2026-01-01" and times as "07:00:00" or "7:00:00 AM".
// Such a line is taken back in the timetable's own form, so that the next save writes the file
// as the timetable writes it. A line that still cannot be read whole (its key is no date or
// weekday, or its fields are not entries, a memo and "end") is kept as it is and reported.

#include <QString>
#include <QStringList>

namespace hourboard {

// What the key of a line names: a date ("schedule.csv") or a weekday ("weeksche.csv").
enum class KeyKind { Date, Weekday };

// A time as a spreadsheet shows it ("09:30:00", "1:00:00 PM", "26:00:00") as the timetable
// writes it ("9:30", "13:00", "26:00"); any other text as it is.
QString fromspreadsheettime(const QString &cell);

// The line in the timetable's own form when it is a record a spreadsheet wrote in its way
// (quoted fields, rows padded with empty fields, a date key in another form; its times then
// lose their seconds); any other line, a record in the timetable's form included, as it is.
QString ownform(const QString &line, KeyKind kind);

// Whether the line is a record the timetable reads whole: a key that is a date (or a weekday
// from 1 to 7), then for each entry its name, start and end, then memo="…" and "end".
bool readablerecord(const QString &line, KeyKind kind);

// What the user is told about the lines of a file that are no readable record: how many
// there are, the first of them, and what becomes of them. Empty when every line is readable.
QString unreadablerecords(const QStringList &lines, KeyKind kind);

} // namespace hourboard
