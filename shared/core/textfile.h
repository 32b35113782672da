#pragma once
// Reading and writing whole text files in code page 932.
//
// Every file is read whole and written whole. Writes are atomic: the new text goes to a
// temporary file beside the target ("<name>.saving-XXXXXX"), which replaces the target only
// when every byte has been written and the disk has confirmed it (fdatasync), so a failed
// write (full disk, failing disk, read-only folder) or a crash in the middle of it leaves
// the previous file byte for byte as it was. A temporary file that a crash left behind is
// removed by removeleftovers when the file is next read.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace shared::textfile {

// What tells a file's content apart on disk without reading it: a file replaced or changed
// since has another stamp (a file merely read keeps its stamp).
struct FileStamp
{
    bool exists = false;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    quint64 device = 0;
    quint64 inode = 0;

    bool operator==(const FileStamp &) const = default;
};

// The stamp of the file at path now.
FileStamp stampof(const QString &path);

// The most a reader takes of one file. A file past it is not read: it is no file the programs
// wrote (a disk error, a sync tool or another program made it), and reading it would only
// hold the program up and fill its memory.
inline constexpr qint64 datafilelimit = 64 * 1024 * 1024;    // a workbook, plan, schedule or log
inline constexpr qint64 settingsfilelimit = 4 * 1024 * 1024; // a settings file

struct ReadResult
{
    bool exists = false; // false: there is no such file (not an error for the suite's files)
    bool ok = false;     // the file was read; false with exists: it could not be read
    bool lossy = false;  // some bytes were not code page 932 and became U+FFFD
    QString text;        // the decoded text, line ends as they were
    QByteArray bytes;    // the bytes as they were read, for a backup copy
    QString error;       // why the file could not be read
    FileStamp stamp;     // of the file as it was read
};

// Reads a file whole and decodes it. Only a regular file of at most limit bytes is read: a
// folder, a named pipe, a device or a socket (checked on the opened file itself, which is
// opened without waiting for a writer) and a larger file are not, and the error says why.
ReadResult read(const QString &path, qint64 limit = datafilelimit);

// The same without decoding: text stays empty.
ReadResult readbytes(const QString &path, qint64 limit = datafilelimit);

// Splits a text into lines at CR LF, LF or a lone CR. A line end at the very end of the text
// does not start one more (empty) line.
QStringList splitlines(const QString &text);

// Joins lines, ending each one with CR LF.
QString crlfjoin(const QStringList &lines);

// What a file of a save holds once the save is over.
enum class Holds {
    Previous,  // what it held before the save
    Saved,     // the new bytes
    Pending,   // what it held before, until the next read or save in its folder puts the new
               // bytes (waiting beside it) in place
    Reverting, // the new bytes, until the next read or save in its folder puts back what it
               // held before
};

struct WriteResult
{
    bool ok = false;
    QString error;           // why the file could not be written, for the user
    QString unmappable;      // characters that code page 932 cannot hold, written as "?"
    QString failedpath;      // which file could not be written (of several, the first)
    QString notice;          // what the user must be told besides, whether or not it went well
    bool readonly = false;   // refused: failedpath is marked read-only (see FileWrite)
    QList<Holds> holds;      // for each file of the save, in order
    QList<FileStamp> stamps; // for each file, of its new bytes where it holds (or will hold)
                             // them: Saved or Pending
    QString outcome;         // when it failed: what each file holds now, for the user
};

// Encodes text in code page 932 as it stands (the caller puts in the CR LF line ends) and
// writes it atomically.
WriteResult write(const QString &path, const QString &text, bool overwritereadonly = false);

// Writes bytes atomically.
WriteResult writebytes(const QString &path, const QByteArray &bytes,
                       bool overwritereadonly = false);

struct FileWrite
{
    QString path;
    QByteArray bytes;
    // A file the user marked read-only (its owner may not write it, or this user may not) is
    // not replaced unless the user said so: the save is refused with readonly set.
    bool overwritereadonly = false;
};

// Writes several files together, all or none: every new file is written and confirmed before
// the first one replaces its target, the replacements are recorded on disk while they are
// done, and when one cannot replace its target, those already replaced are put back as they
// were. When that cannot be done either, or the program is killed between the replacements,
// the next read or save in the folder completes the save (see finishpendingsaves); outcome
// then says which file holds what. Only regular files are replaced: a folder, a named pipe or
// a device in a target's place (or named by a symbolic link there) refuses the save.
WriteResult writeall(const QList<FileWrite> &files);

// The outcome of a save of the files at paths that replaced none of them.
QString unchangedoutcome(const QStringList &paths);

// Completes the saves of several files in folder that were interrupted between their
// replacements, so that the files saved together are all of one save again; none that a
// save is writing now. Returns the files put in place.
QStringList finishpendingsaves(const QString &folder);

// Removes the temporary files that an interrupted save of the file at path left beside it:
// only files named as this writer names them ("<name>.saving-" and six letters or digits),
// none that a save is writing now and none that an interrupted save of several files still
// needs, which it completes first (finishpendingsaves). Returns the files removed.
QStringList removeleftovers(const QString &path);

// The same for every file in a folder.
QStringList removeleftoversin(const QString &folder);

// The steps of a save, for the fault seam.
enum class SaveStep {
    Create,     // the temporary file
    Write,      // each write of the bytes; a save writes in pieces of writechunk bytes
    Sync,       // the disk confirms the bytes
    Close,      // the temporary file is closed
    Rename,     // the temporary file replaces the target
    SyncFolder, // the disk confirms the replacement
    Link,       // a file being replaced is kept under a second name (a save of several files)
    Journal,    // the record of a save of several files is written
};
inline constexpr qsizetype writechunk = 4096;

// Test seam: while set, the writer asks the hook before each step of a save, with the number
// of that step within the save (0 for the first write, 1 for the second…) and the file it is
// for (the folder, for SyncFolder). A non-zero answer is an errno with which the step then
// fails, as the system would fail it.
using FaultHook = std::function<int(SaveStep step, int count, const QString &path)>;
void setfaulthook(FaultHook hook);

} // namespace shared::textfile
