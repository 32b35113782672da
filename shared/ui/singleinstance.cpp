#include "shared/ui/singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

namespace shared {

namespace {

QString basepath(const QString &key)
{
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir::temp().filePath(QFileInfo(key).fileName() + u'-' + QString::fromLatin1(hash));
}

const char activate[] = "activate\n";

} // namespace

SingleInstance::SingleInstance(const QString &key)
    : m_key(key)
    , m_lock(std::make_unique<QLockFile>(lockpath(key)))
{
    m_lock->setStaleLockTime(0); // only a dead owner makes a lock stale, never its age
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockpath(const QString &key)
{
    return basepath(key) + QStringLiteral(".lock");
}

QString SingleInstance::socketpath(const QString &key)
{
    return basepath(key) + QStringLiteral(".socket");
}

bool SingleInstance::acquire()
{
    return m_lock->tryLock(0);
}

bool SingleInstance::acquireoractivaterunning()
{
    if (acquire())
        return true;
    askrunningtoactivate();
    return false;
}

void SingleInstance::bringtofrontonlaterstarts(QWidget *window)
{
    connect(this, &SingleInstance::activationrequested, window, [window] { bringtofront(window); });
    if (m_server)
        return;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours, so a socket file left there belongs to an instance that is gone.
    QLocalServer::removeServer(socketpath(m_key));
    m_server->listen(socketpath(m_key));
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(activate))
                    Q_EMIT activationrequested();
            });
        }
    });
}

bool SingleInstance::askrunningtoactivate(int timeout)
{
    // The running instance may have taken the lock but not be listening yet.
    const QDeadlineTimer deadline(timeout);
    do {
        QLocalSocket socket;
        socket.connectToServer(socketpath(m_key));
        if (socket.waitForConnected(500)) {
            socket.write(activate);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return false;
}

void bringtofront(QWidget *window)
{
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace shared
