#include "shared/core/programfolder.h"

#include <QCoreApplication>

namespace shared {

// Gives the running program's folder and joins a folder and a name with one slash.
QString programfolder()
{
    return QCoreApplication::applicationDirPath();
}

QString infolder(const QString &folder, const QString &name)
{
    QString path = folder;
    // Every trailing slash is dropped: "C:/data//" and "a.dat" give "C:/data/a.dat".
    while (path.endsWith(u'/'))
        path.chop(1);
    return path + u'/' + name;
}

} // namespace shared
