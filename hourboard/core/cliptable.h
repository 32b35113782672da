#pragma once
// Rows copied from a spreadsheet, as the clipboard carries them: cells separated by tabs,
// rows ended by a line break (CR LF, or LF alone as spreadsheets on this desktop end them).
//
// Tabs and line breaks are first written as the markers "<BLANK>" and "<RETRN>", and the text
// is split at the markers, so that markers typed as text split it too. Only rows that end
// with a line break count: the text after the last one is not read, and is handed back so
// that the user can be told. Of each row the first
// three cells are taken, as the entry's name, start and end; cells a row does not have are
// empty, and cells after the third are left out.
//
// A spreadsheet shows the times it read from "daysche.csv" in its own time format, with
// seconds and often AM or PM ("09:30:00", "01:00:00 PM"), and copies them as shown; such a
// start or end becomes the timetable's own time text again ("9:30", "13:00"), so that a page
// handed to the spreadsheet comes back with its times. Other texts are taken as they are.

#include "hourboard/core/timetable.h"

#include <QString>
#include <vector>

namespace hourboard {

struct ClipTable
{
    std::vector<Entry> rows;
    // The text after the last line break (a row not ended by one), which no row takes; the
    // whole text when it has no line break.
    QString unread;
};

// The rows of the text, split in one pass.
ClipTable readcliptable(const QString &text);

} // namespace hourboard
