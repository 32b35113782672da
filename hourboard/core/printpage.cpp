#include "hourboard/core/printpage.h"

#include "hourboard/core/pagetexts.h"
#include "hourboard/core/timescale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hourboard {

namespace {

namespace drawing = shared::drawing;

// The layout, in twips from the page's top-left corner.
constexpr double marginleft = 200;
constexpr double titletop = 200;
constexpr double memotop = 300;
constexpr double memoleft = 3000;
constexpr double headingtop = 1000; // the headings' line, unless a memo needs the room
constexpr double startcolumn = marginleft + 1800;
constexpr double designcolumns = 600; // from the start column to the end column
constexpr double designscaleleft = 3600;
constexpr double scalewidth = 8000;
constexpr double tickdown = 210;  // from the headings' line to the top of a tick
constexpr double scaledown = 330; // to the foot of the ticks, where the ruled lines start
constexpr double barheight = 150;
constexpr double rulelift = 90; // ruled lines stand this far above the next row's top
constexpr double textgap = 120; // the least room between a text and what follows it
constexpr double memogap = 200; // between the memo and the headings, the title and the memo
constexpr double bottommargin = 200;

constexpr double titlesize = 14;
constexpr double memosize = 10;
constexpr double numbersize = 10;
constexpr double textsize = 11;

constexpr drawing::Colour rulecolour{220, 220, 220};
constexpr drawing::Colour barcolour{192, 192, 255};

const QString memolabel = QStringLiteral("<メモ> ");

// The columns of the table: as designed, unless the page's face needs more room for the
// widest time ("0:00" to "27:59").
struct Columns
{
    double end = 0;
    double scaleleft = 0;
    double scaleright = 0;
    double pagewidth = 0;
};

Columns columnsfor(const PageMeasure &measure)
{
    double widest = 0;
    for (const QString &time : everytime())
        widest = std::max(widest, measure.width(time, textsize));
    Columns columns;
    columns.end = startcolumn + std::max(designcolumns, widest + textgap);
    // The first hour's number stands 90 twips left of its tick, after a blank.
    columns.scaleleft = std::max(designscaleleft, columns.end + widest + textgap + 90);
    columns.scaleright = columns.scaleleft + scalewidth;
    // Room after the scale for the longest time length a page can show.
    columns.pagewidth =
        columns.scaleright + measure.width(QStringLiteral(" 999:59"), textsize) + marginleft;
    return columns;
}

// Lays the page out on sheets of a height (in twips as designed; infinite for one long sheet).
class SheetComposer
{
public:
    SheetComposer(const Timetable &m, const PageOptions &options, const PageMeasure &measure)
        : m(m)
        , m_options(options)
        , m_measure(measure)
        , m_columns(columnsfor(measure))
        , m_range{m.hourstart, m.hourend}
        , m_k(m.hourspan > 0 ? scalewidth / m.hourspan : 0)
        , m_rows(std::clamp(m.entrycount, 0, int(m.entrytable.size())))
    {}

    const Columns &columns() const { return m_columns; }

    std::vector<drawing::Page> compose(double sheetheight)
    {
        m_sheetheight = sheetheight;
        // Room at the foot of a sheet for its number.
        m_bottom = sheetheight - bottommargin - m_measure.lineheight(numbersize) - memogap;
        m_sheets.clear();
        newsheet();
        placememo();
        int row = 0;
        do {
            // The headings and at least one row (or the scale alone, for a page without rows)
            // go on a sheet together.
            if (m_y + rowheight * (m_rows > 0 ? 2 : 1) > m_bottom && !m_fresh)
                newsheet();
            const double top = std::max(headingtop, m_y);
            // Row j below the headings fits when its foot, rowheight × (j + 2) below them,
            // does; a sheet takes one row even where none fits, so that every row is printed.
            const double fit = std::floor((m_bottom - top) / rowheight) - 1;
            const int remaining = m_rows - row;
            const int take =
                remaining == 0 ? 0 : (fit >= remaining ? remaining : std::max(1, int(fit)));
            const int last = row + take;
            table(top, row, last);
            row = last;
            if (row < m_rows)
                newsheet();
        } while (row < m_rows);
        numbersheets();
        return m_sheets;
    }

private:
    drawing::Page &sheet() { return m_sheets.back(); }

    void newsheet()
    {
        m_sheets.emplace_back();
        m_titleright = marginleft + m_measure.width(datetitle(m.pagedate), titlesize);
        sheet().push_back(drawing::text({marginleft, titletop}, datetitle(m.pagedate), titlesize));
        m_y = titletop + m_measure.lineheight(titlesize) + memogap;
        m_fresh = true;
    }

    // "<メモ> " beside the title, and the memo's lines under one another beside it.
    void placememo()
    {
        if (m.pagememo.isEmpty())
            return;
        const double left = std::max(memoleft, m_titleright + memogap);
        const double textleft = left + m_measure.width(memolabel, memosize);
        const double room = std::max(m_columns.pagewidth - marginleft - textleft, 1000.0);
        const double lineheight = m_measure.lineheight(memosize);
        double y = memotop;
        sheet().push_back(drawing::text({left, y}, memolabel.trimmed(), memosize));
        for (const QString &line : memolines(m.pagememo, room, memosize, m_measure)) {
            if (y + lineheight > m_bottom && y > memotop) {
                newsheet();
                y = memotop;
            }
            sheet().push_back(drawing::text({textleft, y}, line, memosize));
            y += lineheight;
        }
        m_y = std::max(m_y, y + memogap);
        m_fresh = false;
    }

