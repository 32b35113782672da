// The printed page as a list of drawing items, the same for the preview and the printer.

#include "hourboard/core/printpage.h"
#include "hourboard/tests/pagecheck.h"
#include "shared/testsupport/testsupport.h"

using namespace hourboard;
namespace drawing = shared::drawing;
using Kind = drawing::Item::Kind;

namespace {

// Formats with one decimal, then drops a trailing ".0". For example, 3600 gives "3600" and 3600 +
// 3 * k7 = 7028.571… gives "7028.6", the same rounding the expected lists are built with.
QString number(double value)
{
    return QString::number(value, 'f', 1).remove(QRegularExpression(QStringLiteral("\\.0$")));
}

// Gives "x,y", with each coordinate formatted by number().
QString point(QPointF p)
{
    return number(p.x()) + u',' + number(p.y());
}

// Gives "r,g,b", or "none" when the item has no pen or fill.
QString colour(const std::optional<drawing::Colour> &c)
{
    return c ? QStringLiteral("%1,%2,%3").arg(c->red).arg(c->green).arg(c->blue)
             : QStringLiteral("none");
}

// An item in one line: "T x,y size text", "L x,y x,y colour", "B x,y x,y outline fill".
QString describe(const drawing::Item &item)
{
    switch (item.kind) {
    case Kind::Text:
        return QStringLiteral("T %1 %2 %3")
            .arg(point(item.from), number(item.pointsize), item.text);
    case Kind::Line:
        return QStringLiteral("L %1 %2 %3").arg(point(item.from), point(item.to), colour(item.pen));
    case Kind::Box:
        return QStringLiteral("B %1 %2 %3 %4")
            .arg(point(item.from), point(item.to), colour(item.pen), colour(item.fill));
    case Kind::Polygon:
        break; // the printed page has none
    }
    // A polygon reads as an empty line, so any polygon on the page would show up as an extra line
    // in the compared list.
    return {};
}

// The page's face has half-width digits and blanks: at 11 point each takes 110 twips; a line
// is 275 twips high.
const PageMeasure halfwidth{
    [](const QString &text, double pointsize) { return text.size() * pointsize * 10; },
    [](double pointsize) { return pointsize * 25; }};

// The hour scale runs from x 3600 to 11600, 8000 twips wide, so k7 is 1142.857 twips per hour for
// a range of seven hours.
const double k7 = 8000.0 / 7; // twips per hour from 20 to 27
// For a 0 to 24 range each hour is 333.33 twips, so 9:00 lies at 3600 + 3000 = 6600.
const double k24 = 8000.0 / 24;

} // namespace

