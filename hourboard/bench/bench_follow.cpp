// Following a change of a ten-year "schedule.csv" (3,650 daily pages of eight entries) made by
// another program as a sync engine makes it (a new file renamed over it) while the timetable
// shows today's page, which the change alters: from the moment the file is still to the page
// painted with the change, less the quiet time the follower waits for (at most 50 ms). Once
// with nothing changed here (read again), once with today's memo changed here (merged).
//
// Run from a Release build: build/bench/bench_hourboard_follow

#include "hourboard/core/datafiles.h"
#include "hourboard/core/records.h"
#include "hourboard/ui/entryrows.h"
#include "hourboard/ui/frmTime.h"
#include "hourboard/ui/pagesurface.h"
#include "hourboard/ui/pageview.h"
#include "shared/benchsupport/benchsupport.h"
#include "shared/core/dates.h"
#include "shared/core/textfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace benchsupport;
using namespace hourboard;

namespace {

constexpr int runs = 40;
constexpr int days = 3650;
const QDate today(2026, 12, 13);

QString page(QDate date, const QString &first)
{
    QString line = datekey(date) + u',' + first + QStringLiteral(",6:00,6:45,");
    static const char *const names[] = {"朝食", "出勤", "会議", "昼食", "打合せ", "夕食", "読書"};
    for (int i = 0; i < 7; ++i)
        line += QStringLiteral("%1,%2:00,%2:45,").arg(QString::fromUtf8(names[i])).arg(8 + 2 * i);
    return line + QStringLiteral("memo=\"\",end");
}

QStringList tenyears(const QString &todaysfirst)
{
    QStringList lines;
    const QDate first = today.addDays(-days / 2);
    for (int day = 0; day < days; ++day) {
        const QDate date = first.addDays(day);
        lines.append(page(date, date == today ? todaysfirst : QStringLiteral("起床")));
    }
    return lines;
}

// Notes when the page is first painted with the change, and ends the wait.
class PaintWatch : public QObject
{
public:
    QElapsedTimer *clock = nullptr;
    QEventLoop *loop = nullptr;
    std::function<bool()> shown;
    qint64 paintedat = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && loop && paintedat < 0 && shown()) {
            paintedat = clock->nsecsElapsed();
            QTimer::singleShot(0, loop, &QEventLoop::quit);
        }
        return false;
    }
};

Figures follow(bool changedhere)
{
    QTemporaryDir dir;
    const QString csv = scheduledatapath(dir.path());
    shared::textfile::write(csv, datafiletext(tenyears(QStringLiteral("起床"))));
    frmTime window(dir.path());
    window.showasloaded();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window was not shown");
    auto *memo = window.findChild<QPlainTextEdit *>(QStringLiteral("memotext"));
    QElapsedTimer clock;
    clock.start();
    PaintWatch watch;
    watch.clock = &clock;
    QString expected;
    watch.shown = [&] { return window.pageview().rows().texts(1).name == expected; };
    window.pageview().surface()->installEventFilter(&watch);
    const double quiet = window.sync().follower()->quiettime();
    std::vector<double> added;
    for (int run = 0; run < runs; ++run) {
        if (changedhere)
            memo->setPlainText(QStringLiteral("ここで ") + QString::number(run));
        expected = QStringLiteral("起床 ") + QString::number(run);
        const QString written = dir.filePath(QStringLiteral(".schedule.csv.tmp"));
        if (!shared::textfile::write(written, datafiletext(tenyears(expected))).ok)
            qFatal("cannot write");
        QEventLoop loop;
        watch.loop = &loop;
        watch.paintedat = -1;
        if (std::rename(QFile::encodeName(written).constData(),
                        QFile::encodeName(csv).constData()) != 0)
            qFatal("cannot rename");
        const qint64 still = clock.nsecsElapsed();
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        watch.loop = nullptr;
        if (watch.paintedat < 0)
            qFatal("the change was not shown");
        added.push_back(double(watch.paintedat - still) / 1e6 - quiet);
        // Past the quiet time, so that each run is one change.
        QEventLoop pause;
        QTimer::singleShot(int(quiet), &pause, &QEventLoop::quit);
        pause.exec();
    }
    window.quitwithoutsaving();
    return summarise(added);
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferoffscreen();
    QApplication app(argc, argv);
    benchsupport::setupbenchmark(app);
    shared::clock::setfixedtoday(today);
    print("follow a change of ten years: still to painted, less the quiet time", follow(false));
    print("  the same, merged with today's memo changed here", follow(true));
    return 0;
}
