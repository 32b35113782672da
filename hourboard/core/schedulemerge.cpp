#include "hourboard/core/schedulemerge.h"

#include "hourboard/core/records.h"
#include "shared/core/mergeinput.h"
#include "shared/core/numbers.h"
#include "shared/core/quoted.h"
#include "shared/core/textfile.h"

#include <algorithm>

namespace hourboard {

namespace {

using shared::merge::Event;
using shared::merge::Record;
using shared::merge::Records;

// A line that is no readable record: its text is its key (after this mark, which tells it from
// a date or a weekday) and its one field.
const QChar otherline(u'\x01');
// The key as the line writes it: records are matched by the date or weekday it names, and the
// written key is a field of its own, merged as the others are, so that every line is written as
// one of the sides wrote it.
constexpr qsizetype writtenkeyfield = 2;

Record recordof(const QString &line, KeyKind kind)
{
    if (!readablerecord(line, kind))
        return {otherline + line, {line}};
    // key,entries…,memo="…",end: the memo is the field before the last comma.
    const qsizetype first = line.indexOf(u',');
    const qsizetype last = line.lastIndexOf(u',');
    const qsizetype memo = line.lastIndexOf(u',', last - 1) + 1;
    const QString written = line.left(first);
    const QString key = kind == KeyKind::Date
                            ? datekey(keydate(line))
                            : QString::number(shared::leadingnumber(written.trimmed()));
    return {key, {line.mid(first + 1, memo - first - 1), line.mid(memo, last - memo), written}};
}

Records recordsof(const QStringList &lines, KeyKind kind)
{
    Records records;
    records.reserve(lines.size());
    for (const QString &line : lines)
        records.append(recordof(line, kind));
    return records;
}

QString lineof(const Record &record)
{
    if (record.key.startsWith(otherline))
        return record.fields.value(0);
    return record.fields.value(writtenkeyfield) + u',' + record.fields.value(entriesfield) +
           record.fields.value(memofield) + QStringLiteral(",end");
}

RecordsMerge linesof(shared::merge::Result &&merged)
{
    RecordsMerge merge;
    merge.lines.reserve(merged.records.size());
    for (const Record &record : std::as_const(merged.records))
        merge.lines.append(lineof(record));
    // One date or weekday written two ways is no change for the user.
    merged.events.removeIf([](const Event &event) { return event.field == writtenkeyfield; });
    merge.events = std::move(merged.events);
    return merge;
}

// "朝会 9:00-9:30、昼食 12:00-13:00" from a record's entries field.
QString entriestext(const QString &entries)
{
    QStringList pieces = entries.split(u',');
    pieces.removeLast(); // every entry field is followed by a comma
    QStringList shown;
    for (qsizetype i = 0; i + 2 < pieces.size(); i += 3)
        shown.append(QStringLiteral("%1 %2-%3").arg(pieces[i], pieces[i + 1], pieces[i + 2]));
    return shown.join(u'、');
}

// The memo of a record's memo field memo="…", its line breaks shown as " / ".
QString memotext(const QString &memo)
{
    return shownmemo(memo.mid(6, memo.size() - 7)).replace(u'\n', QStringLiteral(" / "));
}

QString weekdayname(const QString &key)
{
    static const QString days[] = {QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"),
                                   QStringLiteral("水"), QStringLiteral("木"), QStringLiteral("金"),
                                   QStringLiteral("土")};
    const int weekday = key.toInt();
    return weekday >= sunday && weekday <= saturday
               ? QStringLiteral("曜日別編集「%1」").arg(days[weekday - sunday])
               : key;
}

} // namespace

RecordsVersion recordsversion(const QByteArray &bytes, KeyKind kind)
{
    const shared::merge::TextVersion text = shared::merge::textversion(bytes);
    RecordsVersion version{shared::textfile::splitlines(text.text), text.problem};
    version.lines.removeIf([](const QString &line) { return line.isEmpty(); });
    for (QString &line : version.lines)
        line = ownform(line, kind);
    if (version.readable())
        version.problem = unreadablerecords(version.lines, kind);
    return version;
}

bool RecordsMerge::dropped(shared::merge::Side side) const
{
    return shared::merge::dropped(events, side);
}

RecordsMerge mergerecords(const QStringList &base, const QStringList &ours,
                          const QStringList &theirs, KeyKind kind)
{
    return linesof(shared::merge::threeway(recordsof(base, kind), recordsof(ours, kind),
                                           recordsof(theirs, kind)));
}

RecordsMerge mergerecordscopy(const QStringList &file, const QStringList &copy,
                              shared::merge::Side newer, KeyKind kind)
{
    return linesof(shared::merge::twoway(recordsof(file, kind), recordsof(copy, kind), newer));
}

shared::merge::Names recordnames(KeyKind kind, const QString &ours, const QString &theirs)
{
    shared::merge::Names names;
    names.record = [kind](const QString &key) {
        if (key.startsWith(otherline))
            return QStringLiteral("読めない行「%1」").arg(shared::quoted(key.mid(1)));
        return kind == KeyKind::Date ? key : weekdayname(key);
    };
    names.field = [](qsizetype field) {
        return field == entriesfield ? QStringLiteral("予定") : QStringLiteral("メモ");
    };
    names.value = [](const QString &key, qsizetype field, const QString &value) {
        if (key.startsWith(otherline))
            return shared::quoted(value);
        return shared::quoted(field == entriesfield ? entriestext(value) : memotext(value));
    };
    names.content = [](const QString &key, const QStringList &fields) {
        return key.startsWith(otherline) ? QString()
                                         : shared::quoted(entriestext(fields.value(entriesfield)));
    };
    names.ours = ours;
    names.theirs = theirs;
    return names;
}

} // namespace hourboard
