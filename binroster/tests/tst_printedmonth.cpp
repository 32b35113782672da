/*
 * Checks the month page layout and the line wrapping behind it with a made-up text measure, so
 * every width and line height used below can be worked out by hand. wrappedlines is tested alone
 * first. printedmonth is then drawn for whole months, and its output is read back as a flat list
 * of items: texts in page order (title, then the seven weekday headers, then the rest) and
 * unfilled boxes as the grid cells, row by row. The label test uses that cell order to find one
 * day's cell and checks every text drawn there against the same measure.
 */
#include "binroster/core/printedmonth.h"
#include "shared/testsupport/testsupport.h"

using namespace binroster;
using shared::drawing::Colour;
using shared::drawing::Item;

namespace {

// A face in which every Japanese character is twice as wide as a Latin one.
const TextMeasure measure{[](const QString &text, double pointsize) {
                              // Iterates UTF-16 code units, not characters, so a character outside
                              // the basic plane counts as two wide units: at pointsize 10 it
                              // measures 400, a Japanese character 200 and a Latin letter 100.
                              double width = 0;
                              for (QChar c : text)
                                  width += (c.unicode() > 0xFF ? 20 : 10) * pointsize;
                              return width;
                          },
                          [](double pointsize) { return 24 * pointsize; }};

// In twips, 277 × 190 mm comes to about 15704 × 10772.
const QSizeF area(15704, 10772); // A4 landscape within 10 mm margins

// The pointers point into page, so the list is only usable while that page lives.
QList<const Item *> textsof(const shared::drawing::Page &page)
{
    QList<const Item *> found;
    for (const Item &item : page) {
        if (item.kind == Item::Kind::Text)
            found << &item;
    }
    return found;
}

// The grid's cells: the outlined boxes without a fill, in page order.
QList<QRectF> cellsof(const shared::drawing::Page &page)
{
    QList<QRectF> cells;
    for (const Item &item : page) {
        if (item.kind == Item::Kind::Box && !item.fill)
            cells << QRectF(item.from, item.to);
    }
    return cells;
}

} // namespace

class PrintedMonthTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every row wraps at pointsize 10: a Japanese character is 200 wide and a Latin letter 100, so
    // a 1000 line holds five Japanese or ten Latin characters.
    void wrapping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("japanese breaks anywhere")
            << "プラスチック製容器包装" << 1000.0 << QStringList{"プラスチッ", "ク製容器包", "装"};
        QTest::newRow("fits") << "燃えるごみ" << 1000.0 << QStringList{"燃えるごみ"};
        // Five characters would fill the first line, but the next line would then start with the
        // comma, so the fifth character goes down with it and the lines hold four characters each
        // (800).
        QTest::newRow("no line begins with a comma")
            << "燃えるごみ、資源" << 1000.0 << QStringList{"燃えるご", "み、資源"};
        // "glass bottles" is 1300 wide. The break falls after the space, and the space stays at
        // the end of the first line (600).
        QTest::newRow("latin words go down whole")
            << "glass bottles" << 1000.0 << QStringList{"glass ", "bottles"};
        // With no space to break at, the word is cut every five letters (5 × 100 = 500).
        QTest::newRow("a word longer than the line")
            << "abcdefghijklmnop" << 500.0 << QStringList{"abcde", "fghij", "klmno", "p"};
        // Each character is a surrogate pair and measures 400, so exactly one fits on a 400 line.
        // The pair is never split.
        QTest::newRow("characters outside the basic plane stay whole")
            << "𠮷𠮷𠮷" << 400.0 << QStringList{"𠮷", "𠮷", "𠮷"};
        // Empty text gives no lines, not one empty line.
        QTest::newRow("empty") << "" << 1000.0 << QStringList{};
    }
    void wrapping()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(QStringList, lines);
        QCOMPARE(wrappedlines(text, width, 10, measure), lines);
    }

    // The page has the title, the weekday row and only the weeks the month uses.
    void pageframe_data()
    {
        // The grid starts on Sunday. February 2026 starts on a Sunday and fills exactly four
        // weeks. August 2026 starts on a Saturday, so its 1st sits alone in the first row and the
        // 30th and 31st spill into a sixth.
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("rows");
        QTest::newRow("from sunday, 28 days") << 2026 << 2 << 4;
        QTest::newRow("from tuesday, 31 days") << 2026 << 12 << 5;
        QTest::newRow("from saturday, 31 days") << 2026 << 8 << 6;
    }
    void pageframe()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, rows);
        const shared::drawing::Page page = printedmonth(year, month, {}, area, measure);
        const QList<const Item *> texts = textsof(page);
        // The title is always the first text, and the weekday headers are the seven texts after
        // it.
        QCOMPARE(texts.first()->text, QStringLiteral("%1 年 %2 月").arg(year).arg(month));
        QStringList weekdays;
        for (qsizetype i = 1; i <= 7; ++i)
            weekdays << texts[i]->text;
        QCOMPARE(weekdays, (QStringList{"日", "月", "火", "水", "木", "金", "土"}));

        QList<Colour> fills;
        for (const Item &item : page) {
            if (item.fill)
                fills << *item.fill;
        }
        QCOMPARE(fills.size(), 7); // the weekday row only: no day is marked
        // The fills come in weekday order, so the first is Sunday's header, index 3 is Wednesday's
        // and the last is Saturday's.
        QCOMPARE(fills.first(), (Colour{200, 80, 80}));
        QCOMPARE(fills[3], (Colour{255, 255, 255}));
        QCOMPARE(fills.last(), (Colour{80, 80, 200}));

        const QList<QRectF> cells = cellsof(page);
        // Every row has all seven cells, even where the days fall outside the month.
        QCOMPARE(cells.size(), rows * 7);
        // The grid reaches the bottom-right corner of the printable area.
        QCOMPARE(cells.last().bottomRight(), QPointF(area.width(), area.height()));
        // Day numbers count up from the first day's cell.
        QStringList numbers;
        for (const Item *item : texts) {
            // Texts below the top of the first cell at pointsize 14 are taken as day numbers.
            // Their count matching the month's length shows that cells outside the month hold no
            // number.
            if (cells.first().top() < item->from.y() && item->pointsize == 14)
                numbers << item->text;
        }
        QCOMPARE(numbers.size(), QDate(year, month, 1).daysInMonth());
        QCOMPARE(numbers.first(), QStringLiteral("1"));
    }

    // Every label stands in full within its own cell, wrapped where it is too long, and set
    // smaller on the whole page when a day would otherwise overflow.
    void labelsinfull_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<bool>("smaller");
        QTest::newRow("short") << QStringList{"びん", "缶"} << false;
        QTest::newRow("wrapped") << QStringList{"プラスチック製容器包装（洗って）", "古紙"}
                                 << false;
        const QString longer = QStringLiteral("粗大ごみは前日までに電話で申し込み、シールを貼る");
        QTest::newRow("four long labels") << QStringList{longer, longer, longer, longer} << true;
    }
    void labelsinfull()
    {
        QFETCH(QStringList, labels);
        QFETCH(bool, smaller);
        RuleTable table;
        for (qsizetype i = 0; i < labels.size(); ++i)
            table[std::size_t(i)] = {22, labels[i]}; // the 23rd, a Wednesday in row 3
        const shared::drawing::Page page = printedmonth(2026, 12, table, area, measure);
        // December 2026 starts on Tuesday (column 2), so row 3 holds the 20th to the 26th, and
        // column 3 is the 23rd.
        const QRectF cell = cellsof(page)[3 * 7 + 3];

        QStringList inside;
        double labelsize = 0;
        for (const Item *item : textsof(page)) {
            // Only texts anchored inside the cell are checked, but the whole drawn rectangle of
            // each must fit.
            if (!cell.contains(item->from))
                continue;
            const QRectF drawn(item->from, QSizeF(measure.width(item->text, item->pointsize),
                                                  measure.lineheight(item->pointsize)));
            QVERIFY2(cell.contains(drawn), qPrintable(item->text));
            if (item->text == QStringLiteral("23"))
                continue;
            inside << item->text;
            labelsize = item->pointsize;
        }
        // The joined lines equal the joined labels, so wrapping only split the labels: nothing was
        // lost or reordered.
        QCOMPARE(inside.join(QString()), labels.join(QString()));
        QVERIFY(inside.size() >= labels.size());
        // labelsize holds the pointsize of the last label line read, so this checks the size the
        // whole day was set in.
        if (smaller)
            QVERIFY(labelsize < 14);
        else
            QCOMPARE(labelsize, 14.0);
    }
};

SUITE_TEST_MAIN(PrintedMonthTest)
#include "tst_printedmonth.moc"
