// The one writer of the suite: textfile::writeall and what it needs.

#include "shared/core/savejournal.h"
#include "shared/core/savesteps.h"
#include "shared/core/textfile.h"

#include <QFileInfo>
#include <memory>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shared::textfile {

using namespace savesteps;

namespace {

FileStamp stampofstat(const struct stat &info)
{
    return {true, qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + qint64(info.st_mtim.tv_nsec),
            quint64(info.st_dev), quint64(info.st_ino)};
}

// Whether the user marked the file read-only: its owner may not write it, or this user may not
// (root may write any file, so only the mode can tell for root).
bool markedreadonly(const QString &path, const struct stat &info)
{
    if ((info.st_mode & S_IWUSR) == 0)
        return true;
    return ::faccessat(AT_FDCWD, native(path).constData(), W_OK, AT_EACCESS) != 0 &&
           errno == EACCES;
}

// One file of a save: the new bytes in a temporary file beside the target, written and
// confirmed, until they replace the target or are thrown away. The temporary file is locked
// while it lives, so that removeleftovers leaves it alone.
class PendingFile
{
public:
    PendingFile(const FileWrite &file)
        : m_path(targetof(file.path))
        , m_bytes(file.bytes)
        , m_overwritereadonly(file.overwritereadonly)
    {}
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;
    ~PendingFile() { discard(); }

    const QString &path() const { return m_path; }
    const QString &temp() const { return m_temp; }
    const FileStamp &stamp() const { return m_stamp; }
    bool refusedreadonly() const { return m_refusedreadonly; }

