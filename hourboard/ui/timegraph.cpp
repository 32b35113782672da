#include "hourboard/ui/timegraph.h"

#include "hourboard/ui/pagesurface.h"
#include "shared/ui/appearance.h"

#include <algorithm>

namespace hourboard {

namespace {

const QColor barcolour(192, 192, 255);
const QColor rulecolour(200, 200, 200);
const QColor black(0, 0, 0);
constexpr double barheight = 135;
constexpr double ticktop = 175;
constexpr double tickbottom = 300;

QColor windowtext()
{
    return shared::appearance::systemcolour(shared::appearance::SystemColour::WindowText);
}

// A size smaller than the window's, so that two-digit hours stay apart on a narrow scale.
QFont scalefont()
{
    return shared::appearance::face(QStringLiteral("ＭＳ Ｐゴシック"), 8);
}

double bartop(int row)
{
    return rowheight * (row - 1) + rowheight / 2;
}

} // namespace

TimeGraph::TimeGraph(shared::Surface *titlelabel, PageSurface *dsp, PageSurface *linedsp,
                     double scaleorigin)
    : m_titlelabel(titlelabel)
    , m_dsp(dsp)
    , m_linedsp(linedsp)
    , m_scaleorigin(scaleorigin)
{}

double TimeGraph::twipsperhour(const HourRange &range) const
{
    // A range that does not end after its start has no scale: everything stands at its left.
    const double width = m_linedsp->widthunits();
    return range.span() > 0 && width > 0 ? width / range.span() : 0;
}

void TimeGraph::redraw(const std::vector<Entry> &rows, const HourRange &range,
                       const DisplayOptions &options, double visiblewidth)
{
    const double r = twipsperhour(range);
    m_titlelabel->clear();
    drawhourscale(range, r);
    m_dsp->clear();
    m_linedsp->clear();
    m_dsp->setborder(options.keisengraph);
    m_linedsp->setborder(options.keisengraph);
    if (options.keisengraph)
        keisengraph(range, r, int(rows.size()));
    drawbars(rows, range, r, options.timelong, visiblewidth);
    if (options.totalgraph)
        sougougraph(range, r);
}

void TimeGraph::drawhourscale(const HourRange &range, double r)
{
    if (r <= 0)
        return;
    const QFont font = scalefont();
    const int numbered = numberstep(range, r, [this, &font](const QString &number) {
        return m_titlelabel->textwidth(number, font);
    });
    for (int k = 0; k <= range.span() - 1; ++k) {
        const double x = m_scaleorigin + k * r;
        // The number carries a leading blank, so its digits stand right of x − 90.
        if (k % numbered == 0)
            m_titlelabel->text({x - 90, 0}, hournumber(range.hourstart + k), black, font);
        m_titlelabel->line({x, ticktop}, {x, tickbottom}, black, 2);
    }
}

void TimeGraph::drawbars(const std::vector<Entry> &rows, const HourRange &range, double r,
                         bool timelong, double visiblewidth)
{
    m_bars.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = int(i) + 1;
        const Bar bar = placebar(rows[i], range, r);
        m_bars.push_back(bar);
        const double top = bartop(row);
        m_linedsp->box({bar.left, top}, {bar.right(), top + barheight}, windowtext(), barcolour);
    }
    if (!timelong)
        return;
    // Labels go after all bars so that none is hidden under another row's bar. A label stands
    // after its bar, or, where the bar runs to the visible right edge, before it; only where
    // neither has room is it kept inside the edge, over the bar, so that it can be read.
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        const Bar &bar = m_bars[i];
        if (bar.length.isEmpty())
            continue; // no times, no length to tell
        const QString after = u' ' + bar.length;
        const QString before = bar.length + u' ';
        const double afterwidth = m_linedsp->textwidth(after, m_linedsp->font());
        const double beforewidth = m_linedsp->textwidth(before, m_linedsp->font());
        const double top = bartop(int(i) + 1);
        if (bar.right() + afterwidth <= visiblewidth)
            m_linedsp->text({std::max(0.0, bar.right()), top}, after, windowtext());
        else if (bar.left - beforewidth >= 0)
            m_linedsp->text({bar.left - beforewidth, top}, before, windowtext());
        else
            m_linedsp->text({std::max(0.0, visiblewidth - afterwidth), top}, after, windowtext());
    }
}

void TimeGraph::sougougraph(const HourRange &range, double r)
{
    m_titlelabel->clear();
    const double scaleend = m_scaleorigin + m_linedsp->widthunits();
    for (const Bar &bar : m_bars) {
        // Clipped to the scale, as the bars are clipped by their surface.
        const double x1 = std::clamp(m_scaleorigin + bar.left, m_scaleorigin, scaleend);
        const double x2 = std::clamp(m_scaleorigin + bar.right(), m_scaleorigin, scaleend);
        m_titlelabel->box({x1, ticktop}, {x2, tickbottom}, barcolour, barcolour);
    }
    drawhourscale(range, r);
}

void TimeGraph::keisengraph(const HourRange &range, double r, int rowcount)
{
    if (rowcount == 0)
        return;
    // The borders do not move what is drawn, so both lines of a row are drawn at the same y
    // and meet across the two surfaces.
    for (int i = 1; i <= rowcount; ++i) {
        const double y = i * rowheight + 90;
        m_dsp->line({0, y}, {m_dsp->widthunits(), y}, rulecolour);
        m_linedsp->line({0, y}, {m_linedsp->widthunits(), y}, rulecolour);
    }
    if (r <= 0)
        return;
    for (int k = 0; k <= range.span() - 1; ++k)
        m_linedsp->line({k * r, 0}, {k * r, m_linedsp->heightunits()}, rulecolour);
}

} // namespace hourboard
