#pragma once
// The underlay (下絵): a picture of the real floor plan (a scan or a photo of the 間取り図)
// under the shapes, and where it lies: its scale in metres per picture pixel and the place of
// its top-left corner on the floor, in metres from the area frame's top-left corner. It is
// kept beside the plan file in a file of its own, "<plan file name>.underlay" (code page 932,
// CR LF), so that the plan file stays as it is:
//
//   picture=<the picture's path, relative to the plan's folder>
//   metresperpixel=<metres>
//   left=<metres>
//   top=<metres>
//   strength=<percent, 10 to 100>

#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace floorplot {

inline constexpr int weakest = 10;
inline constexpr int defaultstrength = 50;

struct Underlay
{
    QString picture; // the picture's absolute path
    double metresperpixel = 0;
    double left = 0;
    double top = 0;
    int strength = defaultstrength; // how strongly it shows, in percent

    friend bool operator==(const Underlay &, const Underlay &) = default;
};

// The underlay's file beside a plan file.
QString underlaypath(const QString &planpath);

// The file's text for a plan in planfolder: the picture's path relative to that folder.
QString underlaytext(const Underlay &underlay, const QString &planfolder);

struct ParsedUnderlay
{
    std::optional<Underlay> underlay; // none when the text names no picture
    QStringList problems;             // lines that could not be taken, for the user
};

// Reads the file's text for a plan in planfolder. A path is taken relative to that folder
// (either separator), or as it stands when absolute. Numbers that are missing or cannot be
// used keep their defaults and are named among the problems; the strength is held to 10–100.
ParsedUnderlay parseunderlay(const QString &text, const QString &planfolder);

// A new picture of that size in pixels, lying in the frame of a floor of the lengths given:
// as large as fits, at the frame's top-left corner.
Underlay placedpicture(const QString &picture, QSize pixels, double lengthv, double lengthh);

// The underlay scaled so that the picture pixels from and to (in the whole picture's pixels)
// lie metres apart on the floor; from stays where it was on the floor. Nothing for two points
// that are the same or a distance that is not a positive number.
std::optional<Underlay> calibrated(const Underlay &underlay, QPointF from, QPointF to,
                                   double metres);

// Where a picture pixel lies on the floor, in metres, and which pixel lies at a place.
QPointF pixeltofloor(const Underlay &underlay, QPointF pixel);
QPointF floortopixel(const Underlay &underlay, QPointF floor);

} // namespace floorplot
