/*
 * Turns the workbook's tables into keyed records, hands them to the shared record merge, and
 * builds tables again from the merged records. Each list row becomes a record keyed by its running
 * place and details, holding its list fields, a tools field and a memo field. Each room with a
 * kept photo or note becomes a record keyed by its name. workbookmerge first checks that the
 * merged rows fit the list, then numbers room events after the row fields, and rebuilds the tables
 * only when the records differ from ours. The naming helpers turn those keys and field numbers
 * back into text for the notice.
 */
#include "sweepbook/core/workbookmerge.h"

#include "shared/core/mergeinput.h"
#include "shared/core/quoted.h"
#include "sweepbook/core/workbookformat.h"

namespace sweepbook {

namespace {

using shared::merge::FieldRule;
using shared::merge::Record;
using shared::merge::Records;
using shared::merge::Side;

// Keys: a row's running place and details, a room's name, told apart by their first character.
// Neither a list text nor a room name holds a line break or these marks: the file splits its
// lines at line ends.
const QChar rowmark(u'\x01');
const QChar roommark(u'\x02');
const QChar keyseparator(u'\n');
// A row's ten tool file names in one field: a file name holds no line break.
const QChar toolseparator(u'\n');

// Example: running place "Kitchen" and details "Floor" give rowmark, "Kitchen", a line break, then
// "Floor". Rows with the same two texts share a key, and the merge matches them in their order.
QString rowkey(const QString &runningplace, const QString &details)
{
    return rowmark + runningplace + keyseparator + details;
}

bool isrowkey(const QString &key)
{
    return key.startsWith(rowmark);
}

// Every tool, empty ones included, is followed by a separator, so each name keeps its position;
// only the trailing separators are cut. Example: "mop", "", "brush" with the rest empty give
// "mop", two line breaks, "brush". An all-empty row gives an empty text.
QString toolstext(const ToolRow &tools)
{
    QString text;
    for (const QString &tool : tools)
        text += tool + toolseparator;
    while (text.endsWith(toolseparator))
        text.chop(1);
    return text;
}

// Undoes toolstext: each name goes back to its position, places past the text stay empty, and
// names beyond toolsperrow are dropped. An empty text splits into one empty name, which gives an
// empty row.
ToolRow toolrowof(const QString &text)
{
    ToolRow tools;
    const QStringList names = text.split(toolseparator);
    for (qsizetype i = 0; i < names.size() && i < toolsperrow; ++i)
        tools[std::size_t(i)] = names[i];
    return tools;
}

bool holdsanything(const datamanager &data, int index)
{
    const auto i = std::size_t(index);
    for (const QString &field : data.worklist[i]) {
        if (!field.isEmpty())
            return true;
    }
    for (const QString &tool : data.worktools[i]) {
        if (!tool.isEmpty())
            return true;
    }
    return !data.rowmemos[i].isEmpty();
}

// Rows past the last one holding anything give no record, but blank rows above it do, so filled
// rows keep their places. The running place is carried down, so a row with an empty place is keyed
// under the nearest place above it.
Records rowrecords(const datamanager &data)
{
    int count = listrows;
    while (count > 0 && !holdsanything(data, count - 1))
        --count;
    Records records;
    records.reserve(count);
    QString runningplace;
    for (int i = 0; i < count; ++i) {
        const ListRow &row = data.worklist[std::size_t(i)];
        if (!row[place].isEmpty())
            runningplace = row[place];
        QStringList fields(row.begin(), row.end());
        // The fields are the list fields in order, then the tools text at toolsfield and the memo
        // at memofield.
        fields << toolstext(data.worktools[std::size_t(i)]) << data.rowmemos[std::size_t(i)];
        records.append({rowkey(runningplace, row[details]), fields});
    }
    return records;
}

// Only rooms the user gave a photo or a note: the others are made again from the list.
Records roomrecords(const datamanager &data)
{
    Records records;
    for (const Room &room : data.rooms) {
        if (room.haskept())
            records.append(
                {roommark + room.name, {room.photo, room.notes[0], room.notes[1], room.notes[2]}});
    }
    return records;
}

// Record i fills row i. The index goes straight into the fixed tables, so callers pass at most
// listrows rows, which workbookmerge checks first. Missing fields come back empty from value(). A
// room key's first character is its mark, so mid(1) is the name.
datamanager workbookof(const Records &rows, const Records &rooms)
{
    datamanager data;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList &fields = rows[i].fields;
        ListRow &row = data.worklist[std::size_t(i)];
        for (int f = 0; f < listfields; ++f)
            row[std::size_t(f)] = fields.value(f);
        data.worktools[std::size_t(i)] = toolrowof(fields.value(toolsfield));
        data.rowmemos[std::size_t(i)] = fields.value(memofield);
    }
    data.rooms.clear();
    for (const Record &record : rooms) {
        Room room{record.key.mid(1), {}, record.fields.value(0), {}};
        for (int j = 0; j < notesperroom; ++j)
            room.notes[std::size_t(j)] = record.fields.value(1 + j);
        data.rooms.append(room);
    }
    data.roominfomake();
    return data;
}

// One rule per list field, in order: the first four keep ours when both sides changed the field,
// and the fifth, the completion date, keeps the later date.
const shared::merge::Rules rowrules{{FieldRule::KeepOurs, FieldRule::KeepOurs, FieldRule::KeepOurs,
                                     FieldRule::KeepOurs, FieldRule::LaterDate}};

// The merged rows and rooms as tables: ours as they are when the merge changed nothing in them.
WorkbookMerge workbookmerge(shared::merge::Result &&rows, shared::merge::Result &&rooms,
                            const datamanager &ours, const Records &ourrows,
                            const Records &ourrooms)
{
    WorkbookMerge merge;
    // This test comes before anything else, so a merge that does not fit hands back ours untouched
    // and with no events. Example: with a 201-row list, 203 merged records give an overflow of 2.
    if (rows.records.size() > listrows) {
        merge.data = ours;
        merge.overflow = rows.records.size() - listrows;
        return merge;
    }
    // Room events count their fields after the row's.
    for (shared::merge::Event &event : rooms.events) {
        if (event.field >= 0)
            event.field += photofield;
    }
    merge.events = std::move(rows.events);
    merge.events.append(std::move(rooms.events));
    // When neither record list changed, ours is handed back rather than rebuilt, so its rooms
    // without kept data stay exactly as they were.
    if (rows.records == ourrows && rooms.records == ourrooms)
        merge.data = ours;
    else
        merge.data = workbookof(rows.records, rooms.records);
    return merge;
}

// Splits the key at its first line break: the text between the mark and the break is the running
// place, and the rest is the details.
QString rowname(const QString &key)
{
    const qsizetype separator = key.indexOf(keyseparator);
    const QString runningplace = key.mid(1, separator - 1);
    const QString detailstext = key.mid(separator + 1);
    if (detailstext.isEmpty())
        return runningplace.isEmpty() ? QStringLiteral("場所も詳細もない行")
                                      : QStringLiteral("%1 の詳細のない行").arg(runningplace);
    return runningplace + u'「' + detailstext + u'」';
}

QString roomname(const QString &key)
{
    const QString name = key.mid(1);
    return name.isEmpty() ? QStringLiteral("名前のない部屋")
                          : QStringLiteral("部屋「%1」").arg(name);
}

// Fields below firstnotefield are named from the table. Every field from firstnotefield on is a
// note, numbered from 1, so firstnotefield + 1 is note 2.
QString fieldname(qsizetype field)
{
    static const QString names[] = {
        QStringLiteral("場所"),
        QStringLiteral("詳細"),
        QStringLiteral("所要時間数(h)"),
        QStringLiteral("頻度(日)"),
        QStringLiteral("完了日時(y/m/d)"),
        QStringLiteral("道具"),
        QStringLiteral("メモ"),
        QStringLiteral("写真"),
    };
    if (field >= 0 && field < firstnotefield)
        return names[field];
    return QStringLiteral("消耗品・照明型番 %1").arg(field - firstnotefield + 1);
}

// A row's tools show only their non-empty names, so the empty places kept by toolstext disappear.
QString valuetext(const QString &key, qsizetype field, const QString &value)
{
    if (isrowkey(key) && field == toolsfield) {
        QStringList tools = value.split(toolseparator);
        tools.removeAll(QString());
        return shared::quoted(tools.join(u'、'));
    }
    QString shown = value;
    // CR LF is replaced before a lone LF; done the other way round, a CR LF would leave its CR in
    // front of the " / ".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    shown.replace(u'\n', QStringLiteral(" / "));
    return shared::quoted(shown);
}

} // namespace

