#pragma once
// The time-bar graph of the day page: the hour scale in the header strip, each entry as a bar
// on the bar surface, and on request the overall graph in the header (sougougraph), ruled
// lines (keisengraph) and each entry's length of time.

#include "hourboard/core/timescale.h"
#include "hourboard/core/timesettings.h"

#include <vector>

namespace shared {
class Surface;
}

namespace hourboard {

class PageSurface;

class TimeGraph
{
public:
    // titlelabel: the header strip; dsp: the page surface holding the rows and linedsp, the
    // bar surface.
    // scaleorigin: the x of hour hourstart in the header strip, over the bar surface's left.
    TimeGraph(shared::Surface *titlelabel, PageSurface *dsp, PageSurface *linedsp,
              double scaleorigin);

    // Draws the scale, the bars and what the options ask for, from the rows' texts.
    // visiblewidth: how much of the bar surface, from its left, is not covered.
    void redraw(const std::vector<Entry> &rows, const HourRange &range,
                const DisplayOptions &options, double visiblewidth);

    // The bar of row i (1-based) as last drawn, in twips of the bar surface.
    const Bar &bar(int row) const { return m_bars[std::size_t(row - 1)]; }
    int barcount() const { return int(m_bars.size()); }

    double scaleorigin() const { return m_scaleorigin; }

private:
    double twipsperhour(const HourRange &range) const;
    void drawhourscale(const HourRange &range, double r);
    void sougougraph(const HourRange &range, double r);
    void keisengraph(const HourRange &range, double r, int rowcount);
    void drawbars(const std::vector<Entry> &rows, const HourRange &range, double r, bool timelong,
                  double visiblewidth);

    shared::Surface *m_titlelabel;
    PageSurface *m_dsp;
    PageSurface *m_linedsp;
    std::vector<Bar> m_bars;
    double m_scaleorigin;
};

} // namespace hourboard
