#pragma once
// The text of "cleaning.dat" and of the day's history logs: four tagged sections (the list,
// the tools, the rooms and the packed memos), code page 932, CR LF.

#include "sweepbook/core/datamanager.h"

#include <QString>

namespace sweepbook {

// Packs the memos: "<memoNO.007>" + memo + "<memo end>" for every row with a memo.
QString savememotext(const std::array<QString, listrows> &rowmemos);

// Where a text could not be read in full; line 0 with an empty reason means it was read whole.
struct ReadProblem
{
    int line = 0;   // 1-based line of the file, or 0 when the problem is not tied to one line
    QString reason; // for the user

    bool none() const { return reason.isEmpty(); }
};

// Unpacks a packed memo text into the memos. Memos of rows that are not named stay empty.
// Stops at a memo without its end marker; skips a memo of a row beyond the list.
ReadProblem memodata(const QString &packed, std::array<QString, listrows> &rowmemos);

// The whole text of the file, from the tables as they are.
QString workbooktext(const datamanager &data);

// Reads a file's text into the tables (which should be empty), memos included. Reading stops
// at the first line that cannot be taken in; what was read before it is kept.
ReadProblem readworkbooktext(const QString &text, datamanager &data);

// The list part of a history log.
using Loglist = std::array<ListRow, listrows>;
ReadProblem readloglist(const QString &text, Loglist &loglist);

} // namespace sweepbook
