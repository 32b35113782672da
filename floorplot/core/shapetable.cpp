/*
 * Provides row helpers and a table of rows kept in a vector whose element 0 is a blank row. Row i
 * is therefore element i, and shapecount is the size less one. kindof and islive decide which rows
 * count as shapes. vertexoffsets builds outlines centred on the origin, and shapesizes reads sizes
 * back from them. Erasing blanks a row in place, so later rows keep their numbers.
 */
#include "floorplot/core/shapetable.h"

#include "shared/core/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace floorplot {

std::optional<ShapeKind> kindof(const ShapeRow &row)
{
    if (row.deleted)
        return std::nullopt;
    for (ShapeKind kind :
         {ShapeKind::Line, ShapeKind::Rectangle, ShapeKind::Circle, ShapeKind::Triangle}) {
        // An exact match only: a kind of 2.5 or 5 gives nothing.
        if (row.kind == double(kind))
            return kind;
    }
    return std::nullopt;
}

qint32 colourfromnumber(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double rounded = std::nearbyint(value);
    const double lowest = std::numeric_limits<qint32>::min();
    const double highest = std::numeric_limits<qint32>::max();
    // Out-of-range values are clamped: 3e9 becomes 2147483647.
    return qint32(std::clamp(rounded, lowest, highest));
}

bool islive(const ShapeRow &row)
{
    // This accepts any kind of 1 or more, so a row with kind 7 is live although kindof gives it no
    // kind.
    return !row.deleted && row.kind >= 1;
}

Offsets vertexoffsets(ShapeKind kind, double a, double b, double c)
{
    switch (kind) {
    case ShapeKind::Line:
        return {-a / 2, 0, a / 2, 0, 0, 0, 0, 0, 0};
    case ShapeKind::Rectangle:
        return {-a / 2, -b / 2, a / 2, -b / 2, a / 2, b / 2, -a / 2, b / 2, 0};
    case ShapeKind::Circle:
        // A circle of diameter a is stored as the corners of its bounding square.
        return {-a / 2, -a / 2, a / 2, -a / 2, a / 2, a / 2, -a / 2, a / 2, 0};
    case ShapeKind::Triangle: {
        // p: from the left end of the base to the foot of the apex; h: the apex's height.
        const double p = (a * a + c * c - b * b) / (2 * c);
        const double h = std::sqrt(std::max(0.0, a * a - p * p));
        return {-c / 2, 0, p - c / 2, -h, c / 2, 0, a, b, c};
    }
    }
    return {};
}

Sizes shapesizes(const ShapeRow &row)
{
    if (kindof(row) == ShapeKind::Triangle)
        return {row.offsets[6], row.offsets[7], row.offsets[8]};
    const auto distance = [&row](int from, int to) {
        return std::hypot(row.x(to) - row.x(from), row.y(to) - row.y(from));
    };
    // For a rectangle, a is the side from vertex 1 to 2 and b from 2 to 3. These stay the same
    // after a turn, where the x/y spans would not.
    return {distance(1, 2), distance(2, 3), distance(3, 4)};
}

QString newshapename(int rownumber)
{
    return QStringLiteral("NewShape") + shared::numbertext(rownumber);
}

ShapeRow defaultshape(int rownumber, double lengthv, double lengthh)
{
    ShapeRow row;
    row.name = newshapename(rownumber);
    row.kind = double(ShapeKind::Rectangle);
    row.color = 0;
    // Half a quarter on each side of the centre: the rectangle is lengthh / 4 wide and lengthv / 4
    // tall.
    const double x = lengthh / 8;
    const double y = lengthv / 8;
    row.offsets = {-x, -y, x, -y, x, y, -x, y, 0};
    return row;
}

ShapeTable::ShapeTable()
{
    clear();
}

bool ShapeTable::islive(int i) const
{
    return i >= 1 && i <= shapecount() && floorplot::islive(row(i));
}

int ShapeTable::append(ShapeRow row)
{
    if (isfull())
        return 0;
    m_rows.push_back(std::move(row));
    return shapecount();
}

void ShapeTable::erase(int i)
{
    // The row stays in the vector, so row numbers after it do not shift.
    row(i) = ShapeRow{};
    row(i).deleted = true;
}

void ShapeTable::removelast()
{
    // Row 0 is never removed.
    if (m_rows.size() > 1)
        m_rows.pop_back();
}

void ShapeTable::clear()
{
    m_rows.assign(1, ShapeRow{});
}

} // namespace floorplot
