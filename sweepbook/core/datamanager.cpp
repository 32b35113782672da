/*
 * Keeps the working list, each row's tools and each row's memo in fixed arrays of listrows
 * entries, beside a list of rooms derived from the place column. Room row counts are kept as text
 * and read back by roomopenedby, roomofrow and roomhours to map rows to rooms, so after rows
 * change roominfomake must rebuild the rooms; insertrow and deleterow leave rooms alone. Rooms
 * never become empty: clear and roominfomake start with one room, and removeroom will not take the
 * last.
 */
#include "sweepbook/core/datamanager.h"

#include "shared/core/dates.h"
#include "shared/core/numbers.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace sweepbook {

bool Room::haskept() const
{
    if (!photo.isEmpty())
        return true;
    for (const QString &note : notes) {
        if (!note.isEmpty())
            return true;
    }
    return false;
}

datamanager::datamanager()
{
    clear();
}

void datamanager::clear()
{
    worklist.fill({});
    worktools.fill({});
    rowmemos.fill({});
    rooms = {Room{}};
}

std::optional<QDate> completiondate(const ListRow &row)
{
    const QString &done = row[completed];
    // Text without a slash is not read as a date at all, and a date that does not parse gives none
    // too.
    if (done.isEmpty() || !done.contains(u'/'))
        return std::nullopt;
    const QDate date = shared::parseymd(done);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

bool withincycle(const ListRow &row, QDate today)
{
    const std::optional<QDate> date = completiondate(row);
    if (!date)
        return false;
    const qint64 days = date->daysTo(today);
    // A row done 3 days ago on a 7-day cycle is within it, one done 7 days ago is not, and neither
    // is one whose completion date lies after today.
    return days >= 0 && double(days) < shared::leadingnumber(row[frequency]);
}

bool datamanager::withincycle(int index, QDate today) const
{
    return sweepbook::withincycle(worklist[std::size_t(index)], today);
}

double datamanager::totalhours() const
{
    double sum = 0;
    for (const ListRow &row : worklist)
        sum += shared::leadingnumber(row[hours]);
    return sum;
}

// A room's row count as a whole number, kept within what a list can hold: a file can give any
// number (1e58), and only rows 0 to 200 exist.
static long long rowcount(const QString &itemcount)
{
    const double count = shared::leadingnumber(itemcount);
    // "1e58" becomes 201 rows, which also keeps the sums of counts small.
    return static_cast<long long>(std::clamp(count, -double(listrows), double(listrows)));
}

static bool isemptyrow(const ListRow &row)
{
    for (const QString &field : row) {
        if (!field.isEmpty())
            return false;
    }
    return true;
}

void datamanager::roominfomake()
{
    int last = listrows - 1;
    // Trailing empty rows belong to no room; row 0 is kept even when it is empty.
    while (last > 0 && isemptyrow(worklist[std::size_t(last)]))
        --last;

    QList<Room> rebuilt;
    // The first room always opens at row 0 with row 0's place, even an empty one.
    rebuilt.append(Room{worklist[0][place], {}, {}, {}});
    int count = 1;
    for (int r = 1; r <= last; ++r) {
        const QString &name = worklist[std::size_t(r)][place];
        if (!name.isEmpty()) {
            // With places at rows 0, 10 and 20 and row 25 the last non-empty row, the counts are
            // 10, 10 and 6.
            rebuilt.last().itemcount = shared::signednumbertext(count);
            rebuilt.append(Room{name, {}, {}, {}});
            count = 0;
        }
        ++count;
    }
    rebuilt.last().itemcount = shared::signednumbertext(count);

    // Photo and notes follow the name; where several old rooms share it, the last one wins.
    QSet<QString> names;
    for (Room &room : rebuilt) {
        names.insert(room.name);
        // Every old room of the same name is visited in turn, so the last match sets the photo and
        // notes.
        for (const Room &old : std::as_const(rooms)) {
            if (old.name == room.name) {
                room.photo = old.photo;
                room.notes = old.notes;
            }
        }
    }
    // A room whose name went from the list keeps what the user gave it.
    const qsizetype listrooms = rebuilt.size();
    for (const Room &old : std::as_const(rooms)) {
        // Only old rooms whose name left the list and that have a photo or a note are kept, after
        // the list's rooms with 0 rows; the contains check, over those appended rooms only, keeps
        // two equal ones from being added twice.
        if (names.contains(old.name) || !old.haskept())
            continue;
        Room kept = old;
        kept.itemcount = shared::signednumbertext(0);
        if (!rebuilt.sliced(listrooms).contains(kept))
            rebuilt.append(kept);
    }
    rooms = rebuilt;
}

void datamanager::setplace(int index, const QString &text)
{
    // Only a row that opens a room renames it, so the room keeps its photo and notes without a
    // rebuild.
    const std::optional<int> room = roomopenedby(index);
    worklist[std::size_t(index)][place] = text;
    if (room)
        rooms[*room].name = text;
}

void datamanager::setcell(int index, Field field, const QString &text)
{
    if (field == place)
        setplace(index, text);
    else
        worklist[std::size_t(index)][field] = text;
}

std::optional<int> datamanager::roomopenedby(int index) const
{
    long long first = 0;
    for (int k = 0; k < rooms.size(); ++k) {
        const long long count = rowcount(rooms[k].itemcount);
        // Rooms of 0 rows are passed over, so a room kept after the list's rooms is never opened
        // by a row.
        if (count > 0 && first == index)
            return k;
        first += count;
        if (first > index)
            break;
    }
    return std::nullopt;
}

QList<int> datamanager::vanishedrooms() const
{
    // The list's rooms come first; what follows the last room with rows has none.
    QList<int> vanished;
    // Room 0 is never counted as vanished.
    for (int k = int(rooms.size()) - 1; k > 0 && rowcount(rooms[k].itemcount) <= 0; --k)
        vanished.prepend(k);
    return vanished;
}

void datamanager::removeroom(int k)
{
    // An out-of-range k is ignored, and the last remaining room is never removed.
    if (k >= 0 && k < rooms.size() && rooms.size() > 1)
        rooms.removeAt(k);
}

std::optional<int> datamanager::roomofrow(int rownumber) const
{
    double n = rownumber;
    for (int k = 0; k < rooms.size(); ++k) {
        const double count = shared::leadingnumber(rooms[k].itemcount);
        // rownumber counts from 1: with counts 10 and 10, row 15 leaves 5 after room 0 and falls
        // in room 1.
        if (n <= count)
            return k;
        n -= count;
    }
    return std::nullopt;
}

RoomHours datamanager::roomhours(int k, QDate today) const
{
    RoomHours result;
    if (k < 0 || k >= rooms.size())
        return result;
    long long first = 0;
    for (int j = 0; j < k; ++j)
        first += rowcount(rooms[j].itemcount);
    const long long count = rowcount(rooms[k].itemcount);
    for (long long i = 0; i < count; ++i) {
        const long long index = first + i;
        if (index < 0 || index >= listrows)
            continue;
        const double h = shared::leadingnumber(worklist[std::size_t(index)][hours]);
        result.total += h;
        if (withincycle(int(index), today))
            result.open -= h;
    }
    result.open += result.total;
    return result;
}

void datamanager::insertrow(int index)
{
    // The last row falls off the end, and rooms are not updated here.
    for (int i = listrows - 1; i > index; --i) {
        worklist[std::size_t(i)] = worklist[std::size_t(i - 1)];
        worktools[std::size_t(i)] = worktools[std::size_t(i - 1)];
        rowmemos[std::size_t(i)] = rowmemos[std::size_t(i - 1)];
    }
    worklist[std::size_t(index)] = {};
    worktools[std::size_t(index)] = {};
    rowmemos[std::size_t(index)].clear();
}

void datamanager::deleterow(int index)
{
    for (int i = index; i < listrows - 1; ++i) {
        worklist[std::size_t(i)] = worklist[std::size_t(i + 1)];
        worktools[std::size_t(i)] = worktools[std::size_t(i + 1)];
        rowmemos[std::size_t(i)] = rowmemos[std::size_t(i + 1)];
    }
    worklist[listrows - 1] = {};
    worktools[listrows - 1] = {};
    rowmemos[listrows - 1].clear();
}

QStringList datamanager::toolsofrow(int index) const
{
    QStringList tools;
    for (const QString &tool : worktools[std::size_t(index)]) {
        // Tools after the first empty one are not returned.
        if (tool.isEmpty())
            break;
        tools.append(tool);
    }
    return tools;
}

Rowcontent datamanager::rowcontent(int index) const
{
    return {worklist[std::size_t(index)], worktools[std::size_t(index)],
            rowmemos[std::size_t(index)]};
}

void datamanager::setrowcontent(int index, const Rowcontent &content)
{
    worklist[std::size_t(index)] = content.list;
    worktools[std::size_t(index)] = content.tools;
    rowmemos[std::size_t(index)] = content.memo;
}

} // namespace sweepbook
