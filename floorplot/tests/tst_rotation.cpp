// Turning shapes by their rotate handle: the angle towards the mouse, the turned offsets, and
// the drag on the plan from press to release.

#include "floorplot/core/plan.h"
#include "floorplot/core/rotation.h"
#include "shared/testsupport/testsupport.h"

#include <cmath>

using namespace floorplot;

namespace {

// With lengths 2 and 2 on this surface the frame is 4635 high: 2317.5 twips to the metre.
const QSizeF examplesurface(7215, 5115);

// The angle rule is exact to within this, and so are offsets of shapes about a metre across.
constexpr double angletolerance = 4e-6;
constexpr double degree = M_PI / 180;

Plan planwithshape(ShapeKind kind, double a, double b, double c)
{
    Plan plan;
    plan.setsurface(examplesurface);
    plan.relayout();
    plan.newshape();
    plan.applystyle(kind, QStringLiteral("机"), a, b, c, 0);
    plan.setchanged(false);
    return plan;
}

// Drags the rotate handle from its centre so that the square's centre ends at centre +
// reach × direction, reach being the handle's distance from the shape's centre.
bool dragto(Plan &plan, QPointF direction)
{
    const QPointF handle = plan.marker().handle.centre();
    const QPointF centre = plan.activecenter();
    const double reach = std::hypot(handle.x() - centre.x(), handle.y() - centre.y());
    plan.rotatepress(handle);
    const bool turned = plan.rotatemove(centre + reach * direction);
    plan.rotaterelease();
    return turned;
}

Offsets turnedby(Offsets offsets, int vertices, double theta)
{
    for (int k = 0; k < vertices; ++k) {
        const double x = offsets[std::size_t(2 * k)];
        const double y = offsets[std::size_t(2 * k + 1)];
        offsets[std::size_t(2 * k)] = x * std::cos(theta) - y * std::sin(theta);
        offsets[std::size_t(2 * k + 1)] = x * std::sin(theta) + y * std::cos(theta);
    }
    return offsets;
}

bool near(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

double segmentlength(const Segment &s)
{
    return std::hypot(double(s.x2) - s.x1, double(s.y2) - s.y1);
}

} // namespace

class RotationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Clockwise on the screen, y downwards; exactly level with the centre, above or below it
    // gives no turn at all.
    void turnangle_data()
    {
        QTest::addColumn<QPointF>("target");
        QTest::addColumn<double>("expected");
        QTest::newRow("736.5 right, then 736.5 down: 45°") << QPointF(736.5, 736.5) << M_PI / 4;
        QTest::newRow("up and right: -45°") << QPointF(300, -300) << -M_PI / 4;
        QTest::newRow("30°") << QPointF(std::cos(30 * degree), std::sin(30 * degree)) * 500
                             << M_PI / 6;
        QTest::newRow("down and left: 150°")
            << QPointF(-std::cos(30 * degree), std::sin(30 * degree)) * 500 << 5 * M_PI / 6;
        QTest::newRow("up and left: -120°")
            << QPointF(-std::cos(60 * degree), -std::sin(60 * degree)) * 500 << -2 * M_PI / 3;
        QTest::newRow("exactly below") << QPointF(0, 736.5) << 0.0;
        QTest::newRow("exactly above") << QPointF(0, -20) << 0.0;
        QTest::newRow("exactly left") << QPointF(-736.5, 0) << 0.0;
        QTest::newRow("exactly right") << QPointF(15, 0) << 0.0;
    }
    void turnangle()
    {
        QFETCH(QPointF, target);
        QFETCH(double, expected);
        const QPointF centre(1234.5, 987.25);
        const std::optional<double> theta = floorplot::turnangle(centre, centre + target);
        QVERIFY(theta);
        QVERIFY2(near(*theta, expected, angletolerance), qPrintable(QString::number(*theta)));
    }

    void noangleonthecentre() { QVERIFY(!floorplot::turnangle({100, 100}, {100, 100})); }

