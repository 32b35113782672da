// Following a change of "binroster.ini" made by another program (as a sync engine makes it: a
// temporary file renamed over it) while the calendar is open: from the moment the file is
// still to the calendar painted with the change, less the quiet time the follower waits for.
// Once with nothing changed here (read again), once with rules changed here (merged).
//
// Run from a Release build: build/bench/bench_binroster_follow

#include "binroster/core/settings.h"
#include "binroster/ui/frmMain.h"
#include "shared/benchsupport/benchsupport.h"
#include "shared/core/textfile.h"
#include "shared/ui/surface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace benchsupport;

namespace {

constexpr int runs = 40;

Figures follow(bool changedhere)
{
    QTemporaryDir dir;
    const QString ini = binroster::settingspath(dir.path());
    binroster::RuleTable theirs;
    theirs[5] = {1, QStringLiteral("燃えるごみ")};
    shared::textfile::write(ini, binroster::settingstext(theirs, {}, false));
    binroster::frmMain window(dir.path());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window was not shown");
    QElapsedTimer clock;
    clock.start();
    PaintWatch watch;
    watch.clock = &clock;
    watch.shown = [&] { return window.ruletable()[7] == theirs[7]; };
    window.calendar()->installEventFilter(&watch);
    const double quiet = window.follower()->quiettime();
    std::vector<double> added;
    for (int run = 0; run < runs; ++run) {
        if (changedhere)
            window.ruletable()[12 + run % 3] = {double(run % 7),
                                                QStringLiteral("ここで") + QString::number(run)};
        theirs[7] = {3, QStringLiteral("資源ごみ ") + QString::number(run)};
        QEventLoop loop;
        watch.loop = &loop;
        watch.paintedat = -1;
        if (!shared::textfile::write(ini, binroster::settingstext(theirs, {}, false)).ok)
            qFatal("cannot write");
        const qint64 still = clock.nsecsElapsed();
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        watch.loop = nullptr;
        if (watch.paintedat < 0 || !(window.ruletable()[7] == theirs[7]))
            qFatal("the change was not shown");
        added.push_back(double(watch.paintedat - still) / 1e6 - quiet);
        // Past the quiet time, so that each run is one change.
        QEventLoop pause;
        QTimer::singleShot(int(quiet), &pause, &QEventLoop::quit);
        pause.exec();
    }
    return summarise(added);
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferoffscreen();
    QApplication app(argc, argv);
    benchsupport::setupbenchmark(app);
    print("follow a change: still to painted, less the quiet time", follow(false));
    print("  the same, merged with rules changed here", follow(true));
    return 0;
}
