/*
 * Copies the bytes of a partially read file, as they were read, to a fresh name beside it, once
 * for each markpartial; ensurebackup must succeed before anything overwrites that file.
 */
#include "shared/core/backupguard.h"

#include "shared/core/textfile.h"

#include <QFile>

namespace shared {

void BackupGuard::markpartial(const QString &path, const QByteArray &bytes)
{
    m_partial = true;
    m_path = path;
    m_bytes = bytes;
    // A new partial read needs a copy of its own, so the name of any earlier copy is forgotten.
    m_backuppath.clear();
}

QString BackupGuard::backupname(const QString &path, const QDateTime &now)
{
    const QString base = path + QStringLiteral(".backup-") + now.toString(u"yyyyMMdd-HHmmss");
    QString name = base;
    for (int n = 2; QFile::exists(name); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

bool BackupGuard::ensurebackup(const QDateTime &now, QString *error)
{
    // Nothing to do when the read was whole or the copy already exists.
    if (!m_partial || !m_backuppath.isEmpty())
        return true;
    const QString name = backupname(m_path, now);
    const textfile::WriteResult result = textfile::writebytes(name, m_bytes);
    if (!result.ok) {
        if (error)
            *error = result.error;
        return false;
    }
    m_backuppath = name;
    return true;
}

} // namespace shared
