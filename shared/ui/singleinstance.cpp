#include "shared/ui/singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace shared {

SingleInstance::SingleInstance(const QString &key)
    : m_lock(std::make_unique<QLockFile>(lockpath(key)))
{
    m_lock->setStaleLockTime(0); // only a dead owner makes a lock stale, never its age
}

QString SingleInstance::lockpath(const QString &key)
{
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir::temp().filePath(QFileInfo(key).fileName() + u'-' + QString::fromLatin1(hash)
                                 + QStringLiteral(".lock"));
}

bool SingleInstance::acquire()
{
    return m_lock->tryLock(0);
}

} // namespace shared
