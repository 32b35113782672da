#pragma once
// A room photo taken from anywhere: the picture file is copied into the photo folder
// ("roomphotosbmp"), under its own name or, where another file has that name, with a number
// added ("kitchen (2).jpg"). A file that is already in the folder, or whose copy is (under
// its name or a numbered one), is used as it is. The workbook keeps only the name, so a name with
// "," cannot be taken.

#include <QString>

namespace sweepbook {

struct ImportedPhoto
{
    bool ok = false;
    QString name;  // the photo's name in the folder
    QString error; // why it could not be taken, for the user
};

ImportedPhoto importphoto(const QString &source, const QString &photofolder);

} // namespace sweepbook
