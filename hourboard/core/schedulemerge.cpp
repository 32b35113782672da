#include "hourboard/core/schedulemerge.h"

#include "hourboard/core/records.h"
#include "shared/core/mergeinput.h"
#include "shared/core/numbers.h"
#include "shared/core/quoted.h"
#include "shared/core/textfile.h"

#include <QHash>
#include <algorithm>
#include <cmath>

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

// The places of the commas that a record's shape depends on.
struct Commas
{
    qsizetype count = 0;
    qsizetype first = -1;
    qsizetype beforelast = -1; // the one before the last
    qsizetype last = -1;
};

Commas commasof(QStringView line)
{
    Commas commas;
    for (qsizetype at = 0; at < line.size(); ++at) {
        if (line[at] != u',')
            continue;
        if (commas.count++ == 0)
            commas.first = at;
        commas.beforelast = commas.last;
        commas.last = at;
    }
    return commas;
}

// Whether the line is a record the timetable reads whole (as readablerecord tells), found from
// the places of its commas without taking it apart: a key that is a date (or a weekday from 1
// to 7), three fields for each entry, memo="…", and "end" after the last comma.
bool readable(QStringView line, const Commas &commas, KeyKind kind)
{
    if (commas.count < 2 || (commas.count - 2) % 3 != 0 ||
        line.sliced(commas.last + 1) != QLatin1String("end"))
        return false;
    const QStringView memo =
        line.sliced(commas.beforelast + 1, commas.last - commas.beforelast - 1);
    if (memo.size() < 7 || !memo.startsWith(QLatin1String("memo=\"")) || !memo.endsWith(u'"'))
        return false;
    if (kind == KeyKind::Date)
        return keydate(line).isValid();
    const double weekday = shared::leadingnumber(line.left(commas.first).trimmed());
    return weekday >= sunday && weekday <= saturday && weekday == std::floor(weekday);
}

// Whether a key read as a date is written as the timetable writes it: no blanks around it and
// no leading zeros.
bool writtenasdate(QStringView written)
{
    return !written.startsWith(u'0') && !written.contains(QLatin1String("/0")) &&
           written.trimmed().size() == written.size();
}

// The date or weekday the written key names, as the timetable writes it ("2026/12/5", "3").
QString keyof(QStringView line, QStringView written, KeyKind kind)
{
    if (kind == KeyKind::Weekday)
        return QString::number(shared::leadingnumber(written.trimmed()));
    return writtenasdate(written) ? written.toString() : datekey(keydate(line));
}

Record recordof(const QString &line, KeyKind kind)
{
    // key,entries…,memo="…",end: the memo is the field before the last comma.
    const Commas commas = commasof(line);
    if (!readable(line, commas, kind))
        return {otherline + line, {line}};
    const QString written = line.left(commas.first);
    return {keyof(line, written, kind),
            {line.mid(commas.first + 1, commas.beforelast - commas.first),
             line.mid(commas.beforelast + 1, commas.last - commas.beforelast - 1), written}};
}

// Whether the line is a record in the timetable's own form, which ownform leaves as it is: read
// whole, its date key written as the timetable writes it.
bool inownform(QStringView line, KeyKind kind)
{
    const Commas commas = commasof(line);
    return readable(line, commas, kind) &&
           (kind == KeyKind::Weekday || writtenasdate(line.left(commas.first)));
}

// Reads the lines of the versions of one merge into records. The versions share most of their
// lines, and each line is read once.
class RecordReader
{
public:
    explicit RecordReader(KeyKind kind)
        : m_kind(kind)
    {}

    Records records(const QStringList &lines)
    {
        Records records;
        records.reserve(lines.size());
        m_read.reserve(m_read.size() + lines.size());
        for (const QString &line : lines) {
            auto found = m_read.constFind(line);
            if (found == m_read.constEnd())
                found = m_read.insert(line, recordof(line, m_kind));
            records.append(*found);
        }
        return records;
    }

private:
    KeyKind m_kind;
    QHash<QString, Record> m_read;
};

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
    return recordsversion(shared::merge::textversion(bytes), kind);
}

RecordsVersion recordsversion(const shared::merge::TextVersion &text, KeyKind kind)
{
    RecordsVersion version{shared::textfile::splitlines(text.text), text.problem};
    version.lines.removeIf([](const QString &line) { return line.isEmpty(); });
    // Nearly every line is as the timetable wrote it: only the others are looked at closely.
    bool whole = true;
    for (QString &line : version.lines) {
        if (inownform(line, kind))
            continue;
        line = ownform(line, kind);
        whole = whole && readablerecord(line, kind);
    }
    if (version.readable() && !whole)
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
    RecordReader reader(kind);
    return linesof(shared::merge::threeway(reader.records(base), reader.records(ours),
                                           reader.records(theirs)));
}

RecordsMerge mergerecordscopy(const QStringList &file, const QStringList &copy,
                              shared::merge::Side newer, KeyKind kind)
{
    RecordReader reader(kind);
    return linesof(shared::merge::twoway(reader.records(file), reader.records(copy), newer));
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
