#pragma once
// The steps every program takes when it follows its files: a change another program made (the
// sync engine bringing another PC's version) merged into what the program holds, a sync
// engine's conflict copy merged into its file and kept renamed. What is merged and how is each
// program's own; which version is kept beside the file, when a change counts as taken in and
// what the user is told (in the words of syncnotice.h) are the same everywhere.

#include "shared/core/conflictcopies.h"
#include "shared/core/folderfollower.h"
#include "shared/core/guardedfile.h"
#include "shared/core/mergenotice.h"
#include "shared/core/syncnotice.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace shared::sync {

// Where the versions of a merge come from, as the user is told.
inline const QString here = QStringLiteral("この画面");
inline const QString otherprogram = QStringLiteral("ほかのプログラム");
inline const QString conflictcopy = QStringLiteral("競合コピー");

using Notice = SyncNotice;

// Why a version of a file cannot be merged: it could not be read, or not as code page 932;
// empty when it can.
QString unreadable(const textfile::ReadResult &file);

// A change merged into what the program holds, with what the merge did. Where the merge kept
// a value of the change only in the notice, the changed file is kept beside its file first and
// the notice names that copy. The change is then taken in (GuardedFile::adopt), unless that
// copy could not be made: the next save keeps it instead.
Notice changemerged(GuardedFile &file, const FileChange &change, const QList<merge::Event> &events,
                    const merge::Names &names, const QDateTime &now);

// Whether the conflict copy as read is newer than the file as this program knows it.
bool copyisnewer(const GuardedFile &file, const textfile::ReadResult &copy);

// A conflict copy merged into the file at datafile (written already; savenotice is what that
// write told): the copy is kept renamed, and the notice tells what came from where.
Notice copymerged(const conflictcopies::Copy &copy, const QString &datafile,
                  const QList<merge::Event> &events, const merge::Names &names,
                  const QString &savenotice, const QDateTime &now);

} // namespace shared::sync
