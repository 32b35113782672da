/*
 * Unit tests for the floor-plan model: how the area frame is fitted to a surface, how vertex
 * offsets and dialog sizes are derived for each shape kind, and how a Plan creates, places,
 * duplicates, deletes, drags, restyles and re-lays-out shapes. Most tests build a Plan with
 * planon, which fixes the surface, the V and H lengths and the frame before any shape is added.
 * Later checks read back the drawn elements, the marker, the ghost and the changed flag. Frame
 * scale is twips per metre, taken from the frame height divided by V.
 */
#include "floorplot/core/areaframe.h"
#include "floorplot/core/plan.h"
#include "floorplot/core/shapetable.h"
#include "shared/testsupport/testsupport.h"

#include <cmath>

using namespace floorplot;

namespace {

// A surface of 7215 x 5115 twips: with lengths 2 and 2 the frame is 4635 high, 2317.5 twips
// to the metre.
const QSizeF examplesurface(7215, 5115);

// Sets the surface and both lengths, then calls relayout to fit the frame. The changed flag is
// cleared last because setting a length marks the plan changed, as lengthchanges shows, and every
// test should start from an unchanged plan.
Plan planon(QSizeF surface, const QString &v = QStringLiteral("2"),
            const QString &h = QStringLiteral("2"))
{
    Plan plan;
    plan.setsurface(surface);
    plan.setlengthv(v);
    plan.setlengthh(h);
    plan.relayout();
    plan.setchanged(false);
    return plan;
}

QPointF corner(const Segment &s)
{
    // Returns the segment's first endpoint. For the outline of a new rectangle this is the vertex
    // whose corner the tests compare.
    return {s.x1, s.y1};
}

double length(const Segment &s)
{
    // The coordinates are widened to double before subtracting, so the length is computed in
    // double precision.
    return std::hypot(double(s.x2) - s.x1, double(s.y2) - s.y1);
}

// Turns vertices 1 to 4 about the origin by angle radians, writing them back as x,y pairs into
// offsets 0 to 7. Each vertex is read through x(k) and y(k) before its own two slots are
// overwritten.
void rotate(ShapeRow &row, double angle)
{
    for (int k = 1; k <= 4; ++k) {
        const double x = row.x(k);
        const double y = row.y(k);
        row.offsets[std::size_t(2 * (k - 1))] = x * std::cos(angle) - y * std::sin(angle);
        row.offsets[std::size_t(2 * (k - 1) + 1)] = x * std::sin(angle) + y * std::cos(angle);
    }
}

} // namespace

class ModelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The margin is 240 twips on each side. For 7215 x 5115 the usable area is 6735 x 4635; with
    // V=2 and H=2 the height limits, and the left edge is (7215 - 4635) / 2 = 1290.
    void fitareaframe_data()
    {
        QTest::addColumn<QSizeF>("surface");
        QTest::addColumn<double>("v");
        QTest::addColumn<double>("h");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("square room, height limits")
            << examplesurface << 2.0 << 2.0 << QRectF(1290, 240, 4635, 4635);
        // With H/V = 2 the width limits: 6735 / 2 = 3367.5, stored as 3367, so the top is (5115 -
        // 3367) / 2 = 874.
        QTest::newRow("wide room, width limits, 3367.5 truncated")
            << examplesurface << 3.0 << 6.0 << QRectF(240, 874, 6735, 3367);
        QTest::newRow("tie goes to the height")
            << QSizeF(4480, 4480) << 2.0 << 2.0 << QRectF(240, 240, 4000, 4000);
        // When no fit is possible, the incoming 1000 x 1000 box is only re-centred on the surface:
        // (7215 - 1000) / 2 = 3107.5 and (5115 - 1000) / 2 = 2057.5.
        QTest::newRow("no valid length: size kept, centred")
            << examplesurface << 0.0 << 2.0 << QRectF(3107.5, 2057.5, 1000, 1000);
        QTest::newRow("no room left: size kept, centred")
            << QSizeF(300, 300) << 2.0 << 2.0 << QRectF(-350, -350, 1000, 1000);
    }
    void fitareaframe()
    {
        QFETCH(QSizeF, surface);
        QFETCH(double, v);
        QFETCH(double, h);
        QFETCH(QRectF, expected);
        // The starting size survives only in the last two rows, where no fit is made.
        const Box before{0, 0, 1000, 1000};
        const Box frame = floorplot::fitareaframe(before, v, h, surface);
        QCOMPARE(QRectF(frame.left, frame.top, frame.width, frame.height), expected);
    }

    void triangle_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<QPointF>("apex");
        // Vertex 2 is the apex, placed above the base at negative y. For equal sides of 1 it sits
        // at height -sqrt(3)/2.
        QTest::newRow("equilateral") << 1.0 << 1.0 << 1.0 << QPointF(0, -0.8660254037844386);
        // With the base from (-2.5, 0) to (2.5, 0), the apex (-0.7, -2.4) is 3 from vertex 1 and 4
        // from vertex 3.
        QTest::newRow("3-4-5") << 3.0 << 4.0 << 5.0 << QPointF(-0.7, -2.4);
        // When a + b equals c, the apex falls on the base midpoint and the triangle is flat,
        // without failing.
        QTest::newRow("flat: base is the sum") << 1.0 << 1.0 << 2.0 << QPointF(0, 0);
    }
    void triangle()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(QPointF, apex);
        ShapeRow row;
        row.kind = 4;
        // The triangle's base is side c, centred on the origin along x. Side a runs from vertex 1
        // to the apex, and side b from the apex to vertex 3.
        row.offsets = vertexoffsets(ShapeKind::Triangle, a, b, c);
        QCOMPARE(QPointF(row.x(1), row.y(1)), QPointF(-c / 2, 0));
        QVERIFY(std::fabs(row.x(2) - apex.x()) < 1e-12);
        QVERIFY(std::fabs(row.y(2) - apex.y()) < 1e-12);
        QCOMPARE(QPointF(row.x(3), row.y(3)), QPointF(c / 2, 0));
        const auto side = [&row](int from, int to) {
            return std::hypot(row.x(to) - row.x(from), row.y(to) - row.y(from));
        };
        QVERIFY(std::fabs(side(1, 2) - a) < 1e-12);
        QVERIFY(std::fabs(side(2, 3) - b) < 1e-12);
        QVERIFY(std::fabs(side(3, 1) - c) < 1e-12);
        // Besides the three vertices, the triangle's offsets keep its side lengths a, b and c in
        // slots 6, 7 and 8.
        QCOMPARE(row.offsets[6], a);
        QCOMPARE(row.offsets[7], b);
        QCOMPARE(row.offsets[8], c);
    }

    // The dialog's sizes come from the vertices, so a turned rectangle keeps its width and
    // height; a line shows half its length as B.
    void shapesizes()
    {
        ShapeRow rectangle;
        rectangle.kind = 2;
        rectangle.offsets = vertexoffsets(ShapeKind::Rectangle, 1.5, 0.75, 0);
        // The rectangle is turned by 30 degrees, so shapesizes must measure sides from vertex
        // distances rather than from axis extents.
        rotate(rectangle, M_PI / 6);
        const Sizes turned = floorplot::shapesizes(rectangle);
        QVERIFY(std::fabs(turned.a - 1.5) < 1e-12);
        QVERIFY(std::fabs(turned.b - 0.75) < 1e-12);
        // For a rectangle, c reports the same value as a.
        QVERIFY(std::fabs(turned.c - 1.5) < 1e-12);

        ShapeRow line;
        line.kind = 1;
        line.offsets = vertexoffsets(ShapeKind::Line, 2, 0, 0);
        const Sizes sizes = floorplot::shapesizes(line);
        QCOMPARE(sizes.a, 2.0);
        // A line of length 2 reports 2 as A and half its length, 1, as B.
        QCOMPARE(sizes.b, 1.0);
        QCOMPARE(sizes.c, 0.0);
    }

    void newshape_data()
    {
        QTest::addColumn<QString>("v");
        QTest::addColumn<QString>("h");
        QTest::addColumn<QPointF>("topleft");
        QTest::addColumn<QPointF>("bottomright");
        // The frame is 4635 x 4635 at (1290, 240); the rectangle's top-left corner is 60
        // twips inside the frame's.
        QTest::newRow("2 x 2") << "2"
                               << "2" << QPointF(1350, 300) << QPointF(2508.75, 1458.75);
        // The width limits: the frame is 6735 x 3367 at (240, 874), 1683.5 twips to the
        // metre; 1 m wide, 0.5 m high.
        QTest::newRow("2 x 4") << "2"
                               << "4" << QPointF(300, 934) << QPointF(1983.5, 1775.75);
    }
    void newshape()
    {
        QFETCH(QString, v);
        QFETCH(QString, h);
        QFETCH(QPointF, topleft);
        QFETCH(QPointF, bottomright);
        // The shape goes into a freshly laid-out plan with no rows, so it becomes row 1 and the
        // active shape.
        Plan plan = planon(examplesurface, v, h);
        QVERIFY(plan.newshape());
        QCOMPARE(plan.shapecount(), 1);
        QCOMPARE(plan.activeshape(), 1);
        QVERIFY(plan.changed());
        QCOMPARE(plan.row(1).name, QStringLiteral("NewShape1"));
        const ShapeElements &e = plan.elements(1);
        QCOMPARE(corner(e.lines[0]), topleft);
        QCOMPARE(corner(e.lines[2]), bottomright);
        QCOMPARE(e.linevisible, (std::array<bool, 4>{true, true, true, true}));
        QVERIFY(!e.circlevisible);
        const QPointF centre = (topleft + bottomright) / 2;
        // The label box and the active centre both sit at the midpoint of the outline's opposite
        // corners, since the new outline is an unturned rectangle.
        QCOMPARE(e.label.box.centre(), centre);
        QVERIFY(e.label.visible && e.label.highlighted);
        QVERIFY(plan.marker().visible);
        QCOMPARE(plan.activecenter(), centre);
    }

    // Deleted rows stay dead: they are skipped, not reused, and new names count on.
    void newdeleteduplicate()
    {
        Plan plan = planon(examplesurface);
        plan.newshape();
        plan.newshape();
        plan.newshape();
        // A press and release on a label without moving is how a shape gets selected here;
        // deleteshape acts only on the selected shape.
        plan.labelpress(2, {0, 0});
        plan.labelrelease(2);
        plan.deleteshape();
        QCOMPARE(plan.activeshape(), 0);
        QVERIFY(!plan.marker().visible);
        QVERIFY(!plan.elements(2).label.visible);
        QVERIFY(plan.row(2).deleted);
        plan.newshape();
        QCOMPARE(plan.shapecount(), 4);
        // Row 2 is still counted and not reused, so the next shape is row 4 and takes its name
        // from that row number.
        QCOMPARE(plan.row(4).name, QStringLiteral("NewShape4"));

        // With nothing selected, duplicate and delete change nothing, not even the mark.
        plan.deleteshape();
        // Clearing the flag after the no-op delete lets the next checks show that duplicate and
        // delete leave the flag untouched. duplicateshape still returns true with nothing
        // selected.
        plan.setchanged(false);
        QVERIFY(plan.duplicateshape());
        plan.deleteshape();
        QCOMPARE(plan.shapecount(), 4);
        QVERIFY(!plan.changed());
        QVERIFY(!plan.marker().visible);
    }

    // New, duplicated and pasted shapes land inside the frame near its top-left corner, each
    // a step further down and to the right, so that no outline lies on another and no label
    // covers another.
    void placement_data()
    {
        QTest::addColumn<QString>("made");
        QTest::newRow("new") << "new";
        QTest::newRow("duplicated") << "duplicated";
        QTest::newRow("pasted") << "pasted";
    }
    void placement()
    {
        QFETCH(QString, made);
        Plan plan = planon(examplesurface);
        plan.newshape();
        // Row 1 is copied before the loop, so every paste uses the same source row.
        const ShapeRow copied = plan.row(1);
        for (int i = 0; i < 9; ++i) {
            if (made == u"new")
                QVERIFY(plan.newshape());
            else if (made == u"duplicated")
                QVERIFY(plan.duplicateshape());
            else
                QVERIFY(plan.paste(copied));
        }
        QCOMPARE(plan.shapecount(), 10);
        const Box f = plan.areaframe();
        const QRectF frame(f.left, f.top, f.width, f.height);
        QList<QPointF> centres;
        QList<QRectF> labels;
        for (int i = 1; i <= 10; ++i) {
            const ShapeElements &e = plan.elements(i);
            for (const Segment &s : e.lines) {
                // Every endpoint of every segment must lie in the frame, including the far corners
                // of the tenth shape.
                QVERIFY(frame.contains(QPointF(s.x1, s.y1)));
                QVERIFY(frame.contains(QPointF(s.x2, s.y2)));
            }
            const QRectF label(e.label.box.left, e.label.box.top, e.label.box.width,
                               e.label.box.height);
            QVERIFY(frame.contains(label));
            const QPointF centre = plan.drawncenter(i);
            for (const QPointF &other : centres)
                QVERIFY2(QLineF(centre, other).length() >= 100, qPrintable(QString::number(i)));
            for (const QRectF &other : labels)
                QVERIFY(!label.adjusted(1, 1, -1, -1).intersects(other));
            centres.append(centre);
            labels.append(label);
        }
    }

    // A new shape takes the first place whose shape has been moved away; when every place is
    // taken, the next diagonal starts further right.
    void placementusesfreedplaces()
    {
        Plan plan = planon(examplesurface);
        plan.newshape();
        QVERIFY(plan.placements(1) > 10);
        for (int i = 1; i < 11; ++i)
            plan.newshape();
        // The second diagonal starts three label heights right of the first.
        QCOMPARE(plan.drawncenter(11), plan.drawncenter(1) + QPointF(3 * 195, 0));
        const QPointF freed = plan.drawncenter(5);
        plan.labelpress(5, freed);
        // Moving shape 5 by 1000 twips frees its place on the cascade. Shape 12 must land exactly
        // on the point it vacated.
        plan.labelmove(5, freed + QPointF(1000, 0), 1);
        plan.labelrelease(5);
        plan.newshape();
        QCOMPARE(plan.drawncenter(12), freed);
        plan.newshape();
        // With the freed place used, shape 13 goes to the next point of the cascade after those
        // taken.
        QCOMPARE(plan.drawncenter(13), plan.placementpoint(13, 11));

        // Carried into a larger frame, the shapes keep their places.
        plan.setsurface(examplesurface * 1.5);
        // Shapes already placed are carried into the larger frame, so new shapes still skip their
        // places.
        plan.relayout();
        plan.newshape();
        QCOMPARE(plan.drawncenter(14), plan.placementpoint(14, 12));
    }

    // A copy keeps kind, colour, turn and sides, takes a new name and sits at the next place
    // of the placement cascade, its centroid on the placement point.
    void duplicate()
    {
        Plan plan = planon(examplesurface);
        plan.newshape();
        const QPointF centre = plan.activecenter();
        // The style is applied to the active shape: a triangle with sides 0.6, 0.8 and 1.0 and
        // colour 192.
        QVERIFY(plan.applystyle(ShapeKind::Triangle, QStringLiteral("台"), 0.6, 0.8, 1.0, 192));
        QVERIFY(plan.duplicateshape());
        QCOMPARE(plan.activeshape(), 2);
        QCOMPARE(plan.row(2).name, QStringLiteral("NewShape2"));
        // A row's kind is stored as a double, and 4 is the triangle.
        QCOMPARE(plan.row(2).kind, 4.0);
        QCOMPARE(plan.row(2).color, 192);
        QCOMPARE(plan.row(2).offsets, plan.row(1).offsets);
        const QPointF copycentre = plan.drawncenter(2);
        // The copy's centroid is compared to its placement point within a thousandth of a twip,
        // leaving room for rounding.
        QVERIFY(std::fabs(copycentre.x() - plan.placementpoint(2, 1).x()) < 1e-3);
        QVERIFY(std::fabs(copycentre.y() - plan.placementpoint(2, 1).y()) < 1e-3);
        // The first segment is side a, 0.6 m, drawn at areascale twips per metre.
        QVERIFY(std::fabs(length(plan.elements(2).lines[0]) - 0.6 * plan.areascale()) < 1e-2);
        QVERIFY(std::fabs(plan.drawncenter(1).x() - centre.x()) < 1e-3);
        QVERIFY(std::fabs(plan.drawncenter(1).y() - centre.y()) < 1e-3);
    }

    // Fills the plan up to maximumrows shapes. Past that, both new and duplicate refuse, and
    // neither the row count, the selection nor the changed flag moves.
    void refusesrowbeyondsixteenbits()
    {
        Plan plan = planon(examplesurface);
        for (int i = 0; i < maximumrows; ++i)
            QVERIFY(plan.newshape());
        plan.setchanged(false);
        QVERIFY(!plan.newshape());
        QVERIFY(!plan.duplicateshape());
        QCOMPARE(plan.shapecount(), maximumrows);
        QCOMPARE(plan.activeshape(), maximumrows);
        QVERIFY(!plan.changed());
    }

    // A wider surface carries a shape at the frame's right edge to the new right edge and
    // scales its outline with the frame's height.
    void relayoutcarriesshapes()
    {
        Plan plan = planon(examplesurface);
        plan.newshape();
        plan.labelpress(1, {0, 0});
        const Box frame = plan.areaframe();
        const double right = double(frame.left) + frame.width;
        const QPointF start = plan.drawncenter(1);
        // labelmove takes the mouse point, and the shape shifts by its offset from the press point
        // (0, 0). That offset carries the centre to the frame's right edge at y 2557.5, which is
        // half the surface height.
        plan.labelmove(1, {right - start.x(), 2557.5 - start.y()}, 1);
        plan.labelrelease(1);
        QCOMPARE(plan.drawncenter(1), QPointF(right, 2557.5));

        plan.setsurface(QSizeF(14430, 10230));
        plan.relayout();
        const Box wide = plan.areaframe();
        // Doubling the surface gives a frame height of 10230 - 480 = 9750, with H/V still at 1.
        QCOMPARE(wide.height, 10230.f - 480);
        const QPointF moved = plan.drawncenter(1);
        QVERIFY(std::fabs(moved.x() - (double(wide.left) + wide.width)) < 1e-2);
        // The shape keeps its place relative to the frame: at the right edge, and at y 5115, half
        // the new surface height.
        QVERIFY(std::fabs(moved.y() - 5115) < 1e-2);
        // The side stays 0.5 m, now drawn at 9750 / 2 twips per metre.
        QVERIFY(std::fabs(length(plan.elements(1).lines[0]) - 0.5 * wide.height / 2) < 1e-2);
        // The marker line starts at the selected shape's centre, so it follows the carried shape.
        QCOMPARE(plan.marker().line.x1, float(moved.x()));
        QCOMPARE(plan.lastframe()->width, wide.width);
    }

    // A longer V halves the scale about each shape's own centre; a length that is no number
    // leaves everything where it is, and a valid one brings it back in step.
    void lengthchanges()
    {
        Plan plan = planon(examplesurface);
        plan.newshape();
        const auto relative = [&plan] {
            const Box f = plan.areaframe();
            const QPointF c = plan.drawncenter(1);
            // Centre position as fractions of the frame, so it can be compared across frame sizes.
            return QPointF((c.x() - f.left) / f.width, (c.y() - f.top) / f.height);
        };
        const QPointF place = relative();
        const double width = length(plan.elements(1).lines[0]);
        plan.setchanged(false);
        plan.setlengthv(QStringLiteral("4"));
        QVERIFY(plan.changed());
        // With V=4 and H=2 the height still limits at 4635, but the scale falls from 2317.5 to
        // 1158.75 twips per metre.
        QCOMPARE(plan.areaframe().height, 4635.f);
        QVERIFY(std::fabs(relative().x() - place.x()) < 1e-6);
        QVERIFY(std::fabs(relative().y() - place.y()) < 1e-6);
        QVERIFY(std::fabs(length(plan.elements(1).lines[0]) - width / 2) < 1e-3);

        const ShapeElements before = plan.elements(1);
        const Box framebefore = plan.areaframe();
        // A zero, an empty string and a non-number are all rejected, and the frame and outlines
        // stay as they were.
        for (const QString &unusable : {QStringLiteral("0"), QString(), QStringLiteral("x")}) {
            plan.setlengthh(unusable);
            QCOMPARE(plan.areaframe().width, framebefore.width);
            QCOMPARE(plan.elements(1).lines[1].x1, before.lines[1].x1);
        }
        // A valid H brings the plan back in step, but V is still 4, so the outline stays at half
        // its first width.
        plan.setlengthh(QStringLiteral("2"));
        QVERIFY(std::fabs(length(plan.elements(1).lines[0]) - width / 2) < 1e-3);
    }

    void nomarkerwithoutselection()
    {
        Plan plan = planon(examplesurface);
        plan.newshape();
        plan.deleteshape();
        plan.newshape();
        plan.labelpress(2, {0, 0});
        plan.labelrelease(2);
        plan.deleteshape();
        plan.setsurface(QSizeF(9000, 6000));
        plan.relayout();
        // Neither a full nor an active-only refresh shows the marker again while no shape is
        // selected.
        plan.refresher(Request::All);
        plan.refresher(Request::Active);
        QVERIFY(!plan.marker().visible);
    }

    // Left drags move the outline and the marker at once and the label on release; right
    // drags move the label alone; the ghost follows the mouse either way.
    void drags_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<double>("outlinemove");
        QTest::newRow("left") << 1 << 300.0;
        QTest::newRow("right") << 2 << 0.0;
        // The middle button moves nothing and does not mark the plan changed.
        QTest::newRow("middle") << 4 << 0.0;
    }
    void drags()
    {
        QFETCH(int, buttons);
        QFETCH(double, outlinemove);
        Plan plan = planon(examplesurface);
        plan.newshape();
        // A second shape is added so the test can check that only the pressed label is
        // highlighted.
        plan.newshape();
        const ShapeElements before = plan.elements(1);
        const Marker markerbefore = plan.marker();
        plan.setchanged(false);

        plan.labelpress(1, {500, 500});
        QVERIFY(plan.elements(1).label.highlighted && plan.elements(1).label.bold);
        QVERIFY(!plan.elements(2).label.highlighted);
        QVERIFY(plan.ghost().visible);
        plan.labelmove(1, {600, 520}, buttons);
        // Moves are not added up: only the last point counts, so the offset from the press is
        // (300, 0).
        plan.labelmove(1, {800, 500}, buttons);
        QCOMPARE(plan.changed(), buttons != 4);
        QCOMPARE(plan.elements(1).lines[3].x2, float(before.lines[3].x2 + outlinemove));
        QCOMPARE(plan.elements(1).circle.left, float(before.circle.left + outlinemove));
        // During the drag the label itself stays put; the ghost shows where it will go.
        QCOMPARE(plan.elements(1).label.box.left, before.label.box.left);
        const bool moves = buttons != 4;
        QCOMPARE(plan.ghost().box.left, float(before.label.box.left + (moves ? 300 : 0)));
        plan.labelrelease(1);
        QVERIFY(!plan.ghost().visible);
        QVERIFY(!plan.elements(1).label.bold);
        // On release the label jumps to the ghost's place, and its top is unchanged because the
        // net vertical offset is zero.
        QCOMPARE(plan.elements(1).label.box.left, float(before.label.box.left + (moves ? 300 : 0)));
        QCOMPARE(plan.elements(1).label.box.top, before.label.box.top);
        // 579.375 is half of the 1158.75-twip side, so the marker starts at the shape's centre,
        // moved with the outline on left drags.
        QCOMPARE(plan.marker().line.x1, float(before.lines[0].x1 + 579.375 + outlinemove));
        Q_UNUSED(markerbefore);
    }

    // A press and release without a move selects the shape and changes nothing else, not
    // even the mark of the plan.
    void pressandreleasemovesnothing()
    {
        Plan plan = planon(examplesurface);
        plan.newshape();
        plan.newshape();
        const ShapeElements before = plan.elements(1);
        plan.setchanged(false);
        // Pressing selects the shape and starts a drag, but with no move there is no offset to
        // apply.
        plan.labelpress(1, {70, 70});
        plan.labelrelease(1);
        QCOMPARE(plan.activeshape(), 1);
        QVERIFY(!plan.changed());
        QCOMPARE(plan.elements(1).label.box.left, before.label.box.left);
        QCOMPARE(plan.elements(1).lines[0].x1, before.lines[0].x1);
    }

    // OK in the dialog rebuilds the outline unturned about the shape's centre; rectangles and
    // circles lay both their segments and their circle box.
    void applystyle()
    {
        Plan plan = planon(examplesurface);
        plan.newshape();
        // Colour 0 is set first, so the next call's colour 32768 must visibly replace it.
        plan.applystyle(ShapeKind::Rectangle, QStringLiteral("机"), 1, 0.5, 0, 0);
        const QPointF centre = plan.activecenter();
        ShapeRow turned = plan.row(1);
        // Turning by 45 degrees before reading the sizes means the second applystyle must rebuild
        // the outline unturned from those sizes.
        rotate(turned, M_PI / 4);
        const Sizes sizes = floorplot::shapesizes(turned);
        QVERIFY(plan.applystyle(ShapeKind::Rectangle, QStringLiteral("机"), sizes.a, sizes.b,
                                sizes.c, 32768));
        QCOMPARE(plan.row(1).color, 32768);
        QCOMPARE(plan.elements(1).color, 32768);
        // The top segment is horizontal again, and its length is A = 1 m at areascale twips per
        // metre.
        QCOMPARE(plan.elements(1).lines[0].y1, plan.elements(1).lines[0].y2);
        QVERIFY(std::fabs(length(plan.elements(1).lines[0]) - plan.areascale()) < 1e-2);
        QCOMPARE(plan.drawncenter(1), centre);
        // The rectangle also lays out a circle box, as wide as A.
        QCOMPARE(plan.elements(1).circle.width, float(plan.areascale()));

        QVERIFY(plan.applystyle(ShapeKind::Circle, QStringLiteral("丸"), 0.5, 0.5, 0, 192));
        QVERIFY(plan.elements(1).circlevisible);
        // A circle hides all four segments and keeps the same centre.
        QCOMPARE(plan.elements(1).linevisible, (std::array<bool, 4>{}));
        QCOMPARE(plan.drawncenter(1), centre);
        QCOMPARE(plan.elements(1).label.caption, QStringLiteral("丸"));

        plan.deleteshape();
        // After the delete no shape is active, so applystyle refuses and returns false.
        QVERIFY(!plan.applystyle(ShapeKind::Circle, QStringLiteral("丸"), 0.5, 0.5, 0, 192));
    }
};

SUITE_TEST_MAIN(ModelTest)
#include "tst_model.moc"
