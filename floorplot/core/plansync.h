#pragma once
// A plan's files changed on disk while its window is open (the sync engine brought the other
// PC's version, another window of the program saved it), and sync engines' conflict copies of
// them beside the plan.
//
// - The plan file is a drawing, not a list of records: a changed plan is read again whole, or
//   (the window holds edits not yet saved) the user chooses between it and the window's plan.
//   A version that cannot be read in full is not taken: the window keeps what it shows.
// - "<plan>.underlay" is merged by key, three-way with the file as last read or written; where
//   both changed a key, the window's value is kept and the changed file is kept as a copy.
// - A conflict copy of the underlay is merged into its file (two-way) and kept renamed; a
//   conflict copy of the plan is never merged: it is named, and can be opened in a window of
//   its own. A copy that cannot be read is left as it is. Nothing is deleted.

#include "floorplot/core/plan.h"
#include "floorplot/core/underlay.h"
#include "shared/core/conflictcopies.h"
#include "shared/core/folderfollower.h"
#include "shared/core/guardedfile.h"
#include "shared/core/syncnotice.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace floorplot {

// A version of the plan's file, read whole for taking in, or why it cannot be.
struct PlanVersion
{
    std::optional<PlanContent> content;
    QString problem;
};
PlanVersion readplanversion(const shared::textfile::ReadResult &file);

// The shape of content that stands for the plan's row after the plan is read again: the shape
// of the same name, the n-th of that name where the row is the n-th; 0 when there is none.
int matchingshape(const Plan &plan, int row, const PlanContent &content);

// What a change of the plan file or a copy of it says to the user.
shared::SyncNotice planreloaded(const QString &planpath);
shared::SyncNotice planunreadable(const QString &planpath, const QString &problem);
shared::SyncNotice planchangedhere(const QString &planpath);
// A conflict copy of the plan, and whether it can be opened.
struct PlanCopy
{
    shared::SyncNotice notice;
    bool openable = false;
};
PlanCopy plancopy(const shared::conflictcopies::Copy &copy);

// The underlay after a change of its file or a conflict copy was taken in.
struct UnderlayOutcome
{
    bool changed = false; // the underlay in memory is not what it was
    std::optional<Underlay> underlay;
    bool asondisk = false; // the underlay is now exactly as its file holds it
    shared::SyncNotice notice;
};

UnderlayOutcome takeunderlaychange(shared::GuardedFile &file, const shared::FileChange &change,
                                   const std::optional<Underlay> &inmemory,
                                   const QString &planfolder, const QDateTime &now);

UnderlayOutcome mergeunderlaycopy(shared::GuardedFile &file,
                                  const shared::conflictcopies::Copy &copy,
                                  const std::optional<Underlay> &inmemory,
                                  const QString &planfolder, const QDateTime &now);

} // namespace floorplot
