// The review of the cycles from small history logs, read as the history chart reads them, and
// the rows of the plan and the review following the list's rows through insertions,
// deletions and their undoing.

#include "logfixtures.h"
#include "shared/core/numbers.h"
#include "shared/testsupport/testsupport.h"
#include "sweepbook/core/cyclereview.h"
#include "sweepbook/core/rowtracker.h"

#include <QTemporaryDir>

using namespace sweepbook;
using sweepbook::tests::listof;
using sweepbook::tests::writelogs;

namespace {

// "row count median ontime suggestion", an empty place for a number that is not shown.
QStringList summary(const std::vector<Cyclereview> &review, const Worklist &list)
{
    QStringList rows;
    for (const Cyclereview &row : review) {
        QString median;
        QString ontime;
        QString suggestion;
        if (row.hasnumbers()) {
            median = QString::number(row.median(), 'f', 1);
            const std::optional<int> percent =
                row.ontimepercent(shared::leadingnumber(list[std::size_t(row.index)][frequency]));
            ontime = percent ? QString::number(*percent) : QString();
            suggestion = QString::number(row.suggestion());
        }
        rows << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(row.index)
                    .arg(row.completions)
                    .arg(median, ontime, suggestion);
    }
    return rows;
}

// A log of the day whose list holds the lines given.
QString log(const QString &day, const QString &lines)
{
    return day + QStringLiteral(".lgf=") + lines;
}

} // namespace

class CyclereviewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbers_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("logs");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("unusablelines");
        // Completions on days 0, 7, 15, 21 and 30, every 7 days: intervals 7, 8, 6 and 9.
        QTest::newRow("the example") << QStringList{"台所,床,1,7,"}
                                     << QStringList{log("20090501", "台所,床,1,7,2009/05/01,"),
                                                    log("20090508", "台所,床,1,7,2009/05/08,"),
                                                    log("20090516", "台所,床,1,7,2009/05/16,"),
                                                    log("20090522", "台所,床,1,7,2009/05/22,"),
                                                    log("20090531", "台所,床,1,7,2009/05/31,")}
                                     << QStringList{"0 5 7.5 50 8"} << 0;
        QTest::newRow("one completion: the count only")
            << QStringList{"台所,床,1,7,", ",窓,1,30,"}
            << QStringList{log("20090501", "台所,床,1,7,2009/05/01,|,窓,1,30,"),
                           log("20090502", "台所,床,1,7,2009/05/01,|,窓,1,30,")}
            << QStringList{"0 1   ", "1 0   "} << 0;
        QTest::newRow("one interval: the count only")
            << QStringList{"台所,床,1,7,"}
            << QStringList{log("20090501", "台所,床,1,7,2009/05/01,"),
                           log("20090510", "台所,床,1,7,2009/05/10,")}
            << QStringList{"0 2   "} << 0;
        // Days the logs repeat, a row twice in one log, a later list row of the same place and
        // details: each completion counts once, on the first of the rows.
        QTest::newRow("duplicates")
            << QStringList{"浴室,鏡,0.5,7,", ",床,0.5,3,", ",鏡,0.5,7,"}
            << QStringList{log("20090501", "浴室,鏡,0.5,7,2009/05/01,|,床,0.5,3,2009/05/01,"),
                           log("20090502", "浴室,鏡,0.5,7,2009/05/01,|,床,0.5,3,2009/05/01,"),
                           log("20090505", "浴室,鏡,0.5,7,2009/05/05,|,鏡,0.5,7,2009/05/05,|"
                                           ",床,0.5,3,2009/05/05,"),
                           log("20090509", "浴室,鏡,0.5,7,2009/05/09,|,床,0.5,3,2009/05/05,"),
                           log("20090511", "浴室,鏡,0.5,7,2009/05/09,|,床,0.5,3,2009/05/11,")}
            << QStringList{"0 3 4.0 100 4", "1 3 5.0 0 5", "2 0   "} << 0;
        // Days without a log, a line that cannot be split, a date that does not read, a row
        // without a cycle, an odd number of intervals.
        QTest::newRow("missing days, broken lines, no cycle")
            << QStringList{"居間,窓,0.5,,", ",照明,0.5,30日,"}
            << QStringList{log("20090501", "居間,窓,0.5,,2009/05/01,|,照明,0.5,30日,2009/05/01,"),
                           log("20090504", "居間,窓,0.5,,2009/05/04,|壊れた行"),
                           log("20090509", "居間,窓,0.5,,いつか,|,照明,0.5,30日,2009/05/09,"),
                           log("20090514", "居間,窓,0.5,,2009/05/14,|,照明,0.5,30日,2009/05/14,"),
                           log("20090524", "居間,窓,0.5,,2009/05/24,")}
            << QStringList{"0 4 10.0  10", "1 3 6.5 100 7"} << 1;
    }
    void numbers()
    {
        QFETCH(QStringList, list);
        QFETCH(QStringList, logs);
        QFETCH(QStringList, rows);
        QFETCH(int, unusablelines);
        QTemporaryDir folder;
        const QString logfolder = writelogs(folder, logs);
        const Worklist worklist = listof(list);
        const Logreading reading = readlogs(logfolder, logfilenames(logfolder), worklist);
        QCOMPARE(reading.unusablelines, unusablelines);
        QCOMPARE(summary(cyclereview(reading.chart, worklist), worklist), rows);
    }

    // The median of an odd and an even number of intervals, the share within the cycle in
    // whole percent, rounded, and the suggestion rounded up.
    void intervals_data()
    {
        QTest::addColumn<QList<int>>("intervals");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("median");
        QTest::addColumn<int>("ontime"); // -1: none
        QTest::addColumn<int>("suggestion");
        QTest::newRow("odd") << QList<int>{3, 5, 10} << 5.0 << 5.0 << 67 << 5;
        QTest::newRow("even") << QList<int>{6, 7, 8, 9} << 7.0 << 7.5 << 50 << 8;
        QTest::newRow("a cycle of a part of a day") << QList<int>{1, 1, 2} << 1.5 << 1.0 << 67 << 1;
        QTest::newRow("no cycle") << QList<int>{2, 4} << 0.0 << 3.0 << -1 << 3;
        QTest::newRow("one in three rounds down") << QList<int>{1, 5, 5} << 1.0 << 5.0 << 33 << 5;
    }
    void intervals()
    {
        QFETCH(QList<int>, intervals);
        QFETCH(double, frequency);
        QFETCH(double, median);
        QFETCH(int, ontime);
        QFETCH(int, suggestion);
        Cyclereview review;
        review.intervals.assign(intervals.begin(), intervals.end());
        QCOMPARE(review.median(), median);
        QCOMPARE(review.ontimepercent(frequency).value_or(-1), ontime);
        QCOMPARE(review.suggestion(), suggestion);
    }

    // Steps "i<row>" insert and "d<row>" delete a row; "u" undoes the last step done and "r"
    // redoes the last undone, as the workbook's stack does. The entries stood on rows 1, 3, 4
    // and 200 at first; -1 is an entry whose row is gone.
    void rowsfollowed_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("inserted above") << "i2" << QList<int>{1, 4, 5, -1};
        QTest::newRow("deleted above") << "d0" << QList<int>{0, 2, 3, 199};
        QTest::newRow("an entry's row deleted") << "d3" << QList<int>{1, -1, 3, 199};
        QTest::newRow("and undone") << "d3 u" << QList<int>{1, 3, 4, 200};
        QTest::newRow("and redone") << "d3 u r" << QList<int>{1, -1, 3, 199};
        QTest::newRow("the last row pushed off, and back") << "i0 u" << QList<int>{1, 3, 4, 200};
        // The second deletion takes the entry that moved up into the row: undoing it brings
        // back that entry, not the one of the first deletion.
        QTest::newRow("two deletions at one row, undone one by one")
            << "d3 d3 u" << QList<int>{1, -1, 3, 199};
        QTest::newRow("two deletions at one row, both undone")
            << "d3 d3 u u" << QList<int>{1, 3, 4, 200};
        QTest::newRow("a step after an undo drops the undone one")
            << "d3 u i0 u" << QList<int>{1, 3, 4, 200};
    }
    void rowsfollowed()
    {
        QFETCH(QString, steps);
        QFETCH(QList<int>, rows);
        Rowtracker tracker({1, 3, 4, 200});
        struct Step
        {
            bool insert;
            int row;
            std::uint64_t serial;
        };
        QList<Step> done;
        QList<Step> undone;
        std::uint64_t serial = 0;
        const auto apply = [&](const Step &step, bool forward) {
            if (step.insert == forward)
                tracker.inserted(step.row, step.serial, !forward);
            else
                tracker.deleted(step.row, step.serial, !forward);
        };
        for (const QString &step : steps.split(u' ')) {
            if (step == QStringLiteral("u")) {
                undone.append(done.takeLast());
                apply(undone.last(), false);
            } else if (step == QStringLiteral("r")) {
                done.append(undone.takeLast());
                apply(done.last(), true);
            } else {
                undone.clear();
                done.append({step[0] == u'i', step.mid(1).toInt(), ++serial});
                apply(done.last(), true);
            }
        }
        QList<int> found;
        for (int e = 0; e < tracker.size(); ++e)
            found << tracker.row(e);
        QCOMPARE(found, rows);
        for (int e = 0; e < tracker.size(); ++e)
            QCOMPARE(tracker.entryof(found[e]), found[e] < 0 ? -1 : e);
    }
};

SUITE_TEST_MAIN(CyclereviewTest)
#include "tst_cyclereview.moc"
