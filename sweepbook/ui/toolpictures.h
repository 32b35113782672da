#pragma once
// The tool pictures that come with sweepbook: a broom, a cloth, a bucket, a vacuum cleaner, a
// sponge and a brush, drawn here. They are written into the empty picture folder of a new
// household, so that the tools panel shows at once what it is for.

#include <QImage>
#include <QString>
#include <QStringList>

namespace sweepbook {

// The file names of the pictures, in the order they are drawn.
QStringList shippedtoolnames();

// The picture of the shipped tool with that index.
QImage drawtoolpicture(int index);

// Writes the pictures into the folder "toolsbmp" of the program folder when that folder is
// there and holds nothing at all; a folder the user has put anything into is left alone.
// Returns the names written.
QStringList shiptoolpictures(const QString &folder);

} // namespace sweepbook
