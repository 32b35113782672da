#pragma once
// The calendar's colours, one set for the window and the printed month.

#include "shared/core/drawinglist.h"

namespace binroster::calendarcolours {

using shared::drawing::Colour;

inline constexpr Colour sunday{200, 80, 80};
inline constexpr Colour saturday{80, 80, 200};
inline constexpr Colour grid{150, 150, 150};
inline constexpr Colour today{150, 255, 150};
inline constexpr Colour white{255, 255, 255};
inline constexpr Colour black{0, 0, 0};

// The weekday row's cell in column 0 (Sunday) to 6 (Saturday), and its name on it.
constexpr Colour weekdayfill(int column)
{
    return column == 0 ? sunday : column == 6 ? saturday : white;
}
constexpr Colour weekdayink(int column)
{
    return column == 0 || column == 6 ? white : black;
}

// A day number in column 0 (Sunday) to 6 (Saturday).
constexpr Colour dayink(int column)
{
    return column == 0 ? sunday : column == 6 ? saturday : black;
}

} // namespace binroster::calendarcolours
