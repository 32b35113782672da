// Today's cleaning plan and the undo stack, on a full list of 201 rows:
//   the plan worked out (the due rows, sorted, fitted into the budget);
//   "済" ticked or cleared in the plan's window, with the repaint of what it changed on the
//   screen (the plan's table and strip, the list, the room panel);
//   the undo of a cell typed in the list, with the repaint of the list and the room panel.
// A repaint is the paint events that the change asked for, delivered before the time is taken.
// Run from build/bench in a Release build.

#include "shared/benchsupport/benchsupport.h"
#include "shared/core/dates.h"
#include "shared/core/textfile.h"
#include "shared/ui/surface.h"
#include "sweepbook/core/cleaningplan.h"
#include "sweepbook/core/workbookformat.h"
#include "sweepbook/ui/frmFrame.h"
#include "sweepbook/ui/frmMain.h"
#include "sweepbook/ui/frmPlan.h"
#include "sweepbook/ui/planmodel.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <cstdio>

namespace {

using namespace sweepbook;

const QDate today(2026, 12, 13);

// 201 rows in rooms of six, every cycle from 1 to 60 days, last done from today to 80 days
// ago, a few never.
void fill(datamanager &data)
{
    for (int i = 0; i < listrows; ++i) {
        ListRow &row = data.worklist[std::size_t(i)];
        row[place] = i % 6 == 0 ? QStringLiteral("部屋 %1").arg(i / 6) : QString();
        row[details] = QStringLiteral("床と棚の拭き掃除 %1").arg(i);
        row[hours] = QString::number(0.05 * (i % 10 + 1));
        row[frequency] = QString::number(i % 60 + 1);
        row[completed] = i % 17 == 0 ? QString() : shared::datetext(today.addDays(-(i * 7 % 81)));
    }
    data.roominfomake();
}

template <typename Work> std::vector<double> timed(int runs, Work work)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work(i);
        ms.push_back(benchsupport::elapsedms(timer));
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferoffscreen();
    QApplication app(argc, argv);
    benchsupport::setupbenchmark(app);
    shared::clock::setfixedtoday(today);

    datamanager data;
    fill(data);
    std::size_t due = 0;
    const benchsupport::Figures plan = benchsupport::measure(
        20000, [&] { due += cleaningplan(data.worklist, today, 120).rows.size(); }, 200);
    std::printf("the plan of 201 rows: %zu due rows, %zu planned within 120 minutes\n",
                duerows(data.worklist, today).size(),
                cleaningplan(data.worklist, today, 120).rows.size());
    benchsupport::print("plan worked out (201 rows)", plan);

    QTemporaryDir folder;
    if (!shared::textfile::write(folder.filePath("cleaning.dat"), workbooktext(data)).ok)
        return 1;
    frmFrame frame(folder.path());
    frame.start();
    if (!QTest::qWaitForWindowExposed(&frame))
        return 1;
    frmMain *list = frame.workinglist();
    shared::Surface *surface = list->datadsp();

    // "済": ticked and cleared in turn, each painted before it counts as done.
    QAction *open = frame.findChild<QAction *>(QStringLiteral("mnuPlan"));
    open->trigger();
    frmPlan *window = frame.planwindow();
    window->budgetbox(0)->setValue(240);
    if (!QTest::qWaitForWindowExposed(window) || window->model()->rowCount() == 0)
        return 1;
    benchsupport::PaintCounter listpaints;
    surface->installEventFilter(&listpaints);
    Planmodel *model = window->model();
    const int rows = model->rowCount();
    const auto tick = [&](int i) {
        const QModelIndex box = model->index(i / 2 % rows, Planmodel::donecolumn);
        model->setData(box, i % 2 == 0 ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        QApplication::processEvents();
    };
    timed(40, tick);
    const benchsupport::Figures ticks = benchsupport::summarise(timed(2000, tick));
    std::printf("plan of %d rows on the window, list paints %d\n", rows, listpaints.paints);
    benchsupport::print("済 with its repaint", ticks);

    // The undo of a cell typed in the list: typed (not timed), then undone with its repaint.
    window->close();
    QLineEdit *editor = list->inputtext();
    QUndoStack *stack = frame.edits().stack();
    const int h = list->listrowheight();
    const auto undo = [&](int i, bool timedundo, std::vector<double> &ms) {
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(210, (i % 150) * h + h / 2));
        editor->setText(editor->text() + u'x');
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        stack->undo();
        QApplication::processEvents();
        if (timedundo)
            ms.push_back(benchsupport::elapsedms(timer));
    };
    std::vector<double> undos;
    for (int i = 0; i < 40; ++i)
        undo(i, false, undos);
    const int paintsbefore = listpaints.paints;
    for (int i = 0; i < 2000; ++i)
        undo(i, true, undos);
    std::printf("undo steps on the stack %d, list paints during the undos %d\n", stack->count(),
                listpaints.paints - paintsbefore);
    benchsupport::print("undo of a cell edit with its repaint", benchsupport::summarise(undos));
    return due > 0 ? 0 : 1;
}
