#pragma once
// The record of a save of several files of one folder that belong together: the renames that
// put the new files in place (or, when the save is being undone, the previous ones back), kept
// on disk beside the first file while they are done. It names the files by their names only,
// and a record is followed only where every source is one of the writer's own temporary files
// of its target in the record's folder. A save interrupted between its renames (the
// program killed, a rename that failed and could not be undone) leaves the record behind, and
// the next read or save in that folder finishes the renames, so that the files are all of one
// save again. Not for the programs: textfile.h reads and writes through it.

#include "shared/core/savesteps.h"

#include <QList>
#include <QString>

namespace shared::textfile::savejournal {

using savesteps::Steps;

struct Move
{
    QString source; // a file written and confirmed by the disk; empty: the target is removed
    QString target; // the file it replaces
};

class Journal
{
public:
    // The record of a save whose first file is firsttarget: "<firsttarget>.saving-pending",
    // written through a temporary file named as that file's own.
    explicit Journal(const QString &firsttarget);
    ~Journal(); // lets the record go; it stays on disk unless removed
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    // Writes the moves (all in the first file's folder) as the record, in place of what it
    // held, confirmed by the disk, and holds it so that no other process finishes it while
    // this one works. 0 or an errno.
    int record(Steps &steps, const QList<Move> &moves);
    // Removes the record: its moves are done, or none of them will be.
    void remove();

private:
    void release();

    QString m_firsttarget;
    QString m_path;
    int m_lock = -1;
};

// Finishes the records of interrupted saves in folder that no running save holds: every move
// whose source is still there is done, and a record whose moves are all done is removed.
// Returns the files put in place.
QStringList finish(const QString &folder);

// The moves still to be done of the records in folder (held by a running save, or not
// finished): their sources are no leftovers, and their targets are not to be written until
// they are done.
QList<Move> pending(const QString &folder);

} // namespace shared::textfile::savejournal
