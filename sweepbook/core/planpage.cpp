/*
 * Lays a Plansheet out as drawing pages in twips. planpages works out from the area's height how
 * many rows fit on a page and splits the lines over that many pages. On each page it draws the
 * title, a header row and one ruled row per line; the last page also gets the total against the
 * budget. The column positions come from the constants below, and the details column takes
 * whatever width is left between the place column and the minutes column. Texts are cut to fit
 * their column by fitted and right-aligned by rightaligned, both through the caller's measure, so
 * one layout serves preview and printer.
 */
#include "sweepbook/core/planpage.h"

#include "shared/core/dates.h"
#include "sweepbook/core/planbudget.h"

#include <algorithm>
#include <cmath>

namespace sweepbook {

namespace drawing = shared::drawing;

namespace {

// Twips and points. The point sizes are whole pixels on a screen of 96 dots an inch (20 and
// 14), so that the preview's texts are as wide as the paper's.
constexpr double titlesize = 15;
constexpr double textsize = 10.5;
// Row i of a page has its top at firstrowtop + i * rowheight, and textinset lowers the text within
// its row.
constexpr double headertop = 720;
constexpr double firstrowtop = 1140;
constexpr double rowheight = 440;
constexpr double textinset = 90;
constexpr double squareleft = 60;
// The square is centred in its row: (440 - 240) / 2 puts its top 100 twips below the row's top.
constexpr double squaresize = 240;
constexpr double placeleft = 500;
constexpr double placewidth = 2800;
constexpr double gap = 200;
constexpr double minuteswidth = 900;
constexpr double footer = 700; // below the last row: the total

// Used for the lines between rows; the line under the header is drawn in black instead.
const drawing::Colour rule{170, 170, 170};

// The text cut short with "…" where it is wider than width.
QString fitted(const QString &text, double width, const drawing::Measure &measure)
{
    // Short texts are returned as they are, without the ellipsis.
    if (measure(text, textsize) <= width)
        return text;
    QString shown = text;
    // Drops one character at a time until the rest plus "…" fits. If nothing fits, the result is
    // "…" alone, even where that is wider than width.
    while (!shown.isEmpty() && measure(shown + u'…', textsize) > width) {
        shown.chop(1);
        // A chop that leaves a high surrogate has split a pair, so its first half goes too and no
        // half character is shown.
        if (!shown.isEmpty() && shown.back().isHighSurrogate())
            shown.chop(1);
    }
    return shown + u'…';
}

// A text whose right edge stands at right.
drawing::Item rightaligned(double right, double top, const QString &text,
                           const drawing::Measure &measure)
{
    // The left edge is right minus the measured width, so the text ends exactly at right.
    return drawing::text({right - measure(text, textsize), top}, text, textsize);
}

} // namespace

QString plantitle(QDate day)
{
    // The numbers carry no zero padding, so March shows as "3月".
    return QStringLiteral("掃除プラン %1年%2月%3日（%4）")
        .arg(day.year())
        .arg(day.month())
        .arg(day.day())
        .arg(weekdaycaption(shared::weekdayfromsunday0(day)));
}

QString plantotal(int minutes, int budget)
{
    return QStringLiteral("予定 %1 分 / 予算 %2 分").arg(minutes).arg(budget);
}

std::vector<drawing::Page> planpages(const Plansheet &sheet, QSizeF area,
                                     const drawing::Measure &measure)
{
    const double width = area.width();
    const double detailsleft = placeleft + placewidth + gap;
    // With a width of 9000: detailsleft is 500 + 2800 + 200 = 3500, so the details get 9000 - 900
    // - 200 - 3500 = 4400. The result is never negative; at 0, fitted cuts every details text down
    // to "…".
    const double detailswidth = std::max(0.0, width - minuteswidth - gap - detailsleft);
    // A height of 15000 gives (15000 - 1140 - 700) / 440 = 29.9, which is floored to 29 rows. A
    // page never holds fewer than one row.
    const auto perpage = std::max<std::size_t>(
        1, std::size_t(std::floor((area.height() - firstrowtop - footer) / rowheight)));
    // This is a ceiling division: 30 lines at 29 a page make 2 pages. An empty plan still gets one
    // page.
    const std::size_t pagecount =
        std::max<std::size_t>(1, (sheet.lines.size() + perpage - 1) / perpage);

    std::vector<drawing::Page> pages;
    for (std::size_t p = 0; p < pagecount; ++p) {
        drawing::Page page;
        QString title = plantitle(sheet.day);
        // Only a plan of several pages numbers its pages in the title, e.g. "（1/2）".
        if (pagecount > 1)
            title += QStringLiteral("（%1/%2）").arg(p + 1).arg(pagecount);
        page.push_back(drawing::text({0, 0}, title, titlesize));
        page.push_back(drawing::text({0, headertop}, QStringLiteral("済"), textsize));
        page.push_back(drawing::text({placeleft, headertop}, QStringLiteral("場所"), textsize));
        page.push_back(drawing::text({detailsleft, headertop}, QStringLiteral("詳細"), textsize));
        page.push_back(rightaligned(width, headertop, QStringLiteral("分"), measure));
        page.push_back(drawing::line({0, firstrowtop}, {width, firstrowtop}, drawing::black));

        // Page p shows the lines from p * perpage up to the next page's first line or the end of
        // the list.
        const std::size_t first = p * perpage;
        const std::size_t last = std::min(sheet.lines.size(), first + perpage);
        double top = firstrowtop;
        for (std::size_t i = first; i < last; ++i) {
            const Planline &line = sheet.lines[i];
            const QPointF square(squareleft, top + (rowheight - squaresize) / 2);
            page.push_back(
                drawing::box(square, square + QPointF(squaresize, squaresize), drawing::black));
            if (line.done) {
                // A tick across the square.
                const QPointF middle = square + QPointF(squaresize * 0.4, squaresize * 0.8);
                page.push_back(drawing::line(square + QPointF(squaresize * 0.15, squaresize * 0.45),
                                             middle, drawing::black));
                page.push_back(drawing::line(
                    middle, square + QPointF(squaresize * 0.9, squaresize * 0.1), drawing::black));
            }
            page.push_back(drawing::text({placeleft, top + textinset},
                                         fitted(line.place, placewidth, measure), textsize));
            page.push_back(drawing::text({detailsleft, top + textinset},
                                         fitted(line.details, detailswidth, measure), textsize));
            page.push_back(
                rightaligned(width, top + textinset, QString::number(line.minutes), measure));
            // top moves on before the rule is drawn, so the rule lies along the row's bottom edge.
            top += rowheight;
            page.push_back(drawing::line({0, top}, {width, top}, rule));
        }
        // An empty plan shows a notice in the place of a first row, and top moves past it so the
        // total sits below it.
        if (sheet.lines.empty()) {
            page.push_back(drawing::text({placeleft, top + textinset},
                                         QStringLiteral("予定の項目はありません。"), textsize));
            top += rowheight;
        }
        // The total goes on the last page only, half a row under the last row, with textinset
        // added as for any row text.
        if (p + 1 == pagecount)
            page.push_back(rightaligned(width, top + rowheight / 2 + textinset,
                                        plantotal(sheet.minutes, sheet.budget), measure));
        pages.push_back(std::move(page));
    }
    return pages;
}

} // namespace sweepbook
