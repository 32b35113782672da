#pragma once
// The area line under the plan, as text: the floor, the furniture and the free floor in m²
// and 畳, and before them the selected shape's area (or a line's length). Its tooltip adds
// the figures in 坪.

#include "floorplot/core/floorarea.h"

#include <QString>
#include <optional>

namespace floorplot {

// What the selected shape measures: an area, a length (a line), or nothing (no selection, or
// a shape without an outline).
struct SelectedMeasure
{
    enum class Kind { None, Area, Length };
    Kind kind = Kind::None;
    double value = 0;
};

// The measure of a plan's selected shape: its own outline, whether or not it lies in the room.
SelectedMeasure selectedmeasure(const Plan &plan);

// "床 9.94 m²（6.13 畳）　家具 2.00 m²　空き 7.94 m²（79.9 %）", after
// "選択 2.00 m²（1.23 畳）　" or "選択 長さ 1.50 m　" for a selected shape. Without figures
// (the lengths are not valid) a line that says what is missing.
QString areainfotext(const std::optional<AreaFigures> &figures, const SelectedMeasure &selected);

// The same figures one to a line, with 畳 and 坪, and what a 畳 and a 坪 are taken to be.
QString areainfotooltip(const std::optional<AreaFigures> &figures, const SelectedMeasure &selected);

} // namespace floorplot
