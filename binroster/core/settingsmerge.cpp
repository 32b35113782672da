/*
 * Converts the rule table to and from keyed records so the shared record merge can reconcile two
 * or three versions of the rules, and supplies the names the merge notice shows. rulerecords emits
 * only rules that differ from a default Rule, keyed by their index as decimal text. ruletableof
 * rebuilds a full table from the merged records. mergerules (three-way, with a base) and
 * mergerulecopy (two-way, with a newer side) both run that round trip. rulenames turns record
 * keys, field positions and choice values into the labels of the settings dialog.
 */
#include "binroster/core/settingsmerge.h"

#include "binroster/core/ruledescription.h"
#include "shared/core/numbers.h"

namespace binroster {

namespace {

using shared::merge::Records;

// A rule equal to a default-constructed Rule counts as unset and is left out of the records, so a
// merge never treats such a rule as a value to keep.
bool isset(const Rule &rule)
{
    return !(rule == Rule());
}

// Accepts only keys whose integer value lies in 0 to rulecount − 1; "-1", an out-of-range number
// or non-numeric text give −1, and callers skip or pass through such keys.
int ruleindexof(const QString &key)
{
    bool ok = false;
    const int index = key.toInt(&ok);
    return ok && index >= 0 && index < rulecount ? index : -1;
}

} // namespace

// Record order follows the rule index, and the choice is written with numbertext so that
// ruletableof's leadingnumber can read it back.
Records rulerecords(const RuleTable &table)
{
    Records records;
    for (int i = 0; i < rulecount; ++i) {
        const Rule &rule = table[std::size_t(i)];
        if (isset(rule))
            records.append({QString::number(i), {shared::numbertext(rule.choice), rule.text}});
    }
    return records;
}

// Starts from an empty RuleTable, so any rule without a record stays in its default state. If a
// key appears twice, the later record overwrites the earlier one.
RuleTable ruletableof(const Records &records)
{
    RuleTable table;
    for (const shared::merge::Record &record : records) {
        const int index = ruleindexof(record.key);
        if (index < 0)
            continue;
        Rule &rule = table[std::size_t(index)];
        // fields.value() returns an empty string for a missing position, so a record with fewer
        // than two fields still yields a rule.
        rule.choice = shared::leadingnumber(record.fields.value(0));
        rule.text = record.fields.value(1);
    }
    return table;
}

// The records of all three tables go through threeway, and the merged records become a fresh
// table; the merge events are passed on unchanged for the notice.
RulesMerge mergerules(const RuleTable &base, const RuleTable &ours, const RuleTable &theirs)
{
    shared::merge::Result merged =
        shared::merge::threeway(rulerecords(base), rulerecords(ours), rulerecords(theirs));
    return {ruletableof(merged.records), std::move(merged.events)};
}

// With no base, a rule set on only one side is kept, since unset rules have no record; newer picks
// the side that wins when both set the same rule differently.
RulesMerge mergerulecopy(const RuleTable &file, const RuleTable &copy, shared::merge::Side newer)
{
    shared::merge::Result merged =
        shared::merge::twoway(rulerecords(file), rulerecords(copy), newer);
    return {ruletableof(merged.records), std::move(merged.events)};
}

QString rulename(int index)
{
    static const QString weeks[4] = {QStringLiteral("第一週曜日"), QStringLiteral("第二週曜日"),
                                     QStringLiteral("第三週曜日"), QStringLiteral("第四週曜日")};
    switch (rulekind(index)) {
    case RuleKind::MonthlyDay:
        return QStringLiteral("毎月指定日 %1").arg(index + 1);
    case RuleKind::Weekly:
        // Weekly rules start at index 5, so index 5 is numbered 1 and index 11 is numbered 7.
        return QStringLiteral("毎週指定曜日 %1").arg(index - 4);
    case RuleKind::WeekOfMonth:
        // Week-of-month rules come in groups of three from index 12, so the trailing number cycles
        // 1, 2, 3: index 12 gives 1, index 14 gives 3 and index 15 gives 1 again.
        return QStringLiteral("%1 %2").arg(weeks[ruleweek(index) - 1]).arg((index - 12) % 3 + 1);
    }
    return {};
}

shared::merge::Names rulenames(const QString &ours, const QString &theirs)
{
    shared::merge::Names names;
    // A key that is not a valid rule index is shown as it stands, not dropped.
    names.record = [](const QString &key) {
        const int index = ruleindexof(key);
        return index < 0 ? key : rulename(index);
    };
    names.field = [](qsizetype field) {
        return field == 0 ? QStringLiteral("収集日") : QStringLiteral("表示");
    };
    // Only the choice field (position 0) of a known rule is translated; the label field and
    // unknown keys show the raw text. A choice of −1 shows the "none" word. Otherwise rulemeaning
    // is asked with an empty label, and its result is used only if it is not empty.
    names.value = [](const QString &key, qsizetype field, const QString &value) {
        const int index = ruleindexof(key);
        if (field != 0 || index < 0)
            return value;
        const double choice = shared::leadingnumber(value);
        if (choice == -1)
            return QStringLiteral("なし");
        const QString meaning = rulemeaning(index, {choice, {}});
        return meaning.isEmpty() ? value : meaning;
    };
    // Describes a whole record: the rule's meaning followed by its label in corner brackets. With
    // no label only the meaning shows, with no meaning only the bracketed label, and an unknown
    // key gives an empty text.
    names.content = [](const QString &key, const QStringList &fields) {
        const int index = ruleindexof(key);
        if (index < 0)
            return QString();
        const Rule rule{shared::leadingnumber(fields.value(0)), fields.value(1)};
        const QString meaning = rulemeaning(index, rule);
        const QString label = rule.text.isEmpty() ? QString() : u'「' + rule.text + u'」';
        return meaning.isEmpty() ? label : meaning + label;
    };
    names.ours = ours;
    names.theirs = theirs;
    return names;
}

} // namespace binroster
