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
#include <QTemporaryDir>
#include <QTest>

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
    return followchanges(
        window.calendar(), runs, window.follower()->quiettime(),
        [&](int run) {
            if (changedhere)
                window.ruletable()[12 + run % 3] = {double(run % 7), QStringLiteral("ここで") +
                                                                         QString::number(run)};
            theirs[7] = {3, QStringLiteral("資源ごみ ") + QString::number(run)};
            if (!shared::textfile::write(ini, binroster::settingstext(theirs, {}, false)).ok)
                qFatal("cannot write");
        },
        [&] { return window.ruletable()[7] == theirs[7]; });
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
