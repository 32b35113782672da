// Speed of opening plan files, in a Release build:
//  - reading: the file's bytes decoded, split into lines and parsed, for 10,000 and 100,000
//    shapes (time per shape at 100,000 should be at most twice that at 10,000);
//  - the model: a read plan loaded into the plan (table, elements, layout), for 10,000 and
//    30,000 shapes (a plan holds at most 32,767);
//  - the window: a plan file opened in the plan window until it has painted, for 10,000 and
//    30,000 shapes spread over the room and all on one point, and the window closed again;
//  - a plan of 100,000 shapes refused by the window, and files with a line of 10 MB;
//  - opening an empty plan and a plan of 2,000 shapes in the window, side by side, run after
//    run in turn (the larger should take at most twice as long).
// Prints the median and the spread of each, and the time per shape where it matters.

#include "floorplot/core/planfile.h"
#include "floorplot/ui/frmMain.h"
#include "floorplot/ui/planfiles.h"
#include "floorplot/ui/surfaceview.h"
#include "shared/benchsupport/benchsupport.h"
#include "shared/core/cp932.h"
#include "shared/core/textfile.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

using namespace floorplot;
using namespace benchsupport;

namespace {

enum class Spread { Room, OnePoint };

// A plan file of count rectangles, 0.5 × 0.25 m, spread over the room or all on one point.
QByteArray planbytes(int count, Spread spread)
{
    QByteArray bytes = "2,2,4635,4635,3607.5,2557.5,\r\n";
    for (int i = 0; i < count; ++i) {
        const double x = spread == Spread::Room ? 1300 + (i * 37) % 4600 : 3000;
        const double y = spread == Spread::Room ? 250 + (i * 61) % 4600 : 2500;
        const double l = x - 580;
        const double r = x + 580;
        const double t = y - 290;
        const double b = y + 290;
        bytes += "shapedata,\x92\x49" + QByteArray::number(i) +
                 ",2,0,-.25,-.125,.25,-.125,.25,.125,-.25,.125,0,\r\n";
        bytes += QStringLiteral("positiondata,%1,%2,%3,%4,%5,%4,%5,%4,%5,%6,%5,%6,%3,%6,%3,%6,%3,"
                                "%4,0,0,0,0,\r\n")
                     .arg(x - 300)
                     .arg(y - 100)
                     .arg(l)
                     .arg(t)
                     .arg(r)
                     .arg(b)
                     .toLatin1();
    }
    return bytes + "\r\n";
}

// As the window reads a file's bytes.
std::optional<ParsedPlan> parsebytes(const QByteArray &bytes)
{
    const QString text = shared::cp932::decode(bytes);
    return parseplanfile(shared::textfile::splitlines(text).join(QStringLiteral("\r\n")));
}

void printpershape(const char *what, const Figures &figures, int count)
{
    std::printf("%-58s %8.2f µs a shape\n", what, figures.median * 1000 / count);
}

QString writeplan(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::printf("cannot write %s\n", qPrintable(path));
    return path;
}

struct WindowFigures
{
    Figures opening;
    Figures closing;
};

// Opens the file in a new plan window until it has painted and the events it caused are
// done, then closes and deletes the window; runs times, each timed.
WindowFigures openinwindow(const QString &path, int expected, int runs)
{
    std::vector<double> opening;
    std::vector<double> closing;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        auto window = std::make_unique<frmMain>();
        window->resize(1200, 900);
        window->opencommandline(path);
        window->show();
        window->Baseframe->viewport()->repaint();
        // What the scene puts off until the event loop runs (its item index) is part of it.
        QApplication::processEvents();
        QApplication::sendPostedEvents();
        opening.push_back(elapsedms(timer));
        if (window->plan().shapecount() != expected)
            std::printf("opened %d shapes, not %d\n", window->plan().shapecount(), expected);
        timer.restart();
        window->close();
        window.reset();
        closing.push_back(elapsedms(timer));
    }
    return {summarise(opening), summarise(closing)};
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferoffscreen();
    QApplication app(argc, argv);
    benchsupport::setupbenchmark(app);
    QTemporaryDir folder;

