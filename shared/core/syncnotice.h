#pragma once
// What a program tells the user when it followed a data file that another program changed
// (the sync engine bringing another PC's version) or merged a sync engine's conflict copy:
// the notice's short line, its details, and the version kept as a copy that the user must
// hear of. The sentences every program says alike live here.

#include "shared/core/conflictcopies.h"
#include "shared/core/recordmerge.h"

#include <QString>
#include <QStringList>

namespace shared {

struct SyncNotice
{
    QString text;
    QString details;
    QString keptcopy; // a version of the file kept as a copy because the merge did not keep
                      // all of it: the user must hear of it
};

namespace syncnotice {

// The parts that say something, one to a line.
QString lines(const QStringList &parts);

// The file at path changed each time it was read: it is read again once it is still.
SyncNotice keptchanging(const QString &path);

// What became of a conflict copy that was merged into its file: kept under the name kept, or
// (kept empty) left under its own name for the reason error.
QString mergedcopy(const conflictcopies::Copy &copy, const QString &kept, const QString &error);

// A conflict copy that could not be merged is left as it is, with the reason.
SyncNotice copyleftasitis(const QString &copypath, const QString &why);

} // namespace syncnotice

} // namespace shared
