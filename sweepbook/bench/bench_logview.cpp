// The history viewer on ten years of daily logs: 3,650 logs of a 120-row list, made here.
// Measures side by side, in one run:
//   (a) reading the 3,650 files into memory with plain file reads and nothing else;
//   (b) opening the viewer on them: reading, the marks, the cycles and the first paint;
//   (c) opening the review of the cycles on them: reading, the marks, the intervals, the table
//       and its first paint;
// and one horizontal scroll step of the open viewer with its repaint. Run from build/bench
// in a Release build.
//
// With "--write FOLDER" it only makes the workbook and the logs in FOLDER (a program folder),
// to look at the windows on them.

#include "shared/benchsupport/benchsupport.h"
#include "shared/core/dates.h"
#include "shared/core/programfolder.h"
#include "shared/core/textfile.h"
#include "sweepbook/core/datamanager.h"
#include "sweepbook/core/workbookformat.h"
#include "sweepbook/ui/frmLogview.h"
#include "sweepbook/ui/frmReview.h"
#include "sweepbook/ui/workbookedits.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

using namespace sweepbook;

constexpr int days = 3650;
constexpr int rows = 120;
const QDate lastday(2024, 12, 31);

const char16_t *const places[] = {u"玄関",   u"台所", u"居間",     u"浴室",       u"洗面所",
                                  u"トイレ", u"寝室", u"子供部屋", u"廊下・階段", u"ベランダ"};
const char16_t *const tasks[] = {
    u"床の掃除機がけ", u"床の拭き掃除",   u"窓ガラス",         u"網戸",
    u"照明の埃取り",   u"棚の拭き掃除",   u"換気扇フィルター", u"エアコンフィルター",
    u"カーテン洗濯",   u"壁の汚れ落とし", u"ドアノブ除菌",     u"排水口"};

// Every how many days row r is done, and on which days: a steady rhythm with its own offset.
int frequencyof(int r)
{
    static const int cycles[] = {1, 2, 3, 7, 7, 14, 14, 30, 30, 60, 90, 180};
    return cycles[r % 12];
}

bool doneon(int r, int day)
{
    return (day + r * 5) % frequencyof(r) == 0;
}

// The list as saved on day number day (0 = the first of the ten years).
void listofday(datamanager &data, int day)
{
    const QDate first = lastday.addDays(-(days - 1));
    for (int r = 0; r < rows; ++r) {
        ListRow &row = data.worklist[std::size_t(r)];
        row[place] = r % 12 == 0 ? QString::fromUtf16(places[(r / 12) % 10]) : QString();
        row[details] = QString::fromUtf16(tasks[r % 12]);
        row[hours] = QString::number(0.25 * (r % 4 + 1));
        row[frequency] = QString::number(frequencyof(r));
        row[completed].clear();
        for (int d = day; d >= 0 && d > day - frequencyof(r) - 3; --d) {
            if (doneon(r, d)) {
                row[completed] = shared::datetext(first.addDays(d));
                break;
            }
        }
    }
    data.worktools[0][0] = QStringLiteral("ほうき.bmp");
    data.worktools[1][0] = QStringLiteral("ぞうきん.bmp");
    data.worktools[1][1] = QStringLiteral("バケツ.bmp");
    data.rowmemos[2] = QStringLiteral("洗剤は中性のものを使う");
}

bool writefolder(const QString &folder, datamanager &data)
{
    const QString logs = shared::infolder(folder, QStringLiteral("logfiles"));
    if (!QDir().mkpath(logs))
        return false;
    const QDate first = lastday.addDays(-(days - 1));
    for (int day = 0; day < days; ++day) {
        listofday(data, day);
        data.roominfomake();
        const QString name = shared::eightdigitdate(first.addDays(day)) + QStringLiteral(".lgf");
        if (!shared::textfile::write(logs + u'/' + name, workbooktext(data)).ok)
            return false;
    }
    return shared::textfile::write(shared::infolder(folder, QStringLiteral("cleaning.dat")),
                                   workbooktext(data))
        .ok;
}

