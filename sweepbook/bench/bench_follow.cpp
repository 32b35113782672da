// Following a change of a full "cleaning.dat" (201 rows, each with tools and a memo) made by
// another program (as a sync engine makes it: a temporary file renamed over it) while sweepbook
// is open: from the moment the file is still to the working list painted with the change, less
// the quiet time the follower waits for. Once with nothing changed here (read again), once with
// a cell changed here (merged).
//
// Run from a Release build: build-rel/bench/bench_sweepbook_follow

#include "shared/benchsupport/benchsupport.h"
#include "shared/core/textfile.h"
#include "shared/ui/surface.h"
#include "sweepbook/core/workbookformat.h"
#include "sweepbook/ui/frmFrame.h"
#include "sweepbook/ui/frmMain.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace benchsupport;
using namespace sweepbook;

namespace {

constexpr int runs = 40;

// Every row filled: a room every fifth row, ten tools and a memo of a few lines each.
datamanager fullworkbook()
{
    datamanager data;
    for (int r = 0; r < listrows; ++r) {
        data.setcell(r, place, r % 5 == 0 ? QStringLiteral("部屋%1").arg(r / 5) : QString());
        data.setcell(r, details, QStringLiteral("項目%1の拭き掃除").arg(r));
        data.setcell(r, hours, QStringLiteral("0.5"));
        data.setcell(r, frequency, QString::number(7 + r % 30));
        data.setcell(r, completed, QStringLiteral("2026/11/%1").arg(1 + r % 28, 2, 10, QChar(u'0')));
        for (int t = 0; t < toolsperrow; ++t)
            data.worktools[std::size_t(r)][std::size_t(t)] = QStringLiteral("tool%1.bmp").arg(t);
        data.rowmemos[std::size_t(r)] =
            QStringLiteral("洗剤は棚の上\r\n月に一度は奥まで\r\n行 %1").arg(r);
    }
    data.roominfomake();
    return data;
}

Figures follow(bool changedhere)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cleaning.dat"));
    datamanager theirs = fullworkbook();
    shared::textfile::write(path, workbooktext(theirs));
    frmFrame frame(dir.path());
    frame.start();
    if (!QTest::qWaitForWindowExposed(&frame))
        qFatal("the window was not shown");
    const int row = 100;
    return followchanges(
        frame.workinglist()->datadsp(), runs, frame.follower()->quiettime(),
        [&](int run) {
            if (changedhere)
                frame.edits().setcell(3, details, QStringLiteral("ここで%1").arg(run),
                                      frame.edits().newsession(), QStringLiteral("セルの編集"),
                                      nullptr);
            theirs.setcell(row, completed,
                           QStringLiteral("2026/12/%1").arg(1 + run % 28, 2, 10, QChar(u'0')));
            if (!shared::textfile::write(path, workbooktext(theirs)).ok)
                qFatal("cannot write");
        },
        [&] { return frame.data().worklist[row][completed] == theirs.worklist[row][completed]; });
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferoffscreen();
    QApplication app(argc, argv);
    benchsupport::setupbenchmark(app);
    print("follow a change of a full workbook: still to painted, less the quiet time",
          follow(false));
    print("  the same, merged with a cell changed here", follow(true));
    return 0;
}
