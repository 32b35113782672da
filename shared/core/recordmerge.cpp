#include "shared/core/recordmerge.h"

#include "shared/core/dates.h"
#include "shared/core/settingslines.h"
#include "shared/core/textfile.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <utility>

namespace shared::merge {

namespace {

// A record's identity on its side: its key, and which record of that key it is there.
using Id = std::pair<QString, qsizetype>;

struct Index
{
    QList<Id> ids;           // by position
    QHash<Id, qsizetype> at; // position of an identity

    const Record *find(const Records &records, const Id &id) const
    {
        const auto found = at.constFind(id);
        return found == at.constEnd() ? nullptr : &records[*found];
    }
};

Index indexof(const Records &records)
{
    Index index;
    QHash<QString, qsizetype> seen;
    index.ids.reserve(records.size());
    index.at.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const Id id{records[i].key, seen[records[i].key]++};
        index.ids.append(id);
        index.at.insert(id, i);
    }
    return index;
}

QString fieldof(const QStringList &fields, qsizetype i)
{
    return i < fields.size() ? fields[i] : QString();
}

// For two different dates texts: whether a is later than b. A text that is no date is earlier
// than every date; two texts that are no dates, or the same date written differently, are
// neither.
bool islater(const QString &a, const QString &b)
{
    const QDate first = parseymd(a);
    const QDate second = parseymd(b);
    if (!first.isValid())
        return false;
    return !second.isValid() || first > second;
}

class Merger
{
public:
    explicit Merger(const Rules &rules)
        : m_rules(rules)
    {}

    QList<Event> events;

    // The fields of a record both sides hold; base is empty for a record both added.
    QStringList threewayfields(const QString &key, const QStringList &base, const QStringList &ours,
                               const QStringList &theirs)
    {
        return eachfield(ours, theirs, [&](qsizetype i, const QString &o, const QString &t) {
            const QString b = fieldof(base, i);
            if (t == b)
                return o;
            if (o == b) {
                events.append({Event::Kind::Changed, key, i, o, t, Side::Theirs, {}});
                return t;
            }
            return decide(key, i, o, t, Side::Ours);
        });
    }

    QStringList twowayfields(const QString &key, const QStringList &ours, const QStringList &theirs,
                             Side newer)
    {
        return eachfield(ours, theirs, [&](qsizetype i, const QString &o, const QString &t) {
            return decide(key, i, o, t, newer);
        });
    }

private:
    // The fields of ours and theirs, as many as the longer has: where they agree, that value;
    // where not, what differ decides.
    template <typename Differ>
    static QStringList eachfield(const QStringList &ours, const QStringList &theirs, Differ differ)
    {
        const qsizetype size = std::max(ours.size(), theirs.size());
        QStringList fields;
        fields.reserve(size);
        for (qsizetype i = 0; i < size; ++i) {
            const QString o = fieldof(ours, i);
            const QString t = fieldof(theirs, i);
            fields.append(o == t ? o : differ(i, o, t));
        }
        return fields;
    }

    // Both sides hold the field, each differently: its rule decides, and the value not kept is
    // listed. Without a rule, the side named by otherwise is kept.
    QString decide(const QString &key, qsizetype field, const QString &ours, const QString &theirs,
                   Side otherwise)
    {
        Side kept = otherwise;
        Event::Kind kind = Event::Kind::Conflict;
        if (m_rules.of(field) == FieldRule::LaterDate) {
            if (islater(theirs, ours)) {
                kept = Side::Theirs;
                kind = Event::Kind::Later;
            } else if (islater(ours, theirs)) {
                kept = Side::Ours;
                kind = Event::Kind::Later;
            } else if (parseymd(ours).isValid()) {
                return ours; // one date, written two ways: nothing to tell
            }
        }
        const QString &keptvalue = kept == Side::Ours ? ours : theirs;
        const QString &other = kept == Side::Ours ? theirs : ours;
        events.append({kind, key, field, other, keptvalue, kept, {}});
        return keptvalue;
    }

    const Rules &m_rules;
};

// Builds the result: ours' records that stay, in their order, with theirs' records that are
// to be added put right after the record that comes before them in theirs.
class Placer
{
public:
    void keep(const Id &id, Record record)
    {
        m_kept.append({id, std::move(record)});
        m_keptids.insert(id);
    }

    // Theirs, in its order: a record that stays marks the place of the next ones added.
    void passtheirs(const Id &id)
    {
        if (m_keptids.contains(id))
            m_anchor = id;
    }
    void addfromtheirs(Record record)
    {
        if (m_anchor)
            m_after[*m_anchor].append(std::move(record));
        else
            m_front.append(std::move(record));
    }

    Records records()
    {
        Records result = std::move(m_front);
        result.reserve(result.size() + m_kept.size());
        for (auto &[id, record] : m_kept) {
            result.append(std::move(record));
            const auto after = m_after.find(id);
            if (after != m_after.end())
                result.append(std::move(*after));
        }
        return result;
    }

private:
    QList<std::pair<Id, Record>> m_kept;
    QSet<Id> m_keptids;
    std::optional<Id> m_anchor;
    QHash<Id, Records> m_after;
    Records m_front;
};

} // namespace

bool dropped(const QList<Event> &events, Side side)
{
    return std::any_of(events.begin(), events.end(), [side](const Event &event) {
        return event.kind == Event::Kind::Conflict && event.keptfrom != side;
    });
}

bool Result::dropped(Side side) const
{
    return shared::merge::dropped(events, side);
}

