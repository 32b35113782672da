#include "binroster/core/printedmonth.h"

#include "binroster/core/calendarcolours.h"
#include "binroster/core/monthgrid.h"
#include "binroster/core/ruledescription.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

namespace binroster {

namespace {

using shared::drawing::Colour;

constexpr double titlesize = 24;   // points
constexpr double weekdaysize = 12; // points
constexpr double daysize = 14;     // points
// Labels as large as every day allows, so that the page reads from across a kitchen.
constexpr double labelsizes[] = {14, 13, 12, 11, 10, 9, 8, 7, 6};
constexpr double padding = 60;   // twips within a cell
constexpr double indent = 120;   // twips: a label's further lines stand in from its first
constexpr double titlegap = 120; // twips between the title and the weekday row

using calendarcolours::dayink;
using calendarcolours::weekdayfill;
using calendarcolours::weekdayink;
constexpr Colour gridcolour = calendarcolours::grid;

// Characters that do not begin a line.
bool closing(QChar c)
{
    static const QString marks =
        QStringLiteral("、。，．,.）)」』】〉》〕］]｝}!！?？ー〜…・：:；;");
    return marks.contains(c);
}

bool latin(QChar c)
{
    return c.unicode() < 0x0100 && c.isLetterOrNumber();
}

// The characters of a text, surrogate pairs kept whole.
QStringList characters(const QString &text)
{
    QStringList found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            found << text.mid(i, 2);
            ++i;
        } else {
            found << QString(text[i]);
        }
    }
    return found;
}

struct Cell
{
    QRectF place;
    int column = 0;
    int day = 0;
    QStringList labels;
};

// The lines of a cell's labels at a label size: each label's first line, then its further
// lines, set in.
struct LabelLine
{
    QString text;
    bool first = true;
};

std::vector<LabelLine> labellines(const Cell &cell, double size, const TextMeasure &measure)
{
    const double width = cell.place.width() - 2 * padding;
    std::vector<LabelLine> lines;
    for (const QString &label : cell.labels) {
        const QStringList first = wrappedlines(label, width, size, measure);
        if (first.isEmpty())
            continue;
        lines.push_back({first.front(), true});
        // The rest of the label is wrapped again in the narrower width of the set-in lines.
        const QString rest = QStringList(first.mid(1)).join(QString());
        for (const QString &line : wrappedlines(rest, width - indent, size, measure))
            lines.push_back({line, false});
    }
    return lines;
}

double labeltop(const Cell &cell, const TextMeasure &measure)
{
    return cell.place.top() + padding + measure.lineheight(daysize);
}

bool fits(const Cell &cell, double size, const TextMeasure &measure)
{
    const double room = cell.place.bottom() - padding - labeltop(cell, measure);
    return double(labellines(cell, size, measure).size()) * measure.lineheight(size) <= room;
}

} // namespace

QStringList wrappedlines(const QString &text, double width, double pointsize,
                         const TextMeasure &measure)
{
    QStringList lines;
    QString line;
    const QStringList chars = characters(text);
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const QString &c = chars[i];
        if (line.isEmpty() || measure.width(line + c, pointsize) <= width) {
            line += c;
            continue;
        }
        // The line is full before c. Closing punctuation goes down with the character before
        // it; a Latin word goes down whole from the last blank, where there is one.
        qsizetype keep = line.size();
        if (closing(c.front())) {
            keep = line.size() - (line.back().isLowSurrogate() ? 2 : 1);
        } else if (latin(c.front()) && latin(line.back())) {
            const qsizetype blank = line.lastIndexOf(u' ');
            if (blank > 0)
                keep = blank + 1;
        }
        // Nothing goes down that would not fit on the next line itself.
        if (keep <= 0 || measure.width(line.mid(keep) + c, pointsize) > width)
            keep = line.size();
        lines << line.left(keep);
        line = line.mid(keep) + c;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

shared::drawing::Page printedmonth(int year, int month, const RuleTable &table, QSizeF area,
                                   const TextMeasure &measure)
{
    using namespace shared::drawing;
    Page page;
    const double w = area.width() / 7;

    page.push_back(text({0, 0}, QStringLiteral("%1 年 %2 月").arg(year).arg(month), titlesize));

    const double weekdaytop = measure.lineheight(titlesize) + titlegap;
    const double weekdayheight = measure.lineheight(weekdaysize) + 2 * padding;
    for (int c = 0; c < 7; ++c) {
        page.push_back(box({w * c, weekdaytop}, {w * (c + 1), weekdaytop + weekdayheight},
                           gridcolour, weekdayfill(c)));
        const QString name = weekdayshortname(c);
        const double x = w * c + (w - measure.width(name, weekdaysize)) / 2;
        page.push_back(text({x, weekdaytop + padding}, name, weekdaysize, weekdayink(c)));
    }

    // Only the weeks the month uses.
    const DayCells daycells = builddaycells(year, month, table);
    int lastcell = 0;
    for (int k = 0; k < gridcells; ++k) {
        if (daycells[std::size_t(k)].day)
            lastcell = k;
    }
    const int rows = lastcell / 7 + 1;
    const double gridtop = weekdaytop + weekdayheight;
    const double h = (area.height() - gridtop) / rows;

    std::vector<Cell> cells;
    for (int k = 0; k < rows * 7; ++k) {
        const DayCell &daycell = daycells[std::size_t(k)];
        Cell cell;
        cell.column = k % 7;
        cell.place = QRectF(w * cell.column, gridtop + h * (k / 7), w, h);
        cell.day = daycell.day;
        for (const QString &label : daycell.labels) {
            if (!label.isEmpty())
                cell.labels << label;
        }
        cells.push_back(cell);
        page.push_back(box(cell.place.topLeft(), cell.place.bottomRight(), gridcolour));
    }

    // One label size for the whole page: the largest at which every day's labels fit.
    double labelsize = labelsizes[std::size(labelsizes) - 1];
    for (double size : labelsizes) {
        if (std::all_of(cells.begin(), cells.end(),
                        [&](const Cell &cell) { return fits(cell, size, measure); })) {
            labelsize = size;
            break;
        }
    }

    for (const Cell &cell : cells) {
        if (!cell.day)
            continue;
        const double left = cell.place.left() + padding;
        page.push_back(text({left, cell.place.top() + padding}, QString::number(cell.day), daysize,
                            dayink(cell.column)));
        double y = labeltop(cell, measure);
        for (const LabelLine &line : labellines(cell, labelsize, measure)) {
            page.push_back(text({line.first ? left : left + indent, y}, line.text, labelsize));
            y += measure.lineheight(labelsize);
        }
    }
    return page;
}

} // namespace binroster
