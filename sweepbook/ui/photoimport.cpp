#include "sweepbook/ui/photoimport.h"

#include "shared/core/programfolder.h"
#include "shared/core/textfile.h"
#include "shared/ui/picturefile.h"

#include <QDir>
#include <QFileInfo>

namespace sweepbook {

namespace {

// The names a copy of name may take in the folder, in order: name, then with " (2)", " (3)" …
// before its extension.
QString numberedname(const QString &name, int n)
{
    if (n < 2)
        return name;
    const QFileInfo info(name);
    const QString extension = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return QStringLiteral("%1 (%2)%3").arg(info.completeBaseName()).arg(n).arg(extension);
}

bool taken(const QString &path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

} // namespace

ImportedPhoto importphoto(const QString &source, const QString &photofolder)
{
    namespace picturefile = shared::picturefile;
    ImportedPhoto result;
    const QFileInfo info(source);
    const QString name = info.fileName();
    if (name.contains(u',')) {
        result.error = QStringLiteral("名前に「,」を含む写真は登録できません:\n%1").arg(source);
        return result;
    }
    const shared::textfile::ReadResult file = shared::textfile::readbytes(source);
    QString reason;
    if (!file.exists)
        reason = QStringLiteral("ファイルがありません。");
    else if (!file.ok)
        reason = file.error;
    else
        reason = picturefile::decode(file.bytes, QSize(64, 64)).error;
    if (!reason.isEmpty()) {
        result.error = QStringLiteral("写真として読めませんでした:\n%1\n%2").arg(source, reason);
        return result;
    }
    if (info.absoluteDir() == QDir(photofolder)) {
        result.ok = true;
        result.name = name;
        return result;
    }
    // The same picture taken a second time is not copied again: the names its copy may have
    // been given are looked at up to the first free one.
    int n = 1;
    for (; taken(shared::infolder(photofolder, numberedname(name, n))); ++n) {
        const QString there = numberedname(name, n);
        const shared::textfile::ReadResult copy =
            shared::textfile::readbytes(shared::infolder(photofolder, there));
        if (copy.ok && copy.bytes == file.bytes) {
            result.ok = true;
            result.name = there;
            return result;
        }
    }
    const QString target = numberedname(name, n);
    const shared::textfile::WriteResult written =
        shared::textfile::writebytes(shared::infolder(photofolder, target), file.bytes);
    if (!written.ok) {
        result.error = QStringLiteral("写真を %1 にコピーできませんでした。\n%2")
                           .arg(shared::infolder(photofolder, target), written.error);
        return result;
    }
    result.ok = true;
    result.name = target;
    return result;
}

} // namespace sweepbook
