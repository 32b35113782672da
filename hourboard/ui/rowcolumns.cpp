#include "hourboard/ui/rowcolumns.h"

#include "hourboard/core/timescale.h"
#include "shared/core/twips.h"
#include "shared/ui/appearance.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace hourboard {

QFont timeboxfont()
{
    QFont font = shared::appearance::numberfont();
    font.setPointSizeF(8);
    return font;
}

int timeboxpixels(const QFont &font, const QString &text)
{
    // A line edit shows its text whole when the text's width, rounded, and one pixel for the
    // caret fit inside it (the boxes' text margins take back the line edit's own).
    return int(std::lround(QFontMetricsF(font).horizontalAdvance(text))) + 1;
}

RowColumns rowcolumns(const QFont &timefont)
{
    int widest = 0;
    for (const QString &time : everytime())
        widest = std::max(widest, timeboxpixels(timefont, time));
    RowColumns columns;
    columns.timewidth = std::max(RowColumns::designtimewidth, shared::twips::frompixels(widest));
    return columns;
}

} // namespace hourboard
