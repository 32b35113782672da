#include "shared/core/textfile.h"

#include "shared/core/cp932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shared::textfile {

namespace {

FaultHook &faulthook()
{
    static FaultHook hook;
    return hook;
}

FileStamp stampofstat(const struct stat &info)
{
    return {true, qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + qint64(info.st_mtim.tv_nsec),
            quint64(info.st_dev), quint64(info.st_ino)};
}

} // namespace

FileStamp stampof(const QString &path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return stampofstat(info);
}

ReadResult read(const QString &path)
{
    ReadResult result;
    QFile file(path);
    result.exists = file.exists();
    if (!result.exists)
        return result;
    if (QFileInfo(path).isDir()) {
        result.error = QStringLiteral("フォルダはファイルとして読めません。");
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    struct stat info
    {
    };
    if (::fstat(file.handle(), &info) == 0)
        result.stamp = stampofstat(info);
    result.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        result.bytes.clear();
        return result;
    }
    result.text = cp932::decode(result.bytes, &result.lossy);
    result.ok = true;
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
        text += QStringLiteral("\r\n");
    }
    return text;
}

namespace {

const QString savingmark = QStringLiteral(".saving-");
constexpr int randomcount = 6;

// Why a step failed, for the user: what could not be done and the system's reason.
QString failure(SaveStep step, int error)
{
    QString what;
    switch (step) {
    case SaveStep::Create:
        what = QStringLiteral("一時ファイルを作れませんでした");
        break;
    case SaveStep::Write:
        what = QStringLiteral("書き込めませんでした");
        break;
    case SaveStep::Sync:
        what = QStringLiteral("ディスクへの書き込みを確かめられませんでした");
        break;
    case SaveStep::Close:
        what = QStringLiteral("書き込みを終えられませんでした");
        break;
    case SaveStep::Rename:
        what = QStringLiteral("元のファイルと置き換えられませんでした");
        break;
    case SaveStep::SyncFolder:
        what = QStringLiteral("置き換えをディスクで確かめられませんでした");
        break;
    }
    QString why;
    switch (error) {
    case ENOSPC:
        why = QStringLiteral("ディスクの空きが足りません");
        break;
    case EDQUOT:
        why = QStringLiteral("ディスクの使用量の上限に達しました");
        break;
    case EIO:
        why = QStringLiteral("ディスクの読み書きでエラーが起きました");
        break;
    case EFBIG:
        why = QStringLiteral("ファイルが大きすぎます");
        break;
    case EACCES:
    case EPERM:
        why = QStringLiteral("書き込む権限がありません");
        break;
    case EROFS:
        why = QStringLiteral("読み取り専用の場所です");
        break;
    case ENOENT:
        why = QStringLiteral("フォルダがありません");
        break;
    default:
        why = QString::fromLocal8Bit(std::strerror(error));
        break;
    }
    const char *name = strerrorname_np(error);
    return QStringLiteral("%1: %2 (%3)。")
        .arg(what, why, name ? QString::fromLatin1(name) : QString::number(error));
}

// Runs one step of a save: the fault seam first, then the system call, retried when a
// signal interrupted it. Returns 0 or the errno of the failure.
class Steps
{
public:
    template <typename Call> int run(SaveStep step, const QString &path, Call call)
    {
        const int count = m_counts[int(step)]++;
        if (const FaultHook &hook = faulthook()) {
            if (const int injected = hook(step, count, path))
                return injected;
        }
        for (;;) {
            if (call() >= 0)
                return 0;
            if (errno != EINTR)
                return errno;
        }
    }

private:
    int m_counts[6] = {};
};

QString randomletters()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString text;
    for (int i = 0; i < randomcount; ++i)
        text += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
    return text;
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// The file a save replaces: a symbolic link is followed, so that the link stays.
QString targetof(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists())
        return info.canonicalFilePath();
    return path;
}

