#include "binroster/core/settingssync.h"

#include "binroster/core/settings.h"
#include "binroster/core/settingsmerge.h"
#include "shared/core/cp932.h"

#include <QFileInfo>

namespace binroster {

namespace {

const QString here = QStringLiteral("この画面");
const QString otherprogram = QStringLiteral("ほかのプログラム");
const QString conflictcopy = QStringLiteral("競合コピー");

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
    if (!file.ok)
        return {{}, {}, file.error};
    if (file.lossy)
        return {{}, {}, QStringLiteral("シフトJISとして読めない文字があります。")};
    return rulesoftext(file.text);
}

QString detailsof(const QList<shared::merge::Event> &events, const shared::merge::Names &names)
{
    return shared::merge::describe(events, names).join(u'\n');
}

} // namespace

SyncOutcome takechange(shared::GuardedFile &file, const shared::FileChange &change,
                       RuleTable &table, const QDateTime &now)
{
    const QString name = nameof(file.path());
    const ReadRules theirs = readrules(change.now);
    if (!theirs.problem.isEmpty()) {
        return {false,
                {QStringLiteral(
                     "%1 がほかのプログラムで変更されましたが、読めないため取り込んでいません。"
                     "閉じるときは、変更されたファイルを写しとして残してから保存します。")
                     .arg(name),
                 theirs.problem,
                 {}}};
    }
    const RuleTable base =
        change.baseknown ? rulesoftext(shared::cp932::decode(change.base)).table : RuleTable();
    if (table == base) {
        const bool changed = !(table == theirs.table);
        table = theirs.table;
        file.adopt(change.now);
        return {
            changed,
            {QStringLiteral("%1 がほかのプログラムで変更されたため、読み直しました。").arg(name),
             {},
             {}}};
    }
    const RulesMerge merged = mergerules(base, table, theirs.table);
    const shared::merge::Names names = rulenames(here, otherprogram);
    SyncNotice notice{
        QStringLiteral("%1 がほかのプログラムで変更されたため、この画面の変更とまとめました。%2")
            .arg(name, shared::merge::summary(merged.events, names)),
        detailsof(merged.events, names),
        {}};
    const bool dropped = shared::merge::dropped(merged.events, shared::merge::Side::Theirs);
    if (dropped) {
        // What only the changed file holds is kept beside it; without that copy, the change
        // is not taken as the file's new base, and the closing save keeps it instead.
        QString error;
        notice.keptcopy = file.keepversion(change.now.bytes, now, &error);
        if (notice.keptcopy.isEmpty())
            notice.details += QStringLiteral("\n変更されたファイルの写しを作れませんでした (%1)。"
                                             "閉じるときに改めて写しを作ります。")
                                  .arg(error);
        else
            notice.details +=
                QStringLiteral("\nほかのプログラムによる変更は次の写しに残しました: %1")
                    .arg(notice.keptcopy);
    }
    if (!dropped || !notice.keptcopy.isEmpty())
        file.adopt(change.now);
    const bool changed = !(table == merged.table);
    table = merged.table;
    return {changed, notice};
}

SyncOutcome mergecopy(shared::GuardedFile &file, const shared::conflictcopies::Copy &copy,
                      RuleTable &table, const QDateTime &now)
{
    const QString name = nameof(file.path());
    const QString copyname = nameof(copy.path);
    const auto leftasitis = [&](const QString &why) {
        return SyncOutcome{
            false,
            {QStringLiteral("競合コピー %1 をまとめられないため、そのまま残しました。")
                 .arg(copyname),
             why,
             {}}};
    };
    const shared::textfile::ReadResult read =
        shared::textfile::read(copy.path, shared::textfile::settingsfilelimit);
    const ReadRules theirs = readrules(read);
    if (!theirs.problem.isEmpty())
        return leftasitis(theirs.problem);
    if (!file.isknown())
        return leftasitis(QStringLiteral("%1 を読めません。").arg(name));

    const ReadRules ours = rulesoftext(shared::cp932::decode(file.knownbytes()));
    const bool copynewer =
        !file.knownstamp().exists || read.stamp.modified > file.knownstamp().modified;
    const RulesMerge merged =
        mergerulecopy(ours.table, theirs.table,
                      copynewer ? shared::merge::Side::Theirs : shared::merge::Side::Ours);
    QStringList told;
    if (!(merged.table == ours.table)) {
        // The file keeps its own placement; only the rules change.
        const shared::textfile::WriteResult written =
            file.write(settingstext(merged.table, ours.window, false), now);
        if (!written.notice.isEmpty())
            told.append(written.notice);
        if (!written.ok) {
            told.prepend(QStringLiteral("%1 を保存できません (%2)。").arg(name, written.error));
            return leftasitis(told.join(u'\n'));
        }
    }
    const RulesMerge inmemory = mergerules(ours.table, table, merged.table);
    const bool changed = !(table == inmemory.table);
    table = inmemory.table;

    const shared::merge::Names names = rulenames(name, conflictcopy);
    told.prepend(detailsof(merged.events, names));
    SyncNotice notice{{}, told.join(u'\n').trimmed(), {}};
    QString error;
    const QString kept = shared::conflictcopies::keepasmerged(copy.path, file.path(), now, &error);
    if (kept.isEmpty()) {
        notice.text = QStringLiteral("競合コピー %1 (%2) を %3 にまとめました。%4"
                                     "コピーの名前を変えられませんでした (%5)。")
                          .arg(copyname, shared::conflictcopies::origin(copy), name,
                               shared::merge::summary(merged.events, names), error);
    } else {
        notice.text = QStringLiteral("競合コピー %1 (%2) を %3 にまとめ、%4 として残しました。%5")
                          .arg(copyname, shared::conflictcopies::origin(copy), name, nameof(kept),
                               shared::merge::summary(merged.events, names));
    }
    return {changed, notice};
}

SyncNotice keptchanging(const QString &path)
{
    return {QStringLiteral("%1 が書き込まれ続けているため、まだ読み直していません。"
                           "書き込みが終わると読み直します。")
                .arg(nameof(path)),
            {},
            {}};
}

} // namespace binroster
