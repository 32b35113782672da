#pragma once
// Reading picture files that the user or another program put into a program's folders (room
// photos, tool pictures, a plan's underlay): whatever lies there, the program must not hang,
// run out of memory or read outside the folder.
//
// - The file is read as every data file of the suite is (textfile::readbytes): only a regular
//   file, checked on the opened file itself, of at most 64 MB; a named pipe, a device such as
//   /dev/zero (or a link to one), a socket or a folder is refused at once.
// - The bytes are decoded by QImageReader, within its allocation limit, and scaled down to the
//   size the caller needs while they are read where the format allows.
// - A name taken from a data file is read only when it is a plain file name in its folder.
// Every refusal comes with a reason the caller can show.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace shared::picturefile {

struct Picture
{
    QImage image; // null when the picture could not be read
    QString error;
    QSize fullsize; // the picture's own size, before it was scaled down

    bool ok() const { return !image.isNull(); }
};

// Decodes a picture from bytes; one larger than fit (when fit is valid) is scaled down to
// fit within it, keeping its aspect ratio.
Picture decode(const QByteArray &bytes, QSize fit = {});

// Reads and decodes the picture file at path, as decode does.
Picture read(const QString &path, QSize fit = {});

// Whether a name from a data file names a file inside its folder: not empty, without a path
// separator ("/" or "\"), and neither "." nor "..".
bool isplainname(const QString &name);

// Reads the picture of that name in folder, refusing a name that is not plain.
Picture readinfolder(const QString &folder, const QString &name, QSize fit = {});

} // namespace shared::picturefile
