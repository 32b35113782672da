/*
 * Carries out the steps of following a file that are the same in every program, with the words
 * taken from syncnotice. unreadable says why a version cannot be merged. changemerged keeps the
 * changed bytes beside the file when the merge dropped something of theirs, and takes the change
 * in only when nothing was dropped or that copy exists. copymerged renames the merged conflict
 * copy and puts together the details of what came from where.
 */
#include "shared/core/syncsteps.h"

#include <QFileInfo>

namespace shared::sync {

namespace {

QString nameof(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString detailsof(const QList<merge::Event> &events, const merge::Names &names)
{
    return merge::describe(events, names).join(u'\n');
}

} // namespace

QString unreadable(const textfile::ReadResult &file)
{
    if (!file.ok)
        return file.error;
    if (file.lossy)
        return QStringLiteral("シフトJISとして読めない文字があります。");
    return {};
}

Notice changemerged(GuardedFile &file, const FileChange &change, const QList<merge::Event> &events,
                    const merge::Names &names, const QDateTime &now)
{
    Notice notice{QStringLiteral("ほかのプログラムが変更した %1 を、この画面の変更とまとめました。")
                      .arg(nameof(file.path())),
                  {},
                  {}};
    QString keptnote;
    const bool dropped = merge::dropped(events, merge::Side::Theirs);
    if (dropped) {
        // What only the changed file holds is kept beside it; without that copy, the change
        // is not taken as the file's new base, and the next save keeps it instead.
        QString error;
        notice.keptcopy = file.keepversion(change.now.bytes, now, &error);
        // keptnote names the copy, or, when the copy path is empty, the error together with the
        // notice that the next save makes the copy again.
        keptnote = syncnotice::changekept(notice.keptcopy, error);
    }
    notice.details =
        syncnotice::lines({merge::summary(events, names), detailsof(events, names), keptnote});
    // When the copy could not be made, adopt is skipped, so the change is not taken as the file's
    // new base here.
    if (!dropped || !notice.keptcopy.isEmpty())
        file.adopt(change.now);
    return notice;
}

bool copyisnewer(const GuardedFile &file, const textfile::ReadResult &copy)
{
    // A missing known stamp makes the copy count as newer; otherwise only the modification time
    // decides.
    return !file.knownstamp().exists || copy.stamp.modified > file.knownstamp().modified;
}

Notice copymerged(const conflictcopies::Copy &copy, const QString &datafile,
                  const QList<merge::Event> &events, const merge::Names &names,
                  const QString &savenotice, const QDateTime &now)
{
    QString error;
    const QString kept = conflictcopies::keepasmerged(copy.path, datafile, now, &error);
    return {QStringLiteral("競合コピーを %1 にまとめました。").arg(nameof(datafile)),
            syncnotice::lines(
                {syncnotice::copykept(copy.path, conflictcopies::origin(copy), kept, error),
                 merge::summary(events, names), detailsof(events, names), savenotice}),
            {}};
}

} // namespace shared::sync