// One file of a save: the new bytes in a temporary file beside the target, written and
// confirmed, until they replace the target or are thrown away. The temporary file is locked
// while it lives, so that removeleftovers leaves it alone.
class PendingFile
{
public:
    PendingFile(QString path, QByteArray bytes)
        : m_path(targetof(path))
        , m_bytes(std::move(bytes))
    {}
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;
    ~PendingFile() { discard(); }

    const QString &path() const { return m_path; }
    const FileStamp &stamp() const { return m_stamp; }

    // Writes the temporary file. Returns an empty text, or why it failed.
    QString prepare(Steps &steps)
    {
        struct stat old
        {
        };
        const bool replacing = ::stat(native(m_path).constData(), &old) == 0;
        int fd = -1;
        int error = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_temp = m_path + savingmark + randomletters();
            error = steps.run(SaveStep::Create, m_path, [&] {
                fd = ::open(native(m_temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                            0666);
                return fd;
            });
            if (error != EEXIST)
                break;
        }
        if (error != 0) {
            m_temp.clear();
            return failure(SaveStep::Create, error);
        }
        m_lock = ::open(native(m_temp).constData(), O_RDONLY | O_CLOEXEC);
        if (m_lock >= 0)
            ::flock(m_lock, LOCK_EX | LOCK_NB);
        // The new file keeps the permissions of the one it replaces, where the system lets it.
        if (replacing)
            ::fchmod(fd, old.st_mode & 07777);

        error = writeall(steps, fd);
        if (error == 0)
            error = steps.run(SaveStep::Sync, m_path, [&] { return ::fdatasync(fd); });
        struct stat info
        {
        };
        if (error == 0 && ::fstat(fd, &info) == 0)
            m_stamp = stampofstat(info);
        const SaveStep failedstep = error != 0 ? m_failedstep : SaveStep::Close;
        const int closeerror = steps.run(SaveStep::Close, m_path, [&] { return ::close(fd); });
        if (error != 0)
            return failure(failedstep, error);
        if (closeerror != 0)
            return failure(SaveStep::Close, closeerror);
        return {};
    }

    // Replaces the target with the temporary file. Returns an empty text, or why it failed.
    QString commit(Steps &steps)
    {
        const int error = steps.run(SaveStep::Rename, m_path, [&] {
            return ::rename(native(m_temp).constData(), native(m_path).constData());
        });
        if (error != 0)
            return failure(SaveStep::Rename, error);
        m_temp.clear();
        unlock();
        return {};
    }

    void discard()
    {
        if (!m_temp.isEmpty())
            ::unlink(native(m_temp).constData());
        m_temp.clear();
        unlock();
    }

private:
    int writeall(Steps &steps, int fd)
    {
        m_failedstep = SaveStep::Write;
        qsizetype done = 0;
        while (done < m_bytes.size()) {
            const qsizetype piece = std::min(writechunk, m_bytes.size() - done);
            ssize_t written = 0;
            const int error = steps.run(SaveStep::Write, m_path, [&] {
                written = ::write(fd, m_bytes.constData() + done, size_t(piece));
                return int(written < 0 ? -1 : 0);
            });
            if (error != 0)
                return error;
            if (written == 0)
                return EIO; // a disk that takes nothing and reports nothing
            done += written;
        }
        m_failedstep = SaveStep::Sync;
        return 0;
    }

    void unlock()
    {
        if (m_lock >= 0)
            ::close(m_lock);
        m_lock = -1;
    }

    QString m_path;
    QByteArray m_bytes;
    QString m_temp;
    int m_lock = -1;
    SaveStep m_failedstep = SaveStep::Write;
    FileStamp m_stamp;
};

// Keeps the file at a path as it was, under a temporary name, so that it can be put back.
class KeptOriginal
{
public:
    explicit KeptOriginal(const QString &path)
        : m_path(path)
    {
        if (!QFileInfo::exists(path)) {
            m_existed = false;
            return;
        }
        const QString name = path + savingmark + randomletters();
        if (::link(native(path).constData(), native(name).constData()) == 0)
            m_kept = name;
    }
    KeptOriginal(const KeptOriginal &) = delete;
    KeptOriginal &operator=(const KeptOriginal &) = delete;
    ~KeptOriginal()
    {
        if (!m_kept.isEmpty())
            ::unlink(native(m_kept).constData());
    }

