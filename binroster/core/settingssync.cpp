#include "binroster/core/settingssync.h"

#include "binroster/core/settings.h"
#include "binroster/core/settingsmerge.h"
#include "shared/core/cp932.h"

#include <QFileInfo>

namespace binroster {

namespace {

// The rules of a settings text read in full; why not, otherwise.
struct ReadRules
{
    RuleTable table;
    WindowSettings window;
    QString problem;
};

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

ReadRules readrules(const shared::textfile::ReadResult &file)
{
    const QString problem = shared::sync::unreadable(file);
    if (!problem.isEmpty())
        return {{}, {}, problem};
    return rulesoftext(file.text);
}

} // namespace

SyncOutcome takechange(shared::GuardedFile &file, const shared::FileChange &change,
                       RuleTable &table, const QDateTime &now)
{
    const ReadRules theirs = readrules(change.now);
    if (!theirs.problem.isEmpty())
        return {false, shared::sync::changenottaken(file.path(), theirs.problem)};
    const RuleTable base =
        change.baseknown ? rulesoftext(shared::cp932::decode(change.base)).table : RuleTable();
    if (table == base) {
        const bool changed = !(table == theirs.table);
        table = theirs.table;
        file.adopt(change.now);
        return {changed, shared::sync::changeread(file.path())};
    }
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
    const auto leftasitis = [&](const QString &why) {
        return SyncOutcome{false, shared::sync::copyleft(copy, why)};
    };
    const shared::textfile::ReadResult read =
        shared::textfile::read(copy.path, shared::textfile::settingsfilelimit);
    const ReadRules theirs = readrules(read);
    if (!theirs.problem.isEmpty())
        return leftasitis(theirs.problem);
    if (!file.isknown())
        return leftasitis(
            QStringLiteral("%1 を読めません。").arg(QFileInfo(file.path()).fileName()));

    const ReadRules ours = rulesoftext(shared::cp932::decode(file.knownbytes()));
    const RulesMerge merged =
        mergerulecopy(ours.table, theirs.table,
                      shared::sync::copyisnewer(file, read) ? shared::merge::Side::Theirs
                                                            : shared::merge::Side::Ours);
    QString savenotice;
    if (!(merged.table == ours.table)) {
        // The file keeps its own placement; only the rules change.
        const shared::textfile::WriteResult written =
            file.write(settingstext(merged.table, ours.window, false), now);
        savenotice = written.notice;
        if (!written.ok)
            return leftasitis(
                shared::sync::lines({QStringLiteral("%1 を保存できません (%2)。")
                                         .arg(QFileInfo(file.path()).fileName(), written.error),
                                     savenotice}));
    }
    const RulesMerge inmemory = mergerules(ours.table, table, merged.table);
    const bool changed = !(table == inmemory.table);
    table = inmemory.table;
    return {changed, shared::sync::copymerged(
                         copy, file.path(), merged.events,
                         rulenames(QFileInfo(file.path()).fileName(), shared::sync::conflictcopy),
                         savenotice, now)};
}

SyncNotice keptchanging(const QString &path)
{
    return shared::sync::keptchanging(path);
}

} // namespace binroster
