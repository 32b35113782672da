#include "shared/core/syncnotice.h"

#include <QFileInfo>

namespace shared::syncnotice {

QString lines(const QStringList &parts)
{
    QStringList said;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            said.append(part);
    }
    return said.join(u'\n');
}

SyncNotice keptchanging(const QString &path)
{
    return {QStringLiteral("%1 が書き込まれ続けているため、まだ読み直していません。")
                .arg(QFileInfo(path).fileName()),
            QStringLiteral("書き込みが終わると読み直します。"),
            {}};
}

QString mergedcopy(const conflictcopies::Copy &copy, const QString &kept, const QString &error)
{
    const QString copyname = QFileInfo(copy.path).fileName();
    return kept.isEmpty()
               ? QStringLiteral(
                     "競合コピー %1 (%2) をまとめましたが、名前を変えられませんでした (%3)。")
                     .arg(copyname, conflictcopies::origin(copy), error)
               : QStringLiteral("競合コピー %1 (%2) をまとめ、%3 として残しました。")
                     .arg(copyname, conflictcopies::origin(copy), QFileInfo(kept).fileName());
}

SyncNotice copyleftasitis(const QString &copypath, const QString &why)
{
    return {QStringLiteral("競合コピー %1 をまとめられないため、そのまま残しました。")
                .arg(QFileInfo(copypath).fileName()),
            why,
            {}};
}

} // namespace shared::syncnotice
