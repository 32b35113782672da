// Speed of the area line in a Release build: after an edit (one shape moved by its label),
// the floor, the furniture and the free floor measured again and written as the line shows
// them, for 2,000 shapes:
//  - furniture of its real size in a hall, each piece at its own place, a chair under every
//    fifth table (the groups of overlapping shapes are small);
//  - 2,000 shapes all piled on one another (one group of all of them: every edit unites all).
// Also the first measure of each plan, with nothing known yet. Prints the median and spread.

#include "floorplot/core/areatext.h"
#include "floorplot/core/floorarea.h"
#include "floorplot/core/plan.h"
#include "shared/benchsupport/benchsupport.h"

#include <QCoreApplication>
#include <cstdio>

using namespace floorplot;
using namespace benchsupport;

namespace {

void place(Plan &plan, int row, QPointF metres)
{
    const Box frame = plan.areaframe();
    const QPointF target = QPointF(frame.left, frame.top) + metres * plan.areascale();
    plan.labelpress(row, plan.drawncenter(row));
    plan.labelmove(row, target, 1);
    plan.labelrelease(row);
}

Plan hall(int count, bool piled)
{
    Plan plan;
    plan.setsurface(QSizeF(17700, 11550));
    plan.setlengthv(QStringLiteral("25"));
    plan.setlengthh(QStringLiteral("40"));
    plan.relayout();
    for (int i = 0; i < count; ++i) {
        plan.newshape();
        const int row = plan.activeshape();
        const ShapeKind kind = i % 4 == 2 ? ShapeKind::Circle : ShapeKind::Rectangle;
        plan.applystyle(kind, QStringLiteral("s"), i % 4 == 1 ? 0.6 : 0.45, 0.45, 0, 0);
        const int cell = i % 5 == 4 ? i - 3 : i;
        place(plan, row,
              piled ? QPointF(20 + 0.001 * (i % 97), 12 + 0.001 * (i % 89))
                    : QPointF(0.4 + 0.78 * (cell % 50), 0.4 + 0.6 * (cell / 50)));
    }
    return plan;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (bool piled : {false, true}) {
        Plan plan = hall(2000, piled);
        const char *what = piled ? "piled on one another" : "furniture apart";
        FloorArea area;
        QElapsedTimer first;
        first.start();
        const auto figures = area.measure(plan);
        std::printf("%-58s %8.3f ms (furniture %.2f m²)\n",
                    (QByteArray("first measure, 2,000 shapes ") + what).constData(),
                    elapsedms(first), figures ? figures->furniture : 0.0);
        int step = 0;
        const int row = plan.shapecount() / 2;
        const QPointF home = plan.drawncenter(row);
        print((QByteArray("area line after an edit, 2,000 shapes ") + what).constData(),
              measure(
                  51,
                  [&] {
                      const double shift = (++step % 2 == 0 ? 1 : -1) * 0.1 * plan.areascale();
                      plan.labelpress(row, plan.drawncenter(row));
                      plan.labelmove(row, home + QPointF(step % 2 == 0 ? 0 : shift, 0), 1);
                      plan.labelrelease(row);
                      const QString line = areainfotext(area.measure(plan), selectedmeasure(plan));
                      if (line.isEmpty())
                          std::printf("no line\n");
                  },
                  1));
    }
    return 0;
}