    // Writes the temporary file. Returns an empty text, or why it failed.
    QString prepare(Steps &steps)
    {
        struct stat old
        {
        };
        const bool replacing = ::stat(native(m_path).constData(), &old) == 0;
        if (replacing && !S_ISREG(old.st_mode))
            return QStringLiteral("普通のファイルではないため、置き換えません。");
        if (replacing && !m_overwritereadonly && markedreadonly(m_path, old)) {
            m_refusedreadonly = true;
            return QStringLiteral("読み取り専用のファイルなので、上書きしませんでした。");
        }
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

    // Leaves the temporary file where it is, for the next read or save to put in place.
    void leave()
    {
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
    bool m_overwritereadonly = false;
    bool m_refusedreadonly = false;
    QString m_temp;
    int m_lock = -1;
    SaveStep m_failedstep = SaveStep::Write;
    FileStamp m_stamp;
};

// Keeps the file at a path as it was under a second name (a hard link), so that it can be put
// back after it was replaced. Where the file system refuses links (FAT), nothing is kept.
class KeptOriginal
{
public:
    KeptOriginal(Steps &steps, const QString &path)
        : m_path(path)
    {
        struct stat info
        {
        };
        if (::stat(native(path).constData(), &info) != 0) {
            m_existed = false;
            return;
        }
        const QString name = path + savingmark + randomletters();
        if (steps.run(SaveStep::Link, path, [&] {
                return ::link(native(path).constData(), native(name).constData());
            }) == 0)
            m_kept = name;
    }
    KeptOriginal(const KeptOriginal &) = delete;
    KeptOriginal &operator=(const KeptOriginal &) = delete;
    ~KeptOriginal()
    {
        if (!m_kept.isEmpty())
            ::unlink(native(m_kept).constData());
    }

    // Whether the file can be put back: it was kept, or there was none.
    bool restorable() const { return !m_existed || !m_kept.isEmpty(); }
    bool existed() const { return m_existed; }
    const QString &kept() const { return m_kept; }

    // Puts the original back in place of what replaced it: 0 or an errno.
    int restore(Steps &steps)
    {
        if (!m_existed) {
            return ::unlink(native(m_path).constData()) == 0 || errno == ENOENT ? 0 : errno;
        }
        const int error = steps.run(SaveStep::Rename, m_path, [&] {
            return ::rename(native(m_kept).constData(), native(m_path).constData());
        });
        if (error == 0)
            m_kept.clear();
        return error;
    }

    // The kept file is no longer this object's to remove (a record of the save names it).
    void leave() { m_kept.clear(); }

private:
    QString m_path;
    bool m_existed = true;
    QString m_kept;
};

QString holdstext(Holds holds, const QString &path, const QString &waiting)
{
    switch (holds) {
    case Holds::Previous:
        return QStringLiteral("%1: 前回の保存のままです。").arg(path);
    case Holds::Saved:
        return QStringLiteral("%1: 今回の内容で保存しました。").arg(path);
    case Holds::Pending:
        return QStringLiteral("%1: 前回の保存のままです。今回の内容は %2 にあり、"
                              "次に保存するか起動したときに、このファイルと置き換えます。")
            .arg(path, waiting);
    case Holds::Reverting:
        return QStringLiteral("%1: 今回の内容になっています。"
                              "次に保存するか起動したときに、前回の保存に戻します。")
            .arg(path);
    }
    return {};
}

// What each file holds after a save that failed, for the user.
QString outcometext(const QList<FileWrite> &files, const QList<Holds> &holds,
                    const QStringList &waiting)
{
    QStringList paths;
    for (const FileWrite &file : files)
        paths.append(file.path);
    if (!holds.contains(Holds::Saved) && !holds.contains(Holds::Pending) &&
        !holds.contains(Holds::Reverting))
        return unchangedoutcome(paths);
    QStringList lines{
        QStringLiteral("保存は途中で止まりました。それぞれのファイルは次のとおりです:")};
    for (qsizetype i = 0; i < files.size(); ++i)
        lines.append(holdstext(holds[i], paths[i], waiting.value(i)));
    return lines.join(u'\n');
}

WriteResult failed(const QList<FileWrite> &files, qsizetype index, const QString &error)
{
    WriteResult result;
    result.error = error;
    result.failedpath = files[index].path;
    result.holds = QList<Holds>(files.size(), Holds::Previous);
    result.stamps = QList<FileStamp>(files.size());
    result.outcome = outcometext(files, result.holds, {});
    return result;
}

QStringList foldersof(const std::vector<std::unique_ptr<PendingFile>> &pending)
{
    QStringList folders;
    for (const auto &file : pending) {
        const QString folder = QFileInfo(file->path()).absolutePath();
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

// A save left unfinished in the folders of the files is finished first; while one still names
// a file of this save, this save must wait, or it would be undone by it later.
QString finishearliersaves(const QList<FileWrite> &files)
{
    QStringList folders;
    for (const FileWrite &file : files) {
        const QString folder = QFileInfo(targetof(file.path)).absolutePath();
        if (!folders.contains(folder))
            folders.append(folder);
    }
    for (const QString &folder : folders) {
        savejournal::finish(folder);
        for (const savejournal::Move &move : savejournal::pending(folder)) {
            for (const FileWrite &file : files) {
                if (QFileInfo(move.target) == QFileInfo(targetof(file.path)))
                    return QStringLiteral("前回の保存が終わっていないため、保存しません"
                                          "(%1 を %2 と置き換えられません)。")
                        .arg(move.target, move.source);
            }
        }
    }
    return {};
}

// Puts back the files replaced before the one that failed, through a record of its own (where
// the save has one) so that an interruption is completed at the next read or save. Sets what
// each file holds.
void undo(Steps &steps, savejournal::Journal *journal, qsizetype failedindex,
          std::vector<std::unique_ptr<PendingFile>> &pending,
          std::vector<std::unique_ptr<KeptOriginal>> &originals, WriteResult &result)
{
    QList<savejournal::Move> moves;
    for (qsizetype i = 0; i < failedindex; ++i) {
        // A file that was not there before is removed again: a move with no source.
        const KeptOriginal &original = *originals[std::size_t(i)];
        moves.append(
            {original.existed() ? original.kept() : QString(), pending[std::size_t(i)]->path()});
    }
    const bool recorded = moves.isEmpty() || !journal || journal->record(steps, moves) == 0;
    if (!recorded) {
        // Not even that can be recorded: the save is completed later instead.
        for (std::size_t i = std::size_t(failedindex); i < pending.size(); ++i) {
            result.holds[qsizetype(i)] = Holds::Pending;
            pending[i]->leave();
        }
        return;
    }
    for (std::size_t i = 0; i < pending.size(); ++i)
        pending[i]->discard();
    bool allback = true;
    for (qsizetype i = 0; i < failedindex; ++i) {
        KeptOriginal &original = *originals[std::size_t(i)];
        if (original.restore(steps) == 0) {
            result.holds[i] = Holds::Previous;
        } else if (journal) {
            allback = false;
            original.leave();
            result.holds[i] = Holds::Reverting;
        } else {
            result.holds[i] = Holds::Saved; // and so it stays
        }
    }
    for (qsizetype i = failedindex; i < result.holds.size(); ++i)
        result.holds[i] = Holds::Previous;
    if (allback && journal)
        journal->remove();
}

} // namespace

QString unchangedoutcome(const QStringList &paths)
{
    if (paths.size() == 1)
        return QStringLiteral("%1 は前回の保存のままです。").arg(paths[0]);
    if (paths.size() == 2)
        return QStringLiteral("%1 と %2 は、どちらも前回の保存のままです。")
            .arg(paths[0], paths[1]);
    return QStringLiteral("%1 は、いずれも前回の保存のままです。")
        .arg(paths.join(QStringLiteral("、")));
}

WriteResult writeall(const QList<FileWrite> &files)
{
    if (files.isEmpty()) {
        WriteResult nothing;
        nothing.ok = true;
        return nothing;
    }
    if (const QString waiting = finishearliersaves(files); !waiting.isEmpty())
        return failed(files, 0, waiting);
    Steps steps;
    std::vector<std::unique_ptr<PendingFile>> pending;
    for (qsizetype i = 0; i < files.size(); ++i) {
        pending.push_back(std::make_unique<PendingFile>(files[i]));
        const QString error = pending.back()->prepare(steps);
        if (!error.isEmpty()) {
            WriteResult result = failed(files, i, error);
            result.readonly = pending.back()->refusedreadonly();
            return result;
        }
    }

    WriteResult result;
    result.holds = QList<Holds>(files.size(), Holds::Previous);
    for (const auto &file : pending)
        result.stamps.append(file->stamp());
    std::unique_ptr<savejournal::Journal> journal;
    std::vector<std::unique_ptr<KeptOriginal>> originals;
    if (pending.size() > 1) {
        // With several files, each original is kept until all are replaced, and what is to be
        // done is recorded (for the files of one folder), so that the files are all of one
        // save whatever happens.
        for (const auto &file : pending)
            originals.push_back(std::make_unique<KeptOriginal>(steps, file->path()));
        if (foldersof(pending).size() == 1) {
            journal = std::make_unique<savejournal::Journal>(pending.front()->path());
            QList<savejournal::Move> moves;
            for (const auto &file : pending)
                moves.append({file->temp(), file->path()});
            if (const int error = journal->record(steps, moves))
                return failed(files, 0, failure(SaveStep::Journal, error));
        }
    }
    QStringList waiting; // where each new file waits until it replaces its target
    for (const auto &file : pending)
        waiting.append(file->temp());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const QString error = pending[i]->commit(steps);
        if (error.isEmpty()) {
            result.holds[qsizetype(i)] = Holds::Saved;
            continue;
        }
        result.error = error;
        result.failedpath = files[qsizetype(i)].path;
        if (!originals.empty()) {
            bool restorable = true;
            for (std::size_t k = 0; k < i; ++k)
                restorable = restorable && originals[k]->restorable();
            if (restorable || !journal) {
                undo(steps, journal.get(), qsizetype(i), pending, originals, result);
            } else {
                for (std::size_t k = i; k < pending.size(); ++k) {
                    result.holds[qsizetype(k)] = Holds::Pending;
                    pending[k]->leave();
                }
            }
        }
        result.outcome = outcometext(files, result.holds, waiting);
        for (qsizetype k = 0; k < result.holds.size(); ++k) {
            if (result.holds[k] != Holds::Saved && result.holds[k] != Holds::Pending)
                result.stamps[k] = {};
        }
        return result;
    }
    originals.clear();
    result.ok = true;
    // The files are in place: a disk that does not confirm it is told, but it is no failed save.
    QStringList unconfirmed;
    for (const QString &folder : foldersof(pending)) {
        if (const int error = syncfolder(steps, folder))
            unconfirmed.append(failure(SaveStep::SyncFolder, error));
    }
    if (journal)
        journal->remove();
    if (!unconfirmed.isEmpty()) {
        QStringList paths;
        for (const FileWrite &file : files)
            paths.append(file.path);
        result.notice =
            QStringLiteral("%1 を保存しましたが、ディスクが書き込みを確かめられませんでした。\n%2\n"
                           "ディスクやその接続を確かめてください。")
                .arg(paths.join(QStringLiteral("、")), unconfirmed.join(u'\n'));
    }
    return result;
}

} // namespace shared::textfile
