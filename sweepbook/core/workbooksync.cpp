/*
 * Decides what happens to the tables, the plan budgets and their files when a file changes on disk
 * or a conflict copy turns up, and builds the notice that tells the user. A workbook change is
 * either read again as it is or merged three-way into the tables in memory. A conflict copy is
 * first merged two-way into the file as known, and that result is then merged three-way into the
 * tables. Only after that is the file written and the copy renamed. Where theirs lost a value,
 * GuardedFile keeps the changed bytes as a copy before the change is adopted. The plan functions
 * follow the same steps on the plan's text.
 */
#include "sweepbook/core/workbooksync.h"

#include "shared/core/cp932.h"
#include "shared/core/mergeinput.h"
#include "shared/core/textfile.h"
#include "sweepbook/core/cleaningplan.h"
#include "sweepbook/core/planmerge.h"
#include "sweepbook/core/workbookformat.h"
#include "sweepbook/core/workbookmerge.h"

#include <QFileInfo>
#include <QHash>

namespace sweepbook {

namespace {

using shared::SyncNotice;
using shared::merge::Side;
namespace syncnotice = shared::syncnotice;

const QString here = QStringLiteral("この画面");
const QString otherprogram = QStringLiteral("ほかのプログラム");
const QString conflictcopy = QStringLiteral("競合コピー");
const QString planwindow = QStringLiteral("プランの画面");

QString nameof(const QString &path)
{
    return QFileInfo(path).fileName();
}

// The summary line comes first, then each event's description on its own line.
QString detailsof(const QList<shared::merge::Event> &events, const shared::merge::Names &names)
{
    return syncnotice::lines({shared::merge::summary(events, names),
                              shared::merge::describe(events, names).join(u'\n')});
}

// The version of a change as read now; why it cannot be merged, in problem.
WorkbookVersion changedversion(const shared::textfile::ReadResult &now)
{
    // A failed read with an empty error still needs a non-empty problem, because an empty problem
    // would count as readable.
    if (!now.ok)
        return {{}, now.error.isEmpty() ? QStringLiteral("読めません。") : now.error};
    return workbookversion(now.bytes);
}

// Keeps the changed file beside the data file where the merge kept only part of it; adopts
// the change as the file's new base unless a copy was needed and could not be made (then the
// next save keeps it). Returns the line for the details.
QString keepchange(shared::GuardedFile &file, const shared::FileChange &change, bool dropped,
                   const QDateTime &now, QString *kept)
{
    QString note;
    // kept must point to a string. It is written only when dropped is true; otherwise the caller's
    // value is left as it was.
    if (dropped) {
        QString error;
        *kept = file.keepversion(change.now.bytes, now, &error);
        note = syncnotice::changekept(*kept, error);
    }
    // A copy was needed but an empty path came back, so the change is not adopted. The old base
    // stays, and the change is not lost.
    if (!dropped || !kept->isEmpty())
        file.adopt(change.now);
    return note;
}

// Whether the conflict copy is newer than the file as this program knows it.
Side newerof(const shared::GuardedFile &file, const shared::textfile::ReadResult &copy)
{
    // A file with no known stamp makes the copy the newer side. Equal modification times leave the
    // file, ours, as the newer one.
    const bool copynewer =
        !file.knownstamp().exists || copy.stamp.modified > file.knownstamp().modified;
    return copynewer ? Side::Theirs : Side::Ours;
}

} // namespace

// Returns the tables to take, the notice, and the file's text once the change is adopted. The text
// is empty only where part of theirs needed a copy that could not be made.
WorkbookSync takeworkbookchange(shared::GuardedFile &file, const shared::FileChange &change,
                                const datamanager &tables, const QDateTime &now)
{
    const QString name = nameof(file.path());
    const WorkbookVersion theirs = changedversion(change.now);
    if (!theirs.readable())
        return {std::nullopt, syncnotice::unreadablechange(file.path(), theirs.problem), {}};
    // A base that reads only in part still gives the tables read before its problem, because its
    // readability is not checked here.
    const datamanager base = change.baseknown ? workbookversion(change.base).data : datamanager();
    const QString tablestext = workbooktext(tables);
    const QString theirtext = workbooktext(theirs.data);
    // Only tables that differ from those in memory are handed back.
    const auto ifchanged = [&](const datamanager &data, const QString &text) {
        return text == tablestext ? std::nullopt : std::optional<datamanager>(data);
    };
    // Tables that still hold the base carry no edits from this screen. Theirs is then taken as it
    // is, with no merge, and the change is adopted at once.
    if (tablestext == workbooktext(base)) {
        file.adopt(change.now);
        return {ifchanged(theirs.data, theirtext), syncnotice::readagain(file.path()), theirtext};
    }
    const WorkbookMerge merged = mergeworkbook(base, tables, theirs.data);
    SyncNotice notice;
    // A merge that does not fit takes nothing from theirs, so keepchange is told a value was
    // dropped, and the whole changed file is always kept as a copy. filetext is given only when
    // that copy was made and the change adopted.
    if (!merged.fits()) {
        // Nothing taken: the changed file is kept beside it as it is.
        notice.text =
            QStringLiteral("ほかのプログラムが変更した %1 をまとめられません。").arg(name);
        const QString note = keepchange(file, change, true, now, &notice.keptcopy);
        notice.details = syncnotice::lines({merged.problem(), note});
        return {std::nullopt, notice, notice.keptcopy.isEmpty() ? QString() : theirtext};
    }
    notice.text = QStringLiteral("ほかのプログラムが変更した %1 を、この画面の変更とまとめました。")
                      .arg(name);
    const bool dropped = merged.dropped(Side::Theirs);
    const QString note = keepchange(file, change, dropped, now, &notice.keptcopy);
    notice.details = syncnotice::lines(
        {detailsof(merged.events, workbooknames(here, otherprogram)), note,
         QStringLiteral("まとめた内容は次の保存で %1 と今日の履歴に書き込みます。").arg(name)});
    // This is the same test keepchange used to decide whether it adopted the change.
    const bool adopted = !dropped || !notice.keptcopy.isEmpty();
    // Tables are handed back only when their text differs from the tables in memory.
    return {ifchanged(merged.data, workbooktext(merged.data)), notice,
            adopted ? theirtext : QString()};
}

// Every early return leaves the copy as it is. The copy is renamed only after the file holds the
// merge.
WorkbookSync mergeworkbookconflict(shared::GuardedFile &file,
                                   const shared::conflictcopies::Copy &copy,
                                   const datamanager &tables, const QDateTime &now)
{
    const QString name = nameof(file.path());
    const auto leftasitis = [&](const QString &why) {
        return WorkbookSync{std::nullopt, syncnotice::copyleft(copy.path, why), {}};
    };
    const shared::textfile::ReadResult read = shared::textfile::read(copy.path, file.limit());
    const WorkbookVersion theirs = changedversion(read);
    if (!theirs.readable())
        return leftasitis(theirs.problem);
    // Without the file as known there is nothing to merge the copy into, so the copy is left.
    if (!file.isknown())
        return leftasitis(QStringLiteral("%1 を読めません。").arg(name));

    const datamanager known = workbookversion(file.knownbytes()).data;
    const WorkbookMerge merged = mergeworkbookcopy(known, theirs.data, newerof(file, read));
    if (!merged.fits())
        return leftasitis(merged.problem());
    // The tables in memory take what the copy brought; both merges must fit before the file
    // is written, or the next save would write over what the copy brought.
    const WorkbookMerge inmemory = mergeworkbook(known, tables, merged.data);
    // Both merges must fit before the file is written, so this test also comes before the write.
    if (!inmemory.fits())
        return leftasitis(inmemory.problem());
    QString savenotice;
    // The file is written only when the copy changed its text, so a copy holding nothing new
    // leaves the file unwritten.
    if (workbooktext(merged.data) != workbooktext(known)) {
        const shared::textfile::WriteResult written = file.write(workbooktext(merged.data), now);
        savenotice = written.notice;
        // A failed write returns before keepasmerged, so the copy is not renamed.
        if (!written.ok)
            return leftasitis(syncnotice::lines(
                {QStringLiteral("%1 を保存できません (%2)。").arg(name, written.error),
                 savenotice}));
    }
    QString error;
    // A failed rename is only reported in the notice through error; the merge already written
    // stays.
    const QString kept = shared::conflictcopies::keepasmerged(copy.path, file.path(), now, &error);
    const QString inmemorytext = workbooktext(inmemory.data);
    // The details hold, in order: how the copy was kept, what the copy brought to the file, what
    // the file brought to this screen, and any note from the save.
    SyncNotice notice{
        QStringLiteral("競合コピーを %1 にまとめました。").arg(name),
        syncnotice::lines(
            {syncnotice::copykept(copy.path, shared::conflictcopies::origin(copy), kept, error),
             detailsof(merged.events, workbooknames(name, conflictcopy)),
             detailsof(inmemory.events, workbooknames(here, name)), savenotice}),
        {}};
    // filetext is the merged text in every case here: either it was just written, or it equals the
    // file as known.
    return {inmemorytext == workbooktext(tables) ? std::nullopt
                                                 : std::optional<datamanager>(inmemory.data),
            notice, workbooktext(merged.data)};
}

// Example: before rows 0 and 1 are both Kitchen/Floor, and after rows 0 to 2 are Kitchen/Shelf,
// Kitchen/Floor, Kitchen/Floor. Row 0 takes the first Kitchen/Floor candidate, 1, and row 1 the
// second, 2. A before row whose key has no after row left maps to -1.
QList<int> followrows(const datamanager &before, const datamanager &after)
{
    // The rows of after by their running place and details, each key's rows in their order.
    const auto keyof = [](const Worklist &list, int index) {
        return runningplace(list, index) + u'\n' + list[std::size_t(index)][details];
    };
    // Gives the index of the last row with any content, or -1 for an empty list. Only rows up to
    // it are keyed.
    const auto filled = [](const datamanager &data) {
        int last = -1;
        for (int i = 0; i < listrows; ++i) {
            const Rowcontent row = data.rowcontent(i);
            if (row != Rowcontent())
                last = i;
        }
        return last;
    };
    const int lastbefore = filled(before);
    const int lastafter = filled(after);
    QHash<QString, QList<int>> rowsafter;
    // Blank rows up to lastafter are keyed too; a blank row's key is its running place with empty
    // details.
    for (int i = 0; i <= lastafter; ++i)
        rowsafter[keyof(after.worklist, i)].append(i);
    QHash<QString, int> taken;
    QList<int> moved(listrows, -1);
    for (int i = 0; i < listrows; ++i) {
        if (i > lastbefore) {
            // Below the list: an empty row stays where it is while after has none there.
            moved[i] = i > lastafter ? i : -1;
            continue;
        }
        const QString key = keyof(before.worklist, i);
        const QList<int> candidates = rowsafter.value(key);
        // Counts the before rows of this key seen so far, so the nth of them takes the nth after
        // row of the key. The count keeps growing past the candidates, and those rows get -1.
        const int n = taken[key]++;
        if (n < candidates.size())
            moved[i] = candidates[n];
    }
    return moved;
}

// Follows takeworkbookchange's steps on the plan's text, but has no fit check. An unreadable
// change is not taken, and unedited budgets are read again from the file. Otherwise the plan is
// merged three-way, and the budgets read from the merged text are handed back.
PlanSync takeplanchange(Planbudgetfile &file, const shared::FileChange &change,
                        const Planbudget &ours, const QDateTime &now)
{
    shared::GuardedFile &guarded = file.guarded();
    const shared::merge::TextVersion theirs =
        change.now.ok ? shared::merge::settingsversion(change.now.bytes)
                      : shared::merge::TextVersion{{}, change.now.error};
    if (!theirs.readable())
        return {std::nullopt, syncnotice::unreadablechange(guarded.path(), theirs.problem)};
    // The window shows the file's budgets and nothing waits to be saved, so the change replaces
    // them without a merge.
    if (ours == file.budget() && !file.pending()) {
        guarded.adopt(change.now);
        file.load(now);
        return {file.budget(), syncnotice::readagain(guarded.path())};
    }
    // An unknown base becomes an empty text; a known one is decoded from code page 932.
    const QString base = change.baseknown ? shared::cp932::decode(change.base) : QString();
    const shared::merge::TextMerge merged = mergeplan(base, planbudgettext(ours), theirs.text);
    SyncNotice notice{
        QStringLiteral("ほかのプログラムが変更した %1 を、この画面の予算とまとめました。")
            .arg(nameof(guarded.path())),
        {},
        {}};
    const bool dropped = shared::merge::dropped(merged.events, Side::Theirs);
    QString note;
    if (dropped) {
        QString error;
        notice.keptcopy = guarded.keepversion(change.now.bytes, now, &error);
        note = syncnotice::changekept(notice.keptcopy, error);
    }
    // The file is loaded again only once the change is adopted, so it keeps the old base while a
    // needed copy has failed.
    if (!dropped || !notice.keptcopy.isEmpty()) {
        guarded.adopt(change.now);
        file.load(now);
    }
    notice.details =
        syncnotice::lines({detailsof(merged.events, plannames(planwindow, otherprogram)), note});
    // The budgets are always handed back here, even when the merge left them as ours.
    return {readplanbudget(merged.text).budget, notice};
}

PlanSync mergeplanconflict(Planbudgetfile &file, const shared::conflictcopies::Copy &copy,
                           const Planbudget &ours, const QDateTime &now)
{
    shared::GuardedFile &guarded = file.guarded();
    const QString name = nameof(guarded.path());
    const auto leftasitis = [&](const QString &why) {
        return PlanSync{std::nullopt, syncnotice::copyleft(copy.path, why)};
    };
    const shared::textfile::ReadResult read = shared::textfile::read(copy.path, guarded.limit());
    const shared::merge::TextVersion theirs = read.ok ? shared::merge::settingsversion(read.bytes)
                                                      : shared::merge::TextVersion{{}, read.error};
    if (!theirs.readable())
        return leftasitis(theirs.problem);
    if (!guarded.isknown())
        return leftasitis(QStringLiteral("%1 を読めません。").arg(name));

    const QString known = shared::cp932::decode(guarded.knownbytes());
    // This must be taken before the write and load below, which make file.budget() the merged
    // budgets. After them, the comparison could no longer tell whether the window held the file as
    // known.
    const bool unchangedhere = ours == file.budget() && !file.pending();
    const shared::merge::TextMerge merged =
        mergeplancopy(known, theirs.text, newerof(guarded, read));
    QString savenotice;
    // The file is written and loaded again only when the copy changed its text.
    if (merged.text != known) {
        const shared::textfile::WriteResult written = guarded.write(merged.text, now);
        savenotice = written.notice;
        if (!written.ok)
            return leftasitis(syncnotice::lines(
                {QStringLiteral("%1 を保存できません (%2)。").arg(name, written.error),
                 savenotice}));
        file.load(now);
    }
    // With no edits in the window, the budgets just loaded are taken. Otherwise the window's
    // budgets are merged three-way onto what the copy brought, with the known text as the base.
    const Planbudget budget =
        unchangedhere
            ? file.budget()
            : readplanbudget(mergeplan(known, planbudgettext(ours), merged.text).text).budget;
    QString error;
    // The copy is renamed only after the file holds the merge; every earlier return left it under
    // its own name.
    const QString kept =
        shared::conflictcopies::keepasmerged(copy.path, guarded.path(), now, &error);
    return {
        budget,
        {QStringLiteral("競合コピーを %1 にまとめました。").arg(name),
         syncnotice::lines(
             {syncnotice::copykept(copy.path, shared::conflictcopies::origin(copy), kept, error),
              detailsof(merged.events, plannames(name, conflictcopy)), savenotice}),
         {}}};
}

} // namespace sweepbook
