#pragma once
// The timetable's files changed on disk while it runs (the sync engine brought the other PC's
// version, another program wrote them), and sync engines' conflict copies of them: what each
// does to what the timetable holds and to the files, and what the user is told.
//
// - A change of "schedule.csv" or "weeksche.csv": one whose version cannot be read in full is
//   not taken (the next save keeps it as a copy first). When the list in memory is the file as
//   last read or written, the change is read again as it is; otherwise it is merged into the
//   list record by record (three-way), and the next save writes the merged list.
// - A change of a settings file ("schedule.ini"): merged by key into the text the window would
//   write now, its placement this PC's own; the merged text is what the window is to hold.
// - A conflict copy: one that cannot be read in full is left as it is and named. Otherwise it
//   is merged into its file (two-way), the file is written, the result is merged into what the
//   timetable holds, and the copy is kept as "<name>.merged-<date>-<time><ext>".
// Nothing here asks the user anything or deletes anything.

#include "hourboard/core/recordforms.h"
#include "shared/core/conflictcopies.h"
#include "shared/core/folderfollower.h"
#include "shared/core/guardedfile.h"
#include "shared/core/syncsteps.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace hourboard {

using SyncNotice = shared::sync::Notice;

struct RecordsOutcome
{
    bool changed = false; // the list in memory changed
    SyncNotice notice;
};

// The records of a data file as this program last read, wrote or took it in, with the bytes
// they were read from: read from them once, not at every change.
struct KnownRecords
{
    QByteArray bytes;
    QStringList lines;
};

// lines: the list in memory of the file's records (the shown page stored into it first).
RecordsOutcome takerecordschange(shared::GuardedFile &file, const shared::FileChange &change,
                                 QStringList &lines, KeyKind kind, const QDateTime &now,
                                 KnownRecords &known);

RecordsOutcome mergerecordscopyinto(shared::GuardedFile &file,
                                    const shared::conflictcopies::Copy &copy, QStringList &lines,
                                    KeyKind kind, const QDateTime &now);

struct SettingsOutcome
{
    std::optional<QString> text; // the settings the window is to hold now; none: as they are
    SyncNotice notice;
};

// A settings file as the window holds it: ours, the text the window would write now, and how
// the window would write a text of the file once it had read it (what the file leaves out
// holds its default), so that a default is not taken for a choice made here.
struct WindowSettings
{
    QString ours;
    std::function<QString(const QString &)> asread;
};

SettingsOutcome takesettingschange(shared::GuardedFile &file, const shared::FileChange &change,
                                   const WindowSettings &window, const QDateTime &now);

SettingsOutcome mergesettingscopyinto(shared::GuardedFile &file,
                                      const shared::conflictcopies::Copy &copy,
                                      const WindowSettings &window, const QDateTime &now);

// How the timetable writes a text of "schedule.ini" once it has read it: its placement, hour
// range (0 to 24 where it names none the page can draw) and check marks.
QString scheduleiniasread(const QString &text);

} // namespace hourboard
