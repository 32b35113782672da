#pragma once
// A data file of the program folder that is read whole when the program starts and written
// whole later, guarded so that nothing the program could not read is lost:
// - a file read only in part (bytes that are not code page 932, or text the program's reader
//   stopped at) is copied beside itself at once, and is never written over without that copy;
// - a file that could not be read at all is not written over until it can be read, and then
//   only after it has been copied;
// - a file that changed on disk since this process read or last wrote it (another program,
//   a sync tool, a spreadsheet) is copied beside itself before it is written over, and the
//   user is told;
// - a file the user marked read-only is not written over until the user says so;
// - the temporary files that an interrupted save left beside it are removed when it is read,
//   and a save of several files that was interrupted is completed first.
// Only a regular file of at most the reader's bound is read: anything else (a named pipe, a
// device, a folder, a file past the bound) counts as a file that could not be read.

#include "shared/core/backupguard.h"
#include "shared/core/textfile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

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

    // limit: the most bytes the file's format may hold (see textfile::read).
    explicit GuardedFile(QString path, qint64 limit = textfile::datafilelimit);

    // Reads the file and returns its text (empty unless it was read). A file holding bytes that
    // are not code page 932 counts as read in part and is copied at once.
    QString read(const QDateTime &now);

    // The program's reader could not take the whole text: the file counts as read in part,
    // with problem saying what could not be read, and is copied at once (once only).
    void markpartial(const QString &problem, const QDateTime &now);

    // Writes the text, or refuses, with the reason, when the file could not be read or a
    // copy it needs could not be made, or when the user marked it read-only (the result's
    // readonly then says so). A file changed on disk since it was read or last written is
    // copied first; the result's notice then tells the user where the copy is.
    textfile::WriteResult write(const QString &text, const QDateTime &now);

    // The user said to save over the read-only file: from now on, for this run, it is.
    void allowreadonly() { m_overwritereadonly = true; }

    // Writes several files together, all or none, each guarded as write does.
    struct Write
    {
        GuardedFile *file;
        QString text;
    };
    static textfile::WriteResult writeall(const QList<Write> &writes, const QDateTime &now);

    // The file as this process last read or wrote it, or took it in from disk (see adopt):
    // the base of a merge with a change another program made. Unknown after a file that could
    // not be read, and before the first read.
    bool isknown() const { return m_known.has_value(); }
    textfile::FileStamp knownstamp() const
    {
        return m_known ? m_known->stamp : textfile::FileStamp{};
    }
    QByteArray knownbytes() const { return m_known ? m_known->bytes : QByteArray(); }

    // The file as now read from disk holds the bytes known: only its stamp is new (touched, or
    // replaced by the same bytes), and is taken. False when the bytes differ.
    bool takesame(const textfile::ReadResult &file);

    // The program took in the file as now read from disk (it reloaded it, or merged it into
    // what it holds): from now on that is what this process knows, and a save writes over it
    // without a copy. A file that had not been read in full is now read in full (the copy made
    // of it stays).
    void adopt(const textfile::ReadResult &file);

    // Keeps bytes (another version of the file) beside it as a copy
    // ("<name>.backup-yyyyMMdd-HHmmss"). The copy's path, or empty with the reason in *error.
    QString keepversion(const QByteArray &bytes, const QDateTime &now, QString *error) const;

    const QString &path() const { return m_path; }
    qint64 limit() const { return m_limit; }
    Status status() const { return m_status; }
    const QString &problem() const { return m_problem; } // why it could not be read (in full)
    QString backuppath() const { return m_backup.backuppath(); }
    const QString &backuperror() const { return m_backuperror; } // why no copy could be made

    // What the user is to be told once, at start, about a file that could not be read in full
    // or at all: what went wrong and where the copy is. Empty when there is nothing to tell.
    QString problemreport() const;

private:
    void keepcopy(const QDateTime &now);
    // Makes the copies the file needs before it is written over; an empty text, or why the
    // file must not be written. A copy of a file changed on disk is named in *notice.
    QString prepareoverwrite(const QDateTime &now, QString *notice);
    QString keepchangedcopy(const QDateTime &now, QString *notice);
    void remember(const textfile::FileStamp &stamp, const QByteArray &bytes);

    QString m_path;
    qint64 m_limit;
    bool m_overwritereadonly = false;
    Status m_status = Status::Missing;
    QString m_problem;
    QByteArray m_bytes; // the file as read, until a copy of it is needed
    BackupGuard m_backup;
    QString m_backuperror;
    // The file as this process last read or wrote it; none while that is unknown.
    struct Known
    {
        textfile::FileStamp stamp;
        QByteArray bytes;
    };
    std::optional<Known> m_known;
};

} // namespace shared
