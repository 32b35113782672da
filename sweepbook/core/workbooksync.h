#pragma once
// "cleaning.dat" and "cleaningplan.ini" changed on disk while sweepbook runs (the sync engine
// brought the other PC's version, another program wrote them), and conflict copies of them:
// what each does to the tables in memory and to the files, and what the user is told.
//
// - A change of "cleaning.dat" read in full: read again as it is when the tables in memory hold
//   the file as last read or written, merged into them otherwise (three-way); the next save
//   writes the merged tables and today's log with them. Where both changed a field, this PC's
//   is kept (the later completion date), and the changed file is kept as a copy beside it. A
//   change that cannot be read in full, or that the list cannot hold, is not taken: the next
//   save keeps it as a copy first.
// - A conflict copy read in full: merged into the file (two-way: the union of the rows; where
//   both hold a row differently, the later completion date and otherwise the newer file's) and
//   into the tables in memory, the file is written, and the copy is kept as
//   "cleaning.merged-<date>-<time>.dat". A copy that cannot be read in full, whose merge the
//   list cannot hold, or a file that cannot be written, leaves the copy as it is.
// - The same for "cleaningplan.ini", by key, the weekdays' budgets each on its own.
// Nothing here asks the user anything; what happened is told in a notice. The caller makes the
// new tables one step of the undo stack.

#include "shared/core/conflictcopies.h"
#include "shared/core/folderfollower.h"
#include "shared/core/guardedfile.h"
#include "shared/core/syncnotice.h"
#include "sweepbook/core/datamanager.h"
#include "sweepbook/core/planbudget.h"

#include <QDateTime>
#include <QList>
#include <optional>

namespace sweepbook {

struct WorkbookSync
{
    std::optional<datamanager> tables; // the tables to take; none when they stay as they are
    shared::SyncNotice notice;
    // The workbook's text as the file now holds it, once the file was taken in (what a save
    // would no longer change); empty when it was not.
    QString filetext;
};

WorkbookSync takeworkbookchange(shared::GuardedFile &file, const shared::FileChange &change,
                                const datamanager &tables, const QDateTime &now);

WorkbookSync mergeworkbookconflict(shared::GuardedFile &file,
                                   const shared::conflictcopies::Copy &copy,
                                   const datamanager &tables, const QDateTime &now);

// Where each row index of before is in after: the rows matched by their running place and
// details, rows of one place and details in their order, and an empty row at its own index
// while after holds no row there; -1 for a row that is gone.
QList<int> followrows(const datamanager &before, const datamanager &after);

struct PlanSync
{
    std::optional<Planbudget> budget; // the budgets to show; none when they stay as they are
    shared::SyncNotice notice;
};

// A change of "cleaningplan.ini"; ours: the budgets as the plan window has them now.
PlanSync takeplanchange(Planbudgetfile &file, const shared::FileChange &change,
                        const Planbudget &ours, const QDateTime &now);

PlanSync mergeplanconflict(Planbudgetfile &file, const shared::conflictcopies::Copy &copy,
                           const Planbudget &ours, const QDateTime &now);

} // namespace sweepbook
