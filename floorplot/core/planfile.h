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
    PlanContent content; // every shape of the text that could be read, however many
    // Parts of the text that could not be read and are left out: shapes whose numbers are
    // not all numbers or that break off, and text between shapes that is no shape.
    int unreadable = 0;
};

// Reads the text of a plan file, in time linear in its length. Gives nothing when the text
// does not start with a plan's header (two lengths and the frame's four numbers).
std::optional<ParsedPlan> parseplanfile(QStringView text);

// The name a plan is saved under: a file name typed without a "." takes the extension of the
// filter chosen in the dialog ("Text(*.txt)" gives ".txt"), and ".shp" under a filter for
// every file, so that the open dialog's plan filter shows the plan.
QString savename(const QString &path, QStringView filter);

// A filter of the form "Name|pattern|Name|pattern" in the file dialogs' own form
// ("Name (pattern);;…"); "*.*" stands for every file.
QString dialogfilter(QStringView filter);

inline constexpr char16_t savefilter[] =
    u"ShapeDataFile(*.shp)|*.shp|Text(*.txt) |*.txt|AllFiles|*.*";
inline constexpr char16_t openfilter[] = u"ShapeDataFile(*.shp)|*.shp|Allfile |*.*|";

} // namespace floorplot
