#pragma once
// "binroster.ini" changed in two places, merged: the rules by their number, each with its two
// fields (the choice and the label), and the window's placement always this PC's own.
//
// A rule with nothing chosen and no label is no rule at all here, so that a rule set in one
// place and left unset in the other is kept: a conflict copy (no base) keeps the rules set on
// either PC.

#include "binroster/core/ruletable.h"
#include "shared/core/mergenotice.h"
#include "shared/core/recordmerge.h"

namespace binroster {

// The rules that are set, as records keyed by their number: the fields choice (as a number
// text) and text.
shared::merge::Records rulerecords(const RuleTable &table);
RuleTable ruletableof(const shared::merge::Records &records);

struct RulesMerge
{
    RuleTable table;
    QList<shared::merge::Event> events;
};

// A change of the file on disk (theirs) merged with the rules in memory (ours); base is the
// file as this program last read or wrote it.
RulesMerge mergerules(const RuleTable &base, const RuleTable &ours, const RuleTable &theirs);

// A conflict copy merged into the file, without a base.
RulesMerge mergerulecopy(const RuleTable &file, const RuleTable &copy, shared::merge::Side newer);

// "毎月指定日 1" … "毎週指定曜日 7", "第一週曜日 1" … "第四週曜日 3": a rule as the settings
// dialog names it.
QString rulename(int index);

// The rules, their fields and their values as the user knows them, for the notice.
shared::merge::Names rulenames(const QString &ours, const QString &theirs);

} // namespace binroster
