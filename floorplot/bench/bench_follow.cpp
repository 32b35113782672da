// Following a change of a plan of 100, 2,000 and 10,000 shapes made by another program (as a sync
// engine makes it: a temporary file renamed over it) while the plan window is open with no edits of
// its own: from the moment the file is still to the plan painted with the change, less the
// quiet time the follower waits for.
//
// Run from a Release build: build/bench/bench_floorplot_follow

#include "floorplot/core/planfile.h"
#include "floorplot/ui/frmMain.h"
#include "floorplot/ui/planfollower.h"
#include "floorplot/ui/surfaceview.h"
#include "shared/benchsupport/benchsupport.h"
#include "shared/core/cp932.h"
#include "shared/core/textfile.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace benchsupport;

namespace {

constexpr int runs = 20;

// A plan of rectangles over the room; the first one's name tells the version.
QString plantext(int shapes, int version)
{
    floorplot::Plan plan;
    plan.setsurface(QSizeF(9255, 4500));
    plan.relayout();
    for (int i = 0; i < shapes; ++i)
        plan.newshape();
    plan.select(1);
    plan.applystyle(floorplot::ShapeKind::Rectangle, QStringLiteral("版%1").arg(version), 0.5, 0.25,
                    0, 0);
    plan.recordframe();
    return floorplot::planfiletext(plan);
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferoffscreen();
    QApplication app(argc, argv);
    benchsupport::setupbenchmark(app);

    for (int shapes : {100, 2000, 10000}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plan.shp"));
        const QString versions[2] = {plantext(shapes, 0), plantext(shapes, 1)};
        shared::textfile::write(path, versions[0]);
        floorplot::frmMain window(dir.path());
        window.opencommandline(path);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the window was not shown");
        const double quiet = window.follower()->follower()->quiettime();

        int expected = 0;
        const Figures figures = followchanges(
            window.Baseframe->viewport(), runs, quiet,
            [&](int run) {
                expected = (run + 1) % 2;
                if (!shared::textfile::write(path, versions[expected]).ok)
                    qFatal("cannot write");
            },
            [&] {
                return window.plan().shapecount() >= 1 &&
                       window.plan().row(1).name == QStringLiteral("版%1").arg(expected);
            });
        const QByteArray what =
            QStringLiteral("follow a change of %L1 shapes: still to painted, less the quiet time")
                .arg(shapes)
                .toUtf8();
        print(what.constData(), figures);
    }
    return 0;
}