    if (QCoreApplication::arguments().contains(QStringLiteral("sidebyside")) ||
        QCoreApplication::arguments().size() == 1) {
        const QString empty =
            writeplan(folder, QStringLiteral("empty.shp"), planbytes(0, Spread::Room));
        const QString full =
            writeplan(folder, QStringLiteral("full.shp"), planbytes(2000, Spread::Room));
        std::vector<double> emptyruns;
        std::vector<double> fullruns;
        openinwindow(full, 2000, 2); // warm up
        for (int run = 0; run < 15; ++run) {
            emptyruns.push_back(openinwindow(empty, 0, 1).opening.median);
            fullruns.push_back(openinwindow(full, 2000, 1).opening.median);
        }
        const Figures emptyfigures = summarise(emptyruns);
        const Figures fullfigures = summarise(fullruns);
        print("the window: open and paint an empty plan", emptyfigures);
        print("the window: open and paint 2,000 shapes", fullfigures);
        std::printf("2,000 shapes / empty: %.2f\n", fullfigures.median / emptyfigures.median);
        if (QCoreApplication::arguments().contains(QStringLiteral("sidebyside")))
            return 0;
    }

    Figures reading[2];
    const int readcounts[2] = {10000, 100000};
    for (int k = 0; k < 2; ++k) {
        const QByteArray bytes = planbytes(readcounts[k], Spread::Room);
        reading[k] = measure(5, [&] {
            if (parsebytes(bytes)->content.shapes.size() != std::size_t(readcounts[k]))
                std::printf("a shape was not read\n");
        });
        const QByteArray what = "reading, " + QByteArray::number(readcounts[k]) + " shapes";
        print(what.constData(), reading[k]);
        printpershape(what.constData(), reading[k], readcounts[k]);
    }

    const int windowcounts[2] = {10000, 30000};
    for (int count : windowcounts) {
        const auto parsed = parsebytes(planbytes(count, Spread::Room));
        const QByteArray what = "the model: load, " + QByteArray::number(count) + " shapes";
        const Figures figures = measure(11, [&] {
            Plan plan;
            plan.setsurface(QSizeF(17700, 11550));
            plan.relayout();
            plan.load(parsed->content);
        });
        print(what.constData(), figures);
        printpershape(what.constData(), figures, count);
    }

    for (Spread spread : {Spread::Room, Spread::OnePoint}) {
        for (int count : windowcounts) {
            const QString path = writeplan(folder, QStringLiteral("plan%1.shp").arg(count),
                                           planbytes(count, spread));
            const QByteArray what = "the window: open and paint, " + QByteArray::number(count) +
                                    (spread == Spread::Room ? " shapes spread" : " on one point");
            const WindowFigures figures = openinwindow(path, count, 3);
            print(what.constData(), figures.opening);
            printpershape(what.constData(), figures.opening, count);
            print("  closing that window", figures.closing);
        }
    }

    const QString toomany =
        writeplan(folder, QStringLiteral("toomany.shp"), planbytes(100000, Spread::Room));
    print("the window refuses 100,000 shapes", openinwindow(toomany, 0, 3).opening);

    const QByteArray header = "2,2,4635,4635,3607.5,2557.5,\r\n";
    const QByteArray shape = planbytes(1, Spread::Room).mid(header.size());
    const QByteArray longline(10 * 1024 * 1024, 'x');
    QByteArray longname = shape;
    longname.replace("\x92\x49"
                     "0",
                     longline);
    const QString named = writeplan(folder, QStringLiteral("name.shp"), header + longname);
    print("the window: a shape named by 10 MB", openinwindow(named, 1, 3).opening);
    const QString garbage = writeplan(folder, QStringLiteral("garbage.shp"),
                                      header + shape + longline + "\r\n" + shape);
    print("the window: a line of 10 MB between two shapes", openinwindow(garbage, 2, 3).opening);
    return 0;
}
