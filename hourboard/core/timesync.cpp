/*
 * Brings changes to the timetable's data files and its settings file, and sync engines' conflict
 * copies of them, into what the program holds and onto disk. Records are read through recordsof
 * and merged by mergerecords or mergerecordscopy. Settings are read through settingsof, and every
 * text passes through window.asread before it is compared, so that defaults line up. Each function
 * returns what changed and a notice. It returns early, with a notice and nothing changed, when a
 * version cannot be read in full or when the file's own known content is missing.
 */
#include "hourboard/core/timesync.h"

#include "hourboard/core/datafiles.h"
#include "hourboard/core/schedulemerge.h"
#include "hourboard/core/settingsmerge.h"
#include "hourboard/core/timesettings.h"
#include "shared/core/mergeinput.h"
#include "shared/core/numbers.h"

#include <QFileInfo>

namespace hourboard {

namespace {

namespace sync = shared::sync;
using shared::merge::Side;

QString nameof(const QString &path)
{
    return QFileInfo(path).fileName();
}

// A version of a data file as read from disk, or why it cannot be merged.
RecordsVersion recordsof(const shared::textfile::ReadResult &file, KeyKind kind)
{
    // unreadable gives an empty text for a read that came in whole. Otherwise the problem is
    // carried in the version, which then reports itself unreadable.
    const QString problem = sync::unreadable(file);
    if (!problem.isEmpty())
        return {{}, problem};
    return recordsversion(shared::merge::TextVersion{file.text, {}}, kind);
}

shared::merge::TextVersion settingsof(const shared::textfile::ReadResult &file)
{
    const QString problem = sync::unreadable(file);
    if (!problem.isEmpty())
        return {{}, problem};
    return shared::merge::settingsversion(file.bytes);
}

// Whether two texts of a settings file choose the same, the window's placement aside.
bool samechoices(const QString &one, const QString &other)
{
    return mergesettingscopy(one, other, Side::Ours).events.isEmpty();
}

QString notknown(const shared::GuardedFile &file)
{
    return QStringLiteral("%1 を読めません。").arg(nameof(file.path()));
}

QString notsaved(const shared::GuardedFile &file, const shared::textfile::WriteResult &written)
{
    return shared::syncnotice::lines(
        {QStringLiteral("%1 を保存できません (%2)。").arg(nameof(file.path()), written.error),
         written.notice});
}

} // namespace

RecordsOutcome takerecordschange(shared::GuardedFile &file, const shared::FileChange &change,
                                 QStringList &lines, KeyKind kind, const QDateTime &now,
                                 KnownRecords &known)
{
    // When the new version cannot be read, neither the list in memory nor the file's known bytes
    // are touched.
    const RecordsVersion theirs = recordsof(change.now, kind);
    if (!theirs.readable())
        return {false, shared::syncnotice::unreadablechange(file.path(), theirs.problem)};
    // known caches the records parsed from the base bytes. They are parsed again only when the
    // base differs from the cached bytes.
    if (change.baseknown && known.bytes != change.base)
        known = {change.base, recordsversion(change.base, kind).lines};
    // With no known base, the merge sees every record on both sides as added.
    const QStringList base = change.baseknown ? known.lines : QStringList();
    RecordsOutcome outcome;
    // The list in memory equals the base, so nothing was edited here. Their version is taken
    // whole, the file adopts the new bytes, and changed is set only if the lists differ.
    if (lines == base) {
        outcome = {lines != theirs.lines, shared::syncnotice::readagain(file.path())};
        lines = theirs.lines;
        file.adopt(change.now);
    } else {
        // Edits here and the new version are merged three-way. The notice calls the two sides this
        // screen and the other program.
        const RecordsMerge merged = mergerecords(base, lines, theirs.lines, kind);
        outcome.notice = sync::changemerged(file, change, merged.events,
                                            recordnames(kind, sync::here, sync::otherprogram), now);
        outcome.changed = lines != merged.lines;
        lines = merged.lines;
    }
    // The cache is refreshed only when the file's known bytes are now the change's bytes, as they
    // are after adopt.
    if (file.knownbytes() == change.now.bytes)
        known = {change.now.bytes, theirs.lines};
    return outcome;
}

RecordsOutcome mergerecordscopyinto(shared::GuardedFile &file,
                                    const shared::conflictcopies::Copy &copy, QStringList &lines,
                                    KeyKind kind, const QDateTime &now)
{
    // The copy is read with the same size limit as its file.
    const shared::textfile::ReadResult read = shared::textfile::read(copy.path, file.limit());
    const RecordsVersion theirs = recordsof(read, kind);
    if (!theirs.readable())
        return {false, shared::syncnotice::copyleft(copy.path, theirs.problem)};
    // The two-way merge needs the file's own known content as its other side.
    if (!file.isknown())
        return {false, shared::syncnotice::copyleft(copy.path, notknown(file))};

    const QStringList known = recordsversion(file.knownbytes(), kind).lines;
    const RecordsMerge merged = mergerecordscopy(
        known, theirs.lines, sync::copyisnewer(file, read) ? Side::Theirs : Side::Ours, kind);
    QString savenotice;
    // The file is written only when the merge changed its records. A failed write returns before
    // the list in memory is touched.
    if (merged.lines != known) {
        const shared::textfile::WriteResult written = file.write(datafiletext(merged.lines), now);
        savenotice = written.notice;
        if (!written.ok)
            return {false, shared::syncnotice::copyleft(copy.path, notsaved(file, written))};
    }
    // The file's step from known to merged is then merged three-way into memory, so edits not yet
    // saved here stay in place.
    const RecordsMerge inmemory = mergerecords(known, lines, merged.lines, kind);
    const bool changed = lines != inmemory.lines;
    lines = inmemory.lines;
    return {changed, sync::copymerged(copy, file.path(), merged.events,
                                      recordnames(kind, nameof(file.path()), sync::conflictcopy),
                                      savenotice, now)};
}

SettingsOutcome takesettingschange(shared::GuardedFile &file, const shared::FileChange &change,
                                   const WindowSettings &window, const QDateTime &now)
{
    const shared::merge::TextVersion theirs = settingsof(change.now);
    if (!theirs.readable())
        return {{}, shared::syncnotice::unreadablechange(file.path(), theirs.problem)};
    // The base and their text both go through asread, so that a key a file leaves out reads as its
    // default, as it does in ours.
    const QString base = window.asread(
        change.baseknown ? shared::merge::settingsversion(change.base).text : QString());
    const shared::merge::TextMerge merged =
        mergesettings(base, window.ours, window.asread(theirs.text));
    if (samechoices(base, window.ours)) {
        // Nothing was chosen here since the file was read: it is taken as it is, but for the
        // window's placement, which stays where it is.
        file.adopt(change.now);
        return {merged.text, shared::syncnotice::readagain(file.path())};
    }
    // Choices were made here, so the merged text replaces them and the notice tells what the merge
    // did.
    return {merged.text, sync::changemerged(file, change, merged.events,
                                            settingnames(sync::here, sync::otherprogram), now)};
}

SettingsOutcome mergesettingscopyinto(shared::GuardedFile &file,
                                      const shared::conflictcopies::Copy &copy,
                                      const WindowSettings &window, const QDateTime &now)
{
    const shared::textfile::ReadResult read = shared::textfile::read(copy.path, file.limit());
    const shared::merge::TextVersion theirs = settingsof(read);
    if (!theirs.readable())
        return {{}, shared::syncnotice::copyleft(copy.path, theirs.problem)};
    if (!file.isknown())
        return {{}, shared::syncnotice::copyleft(copy.path, notknown(file))};

    // As with records: a two-way merge into the file, a write only on a difference, then known to
    // merged merged into what the window holds.
    const QString known = shared::merge::settingsversion(file.knownbytes()).text;
    const shared::merge::TextMerge merged = mergesettingscopy(
        known, theirs.text, sync::copyisnewer(file, read) ? Side::Theirs : Side::Ours);
    QString savenotice;
    if (merged.text != known) {
        const shared::textfile::WriteResult written = file.write(merged.text, now);
        savenotice = written.notice;
        if (!written.ok)
            return {{}, shared::syncnotice::copyleft(copy.path, notsaved(file, written))};
    }
    return {mergesettings(window.asread(known), window.ours, window.asread(merged.text)).text,
            sync::copymerged(copy, file.path(), merged.events,
                             settingnames(nameof(file.path()), sync::conflictcopy), savenotice,
                             now)};
}

QString scheduleiniasread(const QString &text)
{
    const TimeSettings settings = readsettings(text);
    const HourRange range{shared::leadingnumber(settings.timestart.value_or(QString())),
                          shared::leadingnumber(settings.timeend.value_or(QString()))};
    // The read hours are used only when both keys are present, the end is not 0 and the range is
    // drawable. For example, timestart=9 with timeend=0 gives 0 to 24.
    const bool named =
        settings.timestart && settings.timeend && range.hourend != 0 && drawable(range);
    return settingstext(settings.window, named ? range : HourRange{0, 24}, settings.options);
}

} // namespace hourboard
