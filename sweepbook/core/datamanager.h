#pragma once
// The workbook in memory: the working list, the tool pictures and memo of every list row, and
// the room table derived from the list. Every window of sweepbook reads and writes these
// tables directly; this class keeps the rules that bind them together.

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace sweepbook {

inline constexpr int listrows = 201;  // row indexes 0 to 200
inline constexpr int shownrows = 200; // row numbers 1 to 200 can be shown and selected
inline constexpr int listfields = 5;
inline constexpr int toolsperrow = 10;
inline constexpr int notesperroom = 3;

// Fields of a list row.
enum Field { place = 0, details = 1, hours = 2, frequency = 3, completed = 4 };

using ListRow = std::array<QString, listfields>;
using ToolRow = std::array<QString, toolsperrow>;
using Worklist = std::array<ListRow, listrows>;

// Everything the workbook keeps for one list row: its fields, its tools and its memo.
struct Rowcontent
{
    ListRow list;
    ToolRow tools;
    QString memo;
    bool operator==(const Rowcontent &) const = default;
};

// The completion date of a row: its text holds "/" and reads as year/month/day. None for an
// empty text or one that does not read as a date.
std::optional<QDate> completiondate(const ListRow &row);

// Whether a row is done for today: its completion date D reads as a date and
// D <= today < D + frequency days.
bool withincycle(const ListRow &row, QDate today);

struct Room
{
    QString name;
    QString itemcount; // " 3": the row count behind a sign place
    QString photo;     // a file name in "roomphotosbmp", or empty
    std::array<QString, notesperroom> notes;

    // Whether the user gave the room a photo or a note.
    bool haskept() const;
    bool operator==(const Room &) const = default;
};

struct RoomHours
{
    double total = 0;
    double open = 0; // total less the hours of rows done within their cycle
};

class datamanager
{
public:
    datamanager();

    std::array<ListRow, listrows> worklist;
    std::array<ToolRow, listrows> worktools;
    std::array<QString, listrows> rowmemos; // line breaks as CR LF
    QList<Room> rooms;                      // never empty

    // Empties every table; the room table keeps one empty record.
    void clear();

    // Whether the row at index is done for today (see withincycle above).
    bool withincycle(int index, QDate today) const;

    // The sum of the hours of all 201 rows.
    double totalhours() const;

    // Rebuilds rooms from the list: a room starts at every row with a place (and at row 0);
    // photos and notes follow the room's name from the previous table. A room of the previous
    // table whose name no longer opens a group of rows, and which has a photo or a note, is
    // kept after the list's rooms with a row count of 0 (a vanished room), until the user
    // removes it or a place of that name comes back and takes its photo and notes.
    void roominfomake();

    // Sets the place of the row at index. Where the row opens a room of the room table, that
    // room takes the new name, so that its photo and notes follow the renamed place.
    void setplace(int index, const QString &text);
    // Sets a field of the row at index; the place as setplace does.
    void setcell(int index, Field field, const QString &text);

    // The room the row at index opens: the first row of its group. None for a row inside a
    // group or below the list.
    std::optional<int> roomopenedby(int index) const;

    // The vanished rooms: kept for their photo and notes, no longer opened by any row.
    QList<int> vanishedrooms() const;
    // Removes room k (a vanished room; a room of the list comes back at the next rebuild).
    void removeroom(int k);

    // The index in rooms of the room holding row number n (1-based), or none for the rows
    // after the last filled row.
    std::optional<int> roomofrow(int rownumber) const;

    // Total and open hours of room k.
    RoomHours roomhours(int k, QDate today) const;

    // A new empty row at index; the last row falls off. Tools and memos move with their rows.
    void insertrow(int index);
    // Removes the row at index; the rows below move up and the last row becomes empty.
    void deleterow(int index);

    // The tool file names of a row, up to the first empty entry.
    QStringList toolsofrow(int index) const;

    Rowcontent rowcontent(int index) const;
    void setrowcontent(int index, const Rowcontent &content);
};

} // namespace sweepbook
