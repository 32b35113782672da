/*
 * Keeps the state of one data file between reads and saves: whether it is missing, complete,
 * partial or unreadable, the stamp and bytes this process last read, wrote or adopted, and a
 * BackupGuard copy of a file read only in part. read resets all of this, removes what earlier
 * saves left behind, and classifies the file. writeall first lets each file finish pending saves
 * and then, through prepareoverwrite, refuse the save or keep copies; only then does it encode the
 * texts and hand them to textfile::writeall, after which it remembers what was written. takesame
 * and adopt update the known version when a follower finds the file changed.
 */
#include "shared/core/guardedfile.h"

#include "shared/core/cp932.h"

#include <QFileInfo>

namespace shared {

GuardedFile::GuardedFile(QString path, qint64 limit)
    : m_path(std::move(path))
    , m_limit(limit)
{}

QString GuardedFile::read(const QDateTime &now)
{
    // Everything is reset first, so that a second read does not carry over an old problem, backup
    // or known version.
    m_problem.clear();
    m_backuperror.clear();
    m_backup = BackupGuard();
    m_known.reset();
    textfile::removeleftovers(m_path);
    const textfile::ReadResult file = textfile::read(m_path, m_limit);
    m_bytes = file.bytes;
    if (!file.exists) {
        m_status = Status::Missing;
        // A missing file is known as empty, so a file that appears later with content is kept as a
        // changed copy before an overwrite.
        remember({}, {});
        return {};
    }
    if (!file.ok) {
        m_status = Status::Unreadable;
        m_problem = file.error;
        // No version is known, so takesame refuses and prepareoverwrite reads the file again
        // instead.
        return {};
    }
    m_status = Status::Complete;
    // The file is remembered before markpartial, because keepcopy clears m_bytes.
    remember(file.stamp, file.bytes);
    if (file.lossy)
        markpartial(
            QStringLiteral("シフトJISとして読めない文字があり、「\uFFFD」に置き換えました。"), now);
    return file.text;
}

void GuardedFile::markpartial(const QString &problem, const QDateTime &now)
{
    // Later problems are only added to the text; the copy is kept at the first marking alone.
    if (m_status == Status::Partial) {
        m_problem += u'\n' + problem;
        return;
    }
    m_status = Status::Partial;
    m_problem = problem;
    keepcopy(now);
}

void GuardedFile::keepcopy(const QDateTime &now)
{
    // The read bytes go to the backup guard and are not kept here. A failure to make the backup is
    // stored for problemreport.
    m_backup.markpartial(m_path, m_bytes);
    m_bytes.clear();
    m_backuperror.clear();
    m_backup.ensurebackup(now, &m_backuperror);
}

void GuardedFile::remember(const textfile::FileStamp &stamp, const QByteArray &bytes)
{
    m_known = Known{stamp, bytes};
}

bool GuardedFile::takesame(const textfile::ReadResult &file)
{
    // When the bytes are the same and only the stamp moved (a touch), the new stamp is taken so
    // that later stamp checks find no change.
    if (!m_known || !file.ok || file.bytes != m_known->bytes)
        return false;
    m_known->stamp = file.stamp;
    return true;
}

void GuardedFile::adopt(const textfile::ReadResult &file)
{
    m_status = Status::Complete;
    m_problem.clear();
    m_bytes = file.bytes;
    remember(file.stamp, file.bytes);
}

QString GuardedFile::keepversion(const QByteArray &bytes, const QDateTime &now,
                                 QString *error) const
{
    const QString copy = BackupGuard::backupname(m_path, now);
    const textfile::WriteResult kept = textfile::writebytes(copy, bytes);
    if (!kept.ok) {
        *error = kept.error;
        return {};
    }
    return copy;
}

QString GuardedFile::prepareoverwrite(const QDateTime &now, QString *notice)
{
    // An unreadable file is read again, and overwritten only if it can now be read and kept.
    if (m_status == Status::Unreadable) {
        // Only a file that can be read now can be kept as a copy before it is replaced.
        const textfile::ReadResult file = textfile::read(m_path, m_limit);
        if (file.exists && !file.ok)
            return QStringLiteral("起動したときに読めなかったファイルなので、上書きしません (%1)。")
                .arg(file.error);
        m_status = file.exists ? Status::Partial : Status::Missing;
        if (file.exists) {
            m_bytes = file.bytes;
            keepcopy(now);
        }
    } else {
        const QString error = keepchangedcopy(now, notice);
        if (!error.isEmpty())
            return error;
    }
    QString error;
    // Both branches end here: without a backup copy nothing is overwritten, and the reason stays
    // for problemreport.
    if (!m_backup.ensurebackup(now, &error)) {
        m_backuperror = error;
        return QStringLiteral("元のファイルの写しを作れないため、上書きしません (%1)。").arg(error);
    }
    return {};
}

QString GuardedFile::keepchangedcopy(const QDateTime &now, QString *notice)
{
    // The stamp check avoids a read when nothing changed since the known version.
    if (!m_known || textfile::stampof(m_path) == m_known->stamp)
        return {};
    const textfile::ReadResult found = textfile::read(m_path, m_limit);
    if (!found.exists || (found.ok && found.bytes == m_known->bytes))
        return {}; // removed, or touched without a change: nothing to keep
    if (!found.ok)
        return QStringLiteral(
                   "ほかのプログラムが変更したファイルを読めないため、上書きしません (%1)。")
            .arg(found.error);
    QString error;
    const QString copy = keepversion(found.bytes, now, &error);
    if (copy.isEmpty())
        return QStringLiteral(
                   "ほかのプログラムが変更したファイルの写しを作れないため、上書きしません (%1)。")
            .arg(error);
    // The kept version becomes the known one, so a save that is refused later does not keep it a
    // second time.
    remember(found.stamp, found.bytes);
    *notice = QStringLiteral("%1 は、読み込んだ後にほかのプログラムによって変更されていました。\n"
                             "変更されていたファイルを次の名前で残してから、上書きしました:\n%2")
                  .arg(m_path, copy);
    return {};
}

textfile::WriteResult GuardedFile::write(const QString &text, const QDateTime &now)
{
    return writeall({{this, text}}, now);
}

textfile::WriteResult GuardedFile::writeall(const QList<Write> &writes, const QDateTime &now)
{
    QStringList paths;
    // All pending saves are finished before any file is compared, because prepareoverwrite
    // compares each file with what it last wrote.
    for (const Write &write : writes) {
        paths.append(write.file->path());
        // A save of these files that was interrupted is completed before anything is compared
        // with what this process last wrote.
        textfile::finishpendingsaves(QFileInfo(write.file->path()).absolutePath());
    }
    QStringList notices;
    QList<textfile::FileWrite> files;
    QString unmappable;
    for (const Write &write : writes) {
        QString notice;
        const QString error = write.file->prepareoverwrite(now, &notice);
        if (!notice.isEmpty())
            notices.append(notice);
        // The first refusal stops the save before anything is written, and it still reports the
        // copies kept so far.
        if (!error.isEmpty()) {
            textfile::WriteResult refused;
            refused.error = error;
            refused.failedpath = write.file->path();
            refused.notice = notices.join(u'\n');
            refused.outcome = textfile::unchangedoutcome(paths);
            return refused;
        }
        // Characters that cannot be encoded in any of the texts collect in one text.
        files.append({write.file->path(), cp932::encode(write.text, &unmappable),
                      write.file->m_overwritereadonly});
    }
    textfile::WriteResult result = textfile::writeall(files);
    result.unmappable = unmappable;
    if (!result.notice.isEmpty())
        notices.append(result.notice);
    result.notice = notices.join(u'\n');
    // What this process wrote is no change by another program, also where the save of several
    // files stopped half-way: a file that holds its new bytes, or will at the next read.
    for (qsizetype i = 0; i < writes.size() && i < result.holds.size(); ++i) {
        const textfile::Holds holds = result.holds[i];
        if (holds == textfile::Holds::Saved || holds == textfile::Holds::Pending)
            writes[i].file->remember(result.stamps[i], files[i].bytes);
    }
    return result;
}

QString GuardedFile::problemreport() const
{
    switch (m_status) {
    case Status::Missing:
    case Status::Complete:
        return {};
    case Status::Unreadable:
        return QStringLiteral("%1 を読めませんでした。\n%2\n\n"
                              "このファイルを読めるようになるまで、上書きしません。")
            .arg(m_path, m_problem);
    case Status::Partial:
        if (!backuppath().isEmpty())
            return QStringLiteral("%1 を最後まで読めませんでした。\n%2\n\n"
                                  "読み込む前のファイルを次の名前で残しました:\n%3")
                .arg(m_path, m_problem, backuppath());
        return QStringLiteral("%1 を最後まで読めませんでした。\n%2\n\n"
                              "元のファイルの写しを作れませんでした (%3)。\n"
                              "写しを作れるまで、このファイルを上書きしません。")
            .arg(m_path, m_problem, m_backuperror);
    }
    return {};
}

} // namespace shared
