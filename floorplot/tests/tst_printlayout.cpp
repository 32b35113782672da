#include "floorplot/core/printlayout.h"
#include "shared/testsupport/testsupport.h"

#include <cmath>

using namespace floorplot;
namespace drawing = shared::drawing;
using Kind = drawing::Item::Kind;
using Form = drawing::Item::BoxForm;

namespace {

constexpr double mm = 1440 / 25.4;

// Every letter 100 twips wide a point.
const drawing::Measure measure = [](const QString &text, double pointsize) {
    return text.size() * pointsize * 10;
};

// A room of 3 × 2 m with a 1 m square at (1, 0.5) and a circle of radius 0.25 at (2.5, 1.5).
PrintContent room()
{
    PrintContent content;
    content.title = QStringLiteral("room.shp");
    content.date = QStringLiteral("2026/12/13");
    content.floor = QSizeF(3, 2);
    Outline square;
    square.form = Outline::Form::Polygon;
    square.points = {{1, 0.5}, {2, 0.5}, {2, 1.5}, {1, 1.5}};
    Outline circle;
    circle.form = Outline::Form::Circle;
    circle.centre = {2.5, 1.5};
    circle.radius = 0.25;
    content.shapes = {{square, {1.5, 1}, QStringLiteral("机"), 192},
                      {circle, {2.5, 1.5}, QStringLiteral("椅子"), 0}};
    content.arealine = QStringLiteral("床 6.00 m²");
    return content;
}

// A4 within margins of 10 mm, upright and turned.
const QSizeF a4(190 * mm, 277 * mm);
const QSizeF a4across(277 * mm, 190 * mm);

std::vector<drawing::Item> ofkind(const drawing::Page &page, Kind kind)
{
    std::vector<drawing::Item> items;
    for (const drawing::Item &item : page) {
        if (item.kind == kind)
            items.push_back(item);
    }
    return items;
}

} // namespace

class PrintLayoutTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // At 1:50 a metre is 20 mm on paper, at 1:100 10 mm; the frame and the shapes keep their
    // places relative to each other.
    void toscale_data()
    {
        QTest::addColumn<int>("denominator");
        QTest::addColumn<double>("metre");
        QTest::newRow("1:50") << 50 << 20.0;
        QTest::newRow("1:20") << 20 << 50.0;
        QTest::newRow("1:100") << 100 << 10.0;
    }
    void toscale()
    {
        QFETCH(int, denominator);
        QFETCH(double, metre);
        const drawing::Page page = printedplan(room(), denominator, a4, measure);
        const drawing::Item frame = ofkind(page, Kind::Box).front();
        QCOMPARE(frame.form, Form::Rectangle);
        QVERIFY(frame.penwidth > 0);
        QVERIFY(std::abs(frame.to.x() - frame.from.x() - 3 * metre * mm) < 1e-6);
        QVERIFY(std::abs(frame.to.y() - frame.from.y() - 2 * metre * mm) < 1e-6);
        // The square's top edge: a metre, from 1 m right of the frame's corner.
        const std::vector<drawing::Item> lines = ofkind(page, Kind::Line);
        QCOMPARE(lines.size(), std::size_t(4));
        QVERIFY(std::abs(lines[0].to.x() - lines[0].from.x() - metre * mm) < 1e-6);
        QVERIFY(std::abs(lines[0].from.x() - frame.from.x() - metre * mm) < 1e-6);
        QCOMPARE(lines[0].pen, drawing::Colour({192, 0, 0}));
        // The circle: half a metre across, in its box.
        const auto circle = std::find_if(page.begin(), page.end(), [](const drawing::Item &item) {
            return item.form == Form::Ellipse;
        });
        QVERIFY(circle != page.end());
        QVERIFY(std::abs(circle->to.x() - circle->from.x() - 0.5 * metre * mm) < 1e-6);
        // The title line first, at the page's corner.
        QCOMPARE(page.front().text,
                 QStringLiteral("room.shp　縮尺 1:%1　2026/12/13").arg(denominator));
        QCOMPARE(page.front().from, QPointF(0, 0));
        // The area line last.
        QCOMPARE(page.back().text, QStringLiteral("床 6.00 m²"));
    }

    // The scale bar: a metre in 10 cm steps, and 5 m in metre steps where a metre is short.
    void scalebar_data()
    {
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("step");
        QTest::addColumn<QString>("end");
        QTest::newRow("1:50") << 50 << 10 << 2.0 << "1 m";
        QTest::newRow("1:30") << 30 << 10 << 10 / 3.0 << "1 m";
        QTest::newRow("1:100") << 100 << 5 << 10.0 << "5 m";
    }
    void scalebar()
    {
        QFETCH(int, denominator);
        QFETCH(int, steps);
        QFETCH(double, step);
        QFETCH(QString, end);
        const drawing::Page page = printedplan(room(), denominator, a4, measure);
        std::vector<drawing::Item> bar;
        for (const drawing::Item &item : ofkind(page, Kind::Box)) {
            if (item.pen && item.fill && item.form == Form::Rectangle)
                bar.push_back(item);
        }
        QCOMPARE(int(bar.size()), steps);
        for (int k = 0; k < steps; ++k) {
            QVERIFY(std::abs(bar[std::size_t(k)].to.x() - bar[std::size_t(k)].from.x() -
                             step * mm) < 1e-6);
            QCOMPARE(bar[std::size_t(k)].fill->red, k % 2 == 0 ? 0 : 255);
        }
        const bool ended = std::any_of(page.begin(), page.end(), [&end](const drawing::Item &item) {
            return item.kind == Kind::Text && item.text == end;
        });
        QVERIFY(ended);
    }

    // Which scale fits which page: the room with a shape far outside, 10 × 6 m in all.
    void fitting()
    {
        PrintContent content = room();
        Outline far;
        far.form = Outline::Form::Segment;
        far.points = {{9, 5}, {10, 6}};
        content.shapes.push_back({far, {9.5, 5.5}, QStringLiteral("far"), 0});
        QCOMPARE(printextent(content), QRectF(0, 0, 10, 6));
        QVERIFY(fits(content, 50, a4across)); // 200 × 120 mm
        QVERIFY(!fits(content, 50, a4));
        QVERIFY(!fits(content, 20, a4across)); // 500 × 300 mm
        QCOMPARE(firstfitting(content, 50, {a4, a4across}), std::optional<std::size_t>(1));
        QCOMPARE(firstfitting(content, 20, {a4, a4across}), std::nullopt);
        const int fitted = fittingdenominator(content, a4across);
        QVERIFY(fits(content, fitted, a4across));
        QVERIFY(!fits(content, fitted - 1, a4across));
    }

    // The underlay: the part of the picture over what is printed, at its strength.
    void underlay()
    {
        PrintContent content = room();
        Underlay placement;
        placement.metresperpixel = 0.01;
        placement.left = -1; // the picture runs from -1 to 9 m across and -1 to 4 m down
        placement.top = -1;
        placement.strength = 40;
        content.underlay = PrintedUnderlay{QStringLiteral("plan"), QSize(1000, 500), placement};
        const drawing::Page page = printedplan(content, 50, a4, measure);
        const auto picture = std::find_if(page.begin(), page.end(), [](const drawing::Item &item) {
            return item.form == Form::Picture;
        });
        QVERIFY(picture != page.end());
        QCOMPARE(picture->text, QStringLiteral("plan"));
        QCOMPARE(picture->source, QRectF(100, 100, 300, 200));
        QCOMPARE(picture->opacity, 0.4);
        QVERIFY(std::abs(picture->to.x() - picture->from.x() - 60 * mm) < 1e-6);
        // Under the frame and the shapes.
        QVERIFY(picture < std::find_if(
                              page.begin(), page.end(),
                              [](const drawing::Item &item) {
                                  return item.kind == Kind::Box && item.form == Form::Rectangle;
                              }));
    }
};

QTEST_MAIN(PrintLayoutTest)
#include "tst_printlayout.moc"
