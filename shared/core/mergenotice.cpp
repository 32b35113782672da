/*
 * Puts merge events into Japanese notice text. summary counts the events taken from theirs and the
 * fields that both sides changed. describe renders one line per event through Describer, which
 * names records, fields, values and whole-record content through the optional callbacks of Names.
 * Where a callback is missing, the raw key or value is shown. settingsnames builds such Names for
 * settings keys of the form "[section]name".
 */
#include "shared/core/mergenotice.h"

#include "shared/core/quoted.h"

#include <algorithm>

namespace shared::merge {

namespace {

bool fromtheirs(const Event &event)
{
    // Added, Changed and Deleted always come from theirs. The deciding kinds count only when
    // theirs' side was kept.
    switch (event.kind) {
    case Event::Kind::Added:
    case Event::Kind::Changed:
    case Event::Kind::Deleted:
        return true;
    case Event::Kind::Conflict:
    case Event::Kind::Later:
    case Event::Kind::KeptRecord:
        return event.keptfrom == Side::Theirs;
    }
    return false;
}

// Holds a reference to names, so names must outlive it; describe keeps both within one call.
class Describer
{
public:
    explicit Describer(const Names &names)
        : m_names(names)
    {}

    QString line(const Event &event) const
    {
        const QString record = m_names.record ? m_names.record(event.key) : event.key;
        const QString &ours = m_names.ours;
        const QString &theirs = m_names.theirs;
        const QString before = value(event, event.before);
        const QString after = value(event, event.after);
        // For Conflict and KeptRecord, keeper is the side whose version stayed and other is the
        // side whose version was dropped or that deleted the record.
        const QString keeper = event.keptfrom == Side::Ours ? ours : theirs;
        const QString other = event.keptfrom == Side::Ours ? theirs : ours;
        // Content is asked for only when the event carries a whole record's fields, as added,
        // deleted and kept records do.
        const QString content = m_names.content && !event.record.isEmpty()
                                    ? m_names.content(event.key, event.record)
                                    : QString();
        // A whole record is named with what it holds, where that can be said.
        const QString whole =
            content.isEmpty() ? record : record + QStringLiteral(" (%1)").arg(content);
        // For Conflict and Later, the event's after holds the kept value and before the dropped
        // one. For Changed, before is ours' value and after is theirs'.
        switch (event.kind) {
        case Event::Kind::Added:
            if (content.isEmpty())
                return QStringLiteral("%1: %2にあったものを加えました").arg(record, theirs);
            return QStringLiteral("%1: %2から %3 を加えました").arg(record, theirs, content);
        case Event::Kind::Deleted:
            return QStringLiteral("%1: %2で削除されたため、削除しました").arg(whole, theirs);
        case Event::Kind::Changed:
            return QStringLiteral("%1: %2の変更を取り込みました (%3 → %4)")
                .arg(withfield(record, event), theirs, before, after);
        case Event::Kind::Conflict:
            return QStringLiteral("%1: 両方で変更されていました。%2の%3にしました (%4: %5)")
                .arg(withfield(record, event), keeper, after, other, before);
        case Event::Kind::Later:
            // Later names no side as the keeper, because the later date decided.
            return QStringLiteral("%1: 両方で変更されていました。遅い日付%2にしました (%3: %4)")
                .arg(withfield(record, event), after, other, before);
        case Event::Kind::KeptRecord:
            return QStringLiteral("%1: %2で削除されましたが、%3で変更されていたため残しました")
                .arg(whole, other, keeper);
        }
        // This is reached only for a kind outside the listed ones.
        return {};
    }

private:
    QString withfield(const QString &record, const Event &event) const
    {
        const QString field = m_names.field ? m_names.field(event.field) : QString();
        // An empty field name, or no callback, leaves the record named alone, as for a record that
        // has one field.
        return field.isEmpty() ? record : record + QStringLiteral(" の") + field;
    }

    // A value in 「」, "(空)" for an empty one.
    QString value(const Event &event, const QString &text) const
    {
        const QString shown = m_names.value ? m_names.value(event.key, event.field, text) : text;
        // An empty value is shown as "(空)", so a cleared value is still seen.
        return shown.isEmpty() ? QStringLiteral("(空)") : u'「' + shown + u'」';
    }

    const Names &m_names;
};

} // namespace

Names settingsnames(const QHash<QString, QString> &captions, const QString &ours,
                    const QString &theirs)
{
    Names names;
    // The captions are captured by copy, because the function outlives this call.
    names.record = [captions](const QString &key) {
        // A key is "[section]name"; a line that is no key stands as it is written.
        const qsizetype close = key.startsWith(u'[') ? key.indexOf(u']') : -1;
        const QString name = key.mid(close + 1);
        return captions.value(name, name.isEmpty() ? key : name);
    };
    names.value = [](const QString &, qsizetype, const QString &value) { return quoted(value); };
    names.ours = ours;
    names.theirs = theirs;
    return names;
}

QString summary(const QList<Event> &events, const Names &names)
{
    const auto taken = std::count_if(events.begin(), events.end(), fromtheirs);
    const auto both = std::count_if(events.begin(), events.end(), [](const Event &event) {
        return event.kind == Event::Kind::Conflict || event.kind == Event::Kind::Later;
    });
    QStringList parts;
    if (taken > 0)
        parts.append(QStringLiteral("%1から %2 件を取り込みました。").arg(names.theirs).arg(taken));
    if (both > 0)
        parts.append(QStringLiteral("両方で変更された項目が %1 件あります。").arg(both));
    // Each part already ends in "。", so the parts are joined with nothing between them.
    return parts.join(QString());
}

QStringList describe(const QList<Event> &events, const Names &names)
{
    const Describer describer(names);
    QStringList lines;
    lines.reserve(events.size());
    for (const Event &event : events)
        lines.append(describer.line(event));
    return lines;
}

} // namespace shared::merge
