// Speed of the plan window with many shapes, in a Release build:
//  - relayout with its "ALL" redraw (the plan and the scene items) for 2,000 shapes, as a
//    window resize runs it, with and without the repaint that follows: shapes a quarter of the
//    room stacked twenty deep at a hundred places, and 2,000 pieces of furniture of their real
//    size each at its own place in a hall;
//  - one step of a left drag, through the real view and scene, for plans of different sizes;
//  - one step of turning a shape by its rotate handle (the angle, the turned offsets, the
//    shape laid out again and its items updated), through the real view and scene, for plans
//    of different sizes, with and without the repaint that follows.
// Prints the median and the spread of each.

#include "floorplot/ui/frmMain.h"
#include "floorplot/ui/planscene.h"
#include "floorplot/ui/surfaceview.h"
#include "shared/benchsupport/benchsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

using namespace floorplot;
using namespace benchsupport;

namespace {

// A plan of count shapes spread over the frame (or over its right half only): each new shape
// is dragged by its label to its own place, as a user would.
void fill(frmMain &window, int count, double from = 0)
{
    Plan &plan = window.plan();
    const Box frame = plan.areaframe();
    const double left = frame.left + frame.width * from;
    const double width = frame.width * (1 - from);
    for (int i = 0; i < count; ++i) {
        plan.newshape();
        const int row = plan.activeshape();
        const QPointF target(left + width * ((i * 37) % 100) / 100.0,
                             frame.top + frame.height * ((i * 61) % 100) / 100.0);
        const QPointF from = plan.drawncenter(row);
        plan.labelpress(row, from);
        plan.labelmove(row, target, 1);
        plan.labelrelease(row);
    }
    plan.setchanged(false);
}

// A hall of 40 × 25 m with count pieces of furniture of their real size (chairs, tables,
// shelves, round tables), each at its own place on a grid, a chair pushed under every fifth
// table.
void furnish(frmMain &window, int count)
{
    Plan &plan = window.plan();
    plan.setlengthv(QStringLiteral("25"));
    plan.setlengthh(QStringLiteral("40"));
    const Box frame = plan.areaframe();
    const double scale = plan.areascale();
    const int columns = 50;
    for (int i = 0; i < count; ++i) {
        plan.newshape();
        const int row = plan.activeshape();
        switch (i % 4) {
        case 0:
            plan.applystyle(ShapeKind::Rectangle, QStringLiteral("椅子%1").arg(i), 0.45, 0.45, 0,
                            0);
            break;
        case 1:
            plan.applystyle(ShapeKind::Rectangle, QStringLiteral("机%1").arg(i), 0.6, 0.4, 0, 192);
            break;
        case 2:
            plan.applystyle(ShapeKind::Circle, QStringLiteral("丸%1").arg(i), 0.5, 0.5, 0, 8388608);
            break;
        default:
            plan.applystyle(ShapeKind::Rectangle, QStringLiteral("棚%1").arg(i), 0.3, 0.5, 0,
                            32768);
            break;
        }
        const int cell = i % 5 == 4 ? i - 3 : i; // every fifth under the table before it
        const QPointF target(frame.left + scale * (0.4 + 0.78 * (cell % columns)),
                             frame.top + scale * (0.4 + 0.6 * (cell / columns)));
        plan.labelpress(row, plan.drawncenter(row));
        plan.labelmove(row, target, 1);
        plan.labelrelease(row);
    }
    plan.setchanged(false);
}

void mousemove(QWidget *surface, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
}

enum class Crowd { Around, Elsewhere };

// One drag step: the mouse move through the view and the scene to the plan and back to the
// items, and with repaint also the repaint of what moved. With Crowd::Elsewhere the other
// shapes lie in the frame's right half and the dragged one in the empty left part, so that
// what is painted around it does not grow with the plan.
Figures dragstep(int count, bool repaint, Crowd crowd)
{
    frmMain window;
    window.resize(1200, 900);
    window.show();
    QApplication::processEvents();
    fill(window, count - 1, crowd == Crowd::Elsewhere ? 0.5 : 0);
    window.plan().newshape(); // at the placement point, top left
    QApplication::processEvents();
    // Drag the last shape.
    QWidget *surface = window.Baseframe->viewport();
    const QPointF centre = window.scene()->shapename(count)->sceneBoundingRect().center();
    QPoint at = window.Baseframe->mapFromScene(centre);
    QMouseEvent press(QEvent::MouseButtonPress, at, surface->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &press);
    if (window.plan().activeshape() != count || !window.plan().ghost().visible)
        std::printf("the press missed the label\n");
    const float before = window.plan().elements(count).lines[0].x1;
    mousemove(surface, at + QPoint(3, 0));
    mousemove(surface, at);
    if (window.plan().elements(count).lines[0].x1 != before ||
        window.scene()->line(count, 0)->line().x1() != double(before) + 0 * 45)
        std::printf("the drag went astray\n");
    mousemove(surface, at + QPoint(3, 0));
    if (window.scene()->line(count, 0)->line().x1() != double(before) + 45)
        std::printf("the drag did not move the shape\n");
    mousemove(surface, at);
    int step = 0;
    const Figures figures = measure(400, [&] {
        // Back and forth, so that the shape stays in the same crowd of shapes.
        at += QPoint(step % 40 < 20 ? 3 : -3, 1 - 2 * ((step / 7) % 2));
        ++step;
        mousemove(surface, at);
        if (repaint)
            QApplication::processEvents();
    });
    QApplication::processEvents();
    QMouseEvent release(QEvent::MouseButtonRelease, at, surface->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &release);
    return figures;
}

// One step of turning the last shape by its rotate handle: the mouse goes round the shape's
// centre, so every step computes a new turn. The other shapes lie in the frame's right half.
Figures rotatestep(int count, bool repaint)
{
    frmMain window;
    window.resize(1200, 900);
    window.show();
    QApplication::processEvents();
    fill(window, count - 1, 0.5);
    Plan &plan = window.plan();
    plan.newshape(); // at the placement point, top left
    QApplication::processEvents();
    QWidget *surface = window.Baseframe->viewport();
    const QPointF handle = plan.marker().handle.centre();
    const QPointF centre = plan.activecenter();
    const double reach = std::hypot(handle.x() - centre.x(), handle.y() - centre.y());
    const QPoint at = window.Baseframe->mapFromScene(handle);
    QMouseEvent press(QEvent::MouseButtonPress, at, surface->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &press);
    if (!plan.rotating())
        std::printf("the press missed the rotate handle\n");
    const Offsets before = plan.row(count).offsets;
    // The square's centre follows the mouse: the mouse point that puts it at angle a.
    const QPointF offset = QPointF(at) - window.Baseframe->mapFromScene(handle);
    const auto mousefor = [&](double angle) {
        const QPointF square = centre + reach * QPointF(std::cos(angle), std::sin(angle));
        return window.Baseframe->mapFromScene(square) + offset.toPoint();
    };
    mousemove(surface, mousefor(0.3));
    if (plan.elements(count).lines[0].y1 == plan.elements(count).lines[0].y2)
        std::printf("the move did not turn the shape\n");
    int step = 0;
    const Figures figures = measure(400, [&] {
        mousemove(surface, mousefor(0.05 * (++step % 120)));
        if (repaint)
            QApplication::processEvents();
    });
    // The last step put the square at 2.0 radians: the top edge points that way.
    const Segment top = plan.elements(count).lines[0];
    if (std::fabs(std::atan2(double(top.y2) - top.y1, double(top.x2) - top.x1) - 2.0) > 0.05)
        std::printf("the steps did not turn the shape with the mouse\n");
    QApplication::processEvents();
    const QPoint end = mousefor(0.5);
    QMouseEvent release(QEvent::MouseButtonRelease, end, surface->mapToGlobal(end), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &release);
    if (plan.row(count).offsets == before)
        std::printf("the release did not store the turn\n");
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferoffscreen();
    QApplication app(argc, argv);
    benchsupport::setupbenchmark(app);

    // "drag" runs the drag steps only, "rotate" the turning steps only, "relayout" the
    // relayout and resize runs only, "furniture" the resize among furniture only.
    const QStringList arguments = QCoreApplication::arguments();
    const bool furnitureonly = arguments.contains(QStringLiteral("furniture"));
    const bool relayoutonly = furnitureonly || arguments.contains(QStringLiteral("relayout"));
    const bool dragonly = relayoutonly || arguments.contains(QStringLiteral("drag"));
    const bool rotateonly = relayoutonly || arguments.contains(QStringLiteral("rotate"));
    if (!furnitureonly && (relayoutonly || (!dragonly && !rotateonly))) {
        frmMain window;
        window.resize(1200, 900);
        window.show();
        QApplication::processEvents();
        fill(window, 2000);
        QApplication::processEvents();
        Plan &plan = window.plan();
        const QSizeF sizes[2] = {window.Baseframe->sizetwips(),
                                 window.Baseframe->sizetwips() * 0.8};
        int turn = 0;
        // The scene brings its item index up to date at the next query: that is part of the
        // work, so a query ends each run.
        print("relayout + ALL, 2,000 shapes (plan, scene items, index)", measure(101, [&] {
                  plan.setsurface(sizes[++turn % 2]);
                  plan.relayout();
                  window.scene()->items(QPointF(0, 0));
              }));
        print("the same and the repaint that follows", measure(101, [&] {
                  plan.setsurface(sizes[++turn % 2]);
                  plan.relayout();
                  window.Baseframe->viewport()->repaint();
              }));
        const QSize windowsizes[2] = {QSize(1200, 900), QSize(1000, 760)};
        print("window resize: relayout, ALL and repaint, 2,000 shapes", measure(101, [&] {
                  window.resize(windowsizes[++turn % 2]);
                  window.Baseframe->viewport()->repaint();
              }));
    }
    if (relayoutonly || (!dragonly && !rotateonly)) {
        frmMain window;
        window.resize(1200, 900);
        window.show();
        QApplication::processEvents();
        furnish(window, 2000);
        QApplication::processEvents();
        const QSize windowsizes[2] = {QSize(1200, 900), QSize(1000, 760)};
        int turn = 0;
        print("window resize: relayout, ALL and repaint, 2,000 pieces of furniture",
              measure(101, [&] {
                  window.resize(windowsizes[++turn % 2]);
                  window.Baseframe->viewport()->repaint();
              }));
    }

    for (int count : {100, 2000, 8000}) {
        if (dragonly)
            break;
        const QByteArray shapes = QByteArray::number(count) + " shapes";
        print(("rotate step, " + shapes).constData(), rotatestep(count, false));
        print(("rotate step and repaint, " + shapes).constData(), rotatestep(count, true));
    }

    for (int count : {100, 2000, 8000}) {
        if (rotateonly)
            break;
        const QByteArray shapes = QByteArray::number(count) + " shapes";
        print(("left drag step, " + shapes).constData(), dragstep(count, false, Crowd::Around));
        print(("left drag step and repaint, " + shapes + ", others apart").constData(),
              dragstep(count, true, Crowd::Elsewhere));
        print(("left drag step and repaint, " + shapes + ", amid them").constData(),
              dragstep(count, true, Crowd::Around));
    }
    return 0;
}
