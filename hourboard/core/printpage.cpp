#include "hourboard/core/printpage.h"

#include "hourboard/core/daytexts.h"
#include "hourboard/core/timescale.h"

#include <algorithm>

namespace hourboard {

namespace {

namespace drawing = shared::drawing;

// The layout, in twips from the page's top-left corner.
constexpr double marginleft = 200;
constexpr double headingtop = 1000;
constexpr double startcolumn = marginleft + 1800;
constexpr double endcolumn = marginleft + 2400;
constexpr double scaleleft = 3600;
constexpr double scalewidth = 8000;
constexpr double scaleright = scaleleft + scalewidth;
constexpr double ticktop = 1210;
constexpr double scaleline = 1330; // the foot of the ticks, where the ruled lines start
constexpr double barheight = 150;
constexpr double rulelift = 90; // ruled lines stand this far above the next row's top

constexpr double titlesize = 14;
constexpr double memosize = 10;
constexpr double textsize = 11;

constexpr drawing::Colour rulecolour{220, 220, 220};
constexpr drawing::Colour barcolour{192, 192, 255};

QString titletext(QDate date)
{
    return QStringLiteral("%1年%2月%3日 ").arg(date.year()).arg(date.month()).arg(date.day()) +
           weekdaysuffix(date);
}

// Where a time text stands on the page's scale, held within the scale.
double pagex(const ScaleTime &time, const HourRange &range, double k)
{
    return std::clamp(scaleleft + scalex(time, range, k), scaleleft, scaleright);
}

} // namespace

double printpageheight(int entrycount)
{
    return rowheight * entrycount + 3000;
}

drawing::Page printpage(const Timetable &m, const PageOptions &options,
                        const drawing::Measure &measure)
{
    drawing::Page page;
    const HourRange range{m.hourstart, m.hourend};
    // A range that does not end after its start has no scale: everything stands at its left.
    const double k = m.hourspan > 0 ? scalewidth / m.hourspan : 0;
    const int rows = std::clamp(m.entrycount, 0, int(m.entrytable.size()));
    const double rulebottom = headingtop + rowheight * (rows + 1) - rulelift;

    page.push_back(drawing::text({200, 200}, titletext(m.pagedate), titlesize));
    if (!m.pagememo.isEmpty()) {
        QString memo = m.pagememo;
        memo.replace(QStringLiteral("<BR>"), QStringLiteral("\n"));
        page.push_back(drawing::text({3000, 300}, QStringLiteral("<メモ> ") + memo, memosize));
    }

    page.push_back(drawing::text({marginleft, headingtop}, QStringLiteral("予定"), textsize));
    page.push_back(drawing::text({startcolumn, headingtop}, QStringLiteral("始"), textsize));
    page.push_back(drawing::text({endcolumn, headingtop}, QStringLiteral("終"), textsize));

    const int numbered = numberstep(
        range, k, [&measure](const QString &number) { return measure(number, textsize); });
    for (int i = 0; i <= m.hourspan - 1; ++i) {
        const double x = scaleleft + i * k;
        if (i % numbered == 0)
            page.push_back(
                drawing::text({x - 90, headingtop}, hournumber(m.hourstart + i), textsize));
        page.push_back(drawing::line({x, ticktop}, {x, scaleline}, drawing::black));
        if (options.ruledlines)
            page.push_back(drawing::line({x, scaleline}, {x, rulebottom}, rulecolour));
    }
    const double scaleend = scaleleft + std::max(0.0, m.hourspan) * k;
    if (options.ruledlines) {
        page.push_back(drawing::line({scaleend, scaleline}, {scaleend, rulebottom}, rulecolour));
        page.push_back(drawing::line({marginleft, scaleline}, {scaleend, scaleline}, rulecolour));
    }

    for (int i = 0; i < rows; ++i) {
        const Entry &entry = m.entrytable[std::size_t(i)];
        const double y = headingtop + rowheight * (i + 1);
        page.push_back(drawing::text({marginleft, y}, entry.name, textsize));
        page.push_back(drawing::text({startcolumn, y}, entry.start, textsize));
        page.push_back(drawing::text({endcolumn, y}, entry.end, textsize));

        const ScaleTime start = startonscale(entry.start, range);
        const ScaleTime end = endonscale(entry.end, range);
        const double startx = pagex(start, range, k);
        const double endx = pagex(end, range, k);
        page.push_back(drawing::box({startx, y}, {endx, y + barheight}, drawing::black, barcolour));
        if (options.ruledlines) {
            const double ruley = y + rowheight - rulelift;
            page.push_back(drawing::line({marginleft, ruley}, {scaleend, ruley}, rulecolour));
        }
        const QString length = timelength(entry.start, entry.end);
        if (options.timelengths && !length.isEmpty())
            page.push_back(drawing::text({endx, y}, u' ' + length, textsize));
    }
    return page;
}

} // namespace hourboard
