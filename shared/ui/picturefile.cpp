/*
 * Turns bytes or a file into a Picture. read and readinfolder check the path or name first and
 * then hand the bytes to decode. decode asks QImageReader for the size before decoding, so a large
 * picture is decoded straight at the smaller size the caller needs.
 */
#include "shared/ui/picturefile.h"

#include "shared/core/programfolder.h"
#include "shared/core/textfile.h"

#include <QBuffer>
#include <QImageReader>

namespace shared::picturefile {

Picture decode(const QByteArray &bytes, QSize fit)
{
    Picture picture;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The size comes from the file's header before decoding; it is invalid when the format does
    // not give it ahead, and then fullsize falls back to the decoded image's size.
    const QSize full = reader.size();
    // Only shrinks, never enlarges: 4000x3000 in a fit of 800x800 is read as 800x600. expandedTo
    // keeps a very thin picture drawable: 10000x1 in 100x100 scales to 100x0 and becomes 100x1.
    if (fit.isValid() && !fit.isEmpty() && full.isValid() &&
        (full.width() > fit.width() || full.height() > fit.height()))
        reader.setScaledSize(full.scaled(fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    picture.image = reader.read();
    picture.fullsize = full.isValid() ? full : picture.image.size();
    if (picture.image.isNull())
        picture.error = QStringLiteral("絵として読めません (%1)。").arg(reader.errorString());
    return picture;
}

Picture read(const QString &path, QSize fit)
{
    const textfile::ReadResult file = textfile::readbytes(path);
    // A missing file gets its own message, ahead of other read failures; fullsize stays empty in
    // both.
    if (!file.exists)
        return {QImage(), QStringLiteral("ファイルがありません。"), {}};
    if (!file.ok)
        return {QImage(), file.error, {}};
    return decode(file.bytes, fit);
}

bool isplainname(const QString &name)
{
    // A NUL character is refused as well.
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

Picture readinfolder(const QString &folder, const QString &name, QSize fit)
{
    // The name is checked before it is joined to the folder.
    if (!isplainname(name))
        return {QImage(),
                QStringLiteral("「%1」はフォルダの外を指す名前なので読みません。").arg(name),
                {}};
    return read(infolder(folder, name), fit);
}

} // namespace shared::picturefile
