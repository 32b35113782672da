/*
 * Reads whole files as code page 932 text, passes whole-file writes on to writeall, and clears
 * away the temporary files that interrupted saves leave behind. A read checks the kind of file
 * before and after opening it, refuses a file over the limit, and reads up to one byte past the
 * limit to catch a file that grows. It keeps the bytes only when the read succeeds. A cleanup
 * first completes the pending saves of several files through savejournal, then removes only
 * unlocked regular temporary files that no pending move still needs.
 */
#include "shared/core/textfile.h"

#include "shared/core/cp932.h"
#include "shared/core/savejournal.h"
#include "shared/core/savesteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shared::textfile {

using savesteps::native;

namespace {

FileStamp stampofstat(const struct stat &info)
{
    // modified is counted in nanoseconds: st_mtim of 10 s and 5 ns gives 10000000005.
    return {true, qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + qint64(info.st_mtim.tv_nsec),
            quint64(info.st_dev), quint64(info.st_ino)};
}

// Why a file of this kind is not read, or an empty text for a regular file.
QString notafile(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return QStringLiteral("フォルダはファイルとして読めません。");
    if (S_ISFIFO(mode))
        return QStringLiteral("ファイルではなく名前付きパイプ (FIFO) なので、読みません。");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("ファイルではなくデバイスなので、読みません。");
    if (S_ISSOCK(mode))
        return QStringLiteral("ファイルではなくソケットなので、読みません。");
    return QStringLiteral("普通のファイルではないので、読みません。");
}

QString toolarge(qint64 size, qint64 limit)
{
    const qint64 megabyte = 1024 * 1024;
    // A size of a megabyte or more is rounded up, so 1572864 bytes reads as "2 MB"; a smaller size
    // is given in bytes. A limit of 64 MB reads as 64.
    const QString found = size >= megabyte
                              ? QStringLiteral("%1 MB").arg((size + megabyte - 1) / megabyte)
                              : QStringLiteral("%1 バイト").arg(size);
    return QStringLiteral("ファイルが大きすぎるため (%1。読めるのは %2 MB まで)、読みません。")
        .arg(found)
        .arg(limit / megabyte);
}

QString unreadable(int error)
{
    return QStringLiteral("読み込めませんでした: %1。").arg(savesteps::reasonof(error));
}

// Reads what fd holds, up to one byte past limit. 0 or an errno.
int readupto(int fd, qint64 limit, QByteArray &bytes)
{
    constexpr qint64 piece = 1024 * 1024;
    for (;;) {
        // The total asked for never passes limit + 1 bytes. With limit 4194304 the last room is 1,
        // and one byte read there is enough to show that the file grew past the limit.
        const qint64 room = std::min(piece, limit + 1 - bytes.size());
        if (room <= 0)
            return 0;
        const qsizetype start = bytes.size();
        bytes.resize(start + room);
        const ssize_t got = ::read(fd, bytes.data() + start, size_t(room));
        if (got < 0) {
            // The unused room is cut off before a retry, so the buffer only ever holds bytes that
            // were really read.
            bytes.resize(start);
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.resize(start + got);
        // Only a read of zero ends the loop early; a short read simply goes on with the next
        // piece.
        if (got == 0)
            return 0;
    }
}

} // namespace

FileStamp stampof(const QString &path)
{
    struct stat info
    {
    };
    if (::stat(native(path).constData(), &info) != 0)
        return {};
    return stampofstat(info);
}

ReadResult readbytes(const QString &path, qint64 limit)
{
    ReadResult result;
    const QByteArray name = native(path);
    // What is no regular file is not even opened where that can be seen beforehand (a device
    // may act on being opened); the opened file itself is what counts.
    struct stat info
    {
    };
    // A stat failure here is no error yet: the open below decides whether the file exists.
    if (::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        result.exists = true;
        result.error = notafile(info.st_mode);
        return result;
    }
    int fd = -1;
    do {
        // O_NONBLOCK keeps the open from waiting for a FIFO writer, and O_NOCTTY keeps a terminal
        // from becoming the controlling one. An open interrupted by a signal is tried again.
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Only ENOENT means that there is no such file; any other failure counts as an existing
        // file that could not be read.
        result.exists = errno != ENOENT;
        if (result.exists)
            result.error = unreadable(errno);
        return result;
    }
    result.exists = true;
    // The opened file is checked once more, because what is at the path may have been replaced
    // between stat and open.
    if (::fstat(fd, &info) != 0) {
        result.error = unreadable(errno);
    } else if (const QString kind = notafile(info.st_mode); !kind.isEmpty()) {
        result.error = kind;
    } else if (info.st_size > limit) {
        result.error = toolarge(info.st_size, limit);
    } else {
        result.stamp = stampofstat(info);
        result.bytes.reserve(qsizetype(info.st_size));
        if (const int error = readupto(fd, limit, result.bytes))
            result.error = unreadable(error);
        else if (result.bytes.size() > limit) // it grew while it was read
            result.error = toolarge(result.bytes.size(), limit);
        else
            result.ok = true;
    }
    ::close(fd);
    // The bytes of a failed read are dropped, so no caller works with partial content.
    if (!result.ok)
        result.bytes = QByteArray();
    return result;
}

ReadResult read(const QString &path, qint64 limit)
{
    ReadResult result = readbytes(path, limit);
    if (result.ok)
        result.text = cp932::decode(result.bytes, &result.lossy);
    return result;
}

QStringList splitlines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as a single line end, because the LF is skipped. "a\r\nb\rc\n" gives a, b,
        // c; "a\n\nb" gives a, an empty line, b.
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QString crlfjoin(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        // Every line, the last one too, gets CR LF, so an empty list gives an empty text and ["a"]
        // gives "a\r\n".
        text += QStringLiteral("\r\n");
    }
    return text;
}