Result threeway(const Records &base, const Records &ours, const Records &theirs, const Rules &rules)
{
    const Index b = indexof(base);
    const Index o = indexof(ours);
    const Index t = indexof(theirs);
    Merger merger(rules);
    Placer placer;
    for (qsizetype i = 0; i < ours.size(); ++i) {
        const Id &id = o.ids[i];
        const Record &record = ours[i];
        const Record *inbase = b.find(base, id);
        if (const Record *intheirs = t.find(theirs, id)) {
            const QStringList none;
            placer.keep(
                id, {record.key, merger.threewayfields(record.key, inbase ? inbase->fields : none,
                                                       record.fields, intheirs->fields)});
        } else if (!inbase) {
            placer.keep(id, record); // added by ours
        } else if (record == *inbase) {
            merger.events.append(
                {Event::Kind::Deleted, record.key, -1, {}, {}, Side::Theirs, record.fields});
        } else {
            // Theirs deleted what ours changed: nothing changed is lost.
            merger.events.append(
                {Event::Kind::KeptRecord, record.key, -1, {}, {}, Side::Ours, record.fields});
            placer.keep(id, record);
        }
    }
    for (qsizetype j = 0; j < theirs.size(); ++j) {
        const Id &id = t.ids[j];
        placer.passtheirs(id);
        if (o.at.contains(id))
            continue;
        const Record &record = theirs[j];
        if (const Record *inbase = b.find(base, id)) {
            if (record == *inbase)
                continue; // deleted by ours, left as it was by theirs
            merger.events.append(
                {Event::Kind::KeptRecord, record.key, -1, {}, {}, Side::Theirs, record.fields});
        } else {
            merger.events.append(
                {Event::Kind::Added, record.key, -1, {}, {}, Side::Theirs, record.fields});
        }
        placer.addfromtheirs(record);
    }
    return {placer.records(), std::move(merger.events)};
}

Result twoway(const Records &ours, const Records &theirs, Side newer, const Rules &rules)
{
    const Index o = indexof(ours);
    const Index t = indexof(theirs);
    Merger merger(rules);
    Placer placer;
    for (qsizetype i = 0; i < ours.size(); ++i) {
        const Record &record = ours[i];
        const Record *intheirs = t.find(theirs, o.ids[i]);
        if (intheirs && !(*intheirs == record))
            placer.keep(o.ids[i], {record.key, merger.twowayfields(record.key, record.fields,
                                                                   intheirs->fields, newer)});
        else
            placer.keep(o.ids[i], record);
    }
    for (qsizetype j = 0; j < theirs.size(); ++j) {
        placer.passtheirs(t.ids[j]);
        if (o.at.contains(t.ids[j]))
            continue;
        merger.events.append(
            {Event::Kind::Added, theirs[j].key, -1, {}, {}, Side::Theirs, theirs[j].fields});
        placer.addfromtheirs(theirs[j]);
    }
    return {placer.records(), std::move(merger.events)};
}

namespace {

// A settings file's lines as records. A "key=value" line: the key "[section]name" (the name's
// letters A to Z made small), the fields value and the key as written. Any other line: its
// text as the key, marked so that it is no "key=value" key, and as its one field.
const QChar otherline(u'\x01');

Records inirecords(const QString &text, const QStringList &oursonly, bool withoursonly)
{
    Records records;
    QString section;
    for (const QString &line : textfile::splitlines(text)) {
        const QString trimmed = line.trimmed();
        const qsizetype equals = line.indexOf(u'=');
        if (trimmed.startsWith(u'[') || equals < 0) {
            if (trimmed.startsWith(u'['))
                section = settingslines::asciilower(trimmed);
            records.append({otherline + line, {line}});
            continue;
        }
        const QString name = settingslines::asciilower(QStringView(line).left(equals).trimmed());
        if (!withoursonly && oursonly.contains(name))
            continue;
        records.append({section + name, {line.mid(equals + 1), line.left(equals)}});
    }
    return records;
}

TextMerge initext(Result &&merged)
{
    QStringList lines;
    lines.reserve(merged.records.size());
    for (const Record &record : std::as_const(merged.records)) {
        // A line that is no setting keeps one field, the line itself; a setting keeps two. The
        // key alone cannot tell them apart: a name before any section may begin with the mark.
        if (record.fields.size() == 1)
            lines.append(fieldof(record.fields, 0));
        else
            lines.append(fieldof(record.fields, 1) + u'=' + fieldof(record.fields, 0));
    }
    for (Event &event : merged.events) {
        if (event.key.startsWith(otherline))
            event.key.remove(0, 1);
    }
    return {textfile::crlfjoin(lines), std::move(merged.events)};
}

QStringList lowered(const QStringList &keys)
{
    QStringList result;
    for (const QString &key : keys)
        result.append(settingslines::asciilower(key));
    return result;
}

} // namespace

TextMerge threewayini(const QString &base, const QString &ours, const QString &theirs,
                      const QStringList &oursonly)
{
    // Keys that are always ours are left out of base and theirs: ours then holds them as it
    // added them, and keeps them.
    const QStringList own = lowered(oursonly);
    return initext(threeway(inirecords(base, own, false), inirecords(ours, own, true),
                            inirecords(theirs, own, false)));
}

TextMerge twowayini(const QString &ours, const QString &theirs, Side newer,
                    const QStringList &oursonly)
{
    const QStringList own = lowered(oursonly);
    return initext(twoway(inirecords(ours, own, true), inirecords(theirs, own, false), newer));
}

} // namespace shared::merge
