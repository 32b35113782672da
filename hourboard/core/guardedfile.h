#pragma once
// A file of the program folder that is read whole when the program starts and written whole
// later, guarded so that nothing the program could not read is lost: a file read only in part
// is copied beside itself before it is ever written over, and a file that could not be read
// at all is never written over.

#include "shared/core/backupguard.h"
#include "shared/core/textfile.h"

#include <QDateTime>
#include <QString>

namespace hourboard {

class GuardedFile
{
public:
    enum class Status {
        Missing,    // no file yet: nothing to read, and the first write creates it
        Complete,   // read in full
        Partial,    // read, but holding bytes that are not code page 932
        Unreadable, // there is a file, but it could not be read
    };

    explicit GuardedFile(QString path);

    // Reads the file and returns its text (empty unless it was read). A file read only in part
    // is copied at once; backuppath() or backuperror() then tells how that went.
    QString read(const QDateTime &now);

    // Writes the text, or refuses with the reason when the file could not be read, or its copy
    // could not be made.
    shared::textfile::WriteResult write(const QString &text, const QDateTime &now);

    const QString &path() const { return m_path; }
    Status status() const { return m_status; }
    const QString &problem() const { return m_problem; } // why it could not be read (in full)
    QString backuppath() const { return m_backup.backuppath(); }
    const QString &backuperror() const { return m_backuperror; }

private:
    QString m_path;
    Status m_status = Status::Missing;
    QString m_problem;
    shared::BackupGuard m_backup;
    QString m_backuperror;
};

} // namespace hourboard
