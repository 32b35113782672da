#pragma once
// Keeps a copy of a data file that could not be read in full, before the program writes over
// it, so that what the program could not read is never lost.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace shared {

class BackupGuard
{
public:
    // Remembers that the file at path was read only in part; bytes are the file as read.
    void markpartial(const QString &path, const QByteArray &bytes);

    bool ispartial() const { return m_partial; }
    QString backuppath() const { return m_backuppath; }

    // Makes the copy if it is needed and not made yet. Returns false, with the reason in
    // *error, when the copy could not be made: the file must not be overwritten then.
    bool ensurebackup(const QDateTime &now, QString *error);

    // The name of the copy: beside the file, "<name>.backup-yyyyMMdd-HHmmss", with "-2", "-3"
    // … added when such a file exists already.
    static QString backupname(const QString &path, const QDateTime &now);

private:
    bool m_partial = false;
    QString m_path;
    QByteArray m_bytes;
    QString m_backuppath;
};

} // namespace shared
