#pragma once
// The shape table: one row per shape with its name, kind, colour and outline in metres about
// the shape's centre. Row 0 exists and is never a shape; shapes occupy rows 1 … shapecount.

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace floorplot {

enum class ShapeKind { Line = 1, Rectangle = 2, Circle = 3, Triangle = 4 };

// Colours the shape dialog offers; values below 0x80000000 are 0x00BBGGRR.
inline constexpr qint32 windowtextcolour = qint32(0x80000008u);
inline constexpr std::array<qint32, 4> shapecolours = {windowtextcolour, 192, 32768, 8388608};

// Row numbers are 16-bit: at most this many rows between two clears of the plan.
inline constexpr int maximumrows = 32767;

// Fields 3 to 11 of a row: x1, y1, x2, y2, x3, y3, x4, y4, sidec. For a triangle x4, y4 and
// sidec hold the sides A, B and C.
using Offsets = std::array<double, 9>;

struct ShapeRow
{
    bool deleted = false; // all twelve fields are null: a dead row that every loop skips
    QString name;
    double kind = 0; // the kind code as read; see kindof()
    qint32 color = 0;
    Offsets offsets{};

    double x(int vertex) const { return offsets[std::size_t(2 * (vertex - 1))]; }
    double y(int vertex) const { return offsets[std::size_t(2 * (vertex - 1) + 1)]; }
};

// The kind of a row that holds one of the four kind codes.
std::optional<ShapeKind> kindof(const ShapeRow &row);

// The colour field of a number read from a file or the clipboard: rounded, and held to the
// range of a 32-bit colour value.
qint32 colourfromnumber(double value);

// A live shape: not deleted and with a kind code of 1 or more.
bool islive(const ShapeRow &row);

// The outline offsets of a shape of that kind and size; fields the kind does not use are 0.
Offsets vertexoffsets(ShapeKind kind, double a, double b, double c);

struct Sizes
{
    double a = 0;
    double b = 0;
    double c = 0;
};

// The sizes the shape dialog shows: the distances between the stored vertices (so they
// survive rotation), or a triangle's stored sides.
Sizes shapesizes(const ShapeRow &row);

// The default new shape: a rectangle a quarter of the area's width and height.
ShapeRow defaultshape(int rownumber, double lengthv, double lengthh);

// "NewShape" followed by the row number.
QString newshapename(int rownumber);

class ShapeTable
{
public:
    ShapeTable();

    int shapecount() const { return int(m_rows.size()) - 1; }
    bool isfull() const { return shapecount() >= maximumrows; }

    const ShapeRow &row(int i) const { return m_rows[std::size_t(i)]; }
    ShapeRow &row(int i) { return m_rows[std::size_t(i)]; }
    bool islive(int i) const;

    // Appends a row as row shapecount + 1 and returns its number; returns 0 and changes
    // nothing when the table is full.
    int append(ShapeRow row);
    // Sets every field of the row to null.
    void erase(int i);
    // Removes the last row (an undone new shape).
    void removelast();
    // Empties the table to row 0.
    void clear();

private:
    std::vector<ShapeRow> m_rows;
};

} // namespace floorplot