void setfaulthook(FaultHook hook)
{
    savesteps::faulthook() = std::move(hook);
}

QStringList finishpendingsaves(const QString &folder)
{
    return savejournal::finish(folder);
}

namespace {

// Removes the temporary files of interrupted saves in folder, of the files whose names begin
// with prefix (of every file when it is empty).
QStringList removeleftovers(const QString &folder, const QString &prefix)
{
    // Matches only a name that ends in ".saving-" followed by exactly randomcount letters or
    // digits.
    static const QRegularExpression ours(
        QStringLiteral("\\.saving-[A-Za-z0-9]{%1}$").arg(savesteps::randomcount));
    // Pending saves are completed first, so that their temporary files are put in place rather
    // than removed.
    savejournal::finish(folder);
    QSet<QString> needed;
    // A temporary file that is still the source of a pending move is kept; paths are compared in
    // their absolute form.
    for (const savejournal::Move &move : savejournal::pending(folder))
        needed.insert(QFileInfo(move.source).absoluteFilePath());
    QStringList removed;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral("*.saving-*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = ours.match(name);
        // With a prefix, the suffix must begin right after it: prefix "plan.txt" takes
        // "plan.txt.saving-" names but skips "oldplan.txt.saving-" ones.
        if (!match.hasMatch() || (!prefix.isEmpty() && (match.capturedStart() != prefix.size() ||
                                                        !name.startsWith(prefix))))
            continue;
        const QString path = dir.filePath(name);
        if (needed.contains(QFileInfo(path).absoluteFilePath()))
            continue;
        // A save that is writing holds the lock on its temporary file. Only a regular file of
        // that name is ours (and opening anything else could wait for a writer).
        const int fd = ::open(native(path).constData(),
                              O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat info
        {
        };
        // A non-blocking exclusive lock fails while a save holds it, so a temporary file that is
        // being written is left alone; the file is unlinked only after the lock is taken.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(native(path).constData()) == 0)
            removed.append(path);
        ::close(fd);
    }
    return removed;
}

} // namespace

QStringList removeleftoversin(const QString &folder)
{
    return removeleftovers(folder, QString());
}

QStringList removeleftovers(const QString &path)
{
    // targetof gives the file that a save of path would replace; its folder and its name become
    // the folder and the prefix of the search.
    const QFileInfo target(savesteps::targetof(path));
    return removeleftovers(target.absolutePath(), target.fileName());
}

WriteResult write(const QString &path, const QString &text, bool overwritereadonly)
{
    QString unmappable;
    // The characters that code page 932 cannot hold are gathered here and passed on in the result,
    // whatever writebytes returns.
    const QByteArray bytes = cp932::encode(text, &unmappable);
    WriteResult result = writebytes(path, bytes, overwritereadonly);
    result.unmappable = unmappable;
    return result;
}

WriteResult writebytes(const QString &path, const QByteArray &bytes, bool overwritereadonly)
{
    // A single file goes through the same all-or-none path as a save of several files.
    return writeall({{path, bytes, overwritereadonly}});
}

} // namespace shared::textfile