// The halfwidth measure makes every expected position follow from character counts alone, whatever
// the platform's fonts.
class PrintPageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each case lists, in drawing order, the items one part of the page is made of: "head"
    // (title, memo, headings and scale: everything above the first row), "rows" (the entries
    // and what belongs to them) or "all".
    void items_data()
    {
        // items() turns each row into a Timetable, prints it and keeps only the items of the named
        // part.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<double>("hourstart");
        QTest::addColumn<double>("hourend");
        QTest::addColumn<QStringList>("entries"); // name|start|end
        QTest::addColumn<bool>("ruled");
        QTest::addColumn<bool>("lengths");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QStringList>("expected");

        const QDate thursday(2004, 3, 11);
        // The range is 8 to 10, two hours of 4000 twips each, so the ticks stand at 3600 and 7600.
        // Each label starts 90 twips left of its tick and has a leading blank. The scale's end at
        // 11600 gets only the grey stub, and the grey rule at y 1330 spans both columns.
        QTest::newRow("an empty page, ruled lines to 1410")
            << thursday << "" << 8.0 << 10.0 << QStringList() << true << true << "all"
            << QStringList{"T 200,200 14 2004年3月11日 (木)",
                           "T 200,1000 11 予定",
                           "T 2000,1000 11 始",
                           "T 2670,1000 11 終",
                           "T 3510,1000 11  8",
                           "L 3600,1210 3600,1330 0,0,0",
                           "L 3600,1330 3600,1410 220,220,220",
                           "T 7510,1000 11  9",
                           "L 7600,1210 7600,1330 0,0,0",
                           "L 7600,1330 7600,1410 220,220,220",
                           "L 11600,1330 11600,1410 220,220,220",
                           "L 200,1330 11600,1330 220,220,220"};
        // The memo's lines stand under one another, beside its label.
        QTest::newRow("title on a Sunday, memo of two lines")
            << QDate(2009, 5, 3) << "bring notes<BR>call back" << 8.0 << 9.0 << QStringList()
            << false << false << "head"
            << QStringList{"T 200,200 14 2009年5月3日 (日)",
                           "T 3000,300 10 <メモ>",
                           "T 3500,300 10 bring notes",
                           "T 3500,550 10 call back",
                           "T 200,1000 11 予定",
                           "T 2000,1000 11 始",
                           "T 2670,1000 11 終",
                           "T 3510,1000 11  8",
                           "L 3600,1210 3600,1330 0,0,0"};

        // Holds the title and the three headings, which every page has. The loop adds hours 20 to
        // 26, a label at x − 90 and a black tick at x = 3600 + i * k7. There are seven of each,
        // none at 27.
        QStringList scale{"T 200,200 14 2004年3月11日 (木)", "T 200,1000 11 予定",
                          "T 2000,1000 11 始", "T 2670,1000 11 終"};
        for (int i = 0; i < 7; ++i) {
            const double x = 3600 + i * k7;
            scale << QStringLiteral("T %1,1000 11  %2").arg(number(x - 90)).arg(20 + i)
                  << QStringLiteral("L %1,1210 %1,1330 0,0,0").arg(number(x));
        }
        // The entry is there only to show that the head does not change with it; the "head" filter
        // drops the rows.
        QTest::newRow("scale from 20 to 27, no label at 27")
            << thursday << "" << 20.0 << 27.0 << QStringList{"夜勤|23:00|25:30"} << false << false
            << "head" << scale;

        // 23:00 is 3 hours into the range and 25:30 is 5.5 hours in, so the bar runs from 7028.6
        // to 9885.7. The length label starts at the bar's right end. The row's top is y 1500 and
        // the bar is 150 twips high.
        QTest::newRow("23:00 to 25:30 from 20 to 27: a bar from 23 to 25.5, labelled 2:30")
            << thursday << "" << 20.0 << 27.0 << QStringList{"夜勤|23:00|25:30"} << false << true
            << "rows"
            << QStringList{"T 200,1500 11 夜勤", "T 2000,1500 11 23:00", "T 2670,1500 11 25:30",
                           QStringLiteral("B %1,1500 %2,1650 0,0,0 192,192,255")
                               .arg(number(3600 + 3 * k7), number(3600 + 5.5 * k7)),
                           QStringLiteral("T %1,1500 11  2:30").arg(number(3600 + 5.5 * k7))};
        // As on the day page: an end before the start is on the next day.
        QTest::newRow("an end before its start: the bar to the scale's end")
            << thursday << "" << 0.0 << 24.0 << QStringList{"遅番|22:00|20:30"} << false << true
            << "rows"
            << QStringList{"T 200,1500 11 遅番", "T 2000,1500 11 22:00", "T 2670,1500 11 20:30",
                           QStringLiteral("B %1,1500 11600,1650 0,0,0 192,192,255")
                               .arg(number(3600 + 22 * k24)),
                           "T 11600,1500 11  22:30"};
        // The bar is cut at 11600, but the label still gives the whole length of 4 hours and
        // stands at the cut end.
        QTest::newRow("an end past the scale: the bar to the scale's end")
            << thursday << "" << 0.0 << 24.0 << QStringList{"夜勤|22:00|26:00"} << false << true
            << "rows"
            << QStringList{"T 200,1500 11 夜勤", "T 2000,1500 11 22:00", "T 2670,1500 11 26:00",
                           QStringLiteral("B %1,1500 11600,1650 0,0,0 192,192,255")
                               .arg(number(3600 + 22 * k24)),
                           "T 11600,1500 11  4:00"};
        // 6:00 lies before 8 and clamps to 3600; 23:00 lies past 20 and clamps to 11600. The
        // second entry has an empty name and end, and gets a bar of no width at the left edge.
        // Rows are 500 twips apart.
        QTest::newRow("times outside the range clamp to the scale")
            << thursday << "" << 8.0 << 20.0 << QStringList{"早朝|6:00|23:00", "|0:00|"} << false
            << false << "rows"
            << QStringList{"T 200,1500 11 早朝",   "T 2000,1500 11 6:00",
                           "T 2670,1500 11 23:00", "B 3600,1500 11600,1650 0,0,0 192,192,255",
                           "T 200,2000 11 ",       "T 2000,2000 11 0:00",
                           "T 2670,2000 11 ",      "B 3600,2000 3600,2150 0,0,0 192,192,255"};
        // "9" is drawn as typed, but is read as 9 hours: the bar runs from 6600 to 3600 + 17.5 *
        // 333.33 = 9433.3.
        QTest::newRow("texts as stored, typed numbers and all")
            << thursday << "" << 0.0 << 24.0 << QStringList{"a|9|17:30"} << false << false << "rows"
            << QStringList{"T 200,1500 11 a", "T 2000,1500 11 9", "T 2670,1500 11 17:30",
                           QStringLiteral("B %1,1500 %2,1650 0,0,0 192,192,255")
                               .arg(number(3600 + 9 * k24), number(3600 + 17.5 * k24))};

        // Shared by the ruled and unruled cases, which differ only in the grey lines.
        const QString bar1 = QStringLiteral("B %1,1500 %2,1650 0,0,0 192,192,255")
                                 .arg(number(3600 + 9 * k24), number(3600 + 10 * k24));
        const QString bar2 = QStringLiteral("B %1,2000 %2,2150 0,0,0 192,192,255")
                                 .arg(number(3600 + 12 * k24), number(3600 + 13 * k24));
        // Each row's rule lies 410 twips under its top: 1910 for the row at 1500 and 2410 for the
        // row at 2000.
        QTest::newRow("ruled lines under each row")
            << thursday << "" << 0.0 << 24.0 << QStringList{"a|9:00|10:00", "b|12:00|13:00"} << true
            << false << "rows"
            << QStringList{"T 200,1500 11 a",
                           "T 2000,1500 11 9:00",
                           "T 2670,1500 11 10:00",
                           bar1,
                           "L 200,1910 11600,1910 220,220,220",
                           "T 200,2000 11 b",
                           "T 2000,2000 11 12:00",
                           "T 2670,2000 11 13:00",
                           bar2,
                           "L 200,2410 11600,2410 220,220,220"};
        QTest::newRow("no ruled lines")
            << thursday << "" << 0.0 << 24.0 << QStringList{"a|9:00|10:00", "b|12:00|13:00"}
            << false << false << "rows"
            << QStringList{"T 200,1500 11 a", "T 2000,1500 11 9:00",  "T 2670,1500 11 10:00", bar1,
                           "T 200,2000 11 b", "T 2000,2000 11 12:00", "T 2670,2000 11 13:00", bar2};
        // With a span of 0 there are no hour labels or ticks at all, and every bar collapses to
        // the scale's left edge.
        QTest::newRow("no hours in the range: no scale, bars at its left edge")
            << thursday << "" << 9.0 << 9.0 << QStringList{"a|9:00|10:00"} << false << false
            << "all"
            << QStringList{"T 200,200 14 2004年3月11日 (木)",
                           "T 200,1000 11 予定",
                           "T 2000,1000 11 始",
                           "T 2670,1000 11 終",
                           "T 200,1500 11 a",
                           "T 2000,1500 11 9:00",
                           "T 2670,1500 11 10:00",
                           "B 3600,1500 3600,1650 0,0,0 192,192,255"};
    }
    // Builds the Timetable from the row's columns and compares the described items in drawing
    // order.
    void items()
    {
        QFETCH(QDate, date);
        QFETCH(QString, memo);
        QFETCH(double, hourstart);
        QFETCH(double, hourend);
        QFETCH(QStringList, entries);
        QFETCH(bool, ruled);
        QFETCH(bool, lengths);
        QFETCH(QString, part);
        QFETCH(QStringList, expected);

        Timetable m;
        m.pagedate = date;
        m.pagememo = memo;
        m.hourstart = hourstart;
        m.hourend = hourend;
        m.hourspan = hourend - hourstart;
        m.entrycount = int(entries.size());
        // With no entries the table is left as constructed, and the page gets an entrycount of 0.
        if (!entries.isEmpty())
            m.entrytable.clear();
        for (const QString &entry : entries) {
            const QStringList texts = entry.split(u'|');
            // Each entry string needs two '|'. "|0:00|" splits into an empty name, "0:00" and an
            // empty end.
            m.entrytable.push_back({texts[0], texts[1], texts[2]});
        }

        QStringList got;
        for (const drawing::Item &item : printpage(m, {ruled, lengths}, halfwidth)) {
            // An item belongs to the rows only when both ends lie at or below the first row's top,
            // 1500. So the tick at 1210–1330 and the rule at 1330 count as head. "head" keeps
            // exactly the items that are not in the rows.
            const bool inrows = item.from.y() >= 1500 && item.to.y() >= 1500;
            if (part == QLatin1String("all") || (part == QLatin1String("rows")) == inrows)
                got << describe(item);
        }
        QCOMPARE(got, expected);
    }

    // After the page was left, the count of the page shown can exceed the rows taken: only the
    // rows taken are drawn.
    void drawsonlytherowstaken()
    {
        // entrycount claims five rows, but the table holds one, and only that one may yield a
        // name.
        Timetable m;
        m.pagedate = QDate(2004, 3, 11);
        m.entrycount = 5;
        m.entrytable = {{"a", "9:00", "10:00"}};
        int names = 0;
        for (const drawing::Item &item : printpage(m, {}, halfwidth))
            names += item.kind == Kind::Text && item.from.x() == 200 && item.from.y() >= 1500;
        QCOMPARE(names, 1);
    }

    // Pages of every kind on paper: scaled as a whole to the printable width, everything inside
    // the printable area and apart, and every row printed once, in order, on as many sheets
    // as it takes, each numbered when there are several.
    void sheetsfitthepaper_data()
    {
        // The area is in twips, as is printpagewidth(); the rows all get the same start and end.
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<double>("hourend");
        QTest::addColumn<bool>("several");
        // 190 mm is 190 / 25.4 * 1440 = 10771.65 twips, and 277 mm is 15703.9.
        const QSizeF a4(10772, 15704); // A4 upright within margins of 10 millimetres
        QTest::newRow("a few rows") << a4 << "傘" << 3 << "9:00"
                                    << "10:00" << 24.0 << false;
        QTest::newRow("the widest times, their lengths at the scale's end")
            << a4 << "" << 5 << "0:00"
            << "27:59" << 27.0 << false;
        QTest::newRow("long texts in every column") << a4 << "" << 4 << "9:30から少し遅れて"
                                                    << "11:00ごろまで続く予定" << 24.0 << false;
        QTest::newRow("ends past the scale, their lengths after it") << a4 << "" << 3 << "22:00"
                                                                     << "26:00" << 24.0 << false;
        // Eighty rows do not fit on one sheet, so each sheet must carry the "n/total" number.
        QTest::newRow("rows for three sheets") << a4 << "" << 80 << "9:00"
                                               << "26:00" << 27.0 << true;
        QTest::newRow("a long memo moves the table down")
            << a4 << QStringLiteral("長いメモの一行です。").repeated(30) + "<BR>二行目<BR>三行目"
            << 10 << "9:00"
            << "10:00" << 24.0 << false;
        // A memo of 80 lines alone fills more than a sheet, yet every one of the three rows must
        // still appear.
        QTest::newRow("a memo longer than a sheet")
            << a4 << QStringLiteral("一行<BR>").repeated(80) << 3 << "9:00"
            << "10:00" << 24.0 << true;
        // The area is narrower than the page width, so the scale drops below 1 and the title's
        // point size shrinks with it.
        QTest::newRow("small paper") << QSizeF(5000, 4000) << "メモ" << 30 << "7:45"
                                     << "22:15" << 24.0 << true;
    }
    void sheetsfitthepaper()
    {
        QFETCH(QSizeF, area);
        QFETCH(QString, memo);
        QFETCH(int, rows);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(double, hourend);
        QFETCH(bool, several);
        Timetable m;
        m.pagedate = QDate(2004, 12, 31);
        m.pagememo = memo;
        m.hourend = hourend;
        // hourstart stays as constructed; only the end and the span are set.
        m.hourspan = hourend;
        m.entrytable.clear();
        for (int i = 0; i < rows; ++i) {
            // The number is padded to three digits, so every name starts "予定0" and its first five
            // characters identify the row.
            const QString name = QStringLiteral("予定%1").arg(i, 3, 10, QLatin1Char('0'));
            m.entrytable.push_back(
                {name + (rows == 4 ? QStringLiteral("はとても長い名前") : ""), start, end});
        }
        m.entrycount = rows;
        const std::vector<drawing::Page> sheets = printsheets(m, {true, true}, halfwidth, area);
        QCOMPARE(sheets.size() > 1, several);

        // Pages are scaled as a whole to the printable width and never enlarged. With the small
        // paper the scale is 5000 over the page width.
        const double scale = std::min(1.0, area.width() / printpagewidth(halfwidth));
        QStringList names;
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            const QStringList problems = testing::sheetproblems(sheets[i], area, halfwidth);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
            // The title first, and the sheet's number last where there are several.
            const drawing::Item &title = sheets[i].front();
            // The title is the first item of every sheet, so each sheet can be told apart by its
            // date.
            QCOMPARE(title.pointsize, 14 * scale);
            QCOMPARE(title.text, QStringLiteral("2004年12月31日 (金)"));
            if (several)
                QCOMPARE(sheets[i].back().text,
                         QStringLiteral("%1/%2").arg(i + 1).arg(sheets.size()));
            for (const drawing::Item &item : sheets[i]) {
                // The names are taken from all sheets in order. left(5) drops any "…" or long
                // suffix, so comparing them with the table proves that each row is printed once,
                // in order.
                if (item.kind == Kind::Text && item.text.startsWith(QStringLiteral("予定0")))
                    names << item.text.left(5);
            }
        }
        QStringList expected;
        for (const Entry &entry : m.entrytable)
            expected << entry.name.left(5);
        QCOMPARE(names, expected);
    }

    // A text longer than its column is cut short with "…"; one that fits is whole.
    void longtextsarecutshort()
    {
        // With halfwidth every character, kana included, counts 110 twips at 11 point. The cut
        // therefore follows from character counts: 14 characters plus "…" in the name column, 4
        // plus "…" in the start column.
        Timetable m;
        m.pagedate = QDate(2004, 3, 11);
        m.entrytable = {{QStringLiteral("あ").repeated(40), "9:30ごろから", "27:59"}};
        m.entrycount = 1;
        QStringList cells;
        for (const drawing::Item &item : printpage(m, {}, halfwidth)) {
            if (item.kind == Kind::Text && item.from.y() == 1500)
                cells << item.text;
        }
        // "27:59" fits the end column and stays whole.
        QCOMPARE(cells, (QStringList{QStringLiteral("あ").repeated(14) + "…", "9:30…", "27:59"}));
    }

    // On a scale too narrow for every number, every other hour is numbered from the first on,
    // and every hour keeps its tick.
    void hournumbersstayapart()
    {
        // Each hour gets 8000 / 27 = 296.3 twips, too little for every padded label. So only the
        // even hours 0 to 26 are numbered, 14 labels, while all 27 hours keep a tick.
        Timetable m;
        m.pagedate = QDate(2004, 3, 11);
        m.hourstart = 0;
        m.hourend = 27;
        m.hourspan = 27;
        QStringList numbers;
        int ticks = 0;
        for (const drawing::Item &item : printpage(m, {}, halfwidth)) {
            // The texts at y 1000 beyond x 3000 are the hour labels; the headings lie at 2670 or
            // less. Adding 90 and taking away 3600 gives each label's offset along the scale.
            if (item.kind == Kind::Text && item.from.y() == 1000 && item.from.x() > 3000)
                numbers << QStringLiteral("%1@%2")
                               .arg(item.text.trimmed())
                               .arg(std::lround(item.from.x() + 90 - 3600));
            ticks += item.kind == Kind::Line && item.from.y() == 1210;
        }
        QCOMPARE(numbers.size(), 14);
        QCOMPARE(numbers.first(), QStringLiteral("0@0"));
        // 2 * 8000 / 27 = 592.6, which rounds to 593.
        QCOMPARE(numbers[1], QStringLiteral("2@%1").arg(std::lround(2 * 8000.0 / 27)));
        // 26 * 8000 / 27 = 7703.7, which rounds to 7704; there is no label for 27 at the scale's
        // end.
        QCOMPARE(numbers.last(), QStringLiteral("26@%1").arg(std::lround(26 * 8000.0 / 27)));
        QCOMPARE(ticks, 27);
    }
};

SUITE_TEST_MAIN(PrintPageTest)
#include "tst_printpage.moc"
