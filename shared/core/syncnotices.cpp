/*
 * Builds the notices for following a data file: a change another program made, merged into what
 * this program holds, or a conflict copy merged into the file, with the user-facing texts written
 * out here. unreadable says why a version that was read cannot be merged. changemerged and
 * copymerged join the merge's summary and event descriptions with what became of any copy that was
 * kept. changemerged also decides whether the GuardedFile adopts the change as its new base.
 */
#include "shared/core/syncnotices.h"

#include <QFileInfo>

namespace shared::sync {

namespace {

QString nameof(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString detailsof(const QList<merge::Event> &events, const merge::Names &names)
{
    // One event description to a line, in the order merge::describe gives them.
    return merge::describe(events, names).join(u'\n');
}

} // namespace

QString lines(const QStringList &parts)
{
    QStringList said;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            said.append(part);
    }
    return said.join(u'\n');
}

QString unreadable(const textfile::ReadResult &file)
{
    // A failed read comes before lossy decoding, so the read error is the reason that is given.
    if (!file.ok)
        return file.error;
    // A file that was read but held bytes that are not code page 932 is refused as well, because
    // its text holds replacement characters.
    if (file.lossy)
        return QStringLiteral("シフトJISとして読めない文字があります。");
    return {};
}

Notice changenottaken(const QString &path, const QString &problem)
{
    return {QStringLiteral("ほかのプログラムが変更した %1 を読めないため、取り込んでいません。")
                .arg(nameof(path)),
            lines({problem,
                   QStringLiteral("次に保存するときは、変更されたファイルを写しとして残してから"
                                  "保存します。")}),
            {}};
}

Notice changeread(const QString &path)
{
    return {QStringLiteral("ほかのプログラムが変更した %1 を読み直しました。").arg(nameof(path)),
            {},
            {}};
}

Notice changemerged(GuardedFile &file, const FileChange &change, const QList<merge::Event> &events,
                    const merge::Names &names, const QDateTime &now)
{
    Notice notice{QStringLiteral("ほかのプログラムが変更した %1 を、この画面の変更とまとめました。")
                      .arg(nameof(file.path())),
                  {},
                  {}};
    QString keptnote;
    // Only a merge that dropped something that came from the changed file (Theirs) calls for a
    // copy of its bytes beside the file.
    const bool dropped = merge::dropped(events, merge::Side::Theirs);
    if (dropped) {
        // What only the changed file holds is kept beside it; without that copy, the change
        // is not taken as the file's new base, and the next save keeps it instead.
        QString error;
        notice.keptcopy = file.keepversion(change.now.bytes, now, &error);
        // An empty copy path selects the message that carries the error and says that the next
        // save makes the copy again.
        keptnote = notice.keptcopy.isEmpty()
                       ? QStringLiteral("変更されたファイルの写しを作れませんでした (%1)。"
                                        "次に保存するときに改めて写しを作ります。")
                             .arg(error)
                       : QStringLiteral("ほかのプログラムによる変更は次の写しに残しました: %1")
                             .arg(notice.keptcopy);
    }
    // The details are ordered as summary, then each event, then the note on the kept copy; that
    // note stays empty when nothing was dropped.
    notice.details = lines({merge::summary(events, names), detailsof(events, names), keptnote});
    // With nothing dropped the change is adopted at once. With something dropped it is adopted
    // only when the copy path is non-empty; otherwise the file's known base stays as it was.
    if (!dropped || !notice.keptcopy.isEmpty())
        file.adopt(change.now);
    return notice;
}

bool copyisnewer(const GuardedFile &file, const textfile::ReadResult &copy)
{
    // When the file is known as absent, every copy counts as newer; otherwise the two modification
    // times are compared, in nanoseconds.
    return !file.knownstamp().exists || copy.stamp.modified > file.knownstamp().modified;
}

Notice copyleft(const conflictcopies::Copy &copy, const QString &why)
{
    return {QStringLiteral("競合コピー %1 をまとめられないため、そのまま残しました。")
                .arg(nameof(copy.path)),
            why,
            {}};
}

Notice copymerged(const conflictcopies::Copy &copy, const QString &datafile,
                  const QList<merge::Event> &events, const merge::Names &names,
                  const QString &savenotice, const QDateTime &now)
{
    const QString copyname = nameof(copy.path);
    QString error;
    // The copy is renamed first, and an empty kept selects the message saying that the merge was
    // done but the rename was not.
    const QString kept = conflictcopies::keepasmerged(copy.path, datafile, now, &error);
    const QString what =
        kept.isEmpty()
            ? QStringLiteral(
                  "競合コピー %1 (%2) をまとめましたが、名前を変えられませんでした (%3)。")
                  .arg(copyname, conflictcopies::origin(copy), error)
            : QStringLiteral("競合コピー %1 (%2) をまとめ、%3 として残しました。")
                  .arg(copyname, conflictcopies::origin(copy), nameof(kept));
    // savenotice comes last in the details, after the merge's own summary and events.
    return {QStringLiteral("競合コピーを %1 にまとめました。").arg(nameof(datafile)),
            lines({what, merge::summary(events, names), detailsof(events, names), savenotice}),
            {}};
}

Notice keptchanging(const QString &path)
{
    return {
        QStringLiteral("%1 が書き込まれ続けているため、まだ読み直していません。").arg(nameof(path)),
        QStringLiteral("書き込みが終わると読み直します。"),
        {}};
}

} // namespace shared::sync
