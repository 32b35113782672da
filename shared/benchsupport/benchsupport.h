#pragma once
// Helpers for the suite's benchmark programs: the same start-up for all of them, timing, and
// one way of summing up and printing the figures.

#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <functional>
#include <vector>

class QApplication;
class QWidget;

namespace benchsupport {

// Benchmarks run on the offscreen platform unless QT_QPA_PLATFORM names another. Call before
// the QApplication is made.
void preferoffscreen();

// The suite's font and Japanese Qt dialogs; message boxes are answered without showing.
void setupbenchmark(QApplication &app);

double elapsedms(const QElapsedTimer &timer);

struct Figures
{
    int runs = 0;
    double median = 0;
    double mean = 0;
    double p10 = 0;
    double p90 = 0;
    double lowest = 0;
    double highest = 0;
};

Figures summarise(std::vector<double> milliseconds);

// Times work runs times, after warmup untimed runs.
Figures measure(int runs, const std::function<void()> &work, int warmup = 0);

// One line: what was timed, the number of runs, the median and the spread.
void print(const char *what, const Figures &figures);

// Counts the paint events a widget receives (installed as its event filter), to show that
// every round really painted, and keeps the rectangle of the last one.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    QRect lastpainted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Times following a change of a data file made by another program while a window is open: for
// each of runs, change(run) writes the file (the file is still once it returns), and the time
// runs until painted is first painted with the change (shown() holds), less quiettime, the
// follower's wait for the file to be still. Each run waits past the quiet time before the
// next, so that each is one change.
Figures followchanges(QWidget *painted, int runs, double quiettime,
                      const std::function<void(int run)> &change,
                      const std::function<bool()> &shown);

} // namespace benchsupport
