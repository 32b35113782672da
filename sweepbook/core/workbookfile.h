#pragma once
// "cleaning.dat" in the program folder and the day's history log in "logfiles": reading the
// workbook at start, writing it and the log at every save.
//
// A workbook that could not be read in full is copied beside itself before anything can write
// over it, so that what the program could not read stays on disk. So is a log of the day that a
// save is to replace, where it holds what the program cannot read.

#include "shared/core/guardedfile.h"
#include "sweepbook/core/datamanager.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace sweepbook {

// Makes the folders "toolsbmp", "roomphotosbmp" and "logfiles" in the program folder, each
// unless a subfolder whose name contains that name is there already. Returns the folders that
// could not be made.
QStringList checkfolders(const QString &folder);

struct LoadResult
{
    bool complete = true; // false: the file could not be read in full (see notice)
    QString notice;       // what the user must be told once, at start; empty when all is well
};

struct SaveResult
{
    bool ok = true;
    QString error;      // which file could not be written and why
    QString unmappable; // characters written as "?" since code page 932 cannot hold them
    QString notice;     // a copy kept of a workbook that another program had changed
    QString readonly;   // a file not written since the user marked it read-only (see
                        // allowreadonly), or empty
};

class workbookfile
{
public:
    explicit workbookfile(QString folder);

    QString datapath() const;
    // "cleaning.dat" as followed while the program runs (a change another program made is
    // adopted on it).
    shared::GuardedFile &datafile() { return m_data; }
    QString logpath(QDate day) const;

    // Reads the workbook into data (emptied first). A missing file is an empty workbook.
    // Temporary files that an interrupted save left in the program folder or in "logfiles"
    // are removed first.
    LoadResult loadworkbook(datamanager &data, const QDateTime &now);

    // Writes the workbook, then today's log, from the tables as they are.
    SaveResult saveworkbook(const datamanager &data, QDate today, const QDateTime &now);

    // The user said to save over the read-only file at path (the workbook or a log): from now
    // on, for this run, it is.
    void allowreadonly(const QString &path);

private:
    // Today's log, read before the day's first save replaces it; what the user must be told.
    QString readlog(QDate today, const QDateTime &now);

    QString m_folder;
    shared::GuardedFile m_data;               // "cleaning.dat"
    std::optional<shared::GuardedFile> m_log; // the log of m_logday
    QDate m_logday;
};

} // namespace sweepbook
