#pragma once
// "binroster.ini" changed on disk while the calendar runs (the sync engine brought the other
// PC's rules, another program wrote it), and conflict copies of it: what each does to the rules
// in memory and to the file, and what the user is told.
//
// - A change: read in full, it is read again as it is when the rules in memory are the file's
//   as last read or written, and merged into them otherwise (three-way); the next save (at the
//   end) writes the merged rules. Where both changed a rule's field, this PC's is kept and the
//   changed file is kept as a copy beside it. A change that cannot be read in full is not
//   taken: the closing save keeps it as a copy first.
// - A conflict copy: read in full, it is merged into the file (two-way: the rules set on either
//   side; where both set a rule differently, the newer file's) and into the rules in memory,
//   the file is written, and the copy is kept as "binroster.merged-<date>-<time>.ini". A copy
//   that cannot be read in full, or a file that cannot be written, leaves the copy as it is.
// Nothing here asks the user anything; what happened is told in a notice.

#include "binroster/core/ruletable.h"
#include "shared/core/conflictcopies.h"
#include "shared/core/folderfollower.h"
#include "shared/core/guardedfile.h"
#include "shared/core/syncnotice.h"

#include <QDateTime>
#include <QString>

namespace binroster {

using SyncNotice = shared::SyncNotice;

struct SyncOutcome
{
    bool ruleschanged = false;
    SyncNotice notice;
};

SyncOutcome takechange(shared::GuardedFile &file, const shared::FileChange &change,
                       RuleTable &table, const QDateTime &now);

SyncOutcome mergecopy(shared::GuardedFile &file, const shared::conflictcopies::Copy &copy,
                      RuleTable &table, const QDateTime &now);

SyncNotice keptchanging(const QString &path);

} // namespace binroster