// Any problem from decoding or from readworkbooktext makes the version unreadable, even when only
// part of it failed. A problem tied to a line gets the line number in front. The tables read so
// far are kept either way.
WorkbookVersion workbookversion(const QByteArray &bytes)
{
    // The tables as the program takes them in at start: the rooms rebuilt from the list.
    const shared::merge::TextVersion text = shared::merge::textversion(bytes);
    WorkbookVersion version{{}, text.problem};
    if (!version.readable())
        return version;
    const ReadProblem problem = readworkbooktext(text.text, version.data);
    if (!problem.none())
        version.problem = problem.line > 0
                              ? QStringLiteral("%1 行目: %2").arg(problem.line).arg(problem.reason)
                              : problem.reason;
    version.data.roominfomake();
    return version;
}

// The size reported is the total the merge would need, listrows + overflow.
QString WorkbookMerge::problem() const
{
    if (fits())
        return {};
    return QStringLiteral("まとめると作業リストが %1 行になり、%2 行に収まらないため、"
                          "まとめていません。")
        .arg(listrows + overflow)
        .arg(listrows);
}

bool WorkbookMerge::dropped(shared::merge::Side side) const
{
    return shared::merge::dropped(events, side);
}

// Ours' records are made once and used twice: for the merge, and for the check in workbookmerge
// that hands ours back unchanged.
WorkbookMerge mergeworkbook(const datamanager &base, const datamanager &ours,
                            const datamanager &theirs)
{
    const Records ourrows = rowrecords(ours);
    const Records ourrooms = roomrecords(ours);
    return workbookmerge(
        shared::merge::threeway(rowrecords(base), ourrows, rowrecords(theirs), rowrules),
        shared::merge::threeway(roomrecords(base), ourrooms, roomrecords(theirs)), ours, ourrows,
        ourrooms);
}

// The file takes the part of ours, and newer decides whose value is kept when both sides changed a
// field.
WorkbookMerge mergeworkbookcopy(const datamanager &file, const datamanager &copy, Side newer)
{
    const Records filerows = rowrecords(file);
    const Records filerooms = roomrecords(file);
    return workbookmerge(shared::merge::twoway(filerows, rowrecords(copy), newer, rowrules),
                         shared::merge::twoway(filerooms, roomrecords(copy), newer), file, filerows,
                         filerooms);
}

shared::merge::Names workbooknames(const QString &ours, const QString &theirs)
{
    shared::merge::Names names;
    names.record = [](const QString &key) { return isrowkey(key) ? rowname(key) : roomname(key); };
    names.field = fieldname;
    names.value = valuetext;
    names.ours = ours;
    names.theirs = theirs;
    return names;
}

} // namespace sweepbook