    // The headings, the hour scale and the rows from first to last (not included) below them.
    void table(double top, int first, int last)
    {
        m_fresh = false;
        const Columns &c = m_columns;
        const double ticktop = top + tickdown;
        const double scaleline = top + scaledown;
        const double rulebottom = top + rowheight * (last - first + 1) - rulelift;
        drawing::Page &page = sheet();
        page.push_back(drawing::text({marginleft, top}, QStringLiteral("予定"), textsize));
        page.push_back(drawing::text({startcolumn, top}, QStringLiteral("始"), textsize));
        page.push_back(drawing::text({c.end, top}, QStringLiteral("終"), textsize));

        const int numbered = numberstep(m_range, m_k, [this](const QString &number) {
            return m_measure.width(number, textsize);
        });
        for (int i = 0; i <= m.hourspan - 1; ++i) {
            const double x = c.scaleleft + i * m_k;
            if (i % numbered == 0)
                page.push_back(drawing::text({x - 90, top}, hournumber(m.hourstart + i), textsize));
            page.push_back(drawing::line({x, ticktop}, {x, scaleline}, drawing::black));
            if (m_options.ruledlines)
                page.push_back(drawing::line({x, scaleline}, {x, rulebottom}, rulecolour));
        }
        const double scaleend = c.scaleleft + std::max(0.0, m.hourspan) * m_k;
        if (m_options.ruledlines) {
            page.push_back(
                drawing::line({scaleend, scaleline}, {scaleend, rulebottom}, rulecolour));
            page.push_back(
                drawing::line({marginleft, scaleline}, {scaleend, scaleline}, rulecolour));
        }

        for (int i = first; i < last; ++i) {
            const Entry &entry = m.entrytable[std::size_t(i)];
            const double y = top + rowheight * (i - first + 1);
            const auto cell = [&](double left, double right, const QString &text) {
                page.push_back(drawing::text(
                    {left, y}, fitted(text, right - textgap - left, textsize, m_measure),
                    textsize));
            };
            cell(marginleft, startcolumn, entry.name);
            cell(startcolumn, c.end, entry.start);
            cell(c.end, c.scaleleft, entry.end);

            const double startx = pagex(startonscale(entry.start, m_range));
            double endx = pagex(endonscale(entry.end, m_range));
            // An end before the start is on the next day, as on the day page: the bar runs
            // to the scale's end.
            if (endx < startx)
                endx = c.scaleright;
            page.push_back(
                drawing::box({startx, y}, {endx, y + barheight}, drawing::black, barcolour));
            if (m_options.ruledlines) {
                const double ruley = y + rowheight - rulelift;
                page.push_back(drawing::line({marginleft, ruley}, {scaleend, ruley}, rulecolour));
            }
            const QString length = timelength(entry.start, entry.end);
            if (m_options.timelengths && !length.isEmpty())
                page.push_back(drawing::text({endx, y}, u' ' + length, textsize));
        }
    }

    // Where a time stands on the page's scale, held within the scale.
    double pagex(const ScaleTime &time) const
    {
        return std::clamp(m_columns.scaleleft + scalex(time, m_range, m_k), m_columns.scaleleft,
                          m_columns.scaleright);
    }

    // With several sheets each says at its foot which one it is: "2/3".
    void numbersheets()
    {
        if (m_sheets.size() < 2)
            return;
        const double top = m_sheetheight - bottommargin - m_measure.lineheight(numbersize);
        for (std::size_t i = 0; i < m_sheets.size(); ++i) {
            const QString number = QStringLiteral("%1/%2").arg(i + 1).arg(m_sheets.size());
            const double left =
                m_columns.pagewidth - marginleft - m_measure.width(number, numbersize);
            m_sheets[i].push_back(drawing::text({left, top}, number, numbersize));
        }
    }

    const Timetable &m;
    const PageOptions &m_options;
    const PageMeasure &m_measure;
    Columns m_columns;
    HourRange m_range;
    double m_k;
    int m_rows;
    std::vector<drawing::Page> m_sheets;
    double m_sheetheight = 0;
    double m_bottom = 0;
    double m_y = 0; // the top of what comes next on the sheet
    double m_titleright = 0;
    bool m_fresh = true; // nothing but the title on the sheet yet
};

} // namespace

drawing::Page printpage(const Timetable &m, const PageOptions &options, const PageMeasure &measure)
{
    return SheetComposer(m, options, measure).compose(std::numeric_limits<double>::infinity())[0];
}

double printpagewidth(const PageMeasure &measure)
{
    return columnsfor(measure).pagewidth;
}

std::vector<drawing::Page> printsheets(const Timetable &m, const PageOptions &options,
                                       const PageMeasure &measure, QSizeF area)
{
    SheetComposer composer(m, options, measure);
    const double scale = std::min(1.0, area.width() / composer.columns().pagewidth);
    std::vector<drawing::Page> sheets = composer.compose(area.height() / scale);
    for (drawing::Page &sheet : sheets)
        sheet = drawing::scaled(sheet, scale);
    return sheets;
}

} // namespace hourboard