    // Lines, rectangles and triangles turn their vertices about the centre; a triangle keeps
    // its sides; circles and unknown kinds do not turn.
    void turnedoffsets_data()
    {
        QTest::addColumn<double>("kind");
        QTest::addColumn<int>("vertices");
        QTest::newRow("line") << 1.0 << 2;
        QTest::newRow("rectangle") << 2.0 << 4;
        QTest::newRow("triangle") << 4.0 << 3;
        QTest::newRow("circle") << 3.0 << 0;
        QTest::newRow("unknown kind") << 7.0 << 0;
    }
    void turnedoffsets()
    {
        QFETCH(double, kind);
        QFETCH(int, vertices);
        ShapeRow row;
        row.kind = kind;
        row.offsets = kind == 4 ? vertexoffsets(ShapeKind::Triangle, 3, 4, 5)
                                : Offsets{-1, -0.5, 1, -0.5, 1, 0.5, -1, 0.5, 0.125};
        const double theta = 0.4;
        const std::optional<Offsets> turned = floorplot::turnedoffsets(row, theta);
        QCOMPARE(bool(turned), vertices > 0);
        if (!turned)
            return;
        Offsets expected = turnedby(row.offsets, vertices, theta);
        for (std::size_t k = std::size_t(2 * vertices); k < 9; ++k)
            expected[k] = kind == 4 ? row.offsets[k] : 0;
        for (std::size_t k = 0; k < 9; ++k)
            QVERIFY2(near((*turned)[k], expected[k], 1e-12), qPrintable(QString::number(k)));
    }

