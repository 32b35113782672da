/*
 * Builds the notices that a program shows after following a data file that another program
 * changed, or after merging a conflict copy of it. Each function either fills a SyncNotice with a
 * short text and its details, or returns a single details line. Only the file name of each path is
 * shown. lines joins just the non-empty parts, so a note that is missing leaves no blank line in
 * the details.
 */
#include "shared/core/syncnotice.h"

#include <QFileInfo>

namespace shared::syncnotice {

namespace {
QString nameof(const QString &path)
{
    return QFileInfo(path).fileName();
}
} // namespace

QString lines(const QStringList &parts)
{
    QStringList said;
    for (const QString &part : parts) {
        // Empty parts are dropped, so {"", "hint"} gives just "hint", and {"a", "", "b"} gives
        // "a\nb".
        if (!part.isEmpty())
            said.append(part);
    }
    return said.join(u'\n');
}

SyncNotice keptchanging(const QString &path)
{
    return {
        QStringLiteral("%1 が書き込まれ続けているため、まだ読み直していません。").arg(nameof(path)),
        QStringLiteral("書き込みが終わると読み直します。"),
        {}};
}

SyncNotice unreadablechange(const QString &path, const QString &problem)
{
    return {QStringLiteral("ほかのプログラムが変更した %1 を読めないため、取り込んでいません。")
                .arg(nameof(path)),
            lines({problem, QStringLiteral("次に保存するときは、変更されたファイルを写しとして"
                                           "残してから保存します。")}),
            {}};
}

SyncNotice readagain(const QString &path)
{
    return {QStringLiteral("ほかのプログラムが変更した %1 を読み直しました。").arg(nameof(path)),
            {},
            {}};
}

SyncNotice copyleft(const QString &copy, const QString &why)
{
    return {QStringLiteral("競合コピー %1 をまとめられないため、そのまま残しました。")
                .arg(nameof(copy)),
            why,
            {}};
}

QString copykept(const QString &copy, const QString &origin, const QString &kept,
                 const QString &error)
{
    // An empty kept means the rename failed, so the message names the error in place of a new
    // name.
    return kept.isEmpty()
               ? QStringLiteral(
                     "競合コピー %1 (%2) をまとめましたが、名前を変えられませんでした (%3)。")
                     .arg(nameof(copy), origin, error)
               : QStringLiteral("競合コピー %1 (%2) をまとめ、%3 として残しました。")
                     .arg(nameof(copy), origin, nameof(kept));
}

QString changekept(const QString &copy, const QString &error)
{
    // An empty copy path means the copy could not be made; the message then carries the error and
    // says that the next save makes the copy again.
    return copy.isEmpty()
               ? QStringLiteral("変更されたファイルの写しを作れませんでした (%1)。"
                                "次に保存するときに改めて写しを作ります。")
                     .arg(error)
               : QStringLiteral("ほかのプログラムによる変更は次の写しに残しました: %1").arg(copy);
}

} // namespace shared::syncnotice
