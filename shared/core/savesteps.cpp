/*
 * Carries out the parts of a save that the writer and its record of pending saves both use.
 * Temporary names get randomcount characters drawn from 62 letters and digits, and paths reach
 * system calls in the file system's encoding. Steps::fault counts the calls of each step and
 * passes the step, that count and the path to the hook that faulthook holds, so a test can fail,
 * say, the second Rename; a nonzero result is returned as that step's errno. failure and reasonof
 * turn a step and an errno into one sentence for the user.
 */
#include "shared/core/savesteps.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace shared::textfile::savesteps {

const QString savingmark = QStringLiteral(".saving-");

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

FaultHook &faulthook()
{
    static FaultHook hook;
    return hook;
}

QString reasonof(int error)
{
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
        why = QStringLiteral("権限がありません");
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
    // strerrorname_np returns null for an errno it does not know; the number is shown instead, as
    // "(9999)".
    const char *name = strerrorname_np(error);
    return QStringLiteral("%1 (%2)").arg(why,
                                         name ? QString::fromLatin1(name) : QString::number(error));
}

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
    case SaveStep::Link:
        what = QStringLiteral("元のファイルを別の名前で残せませんでした");
        break;
    case SaveStep::Journal:
        what = QStringLiteral("保存の手順を記録できませんでした");
        break;
    }
    return QStringLiteral("%1: %2。").arg(what, reasonof(error));
}

int Steps::fault(SaveStep step, const QString &path)
{
    // The count is read before the increment, so the first call of each step gives the hook 0; the
    // array is indexed by the step's enum value.
    const int count = m_counts[int(step)]++;
    if (const FaultHook &hook = faulthook())
        return hook(step, count, path);
    return 0;
}

int syncfolder(Steps &steps, const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is not counted as a failed save.
    if (fd < 0)
        return 0;
    int error = steps.run(SaveStep::SyncFolder, folder, [&] { return ::fsync(fd); });
    ::close(fd);
    // These errnos mean the file system cannot sync folders; an injected one of them is cleared
    // too.
    if (error == EINVAL || error == ENOTSUP)
        error = 0;
    return error;
}

QString targetof(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows the link, so a dangling link is returned as given.
    if (info.isSymLink() && info.exists())
        return info.canonicalFilePath();
    return path;
}

int renamefile(const QString &source, const QString &target)
{
    for (;;) {
        if (std::rename(native(source).constData(), native(target).constData()) == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

} // namespace shared::textfile::savesteps
