// Speed of "今から" on a page of 200 entries: the selected first entry and the 199 after it
// moved by ten minutes, one step of the page's history, with the page laid out and painted
// again. The runs move the page ten minutes later and back in turn.
//
// Run from a Release build: build/bench/bench_hourboard_shift

#include "hourboard/ui/editmenu.h"
#include "hourboard/ui/entryrows.h"
#include "hourboard/ui/frmTime.h"
#include "hourboard/ui/pageview.h"
#include "shared/benchsupport/benchsupport.h"
#include "shared/core/cp932.h"
#include "shared/core/dates.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace benchsupport;

namespace {

constexpr int entrycount = 200;
const QDate today(2004, 3, 11);

// Today's page: 200 entries of five minutes each from 6:00 on, one after the other.
void writeschedule(const QString &folder)
{
    QString line = shared::ymdtext(today) + u',';
    for (int i = 0; i < entrycount; ++i) {
        const int start = 6 * 60 + 5 * i;
        line += QStringLiteral("予定%1,%2:%3,%4:%5,")
                    .arg(i + 1)
                    .arg(start / 60)
                    .arg(start % 60, 2, 10, QLatin1Char('0'))
                    .arg((start + 5) / 60)
                    .arg((start + 5) % 60, 2, 10, QLatin1Char('0'));
    }
    line += QStringLiteral("memo=\"\",end\r\n\r\n");
    QFile file(folder + QStringLiteral("/schedule.csv"));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write schedule.csv");
    file.write(shared::cp932::encode(line));
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferoffscreen();
    QApplication app(argc, argv);
    benchsupport::setupbenchmark(app);

    QTemporaryDir dir;
    writeschedule(dir.path());
    shared::clock::setnow(QDateTime(today, QTime(6, 0)));
    hourboard::frmTime window(dir.path());
    window.resize(800, 600);
    window.show();
    QApplication::processEvents();
    if (window.timetable().entrycount != entrycount)
        qFatal("the page has %d entries", window.timetable().entrycount);
    window.pageview().rows().box(1, hourboard::Column::Name)->setFocus();
    QApplication::processEvents();

    PaintCounter painted;
    window.installEventFilter(&painted);
    bool later = false;
    const Figures figures = measure(
        200,
        [&] {
            later = !later;
            shared::clock::setnow(QDateTime(today, later ? QTime(6, 10) : QTime(6, 0)));
            window.editmenu().shiftfromnow();
            window.repaint();
        },
        10);
    const QString last = window.pageview().rows().texts(entrycount).end;
    if (last != QStringLiteral("22:40") && last != QStringLiteral("22:50"))
        qFatal("the last entry ends at %s", qPrintable(last));
    if (painted.paints < 210)
        qFatal("painted %d times", painted.paints);
    print("今から over 200 entries, laid out and painted", figures);
    window.quitwithoutsaving();
    return 0;
}
