/*
 * Turns merge events into one short line each, in the events' order, for comparison with the merge
 * tests' tables. kindname gives each kind its word, and shortevents appends the key, any field
 * change and, for kinds other than added, changed and deleted, the side that was kept.
 */
#include "shared/testsupport/mergeevents.h"

namespace testsupport {

namespace {

using shared::merge::Event;

QString kindname(Event::Kind kind)
{
    switch (kind) {
    case Event::Kind::Added:
        return QStringLiteral("added");
    case Event::Kind::Changed:
        return QStringLiteral("changed");
    case Event::Kind::Deleted:
        return QStringLiteral("deleted");
    case Event::Kind::Conflict:
        return QStringLiteral("conflict");
    case Event::Kind::Later:
        return QStringLiteral("later");
    case Event::Kind::KeptRecord:
        return QStringLiteral("kept");
    }
    return {};
}

} // namespace

QStringList shortevents(const QList<Event> &events,
                        const std::function<QString(const QString &key)> &keyname)
{
    QStringList lines;
    for (const Event &event : events) {
        QString line = kindname(event.kind) + u' ' + (keyname ? keyname(event.key) : event.key);
        // Only a field of 0 or more adds the field part. For example, field 2 of key k going from
        // a to b reads "changed k.2 a>b".
        if (event.field >= 0)
            line += u'.' + QString::number(event.field) + u' ' + event.before + u'>' + event.after;
        if (event.kind != Event::Kind::Added && event.kind != Event::Kind::Changed &&
            event.kind != Event::Kind::Deleted)
            line += event.keptfrom == shared::merge::Side::Ours ? QStringLiteral(" (ours)")
                                                                : QStringLiteral(" (theirs)");
        lines.append(line);
    }
    return lines;
}

} // namespace testsupport
