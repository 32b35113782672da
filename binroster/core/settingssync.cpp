/*
 * Applies outside changes of the settings file to the rules in memory and writes merged conflict
 * copies into the file. Each input is first parsed into a ReadRules, which is either a table with
 * its window or a reason it could not be read. takechange either takes the changed file as it is
 * or merges it three-way with the file's last known contents as base. mergecopy merges a copy
 * two-way into the file's known contents, writes the file if the rules differ, then merges that
 * result three-way into memory. Both report whether the in-memory table changed, together with a
 * notice for the user.
 */
#include "binroster/core/settingssync.h"

#include "binroster/core/settings.h"
#include "binroster/core/settingsmerge.h"
#include "shared/core/cp932.h"
#include "shared/core/syncsteps.h"

#include <QFileInfo>

namespace binroster {

using shared::syncnotice::lines;

namespace {

QString nameof(const QString &path)
{
    return QFileInfo(path).fileName();
}

// The rules of a settings text read in full; why not, otherwise.
struct ReadRules
{
    RuleTable table;
    WindowSettings window;
    QString problem;
};

// Any status other than Complete leaves a problem text, and callers then refuse the input even
// though the table may be partly filled. When the text names no window, the window is left
// default-constructed.
ReadRules rulesoftext(const QString &text)
{
    ReadRules rules;
    const LoadResult loaded = parsesettings(text, rules.table);
    if (loaded.status != LoadResult::Status::Complete)
        rules.problem = loaded.problem;
    if (loaded.window)
        rules.window = *loaded.window;
    return rules;
}

// The shared read check runs first; if it gives a reason, parsing is skipped and only that reason
// is returned.
ReadRules readrules(const shared::textfile::ReadResult &file)
{
    if (const QString why = shared::sync::unreadable(file); !why.isEmpty())
        return {{}, {}, why};
    return rulesoftext(file.text);
}

} // namespace

// On an unreadable change, neither the table nor the file's known state is touched, and false is
// returned along with a notice.
SyncOutcome takechange(shared::GuardedFile &file, const shared::FileChange &change,
                       RuleTable &table, const QDateTime &now)
{
    const ReadRules theirs = readrules(change.now);
    if (!theirs.problem.isEmpty())
        return {false, shared::syncnotice::unreadablechange(file.path(), theirs.problem)};
    // With no known base, the base is an empty table, so the fast path below is taken only when
    // the rules in memory are also all unset.
    const RuleTable base =
        change.baseknown ? rulesoftext(shared::cp932::decode(change.base)).table : RuleTable();
    // The rules in memory still match the file as last known, so the changed file replaces them
    // and is adopted as the new known contents. changed is true only when the rules actually
    // differ.
    if (table == base) {
        const bool changed = !(table == theirs.table);
        table = theirs.table;
        file.adopt(change.now);
        return {changed, shared::syncnotice::readagain(file.path())};
    }
    // Here memory and file have both changed since the base. The merged table is not written; only
    // memory is updated, and the notice comes from changemerged.
    const RulesMerge merged = mergerules(base, table, theirs.table);
    const SyncNotice notice =
        shared::sync::changemerged(file, change, merged.events,
                                   rulenames(shared::sync::here, shared::sync::otherprogram), now);
    const bool changed = !(table == merged.table);
    table = merged.table;
    return {changed, notice};
}

SyncOutcome mergecopy(shared::GuardedFile &file, const shared::conflictcopies::Copy &copy,
                      RuleTable &table, const QDateTime &now)
{
    const QString name = nameof(file.path());
    const auto leftasitis = [&](const QString &why) {
        return SyncOutcome{false, shared::syncnotice::copyleft(copy.path, why)};
    };
    const shared::textfile::ReadResult read =
        shared::textfile::read(copy.path, shared::textfile::settingsfilelimit);
    const ReadRules theirs = readrules(read);
    if (!theirs.problem.isEmpty())
        return leftasitis(theirs.problem);
    // The merge needs the file's own bytes as last read or written, so without them the copy is
    // left untouched.
    if (!file.isknown())
        return leftasitis(QStringLiteral("%1 を読めません。").arg(name));

    const ReadRules ours = rulesoftext(shared::cp932::decode(file.knownbytes()));
    // copyisnewer decides which side wins a rule that both set differently.
    const bool copynewer = shared::sync::copyisnewer(file, read);
    const RulesMerge merged =
        mergerulecopy(ours.table, theirs.table,
                      copynewer ? shared::merge::Side::Theirs : shared::merge::Side::Ours);
    QString savenotice;
    // The file is written only when the merge changed its rules, and it is always written as not
    // minimised.
    if (!(merged.table == ours.table)) {
        // The file keeps its own placement; only the rules change.
        const shared::textfile::WriteResult written =
            file.write(settingstext(merged.table, ours.window, false), now);
        savenotice = written.notice;
        // On a failed write the memory table is left unchanged, and the error is joined with any
        // save notice into the reason the copy was left.
        if (!written.ok)
            return leftasitis(
                lines({QStringLiteral("%1 を保存できません (%2)。").arg(name, written.error),
                       savenotice}));
    }
    // The file's known rules act as the base here, so edits made in memory since the last read
    // survive while the copy's rules come in. This runs even when no write was needed.
    const RulesMerge inmemory = mergerules(ours.table, table, merged.table);
    const bool changed = !(table == inmemory.table);
    table = inmemory.table;

    return {changed,
            shared::sync::copymerged(copy, file.path(), merged.events,
                                     rulenames(name, shared::sync::conflictcopy), savenotice, now)};
}

// Only forwards to the shared notice for a file that kept changing.
SyncNotice keptchanging(const QString &path)
{
    return shared::syncnotice::keptchanging(path);
}

} // namespace binroster
