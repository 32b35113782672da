/*
 * Qt tests of FloorArea::measure and of the area texts built from its figures. planof makes each
 * plan, and add places each shape through the plan's own editing calls, so the outlines measured
 * are those that editing produces. furniture checks the floor figure and the covered area, which
 * is clipped to the frame with overlaps counted once. theline and tooltip check the formatted
 * texts, and withoutlengths checks a plan with a zero length. followsedits checks that one
 * FloorArea kept across edits gives what a new one gives.
 */
#include "floorplot/core/areatext.h"
#include "floorplot/core/floorarea.h"
#include "floorplot/core/plan.h"
#include "shared/testsupport/testsupport.h"

#include <cmath>

using namespace floorplot;

namespace {

// One shape of a test plan: its kind and sizes (as the shape dialog takes them), where its
// centre stands on the floor (metres from the frame's top-left corner) and how far it is
// turned (degrees, clockwise).
struct Placed
{
    ShapeKind kind = ShapeKind::Rectangle;
    // In the data a circle's diameter is a (1 gives π/4 m²), and a triangle takes its three sides
    // from a, b and c.
    double a = 1;
    double b = 1;
    double c = 0;
    // In floor metres; onsurface converts it before the drag.
    QPointF centre;
    double turn = 0;
};
using Shapes = QList<Placed>;

// Sets the surface, then both lengths, and calls relayout only after the lengths are in. v is the
// vertical length and h the horizontal one.
Plan planof(const QString &v, const QString &h)
{
    Plan plan;
    plan.setsurface(QSizeF(15000, 11000));
    plan.setlengthv(v);
    plan.setlengthh(h);
    plan.relayout();
    return plan;
}

QPointF onsurface(const Plan &plan, QPointF metres)
{
    // Frame top-left plus metres times areascale. With the frame's left at 100 and a scale of 1000
    // per metre, 1.5 m lands at 1600.
    const Box &frame = plan.areaframe();
    return QPointF(frame.left, frame.top) + metres * plan.areascale();
}

// Makes the shape with the plan's own operations: new, the dialog's OK, a drag of its label,
// a turn by its handle.
void add(Plan &plan, const Placed &shape)
{
    // A QVERIFY failure here returns from add only. The failure is recorded, but the calling test
    // goes on to its own checks.
    QVERIFY(plan.newshape());
    const int row = plan.activeshape();
    // The name is always "s" and the last argument 0; only the kind and the sizes vary.
    QVERIFY(plan.applystyle(shape.kind, QStringLiteral("s"), shape.a, shape.b, shape.c, 0));
    // The drag starts at the drawn centre, so the centre ends at the target.
    const QPointF from = plan.drawncenter(row);
    plan.labelpress(row, from);
    plan.labelmove(row, onsurface(plan, shape.centre), 1);
    plan.labelrelease(row);
    if (shape.turn != 0) {
        // The handle is moved to a point at its own distance from the centre, at turn degrees from
        // the x axis toward the y axis.
        const QPointF handle = plan.marker().handle.centre();
        const QPointF centre = plan.activecenter();
        const double reach = std::hypot(handle.x() - centre.x(), handle.y() - centre.y());
        const double angle = shape.turn * M_PI / 180;
        plan.rotatepress(handle);
        QVERIFY(plan.rotatemove(centre + reach * QPointF(std::cos(angle), std::sin(angle))));
        plan.rotaterelease();
    }
}

} // namespace

class AreaTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void furniture_data()
    {
        QTest::addColumn<QString>("v");
        QTest::addColumn<QString>("h");
        QTest::addColumn<Shapes>("shapes");
        QTest::addColumn<double>("floor");
        QTest::addColumn<double>("furniture");
        QTest::addColumn<double>("tolerance");
        using K = ShapeKind;
        // 2.73 × 3.64 = 9.9372 m², with no furniture.
        QTest::newRow("empty room 3.64 x 2.73") << "2.73"
                                                << "3.64" << Shapes{} << 9.9372 << 0.0 << 1e-9;
        // A diameter of 1 gives π/4. This circle, wholly inside, is held to 1e-9; shapes cut by
        // the frame or by each other are allowed 1e-4.
        QTest::newRow("circle of radius 0.5, exactly")
            << "3"
            << "3" << Shapes{{K::Circle, 1, 0, 0, {1.5, 1.5}, 0}} << 9.0 << M_PI / 4 << 1e-9;
        // The centres lie 0.5 m apart, so the squares share half a square: 1 + 1 − 0.5 = 1.5.
        QTest::newRow("two 1 m squares overlapping by half")
            << "3"
            << "3"
            << Shapes{{K::Rectangle, 1, 1, 0, {1, 1}, 0}, {K::Rectangle, 1, 1, 0, {1.5, 1}, 0}}
            << 9.0 << 1.5 << 1e-4;
        // With its centre on the frame's left edge, half of the square (0.5 m²) lies inside.
        QTest::newRow("a square half outside the frame")
            << "3"
            << "3" << Shapes{{K::Rectangle, 1, 1, 0, {0, 1.5}, 0}} << 9.0 << 0.5 << 1e-4;
        QTest::newRow("a square wholly outside the frame")
            << "3"
            << "3" << Shapes{{K::Rectangle, 1, 1, 0, {5, 1.5}, 0}} << 9.0 << 0.0 << 1e-9;
        // The centre lies on the right edge of the 3 m frame, so half of π/4 counts. The tolerance
        // is relative to that half.
        QTest::newRow("a circle half outside the frame, within a ten-thousandth")
            << "3"
            << "3" << Shapes{{K::Circle, 1, 0, 0, {3, 1.5}, 0}} << 9.0 << M_PI / 8
            << M_PI / 8 * 1e-4;
        QTest::newRow("a turned rectangle keeps its area")
            << "3"
            << "3" << Shapes{{K::Rectangle, 2, 1, 0, {1.5, 1.5}, 30}} << 9.0 << 2.0 << 1e-4;
        // A right triangle with legs 3 and 4 covers 3 × 4 / 2 = 6, turned or not.
        QTest::newRow("a triangle 3-4-5, turned")
            << "6"
            << "6" << Shapes{{K::Triangle, 3, 4, 5, {3, 3}, 70}} << 36.0 << 6.0 << 1e-4;
        QTest::newRow("a line has none")
            << "3"
            << "3" << Shapes{{K::Line, 1.5, 0, 0, {1.5, 1.5}, 20}} << 9.0 << 0.0 << 1e-12;
        // The circle lies within the 2 m square, so the union is the square's 4 m².
        QTest::newRow("a circle inside a square counts once")
            << "3"
            << "3"
            << Shapes{{K::Rectangle, 2, 2, 0, {1.5, 1.5}, 0}, {K::Circle, 1, 0, 0, {1.5, 1.5}, 0}}
            << 9.0 << 4.0 << 1e-4;
        // A 3 m square over a 2 m by 2 m frame is clipped to the frame's 4 m².
        QTest::newRow("furniture over the whole floor, no more than the floor")
            << "2"
            << "2" << Shapes{{K::Rectangle, 3, 3, 0, {1, 1}, 0}} << 4.0 << 4.0 << 1e-4;
    }
    void furniture()
    {
        QFETCH(QString, v);
        QFETCH(QString, h);
        QFETCH(Shapes, shapes);
        QFETCH(double, floor);
        QFETCH(double, furniture);
        QFETCH(double, tolerance);
        Plan plan = planof(v, h);
        for (const Placed &shape : shapes)
            add(plan, shape);
        FloorArea area;
        const std::optional<AreaFigures> figures = area.measure(plan);
        QVERIFY(figures);
        // The floor figure must be within 1e-9 in every row; only the furniture tolerance varies.
        QVERIFY2(std::abs(figures->floor - floor) < 1e-9,
                 qPrintable(QString::number(figures->floor)));
        QVERIFY2(std::abs(figures->furniture - furniture) <= tolerance,
                 qPrintable(QString::number(figures->furniture, 'g', 12)));
    }

    void theline_data()
    {
        QTest::addColumn<Shapes>("shapes");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("text");
        using K = ShapeKind;
        // Every row uses theline's 2.73 by 3.64 room, so the floor part is the same in each.
        QTest::newRow("nothing selected")
            << Shapes{{K::Rectangle, 2, 1, 0, {1, 1}, 0}} << false
            << "床 9.94 m²（6.13 畳）　家具 2.00 m²　空き 7.94 m²（79.9 %）";
        QTest::newRow("a rectangle selected") << Shapes{{K::Rectangle, 2, 1, 0, {1, 1}, 0}} << true
                                              << "選択 2.00 m²（1.23 畳）　床 9.94 m²（6.13 "
                                                 "畳）　家具 2.00 m²　空き 7.94 m²（79.9 %）";
        // A line adds no furniture, and when it is selected the text gives its length instead of
        // an area.
        QTest::newRow("a line selected: its length")
            << Shapes{{K::Line, 1.5, 0, 0, {1, 1}, 45}} << true
            << "選択 長さ 1.50 m　床 9.94 m²（6.13 畳）　家具 0.00 m²　空き 9.94 m²（100.0 %）";
        // A 1 m square centred at x −2 lies wholly outside the frame. The selection shows its own
        // 1 m² while the furniture stays 0.
        QTest::newRow("a shape outside the room selected: its own area")
            << Shapes{{K::Rectangle, 1, 1, 0, {-2, 1}, 0}} << true
            << "選択 1.00 m²（0.62 畳）　床 9.94 m²（6.13 畳）　家具 0.00 m²　空き 9.94 m²（100.0 "
               "%）";
    }
    void theline()
    {
        QFETCH(Shapes, shapes);
        QFETCH(bool, selected);
        QFETCH(QString, text);
        Plan plan = planof(QStringLiteral("2.73"), QStringLiteral("3.64"));
        for (const Placed &shape : shapes)
            add(plan, shape);
        FloorArea area;
        // Rows without a selection pass a default SelectedMeasure, whose text has no selection
        // part.
        const SelectedMeasure measure = selected ? selectedmeasure(plan) : SelectedMeasure{};
        QCOMPARE(areainfotext(area.measure(plan), measure), text);
    }

    void withoutlengths()
    {
        // A vertical length of 0 gives no figures, and the text for no figures is the prompt to
        // enter lengths.
        Plan plan = planof(QStringLiteral("0"), QStringLiteral("3"));
        FloorArea area;
        QVERIFY(!area.measure(plan));
        QCOMPARE(areainfotext(std::nullopt, {}),
                 QStringLiteral("縦と横に 0 より大きい長さを入れると、床の面積を表示します。"));
    }

    void tooltip()
    {
        const AreaFigures figures{9.9372, 2};
        const QString tip = areainfotooltip(figures, {SelectedMeasure::Kind::Area, 2});
        // Only the first four lines of the tooltip are compared.
        QCOMPARE(
            tip.split(u'\n').mid(0, 4),
            QStringList({"選択 2.00 m²（1.23 畳・0.61 坪）", "床 9.94 m²（6.13 畳・3.01 坪）",
                         "家具 2.00 m²（1.23 畳・0.61 坪）", "空き 7.94 m²（4.90 畳・2.40 坪）"}));
    }

    // The figures kept from one call to the next follow every edit: after each, they are
    // those of a plan measured afresh.
    void followsedits()
    {
        Plan plan = planof(QStringLiteral("4"), QStringLiteral("5"));
        // Twelve shapes in a 5 m by 4 m frame: circles where i is 0, 3, 6 or 9, and rectangles
        // otherwise. x runs from 0.3 to 2.3 in steps of 0.4, and y is 0.5 for the first six and
        // 1.4 for the rest. The turns run from 0 to 110 degrees.
        for (int i = 0; i < 12; ++i) {
            add(plan, {i % 3 == 0 ? ShapeKind::Circle : ShapeKind::Rectangle,
                       0.8,
                       0.6,
                       0,
                       {0.3 + 0.4 * (i % 6), 0.5 + 0.9 * (i / 6)},
                       double(i * 10)});
        }
        FloorArea kept;
        const auto fresh = [&plan] { return FloorArea().measure(plan)->furniture; };
        // Exact equality: the kept figures must match a fresh measure, not merely come close.
        QCOMPARE(kept.measure(plan)->furniture, fresh());
        const std::vector<std::function<void()>> edits = {
            [&] {
                add(plan, {ShapeKind::Rectangle, 1, 1, 0, {1, 1}, 0});
            },
            [&] {
                const int row = plan.activeshape();
                plan.labelpress(row, plan.drawncenter(row));
                // Moves the active shape to (4.8, 3.8), near the bottom-right corner of the 5 × 4
                // frame.
                plan.labelmove(row, onsurface(plan, {4.8, 3.8}), 1);
                plan.labelrelease(row);
            },
            [&] { plan.deleteshape(); },
            [&] {
                // A press and release on row 2's label, with no move between, comes before
                // applystyle makes the shape 3 m by 2 m.
                plan.labelpress(2, {});
                plan.labelrelease(2);
                plan.applystyle(ShapeKind::Rectangle, QStringLiteral("big"), 3, 2, 0, 0);
            },
            [&] { plan.setlengthv(QStringLiteral("3")); },
        };
        for (const auto &edit : edits) {
            const double before = kept.measure(plan)->furniture;
            edit();
            const double after = kept.measure(plan)->furniture;
            QCOMPARE(after, fresh());
            // Each edit must change the figure, so kept figures that ignored an edit cannot match
            // by standing still.
            QVERIFY(after != before);
        }
    }
};

QTEST_MAIN(AreaTest)
#include "tst_area.moc"
