#pragma once
// "schedule.csv" and "weeksche.csv" changed in two places (on this PC and on another one
// sharing the folder, or by this program and another one), merged record by record, so that
// what each side did is kept.
//
// The dated records are matched by their date, the weekday templates by their weekday (two
// records of one key in their order). A record has two fields: its entries, taken as a whole
// (the rows of a page belong together: a row added, moved or shifted is one change of the
// page), and its memo. A record added on one side is added in its place in the order; a record
// deleted on one side (its page emptied) and left as it was on the other is deleted; one changed
// on the other side is kept. A field both sides changed, each differently, keeps ours
// (three-way) or the newer file's (two-way), and the other value is listed in the events.
// Lines that are no readable record are kept as they are, matched by their text.
//
// How the timetable uses it (lines as recordsversion gives them, ours the lists in memory):
// - The shown page is stored into the lists first where it was changed (putdateline,
//   putweekline), and opened again from the merged lists afterwards.
// - A data file changed on disk (FolderFollower::changed): a change whose version is not
//   readable is not merged (the guarded file keeps it as a copy before the next save). When
//   the list in memory is the base, the change is read again as it is; otherwise
//   mergerecords(base, list, theirs, kind) gives the list, and the notice tells what came with
//   recordnames(kind, "この画面", "ほかのプログラム"). Where the merge dropped theirs (a field
//   both changed), the changed file is kept beside itself (GuardedFile::keepversion) and the
//   notice names that copy. The change is then adopted (GuardedFile::adopt); the next save
//   (datafilewriter) writes the merged lists.
// - A conflict copy: one whose version is not readable is left as it is and named in the
//   notice. Otherwise mergerecordscopy(file as known, copy, newer, kind) is written to the
//   file, merged into the list in memory with mergerecords(file as known, list, what was
//   written, kind), and the copy is kept renamed (conflictcopies::keepasmerged).

#include "hourboard/core/recordforms.h"
#include "shared/core/mergeinput.h"
#include "shared/core/mergenotice.h"
#include "shared/core/recordmerge.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace hourboard {

// The fields of a record, as the events number them.
inline constexpr qsizetype entriesfield = 0;
inline constexpr qsizetype memofield = 1;

// A version of a data file: its record lines as the timetable takes them in (the empty lines
// left out, records a spreadsheet wrote taken back in the timetable's form), or why it cannot
// be merged (not code page 932, or a line that is no readable record).
struct RecordsVersion
{
    QStringList lines;
    QString problem; // empty when every line was read

    bool readable() const { return problem.isEmpty(); }
};

RecordsVersion recordsversion(const QByteArray &bytes, KeyKind kind);
// The same for a version decoded already (a file as read from disk).
RecordsVersion recordsversion(const shared::merge::TextVersion &text, KeyKind kind);

struct RecordsMerge
{
    QStringList lines;
    QList<shared::merge::Event> events;

    // Whether a value of side was kept only in the events: its file is to be kept as a copy.
    bool dropped(shared::merge::Side side) const;
};

// A change of the file on disk (theirs) merged with the list in memory (ours); base is the
// file as this program last read or wrote it.
RecordsMerge mergerecords(const QStringList &base, const QStringList &ours,
                          const QStringList &theirs, KeyKind kind);

// A conflict copy merged into the file, without a base: the union of the records.
RecordsMerge mergerecordscopy(const QStringList &file, const QStringList &copy,
                              shared::merge::Side newer, KeyKind kind);

// Records, fields and values as the day page shows them ("2026/12/13", "曜日別編集「月」",
// "朝会 9:00-9:30"), for the notice.
shared::merge::Names recordnames(KeyKind kind, const QString &ours, const QString &theirs);

} // namespace hourboard
