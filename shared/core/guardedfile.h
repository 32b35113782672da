#pragma once
// A data file of the program folder that is read whole when the program starts and written
// whole later, guarded so that nothing the program could not read is lost:
// - a file read only in part (bytes that are not code page 932, or text the program's reader
//   stopped at) is copied beside itself at once, and is never written over without that copy;
// - a file that could not be read at all is not written over until it can be read, and then
//   only after it has been copied.

#include "shared/core/backupguard.h"
#include "shared/core/textfile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace shared {

class GuardedFile
{
public:
    enum class Status {
        Missing,    // no file yet: nothing to read, and the first write creates it
        Complete,   // read in full
        Partial,    // read, but not in full
        Unreadable, // there is a file, but it could not be read
    };

    explicit GuardedFile(QString path);

    // Reads the file and returns its text (empty unless it was read). A file holding bytes that
    // are not code page 932 counts as read in part and is copied at once.
    QString read(const QDateTime &now);

    // The program's reader could not take the whole text: the file counts as read in part,
    // with problem saying what could not be read, and is copied at once (once only).
    void markpartial(const QString &problem, const QDateTime &now);

    // Writes the text, or refuses, with the reason, when the file could not be read or its copy
    // could not be made.
    textfile::WriteResult write(const QString &text, const QDateTime &now);

    const QString &path() const { return m_path; }
    Status status() const { return m_status; }
    const QString &problem() const { return m_problem; } // why it could not be read (in full)
    QString backuppath() const { return m_backup.backuppath(); }
    const QString &backuperror() const { return m_backuperror; } // why no copy could be made

    // What the user is to be told once, at start, about a file that could not be read in full
    // or at all: what went wrong and where the copy is. Empty when there is nothing to tell.
    QString problemreport() const;

private:
    void keepcopy(const QDateTime &now);

    QString m_path;
    Status m_status = Status::Missing;
    QString m_problem;
    QByteArray m_bytes; // the file as read, until a copy of it is needed
    BackupGuard m_backup;
    QString m_backuperror;
};

} // namespace shared
