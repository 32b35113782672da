#pragma once
// Reading and writing whole text files in code page 932.
//
// Every file is read whole and written whole. Writes are atomic: the new text goes to a
// temporary file beside the target, which replaces the target only when every byte has been
// written and flushed, so a failed write (full disk, read-only folder) leaves the previous
// file byte for byte as it was.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace shared::textfile {

struct ReadResult
{
    bool exists = false;   // false: there is no such file (not an error for the suite's files)
    bool ok = false;       // the file was read; false with exists: it could not be read
    bool lossy = false;    // some bytes were not code page 932 and became U+FFFD
    QString text;          // the decoded text, line ends as they were
    QByteArray bytes;      // the bytes as they were read, for a backup copy
    QString error;         // why the file could not be read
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
    QString error;        // why the file could not be written, for the user
    QString unmappable;   // characters that code page 932 cannot hold, written as "?"
};

// Encodes text in code page 932 as it stands (the caller puts in the CR LF line ends) and
// writes it atomically.
WriteResult write(const QString &path, const QString &text);

// Writes bytes atomically.
WriteResult writebytes(const QString &path, const QByteArray &bytes);

} // namespace shared::textfile
