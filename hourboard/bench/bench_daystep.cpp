// Speed of the timetable with years of records: a schedule.csv of 3,650 dated records of 8
// entries each. Measures loading both data files, and a day step on the real window: leaving
// a changed page (storing it into the records), and opening the next date. Then a step onto
// a page whose memo is one line of a million characters, and back off it.
//
// Run from a Release build: build/bench/bench_hourboard_daystep

#include "hourboard/core/datafiles.h"
#include "hourboard/ui/entryrows.h"
#include "hourboard/ui/frmTime.h"
#include "shared/benchsupport/benchsupport.h"
#include "shared/core/cp932.h"
#include "shared/core/dates.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using namespace benchsupport;

namespace {

constexpr int recordcount = 3650;
constexpr int entriesperrecord = 8;
const QDate firstdate(2000, 1, 1);

void writedatafiles(const QString &folder)
{
    static const char *names[entriesperrecord] = {"起床", "朝食",   "出勤", "会議",
                                                  "昼食", "打合せ", "夕食", "就寝"};
    QString schedule;
    for (int i = 0; i < recordcount; ++i) {
        schedule += shared::ymdtext(firstdate.addDays(i)) + u',';
        for (int e = 0; e < entriesperrecord; ++e) {
            schedule +=
                QString::fromUtf8(names[e]) + QStringLiteral(",%1:00,%1:45,").arg(6 + 2 * e);
        }
        schedule += QStringLiteral("memo=\"一行目<BR>二行目\",end\r\n");
    }
    QString week;
    for (int d = 1; d <= 7; ++d)
        week += QStringLiteral("%1,ゴミ出し,7:30,7:45,memo=\"\",end\r\n").arg(d);
    for (const auto &[name, text] : {std::pair{"schedule.csv", schedule}, {"weeksche.csv", week}}) {
        QFile file(folder + u'/' + QLatin1String(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", name);
        file.write(shared::cp932::encode(text + QStringLiteral("\r\n")));
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferoffscreen();
    QApplication app(argc, argv);
    benchsupport::setupbenchmark(app);

    QTemporaryDir dir;
    writedatafiles(dir.path());

    // Loading both files, as the window's load does.
    {
        std::vector<double> times;
        for (int run = 0; run < 30; ++run) {
            hourboard::DataFiles files(dir.path());
            hourboard::Timetable timetable;
            QElapsedTimer timer;
            timer.start();
            files.datafileloader(timetable, QDateTime::currentDateTime());
            times.push_back(elapsedms(timer));
            if (timetable.schedulelines.size() != recordcount)
                qFatal("loaded %lld records", qlonglong(timetable.schedulelines.size()));
        }
        print("load schedule.csv and weeksche.csv", summarise(times));
    }

    // Day steps through the middle of the records, each page changed before it is left, so
    // that every step stores a record of 8 entries and opens one.
    {
        shared::clock::setfixedtoday(firstdate.addDays(recordcount / 4));
        hourboard::frmTime window(dir.path());
        window.resize(800, 600);
        window.show();
        QApplication::processEvents();
        std::vector<double> steps;
        std::vector<double> painted;
        for (int step = 0; step < 1000; ++step) {
            QLineEdit *name = window.pageview().rows().box(1, hourboard::Column::Name);
            if (!name || window.pageview().rows().count() != entriesperrecord)
                qFatal("step %d: the page has %d rows", step, window.pageview().rows().count());
            name->setText(name->text() + u'.');
            QElapsedTimer timer;
            timer.start();
            window.pages().nextday();
            steps.push_back(elapsedms(timer));
            window.repaint(); // the new page painted, as the user sees it
            painted.push_back(elapsedms(timer));
            QApplication::processEvents();
        }
        print("day step (store a changed page, open next)", summarise(steps));
        print("day step and painting the window", summarise(painted));
        window.quitwithoutsaving();
    }

    // A memo of a megabyte without a line break, as a damaged or pasted file can hold.
    {
        QTemporaryDir memodir;
        const QString record =
            QStringLiteral("%1,予定,9:00,10:00,memo=\"%2\",end\r\n")
                .arg(shared::ymdtext(firstdate.addDays(1)), QString(1000000, u'a'));
        QFile file(memodir.filePath(QStringLiteral("schedule.csv")));
        if (!file.open(QIODevice::WriteOnly) || file.write(shared::cp932::encode(record)) < 0)
            qFatal("cannot write the memo page");
        file.close();
        shared::clock::setfixedtoday(firstdate);
        hourboard::frmTime window(memodir.path());
        window.resize(800, 600);
        window.show();
        QApplication::processEvents();
        std::vector<double> opened;
        std::vector<double> left;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer timer;
            timer.start();
            window.pages().nextday();
            window.repaint();
            opened.push_back(elapsedms(timer));
            timer.start();
            window.pages().previousday();
            window.repaint();
            left.push_back(elapsedms(timer));
            QApplication::processEvents();
        }
        print("open and paint a page with a memo of 1,000,000 characters in one line",
              summarise(opened));
        print("leave that page for one without a memo", summarise(left));
        window.quitwithoutsaving();
    }
    return 0;
}