    // Puts the original back in place of what replaced it.
    void restore()
    {
        if (!m_existed) {
            ::unlink(native(m_path).constData());
        } else if (!m_kept.isEmpty() &&
                   ::rename(native(m_kept).constData(), native(m_path).constData()) == 0) {
            m_kept.clear();
        }
    }

private:
    QString m_path;
    bool m_existed = true;
    QString m_kept;
};

// Asks the disk to confirm the names in a folder. Returns 0 or the errno of the failure;
// a file system that cannot sync folders has nothing to confirm.
int syncfolder(Steps &steps, const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int error = steps.run(SaveStep::SyncFolder, folder, [&] { return ::fsync(fd); });
    ::close(fd);
    if (error == EINVAL || error == ENOTSUP)
        error = 0;
    return error;
}

WriteResult failed(const QString &path, const QString &error)
{
    WriteResult result;
    result.error = error;
    result.failedpath = path;
    return result;
}

} // namespace

WriteResult writeall(const QList<FileWrite> &files)
{
    Steps steps;
    std::vector<std::unique_ptr<PendingFile>> pending;
    for (const FileWrite &file : files) {
        pending.push_back(std::make_unique<PendingFile>(file.path, file.bytes));
        const QString error = pending.back()->prepare(steps);
        if (!error.isEmpty())
            return failed(file.path, error);
    }
    // With several files, each original is kept until all are replaced.
    std::vector<std::unique_ptr<KeptOriginal>> originals;
    if (pending.size() > 1) {
        for (const auto &file : pending)
            originals.push_back(std::make_unique<KeptOriginal>(file->path()));
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const QString error = pending[i]->commit(steps);
        if (!error.isEmpty()) {
            for (std::size_t k = 0; k < i; ++k)
                originals[k]->restore();
            return failed(files[qsizetype(i)].path, error);
        }
    }
    originals.clear();
    QStringList folders;
    for (const auto &file : pending) {
        const QString folder = QFileInfo(file->path()).absolutePath();
        if (folders.contains(folder))
            continue;
        folders.append(folder);
        if (const int error = syncfolder(steps, folder))
            return failed(file->path(), failure(SaveStep::SyncFolder, error));
    }
    WriteResult result;
    result.ok = true;
    for (const auto &file : pending)
        result.stamps.append(file->stamp());
    return result;
}

WriteResult writebytes(const QString &path, const QByteArray &bytes)
{
    return writeall({{path, bytes}});
}

void setfaulthook(FaultHook hook)
{
    faulthook() = std::move(hook);
}

namespace {

// Removes the temporary files of interrupted saves in folder, of the files whose names begin
// with prefix (of every file when it is empty).
QStringList removeleftovers(const QString &folder, const QString &prefix)
{
    static const QRegularExpression ours(
        QStringLiteral("\\.saving-[A-Za-z0-9]{%1}$").arg(randomcount));
    QStringList removed;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral("*.saving-*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = ours.match(name);
        if (!match.hasMatch() || (!prefix.isEmpty() && (match.capturedStart() != prefix.size() ||
                                                        !name.startsWith(prefix))))
            continue;
        const QString path = dir.filePath(name);
        // A save that is writing holds the lock on its temporary file.
        const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(native(path).constData()) == 0)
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
    const QFileInfo target(targetof(path));
    return removeleftovers(target.absolutePath(), target.fileName());
}

WriteResult write(const QString &path, const QString &text)
{
    QString unmappable;
    const QByteArray bytes = cp932::encode(text, &unmappable);
    WriteResult result = writebytes(path, bytes);
    result.unmappable = unmappable;
    return result;
}

} // namespace shared::textfile
