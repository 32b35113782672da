#include "shared/ui/singleinstance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shared {

namespace {

const char activate[] = "activate\n";

int openforlock(const QString &path, int flags)
{
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The name of the running instance's socket: the locked file and the user.
QString socketnameof(int fd)
{
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        return {};
    return QStringLiteral("household-instance-%1-%2-%3")
        .arg(::getuid())
        .arg(quint64(info.st_dev), 0, 16)
        .arg(quint64(info.st_ino), 0, 16);
}

// Whether the process at the other end of a local socket runs as this user.
bool fromthisuser(const QLocalSocket *socket)
{
    struct ucred credentials
    {
    };
    socklen_t size = sizeof credentials;
    return ::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials,
                        &size) == 0 &&
           credentials.uid == ::getuid();
}

} // namespace

SingleInstance::SingleInstance(const QString &programfile)
{
    m_fd = openforlock(programfile, 0);
    if (m_fd < 0)
        m_fd = openforlock(QFileInfo(programfile).absolutePath(), O_DIRECTORY);
    if (m_fd >= 0)
        m_socketname = socketnameof(m_fd);
}

SingleInstance::~SingleInstance()
{
    delete m_server; // stops listening before the lock goes
    m_server = nullptr;
    if (m_fd >= 0)
        ::close(m_fd); // lets the lock go
}

bool SingleInstance::acquire()
{
    if (m_held)
        return true;
    if (m_fd < 0)
        return true; // neither the program file nor its folder can be opened: nothing to lock
    int result = -1;
    do {
        result = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    // Only another instance's lock keeps this one from running; a file system that cannot
    // lock (some network and user-space ones) must not keep the program from starting.
    if (result != 0 && errno == EWOULDBLOCK)
        return false;
    m_held = true;
    return true;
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
    if (m_server || m_socketname.isEmpty())
        return;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    m_server->listen(m_socketname);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (!fromthisuser(socket)) {
                socket->abort();
                continue;
            }
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(activate))
                    Q_EMIT activationrequested();
            });
        }
    });
}

bool SingleInstance::askrunningtoactivate(int timeout)
{
    if (m_socketname.isEmpty())
        return false;
    // The running instance may have taken the lock but not be listening yet.
    const QDeadlineTimer deadline(timeout);
    do {
        QLocalSocket socket;
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        socket.connectToServer(m_socketname);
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
