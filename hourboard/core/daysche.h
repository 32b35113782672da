#pragma once
// The shown page for a spreadsheet: the export file "daysche.csv", plain text in code page
// 932 with CR LF line ends and unquoted fields. Its first line is the date as the records key
// it, then "in" and "out"; then one line for each entry, its name, start and end; the text
// ends with one more CR LF.

#include "hourboard/core/timetable.h"

#include <QString>

namespace hourboard {

inline QString dayschename()
{
    return QStringLiteral("daysche.csv");
}

// The text of "daysche.csv" for the page in entrytable (its first entrycount rows) and
// pagedate. A time text without ":" gets ":00" (9 gives 9:00). A "," typed into a text is
// written as "、", as the data files store it, so that every entry keeps its three columns.
QString dayschetext(const Timetable &timetable);

} // namespace hourboard
