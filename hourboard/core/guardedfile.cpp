/*
 * Wraps shared::textfile reading and writing in a status taken from the last read. read sets the
 * status, the problem text and, for a lossy read, a backup at once; write refuses for an
 * unreadable file, then asks the BackupGuard for its copy before writing. Before any read the
 * status is Missing, so write goes on to ensurebackup.
 */
#include "hourboard/core/guardedfile.h"

namespace hourboard {

GuardedFile::GuardedFile(QString path)
    : m_path(std::move(path))
{}

QString GuardedFile::read(const QDateTime &now)
{
    // Cleared so that each read reports only its own problem and backup error.
    m_problem.clear();
    m_backuperror.clear();
    const shared::textfile::ReadResult file = shared::textfile::read(m_path);
    if (!file.exists) {
        m_status = Status::Missing;
        return {};
    }
    if (!file.ok) {
        m_status = Status::Unreadable;
        m_problem = file.error;
        return {};
    }
    m_status = file.lossy ? Status::Partial : Status::Complete;
    if (file.lossy) {
        m_problem = QStringLiteral("シフトJISとして読めない文字がありました。");
        // The raw bytes are handed to the guard so the copy can hold what could not be decoded.
        m_backup.markpartial(m_path, file.bytes);
        m_backup.ensurebackup(now, &m_backuperror);
    }
    return file.text;
}

shared::textfile::WriteResult GuardedFile::write(const QString &text, const QDateTime &now)
{
    if (m_status == Status::Unreadable) {
        return {false,
                QStringLiteral("起動したときに読めなかったファイルなので、上書きしません。"),
                {}};
    }
    QString error;
    // The copy is required before every write; if it fails, nothing is written, and backuperror
    // keeps the reason.
    if (!m_backup.ensurebackup(now, &error)) {
        m_backuperror = error;
        return {false,
                QStringLiteral("元のファイルの写しを作れないため、上書きしません。(%1)").arg(error),
                {}};
    }
    return shared::textfile::write(m_path, text);
}

} // namespace hourboard
