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

ReadResult read(const QString &path);

// Splits a text into lines at CR LF, LF or a lone CR. A line end at the very end of the text
// does not start one more (empty) line.
QStringList splitlines(const QString &text);

// Joins lines, ending each one with CR LF.
QString crlfjoin(const QStringList &lines);

struct WriteResult
{
    bool ok = false;
    QString error;           // why the file could not be written, for the user
    QString unmappable;      // characters that code page 932 cannot hold, written as "?"
    QString failedpath;      // which file could not be written (of several, the first)
    QString notice;          // what the user must be told besides, whether or not it went well
    QList<FileStamp> stamps; // of the files written, in order, when ok
};

// Encodes text in code page 932 as it stands (the caller puts in the CR LF line ends) and
// writes it atomically.
WriteResult write(const QString &path, const QString &text);

// Writes bytes atomically.
WriteResult writebytes(const QString &path, const QByteArray &bytes);

struct FileWrite
{
    QString path;
    QByteArray bytes;
};

// Writes several files together, all or none: every new file is written and confirmed
// before the first one replaces its target, and when one cannot replace its target, those
// already replaced are put back as they were.
WriteResult writeall(const QList<FileWrite> &files);

// Removes the temporary files that an interrupted save of the file at path left beside it:
// only files named as this writer names them ("<name>.saving-" and six letters or digits),
// and none that a save is writing now. Returns the files removed.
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
};
inline constexpr qsizetype writechunk = 4096;

// Test seam: while set, the writer asks the hook before each step of a save, with the number
// of that step within the save (0 for the first write, 1 for the second…) and the file it is
// for (the folder, for SyncFolder). A non-zero answer is an errno with which the step then
// fails, as the system would fail it.
using FaultHook = std::function<int(SaveStep step, int count, const QString &path)>;
void setfaulthook(FaultHook hook);

} // namespace shared::textfile
