#pragma once
// Plan files: comma-separated text in code page 932 with CR LF line ends. A header line with
// the two lengths and the frame of the window that saved the plan, then two lines per shape:
// "shapedata," with the row's twelve fields and "positiondata," with the coordinates of its
// label, four segments and circle box. Every value is followed by a comma; the file ends
// with an empty line.

#include "floorplot/core/plan.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace floorplot {

// The text of the plan's file: every shape that has not been deleted, in row order, with the
// frame as last recorded.
QString planfiletext(const Plan &plan);

struct ParsedPlan
{
    PlanContent content;
    // False when the text broke off or held more shapes than a plan can: content then holds
    // the header and the shapes read in full before that point.
    bool complete = true;
};

// Reads the text of a plan file. Fields that hold no number read as 0. Gives nothing when
// not even the header can be read.
std::optional<ParsedPlan> parseplanfile(QStringView text);

// The name a plan is saved under: ".txt" is added to a path with no "." anywhere that does
// not end in "txt" or "csv".
QString savename(const QString &path);

// A filter of the form "Name|pattern|Name|pattern" in the file dialogs' own form
// ("Name (pattern);;…"); "*.*" stands for every file.
QString dialogfilter(QStringView filter);

inline constexpr char16_t savefilter[] =
    u"ShapeDataFile(*.shp)|*.shp|Text(*.txt) |*.txt|AllFiles|*.*";
inline constexpr char16_t openfilter[] = u"ShapeDataFile(*.shp)|*.shp|Allfile |*.*|";

} // namespace floorplot
