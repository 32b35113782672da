#pragma once
// The text of "cleaning.dat" and of the day's history logs: four tagged sections (the list,
// the tools, the rooms and the packed memos), code page 932, CR LF.

#include "sweepbook/core/datamanager.h"

#include <QByteArrayView>
#include <QString>

namespace sweepbook {

// Packs the memos: "<memoNO.007>" + memo + "<memo end>" for every row with a memo.
QString savememotext(const std::array<QString, listrows> &rowmemos);

// Where a text could not be read in full; line 0 with an empty reason means it was read whole.
struct ReadProblem
{
    int line = 0;         // 1-based line of the file, or 0 when the problem is not tied to one line
    QString reason;       // for the user
    bool stopped = false; // reading stopped at the line; otherwise only part of it was not read

    bool none() const { return reason.isEmpty(); }
};

// Unpacks a packed memo text into the memos. Memos of rows that are not named stay empty.
// Stops at a memo without its end marker; skips a memo of a row beyond the list; reports text
// outside the memos (as the rest of a memo that held the end marker). Takes time in
// proportion to the length of the text, however many memos it holds.
ReadProblem memodata(const QString &packed, std::array<QString, listrows> &rowmemos);

// The whole text of the file, from the tables as they are.
QString workbooktext(const datamanager &data);

// Reads a file's text into the tables (which should be empty), memos included. Reading stops
// at the first line that cannot be taken in; what was read before it is kept. A line with
// more fields than its section holds is taken in without them, and reported.
ReadProblem readworkbooktext(const QString &text, datamanager &data);

// One list row of a history log, its fields as the file's code page 932 bytes.
struct Logrow
{
    int index = 0;         // row index in the log's list, counting every row line
    bool complete = false; // false: the line holds too few fields, or lies beyond row 200
    std::array<QByteArrayView, listfields> fields;
};

// The list rows of a history log, read straight from the file's bytes: only the lines of the
// "[sweepbook]" section are split, by the rules of the workbook's list, and nothing is
// decoded. Line ends, tags and "," are the same bytes in code page 932 whatever the text
// around them, so the rows and fields found are those of the decoded text. Unlike the
// workbook, a log is read past a line that cannot be taken in: that row is not complete.
class Loglines
{
public:
    explicit Loglines(QByteArrayView bytes)
        : m_bytes(bytes)
    {}

    // The next row of the list section; false at the end of the log. The fields stay valid
    // as long as the bytes do.
    bool next(Logrow &row);

private:
    // Moves to the next line that starts with "[".
    void skiptobracket();

    QByteArrayView m_bytes;
    qsizetype m_position = 0;
    bool m_inlist = true; // a log starts in its list section
    int m_count = 0;
};

} // namespace sweepbook
