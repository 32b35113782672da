#pragma once
// "cleaning.dat" changed in two places (on this PC and on another one sharing the folder, or by
// this program and another one), merged record by record, so that what each side did is kept.
//
// The records:
// - The list rows, matched by their running place (the place of the room the row belongs to)
//   and their details; rows of one place and details are matched in their order. A row's tools
//   and memo go with it. A row added on one side is added in its place in the order; a row
//   deleted on one side and left as it was on the other is deleted; one changed on the other
//   side is kept. A field both sides changed, each differently: the later completion date is
//   kept; in the other fields ours (three-way) or the newer file's (two-way), and the other
//   value is listed in the events.
// - The rooms' photos and notes, by the room's name. The room table is then rebuilt from the
//   merged list, as after an edit of the list (roominfomake): photos and notes follow the names.
// The rows past the last one that holds anything are no records; blank rows above it are.
// The list holds 201 rows: a merge that would need more changes nothing (see overflow).
//
// How the working list uses it (base, theirs and copies as workbookversion reads them, ours
// the tables in memory):
// - "cleaning.dat" changed on disk (FolderFollower::changed): a change whose version is not
//   readable is not merged (the guarded file keeps it as a copy before the next save). When
//   the tables in memory hold what base holds (workbooktext of both the same), the change is
//   read again as it is; otherwise mergeworkbook(base, tables, theirs) gives the tables, and
//   the notice tells what came with workbooknames("この画面", "ほかのプログラム"). Where the
//   merge dropped theirs (a field both changed), or did not fit, the changed file is kept
//   beside itself (GuardedFile::keepversion) and the notice names that copy. The change is
//   then adopted (GuardedFile::adopt); the next save writes the merged tables, and today's log
//   with them.
// - A conflict copy: one whose version is not readable, or that does not fit, is left as it
//   is and named in the notice. Otherwise mergeworkbookcopy(file as known, copy, newer) is
//   written to "cleaning.dat", merged into the tables in memory with mergeworkbook(file as
//   known, tables, what was written), and the copy is kept renamed
//   (conflictcopies::keepasmerged).

#include "shared/core/mergenotice.h"
#include "shared/core/recordmerge.h"
#include "sweepbook/core/datamanager.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace sweepbook {

// The fields of the workbook's records, as the events number them: a list row's five fields
// (place to completed), its tools and its memo; a room's photo and its notes.
inline constexpr qsizetype toolsfield = listfields;
inline constexpr qsizetype memofield = listfields + 1;
inline constexpr qsizetype photofield = listfields + 2;
inline constexpr qsizetype firstnotefield = photofield + 1;

// A version of "cleaning.dat": its tables as the program takes them in at start (the rooms
// rebuilt from the list), or why it cannot be merged.
struct WorkbookVersion
{
    datamanager data;
    QString problem; // empty when it was read in full

    bool readable() const { return problem.isEmpty(); }
};

WorkbookVersion workbookversion(const QByteArray &bytes);

struct WorkbookMerge
{
    datamanager data; // the merged tables; ours as they were when nothing was merged
    QList<shared::merge::Event> events;
    // The rows the merged list would have needed past the table's 201: when not 0, nothing was
    // merged, and the other version must be kept as it is (a copy) for nothing to be lost.
    qsizetype overflow = 0;

    bool fits() const { return overflow == 0; }
    // Why nothing was merged, for the user; empty when it was.
    QString problem() const;
    // Whether a value of side was kept only in the events: its file is to be kept as a copy.
    bool dropped(shared::merge::Side side) const;
};

// A change of the file on disk (theirs) merged with the tables in memory (ours); base is the
// file as this program last read or wrote it.
WorkbookMerge mergeworkbook(const datamanager &base, const datamanager &ours,
                            const datamanager &theirs);

// A conflict copy merged into the file, without a base: the union of the rows and rooms.
WorkbookMerge mergeworkbookcopy(const datamanager &file, const datamanager &copy,
                                shared::merge::Side newer);

// The rows, rooms, fields and values as the user knows them, for the notice.
shared::merge::Names workbooknames(const QString &ours, const QString &theirs);

} // namespace sweepbook
