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
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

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
    QString expected;
    const Figures figures = followchanges(
        window.pageview().surface(), runs, window.sync().follower()->quiettime(),
        [&](int run) {
            if (changedhere)
                memo->setPlainText(QStringLiteral("ここで ") + QString::number(run));
            expected = QStringLiteral("起床 ") + QString::number(run);
            // Written beside it and renamed over it, as sync engines write.
            const QString written = dir.filePath(QStringLiteral(".schedule.csv.tmp"));
            if (!shared::textfile::write(written, datafiletext(tenyears(expected))).ok ||
                std::rename(QFile::encodeName(written).constData(),
                            QFile::encodeName(csv).constData()) != 0)
                qFatal("cannot write");
        },
        [&] { return window.pageview().rows().texts(1).name == expected; });
    window.quitwithoutsaving();
    return figures;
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