    // A drag of the handle turns the shape about its centre by the direction of the mouse,
    // and each drag turns it further from where it stands; the turn lives in the offsets.
    void turns_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<QPointF>>("drags");
        QTest::addColumn<double>("turn");
        const QPointF thirty(std::cos(30 * degree), std::sin(30 * degree));
        QTest::newRow("handle dragged straight down by its reach: 45°")
            << 2 << QList<QPointF>{{1, 1}} << 45.0;
        QTest::newRow("to exactly below the centre: no turn") << 2 << QList<QPointF>{{0, 1}} << 0.0;
        QTest::newRow("to exactly left of the centre: no turn")
            << 2 << QList<QPointF>{{-1, 0}} << 0.0;
        QTest::newRow("two turns of 30°") << 2 << QList<QPointF>{thirty, thirty} << 60.0;
        QTest::newRow("line, -60°") << 1 << QList<QPointF>{{0.5, -std::sqrt(0.75)}} << -60.0;
        QTest::newRow("triangle, 135°") << 4 << QList<QPointF>{{-1, 1}} << 135.0;
        QTest::newRow("circle") << 3 << QList<QPointF>{{1, 1}} << 0.0;
    }
    void turns()
    {
        QFETCH(int, kind);
        QFETCH(QList<QPointF>, drags);
        QFETCH(double, turn);
        Plan plan = planwithshape(ShapeKind(kind), 0.8, 0.6, 1.0);
        const ShapeRow before = plan.row(1);
        const QPointF centre = plan.drawncenter(1);
        for (const QPointF &direction : drags)
            QVERIFY(dragto(plan, direction));

        const int vertices = kind == 1 ? 2 : kind == 2 ? 4 : kind == 4 ? 3 : 0;
        const Offsets expected = turnedby(before.offsets, vertices, turn * degree);
        for (std::size_t k = 0; k < 9; ++k) {
            QVERIFY2(near(plan.row(1).offsets[k], expected[k], 1e-5),
                     qPrintable(QStringLiteral("field %1: %2, not %3")
                                    .arg(k + 3)
                                    .arg(plan.row(1).offsets[k])
                                    .arg(expected[k])));
        }
        // Sizes survive the turn, and the shape stays where it was.
        const Sizes sizes = shapesizes(plan.row(1));
        const Sizes sizesbefore = shapesizes(before);
        QVERIFY(near(sizes.a, sizesbefore.a, 1e-9) && near(sizes.b, sizesbefore.b, 1e-9) &&
                near(sizes.c, sizesbefore.c, 1e-9));
        QVERIFY(near(plan.drawncenter(1).x(), centre.x(), 0.01));
        QVERIFY(near(plan.drawncenter(1).y(), centre.y(), 0.01));
        if (kind == 4) {
            // A turned triangle is drawn with its sides and about its centroid.
            const double scale = plan.areascale();
            const auto &lines = plan.elements(1).lines;
            QVERIFY(near(segmentlength(lines[0]), 0.8 * scale, 0.01));
            QVERIFY(near(segmentlength(lines[1]), 0.6 * scale, 0.01));
            QVERIFY(near(segmentlength(lines[2]), 1.0 * scale, 0.01));
        }
        // A circle does not turn: nothing changed.
        QCOMPARE(plan.changed(), kind != 3);
        // The marker is level with the centre again, right of the turned shape.
        QCOMPARE(plan.marker().line.y1, plan.marker().line.y2);
        QCOMPARE(plan.marker().handle.left, float(plan.activeextent().x() + 90));
        QVERIFY(plan.marker().handlevisible);
    }

    // While the handle is dragged it is hidden, the square follows the mouse with the marker
    // line, and the outline turns; the table changes only on release.
    void duringthedrag()
    {
        Plan plan = planwithshape(ShapeKind::Rectangle, 1.0, 0.5, 0);
        const ShapeRow before = plan.row(1);
        const Box handle = plan.marker().handle;
        const QPointF centre = plan.activecenter();
        plan.rotatepress(handle.centre());
        QVERIFY(!plan.marker().handlevisible);
        QVERIFY(plan.marker().visible);
        QVERIFY(plan.rotateghost().visible);
        QCOMPARE(plan.rotateghost().box.left, handle.left);

        const double reach = handle.centre().x() - centre.x();
        QVERIFY(plan.rotatemove(handle.centre() + QPointF(0, reach / 2)));
        QVERIFY(plan.rotatemove(handle.centre() + QPointF(0, reach)));
        const QPointF square = plan.rotateghost().box.centre();
        QCOMPARE(square, centre + QPointF(reach, reach));
        QCOMPARE(QPointF(plan.marker().line.x2, plan.marker().line.y2), square);
        QCOMPARE(QPointF(plan.marker().line.x1, plan.marker().line.y1), centre);
        const Segment top = plan.elements(1).lines[0];
        QVERIFY(near(std::atan2(double(top.y2) - top.y1, double(top.x2) - top.x1), M_PI / 4, 1e-5));
        QCOMPARE(plan.row(1).offsets, before.offsets);

        plan.rotaterelease();
        QVERIFY(!plan.rotateghost().visible);
        QVERIFY(plan.marker().handlevisible);
        QVERIFY(plan.row(1).offsets != before.offsets);
    }

    // A press and release without a move changes nothing, not even the mark of the plan.
    void pressandrelease()
    {
        Plan plan = planwithshape(ShapeKind::Triangle, 0.8, 0.6, 1.0);
        const ShapeRow before = plan.row(1);
        const ShapeElements elements = plan.elements(1);
        const Marker marker = plan.marker();
        plan.rotatepress(marker.handle.centre());
        plan.rotaterelease();
        QCOMPARE(plan.row(1).offsets, before.offsets);
        QCOMPARE(plan.elements(1).lines[1].x2, elements.lines[1].x2);
        QCOMPARE(plan.marker().handle.left, marker.handle.left);
        QVERIFY(!plan.changed());
    }

    // A move that puts the square on the shape's centre cannot be turned: it is reported and
    // the next move computes afresh.
    void squareonthecentre()
    {
        Plan plan = planwithshape(ShapeKind::Rectangle, 1.0, 0.5, 0);
        const ShapeRow before = plan.row(1);
        const QPointF handle = plan.marker().handle.centre();
        const QPointF centre = plan.activecenter();
        plan.rotatepress(handle);
        QVERIFY(!plan.rotatemove(centre));
        QCOMPARE(plan.rotateghost().box.centre(), centre);
        QVERIFY(plan.rotatemove(centre + QPointF(300, -300)));
        plan.rotaterelease();
        const Offsets expected = turnedby(before.offsets, 4, -M_PI / 4);
        for (std::size_t k = 0; k < 8; ++k)
            QVERIFY(near(plan.row(1).offsets[k], expected[k], 1e-5));
    }
};

SUITE_TEST_MAIN(RotationTest)
#include "tst_rotation.moc"
