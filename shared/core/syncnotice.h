#pragma once
// What a program tells the user after it followed a data file that another program changed
// (the sync engine bringing another PC's version) or merged a conflict copy of it: a short
// line for the window's notice line and the details behind it. The texts every program says
// alike live here.

#include <QString>
#include <QStringList>

namespace shared {

struct SyncNotice
{
    QString text;
    QString details;
    QString keptcopy; // a version of the file kept as a copy because the merge did not keep
                      // all of it: the user must hear of it

    bool isempty() const { return text.isEmpty(); }
};

namespace syncnotice {

// The parts that say something, one to a line.
QString lines(const QStringList &parts);

// The file keeps being written: it is read once it is still.
SyncNotice keptchanging(const QString &path);

// A change of the file that cannot be read in full, not taken in: what the next save does.
SyncNotice unreadablechange(const QString &path, const QString &problem);

// The file read again, nothing here having changed.
SyncNotice readagain(const QString &path);

// A conflict copy that could not be merged, left as it is.
SyncNotice copyleft(const QString &copy, const QString &why);

// What became of a merged conflict copy: renamed to kept, or not renamed (error).
QString copykept(const QString &copy, const QString &origin, const QString &kept,
                 const QString &error);

// A version of the file kept beside it since the merge did not keep all of it (copy), or why
// that copy could not be made (error).
QString changekept(const QString &copy, const QString &error);

} // namespace syncnotice
} // namespace shared
