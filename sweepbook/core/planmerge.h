#pragma once
// "cleaningplan.ini" changed in two places, merged by key. The budgets of the seven weekdays,
// all on the one line "minutes=" (Sunday first), are merged each on its own: a budget changed
// for Monday on one PC and for Saturday on the other keeps both. Keys that keep a window's
// placement are this PC's own.
//
// How the plan window uses it: the texts are the file's versions as shared::merge::
// settingsversion reads them (one that is not readable is not merged) and, for ours, the text
// the window would write now. A change of the file on disk: mergeplan(base, ours, theirs) is the
// text to take in, and the next write of a budget box writes it. A conflict copy:
// mergeplancopy(file, copy, newer) is written to the file and merged into the budgets in memory
// with mergeplan(file, ours, what was written). The notice names things with plannames.

#include "shared/core/mergenotice.h"
#include "shared/core/recordmerge.h"

#include <QString>

namespace sweepbook {

shared::merge::TextMerge mergeplan(const QString &base, const QString &ours, const QString &theirs);

shared::merge::TextMerge mergeplancopy(const QString &file, const QString &copy,
                                       shared::merge::Side newer);

// The budgets as the plan window names them ("月曜日の予算", "45 分"), for the notice.
shared::merge::Names plannames(const QString &ours, const QString &theirs);

} // namespace sweepbook
