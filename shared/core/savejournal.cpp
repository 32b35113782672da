#include "shared/core/savejournal.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shared::textfile::savejournal {

using namespace savesteps;

namespace {

const QByteArray header("household suite: pending save 1\n");
const QByteArray trailer("end\n");
const QString journalmark = QStringLiteral(".saving-pending");
// A record names a few files: anything larger is no record of ours.
constexpr qsizetype largestrecord = 1024 * 1024;

// The record holds file names only: every file of the save lies in the record's folder, so
// that the record means the same wherever the folder is (copied, synced), and names nothing
// outside it.
QByteArray recordbytes(const QList<Move> &moves)
{
    QByteArray bytes = header;
    for (const Move &move : moves) {
        bytes += native(move.source.isEmpty() ? QString() : QFileInfo(move.source).fileName());
        bytes += '\0';
        bytes += native(QFileInfo(move.target).fileName()) + '\0';
    }
    return bytes + trailer;
}

// Whether a move read from a record is one the writer makes: a target in the folder, and a
// source that is one of the writer's own temporary files of that target (or none). Anything
// else is no record of ours, whoever put it there.
bool ownmove(const QString &source, const QString &target)
{
    static const QRegularExpression temporary(
        QStringLiteral("\\.saving-[A-Za-z0-9]{%1}$").arg(randomcount));
    const auto plainname = [](const QString &name) {
        return !name.isEmpty() && !name.contains(u'/') && name != u"." && name != u"..";
    };
    if (!plainname(target) || target.endsWith(journalmark))
        return false;
    if (source.isEmpty())
        return true;
    return plainname(source) && source.startsWith(target + savingmark) &&
           source.size() == target.size() + savingmark.size() + randomcount &&
           temporary.match(source).hasMatch();
}

std::optional<QList<Move>> parserecord(const QByteArray &bytes, const QString &folder)
{
    if (!bytes.startsWith(header) || !bytes.endsWith(trailer))
        return std::nullopt;
    const QByteArray body = bytes.mid(header.size(), bytes.size() - header.size() - trailer.size());
    QList<QByteArray> parts = body.split('\0');
    if (parts.isEmpty() || !parts.takeLast().isEmpty() || parts.size() % 2 != 0)
        return std::nullopt;
    const QDir dir(folder);
    QList<Move> moves;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString source = QFile::decodeName(parts[i]);
        const QString target = QFile::decodeName(parts[i + 1]);
        if (!ownmove(source, target))
            return std::nullopt;
        moves.append({source.isEmpty() ? QString() : dir.filePath(source), dir.filePath(target)});
    }
    return moves;
}

int writewhole(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        done += written;
    }
    return 0;
}

// The folder's names confirmed by the disk, without the fault seam: 0 or an errno.
int confirmfolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int error = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP ? 0 : errno;
    ::close(fd);
    return error;
}

bool exists(const QString &path)
{
    struct stat info
    {
    };
    return ::lstat(native(path).constData(), &info) == 0;
}

QStringList recordsin(const QString &folder)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString &name :
         dir.entryList({QLatin1Char('*') + journalmark}, QDir::Files | QDir::Hidden | QDir::System))
        paths.append(dir.filePath(name));
    return paths;
}

// Opens a record for reading without waiting on anything that is not a plain file.
int openrecord(const QString &path)
{
    const int fd =
        ::open(native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > largestrecord) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<QList<Move>> readrecord(int fd, const QString &folder)
{
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        bytes.append(buffer, got);
        if (bytes.size() > largestrecord)
            return std::nullopt;
    }
    return parserecord(bytes, folder);
}

} // namespace

Journal::Journal(const QString &firsttarget)
    : m_firsttarget(firsttarget)
    , m_path(firsttarget + journalmark)
{}

Journal::~Journal()
{
    release();
}

void Journal::release()
{
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
}

int Journal::record(Steps &steps, const QList<Move> &moves)
{
    if (const int injected = steps.fault(SaveStep::Journal, m_path))
        return injected;
    // Written beside the record and renamed onto it, so that the record is always whole.
    QString temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = m_firsttarget + savingmark + randomletters();
        fd = ::open(native(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST && errno != EINTR)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    ::flock(fd, LOCK_EX | LOCK_NB);
    int error = writewhole(fd, recordbytes(moves));
    if (error == 0 && ::fdatasync(fd) != 0)
        error = errno;
    if (error == 0)
        error = renamefile(temp, m_path);
    if (error != 0) {
        ::unlink(native(temp).constData());
        ::close(fd);
        return error;
    }
    // In place now, whatever the folder's sync says: the record is what is to be done.
    confirmfolder(QFileInfo(m_path).absolutePath());
    release();
    m_lock = fd; // the lock stays with the record's file
    return 0;
}

void Journal::remove()
{
    ::unlink(native(m_path).constData());
    release();
}

QStringList finish(const QString &folder)
{
    QStringList moved;
    for (const QString &path : recordsin(folder)) {
        const int fd = openrecord(path);
        if (fd < 0)
            continue;
        // A running save holds its record.
        const std::optional<QList<Move>> moves =
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? readrecord(fd, folder) : std::nullopt;
        if (!moves) {
            ::close(fd);
            continue;
        }
        bool done = true;
        QStringList folders;
        for (const Move &move : *moves) {
            if (move.source.isEmpty()) {
                // A file that was not there before the save is removed.
                if (::unlink(native(move.target).constData()) != 0 && errno != ENOENT) {
                    done = false;
                    break;
                }
            } else if (!exists(move.source)) {
                continue; // moved before the save was interrupted
            } else if (renamefile(move.source, move.target) != 0) {
                done = false;
                break;
            }
            moved.append(move.target);
            const QString targetfolder = QFileInfo(move.target).absolutePath();
            if (!folders.contains(targetfolder))
                folders.append(targetfolder);
        }
        for (const QString &targetfolder : folders)
            confirmfolder(targetfolder);
        if (done)
            ::unlink(native(path).constData());
        ::close(fd);
    }
    return moved;
}

QList<Move> pending(const QString &folder)
{
    QList<Move> moves;
    for (const QString &path : recordsin(folder)) {
        const int fd = openrecord(path);
        if (fd < 0)
            continue;
        if (const std::optional<QList<Move>> found = readrecord(fd, folder)) {
            for (const Move &move : *found) {
                if (exists(move.source.isEmpty() ? move.target : move.source))
                    moves.append(move);
            }
        }
        ::close(fd);
    }
    return moves;
}

} // namespace shared::textfile::savejournal