// Reads every file of the folder whole, and nothing else.
qint64 plainreads(const QString &logs)
{
    qint64 total = 0;
    const QStringList names = QDir(logs).entryList(QDir::Files, QDir::NoSort);
    for (const QString &name : names) {
        QFile file(logs + u'/' + name);
        if (file.open(QIODevice::ReadOnly))
            total += file.readAll().size();
    }
    return total;
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferoffscreen();
    QApplication app(argc, argv);
    benchsupport::setupbenchmark(app);
    datamanager data;

    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("--write")) {
        if (!writefolder(arguments[2], data)) {
            std::fprintf(stderr, "could not write into %s\n", qPrintable(arguments[2]));
            return 1;
        }
        std::printf("wrote the workbook and %d logs into %s\n", days, qPrintable(arguments[2]));
        return 0;
    }

    QTemporaryDir folder;
    if (!writefolder(folder.path(), data)) {
        std::fprintf(stderr, "could not write the logs\n");
        return 1;
    }
    const QString logs = folder.filePath(QStringLiteral("logfiles"));
    std::printf("%d logs of a %d-row list, %lld bytes in all\n", days, rows,
                static_cast<long long>(plainreads(logs)));

    // (a), (b) and (c) by turns, so that all meet the same state of the file cache.
    Workbookedits edits(data);
    std::vector<double> reads;
    std::vector<double> opens;
    std::vector<double> reviews;
    std::size_t markbytes = 0;
    int marked = 0;
    for (int run = -2; run < 15; ++run) {
        QElapsedTimer timer;
        timer.start();
        const qint64 bytes = plainreads(logs);
        const double readms = benchsupport::elapsedms(timer);

        timer.restart();
        {
            frmLogview view(data, folder.path());
            view.open();
            const QPixmap painted = view.grab();
            const double openms = benchsupport::elapsedms(timer);
            markbytes = view.reading().chart.markbytes();
            marked = view.reading().logs;
            if (painted.isNull() || bytes == 0)
                return 1;
            if (run >= 0) {
                reads.push_back(readms);
                opens.push_back(openms);
            }
        }
        timer.restart();
        {
            frmReview review(edits, folder.path());
            review.open();
            const QPixmap painted = review.grab();
            const double reviewms = benchsupport::elapsedms(timer);
            if (painted.isNull() || review.reading().logs != days)
                return 1;
            if (run >= 0)
                reviews.push_back(reviewms);
        }
    }
    const benchsupport::Figures a = benchsupport::summarise(reads);
    const benchsupport::Figures b = benchsupport::summarise(opens);
    benchsupport::print("(a) plain reads of the logs", a);
    benchsupport::print("(b) opening the viewer: reading, marks, cycles, first paint", b);
    std::printf("(b) / (a) of the medians: %.2f (at most 5)\n", b.median / a.median);
    const benchsupport::Figures c = benchsupport::summarise(reviews);
    benchsupport::print("(c) opening the review: reading, intervals, table, paint", c);
    std::printf("(c) / (b) of the medians: %.2f (at most 1.2)\n", c.median / b.median);
    std::printf("logs read %d, marks held in %zu bytes (%.1f per day and row)\n", marked, markbytes,
                double(markbytes) / (double(days) * listrows));

    // A horizontal scroll step: the chart and the date header move by one arrow step, and
    // what became dirty is painted before the step counts as done.
    frmLogview view(data, folder.path());
    view.open();
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        std::fprintf(stderr, "the viewer was not exposed\n");
        return 1;
    }
    benchsupport::PaintCounter counter;
    view.dsp()->installEventFilter(&counter);
    QScrollBar *bar = view.hscroll();
    const int steps = 400;
    const benchsupport::Figures step = benchsupport::measure(
        steps,
        [&] {
            bar->triggerAction(bar->value() > 20 * 15 ? QAbstractSlider::SliderSingleStepSub
                                                      : QAbstractSlider::SliderToMaximum);
            view.view()->repaint();
        },
        20);
    std::printf("chart %d x %d pixels, view %d x %d, paints of the chart %d\n", view.dsp()->width(),
                view.dsp()->height(), view.view()->width(), view.view()->height(), counter.paints);
    benchsupport::print("horizontal scroll step with its repaint", step);
    return counter.paints >= steps ? 0 : 1;
}
