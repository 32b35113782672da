#pragma once
// The record lines of "schedule.csv" and "weeksche.csv".
//
// A record is one line: the key (a date "2004/3/11" or a weekday "1" to "7"), then for each
// entry its name, start and end time texts, then memo="…" with the memo's line breaks as
// "<BR>", then "end"; every field but the last is followed by ",". Nothing is quoted or
// escaped, so a "," typed into a text is stored as "、" and cannot split the record.

#include "hourboard/core/timetable.h"

#include <QDate>
#include <QString>
#include <QStringView>

namespace hourboard {

struct Record
{
    EntryTable entries;
    QString memo; // as the memo box shows it, line breaks as "\n"
};

// The key of a line: the text before its first comma. A line without a comma has no key and
// belongs to no date or weekday.
bool haskey(QStringView line);

// Whether the line's key, read as year/month/day (leading zeros and surrounding blanks
// allowed), is the date.
bool datekeymatches(QStringView line, QDate date);

// The date the line's key names, read as datekeymatches reads it; invalid when the key is no
// date (no comma, other characters, or a day no calendar has, as 2004/2/30).
QDate keydate(QStringView line);

// Whether the line's key, blanks around it trimmed, has the weekday as its leading number.
bool weekkeymatches(QStringView line, int weekday);

// The key of a dated record: "2004/3/11", no leading zeros.
QString datekey(QDate date);

// Reads the entries and the memo of a record line.
Record readrecord(const QString &line);

// The line for a page: key, the first entrycount entries and the stored memo.
QString recordline(const QString &key, const EntryTable &entries, int entrycount,
                   const QString &pagememo);

// A text as it is stored in a field: every "," becomes "、" and a line break a blank, so that
// the record keeps its fields and stays one line. Texts without them are stored as they are.
QString storedfield(const QString &text);

// The memo box's text in stored form, every line break as "<BR>", and back.
QString storedmemo(const QString &boxtext);
QString shownmemo(const QString &stored);

} // namespace hourboard
