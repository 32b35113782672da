#pragma once
// The settings files "schedule.ini" (the window's placement, the hour range and the check marks)
// and "hourboard.ini" (the further options) changed in two places, merged by key: the
// placement of a window is this PC's own, every other key is taken from where it was changed,
// and where both changed one, ours (three-way) or the newer file's (two-way) is kept and the
// other listed in the events.
//
// How the timetable uses it: the texts are the file's versions as shared::merge::
// settingsversion reads them (one that is not readable is not merged) and, for ours, the text
// the window would write now (settingstext). A change of the file on disk: the merged text is
// read (readsettings) for the hour range and the marks, leaving the window where it is, and
// written at the normal exit. A conflict copy: mergesettingscopy(file, copy, newer) is written to
// the file, merged into what the window holds with mergesettings(file, ours, what was written),
// and the copy is kept renamed. The notice names the keys with settingnames.

#include "shared/core/mergenotice.h"
#include "shared/core/recordmerge.h"

#include <QString>

namespace hourboard {

shared::merge::TextMerge mergesettings(const QString &base, const QString &ours,
                                       const QString &theirs);

shared::merge::TextMerge mergesettingscopy(const QString &file, const QString &copy,
                                           shared::merge::Side newer);

// The keys by the menu items and lists they belong to ("罫線を表示"), check marks as "オン" and
// "オフ", for the notice.
shared::merge::Names settingnames(const QString &ours, const QString &theirs);

} // namespace hourboard
