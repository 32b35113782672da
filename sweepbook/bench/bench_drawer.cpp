// How long one keystroke in the list editor costs: drawer on a full 201-row list plus the
// repaint of the visible part of the surface. Run from build/bench in a Release build; it
// prints the median and the spread over many rounds.

#include "shared/benchsupport/benchsupport.h"
#include "shared/core/dates.h"
#include "shared/ui/surface.h"
#include "sweepbook/core/datamanager.h"
#include "sweepbook/ui/frmMain.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

// Writes every row of the list. Rows 0, 6, 12 and so on get a place; hours cycle from 0.25 to 2.0;
// frequency goes from 1 to 30. Completed dates go back up to 39 days. Row 13, for example, gets
// hours 1.5, frequency 14 and a date 13 days before today.
void fill(sweepbook::datamanager &data, QDate today)
{
    for (int i = 0; i < sweepbook::listrows; ++i) {
        sweepbook::ListRow &row = data.worklist[std::size_t(i)];
        row[sweepbook::place] = i % 6 == 0 ? QStringLiteral("台所と食堂 %1").arg(i) : QString();
        row[sweepbook::details] = QStringLiteral("換気扇のフィルター交換と床の拭き掃除 %1").arg(i);
        row[sweepbook::hours] = QString::number(0.25 * (i % 8 + 1));
        row[sweepbook::frequency] = QString::number(i % 30 + 1);
        row[sweepbook::completed] = shared::datetext(today.addDays(-(i % 40)));
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferoffscreen();
    QApplication app(argc, argv);
    benchsupport::setupbenchmark(app);
    const QDate today(2009, 5, 3);
    // A fixed today makes the dates, and whatever is worked out from them, the same on every run.
    shared::clock::setfixedtoday(today);

    QTemporaryDir folder;
    sweepbook::datamanager data;
    sweepbook::Workbookedits edits(data);
    sweepbook::frmMain list(edits, folder.path());
    list.show();
    // Without an exposed window the repaints would not paint, so the measurement would mean
    // nothing.
    if (!QTest::qWaitForWindowExposed(&list)) {
        std::fprintf(stderr, "the window was not exposed\n");
        return 1;
    }
    list.loadworkbook();
    fill(data, today);
    list.setselectedY(7);
    shared::Surface *surface = list.datadsp();
    benchsupport::PaintCounter counter;
    // The counter, set as an event filter, records the surface's paint events and the last painted
    // area.
    surface->installEventFilter(&counter);

    const int rounds = 1000;
    const benchsupport::Figures figures = benchsupport::measure(
        rounds,
        [&] {
            // Each round rebuilds the operation list, and repaint() paints at once, so the paint
            // time counts within the round.
            list.drawer();
            surface->repaint();
        },
        50);
    // The number of operations is that of the list from the last round.
    std::printf("drawer + repaint of the visible list, 201 rows, %zu operations, %d rounds\n",
                surface->operations().size(), rounds);
    std::printf("paint events %d, last painted %d x %d pixels of %d x %d\n", counter.paints,
                counter.lastpainted.width(), counter.lastpainted.height(), surface->width(),
                surface->height());
    benchsupport::print("drawer + repaint of the visible list", figures);
    // The exit code is 1 when fewer paint events than rounds arrived, meaning some repaint painted
    // nothing.
    return counter.paints >= rounds ? 0 : 1;
}
