// Shifting the rest of a day by minutes, and the change of rows it makes.

#include "hourboard/core/pagechange.h"
#include "hourboard/core/shift.h"
#include "shared/testsupport/testsupport.h"

#include <QTest>

using namespace hourboard;

namespace {

// Rows written "name start end; name start end".
std::vector<Entry> rowsof(const QString &text)
{
    // Missing words become empty strings through QStringList::value, so a row with fewer than
    // three words gets empty times; empty text gives no rows.
    std::vector<Entry> rows;
    if (text.isEmpty())
        return rows;
    for (const QString &row : text.split(QStringLiteral("; "))) {
        const QStringList parts = row.split(u' ');
        rows.push_back({parts.value(0), parts.value(1), parts.value(2)});
    }
    return rows;
}

// A ends at 10:00, where B starts, so rows 1 and 2 are chained. B ends at 10:30 and C starts at
// 13:00, so the chain ends with B.
const QString morning = QStringLiteral("A 9:00 10:00; B 10:00 10:30; C 13:00 14:00");

} // namespace

class ShiftTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the page rows, the row to start from (counted from 1), the minutes, whether
    // only the chain of touching rows moves, the rows after the shift, and how many rows moved.
    void shifts_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("fromrow");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("chainonly");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("moved");

        QTest::newRow("the rest of the day")
            << morning << 2 << 20 << false << "A 9:00 10:00; B 10:20 10:50; C 13:20 14:20" << 2;
        // With chainonly, B moves but C stays, because C does not start where B ends: moved 1.
        QTest::newRow("only the chain")
            << morning << 2 << 20 << true << "A 9:00 10:00; B 10:20 10:50; C 13:00 14:00" << 1;
        QTest::newRow("a chain from the first row")
            << morning << 1 << -15 << true << "A 8:45 9:45; B 9:45 10:15; C 13:00 14:00" << 2;
        // Times past 24:00 stay on the same day: 23:30 plus 45 minutes gives 24:15, not 0:15.
        QTest::newRow("past midnight stays on the same day")
            << "夜更かし 23:30 24:30" << 1 << 45 << false << "夜更かし 24:15 25:15" << 1;
        QTest::newRow("an end typed before its start moves with it")
            << "夜勤 22:00 2:00" << 1 << 60 << false << "夜勤 23:00 3:00" << 1;
        // A ends at 24:00 and B starts at 0:00; the two count as touching, so B moves with A.
        QTest::newRow("a chain across midnight")
            << "A 23:00 24:00; B 0:00 1:00" << 1 << 30 << true << "A 23:30 24:30; B 0:30 1:30" << 2;
        // "9" is read as 9:00 and "9:30:00" as 9:30, and after 5 minutes they are written as h:mm:
        // 9:05 and 9:35.
        QTest::newRow("typed forms become the page's")
            << "A 9 9:30:00; B 10:05 11" << 1 << 5 << false << "A 9:05 9:35; B 10:10 11:05" << 2;
        QTest::newRow("to the last minute of the range")
            << "A 26:00 27:00" << 1 << 59 << false << "A 26:59 27:59" << 1;
        // B's start cannot be read, so B keeps both of its times while A and C move: moved 2.
        QTest::newRow("an unreadable time is left alone")
            << "A 9:00 10:00; B 昼ごろ 13:00; C 14:00 15:00" << 1 << 30 << false
            << "A 9:30 10:30; B 昼ごろ 13:00; C 14:30 15:30" << 2;
        // B's end cannot be read, so B does not move and the chain stops there; only A moves.
        QTest::newRow("an unreadable time ends a chain")
            << "A 9:00 10:00; B 10:00 ?; C 10:00 11:00" << 1 << 30 << true
            << "A 9:30 10:30; B 10:00 ?; C 10:00 11:00" << 1;
        QTest::newRow("an unreadable selected entry starts no chain")
            << "A 9:00 10:00; B x 11:00; C 11:00 12:00" << 2 << 30 << true
            << "A 9:00 10:00; B x 11:00; C 11:00 12:00" << 0;
        QTest::newRow("no minutes, no change") << morning << 1 << 0 << false << morning << 0;
    }
    void shifts()
    {
        QFETCH(QString, rows);
        QFETCH(int, fromrow);
        QFETCH(int, minutes);
        QFETCH(bool, chainonly);
        QFETCH(QString, after);
        QFETCH(int, moved);
        const std::vector<Entry> before = rowsof(rows);
        // The change must apply to give the expected rows and revert to give the rows before, so
        // it can be undone and redone.
        const Shift shift = shiftrest(before, fromrow, minutes, chainonly);
        QVERIFY(!shift.refused);
        QCOMPARE(shift.moved, moved);
        QCOMPARE(applied(before, shift.change), rowsof(after));
        QCOMPARE(reverted(rowsof(after), shift.change), before);
        QCOMPARE(shift.change.changesnothing(), moved == 0);
        if (moved > 0) {
            // The change touches the rows from the first moved to the last moved only.
            QCOMPARE(shift.change.at, fromrow);
            QVERIFY(shift.change.inserted.back() != shift.change.removed.back());
        }
    }

    void outofrange_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("shifted");
        // B's end, 27:30 plus 45, would be 28:15, that is 28*60 + 15 = 1695 minutes, past 27:59.
        // Its start, 27:15, fits, so the refused time is the end. refused holds the row, the time
        // as written and the minutes it would have become.
        QTest::newRow("past 27:59") << "A 9:00 10:00; B 26:30 27:30" << 45 << 2 << "27:30" << 1695;
        // A's start, 0:30 minus 45, would be -15 minutes, before 0:00.
        QTest::newRow("before 0:00") << "A 0:30 1:00; B 9:00 10:00" << -45 << 1 << "0:30" << -15;
    }
    // A shift that would take a time out of the page's range moves nothing, and says which.
    void outofrange()
    {
        QFETCH(QString, rows);
        QFETCH(int, minutes);
        QFETCH(int, row);
        QFETCH(QString, time);
        QFETCH(int, shifted);
        // Shifts from row 1 with chainonly false, so every row would move.
        const Shift shift = shiftrest(rowsof(rows), 1, minutes, false);
        QVERIFY(shift.refused);
        QCOMPARE(shift.refused->row, row);
        QCOMPARE(shift.refused->time, time);
        QCOMPARE(shift.refused->shifted, shifted);
        // A refusal moves no row at all, even rows before the refused one that would fit: the
        // change is empty and moved is 0.
        QVERIFY(shift.change.changesnothing());
        QCOMPARE(shift.moved, 0);
    }

    // now is in minutes after midnight, and the result is the minutes from start to now. 0:10
    // against 23:50 gives 20, read as 24:10; 0:20 against 24:30 gives -10, read as 24:20; 23:00
    // against 1:00 stays 23:00 and gives 22*60 = 1320.
    void minutestonow_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("now");
        QTest::addColumn<int>("minutes");
        QTest::newRow("later") << "9:00" << 9 * 60 + 25 << 25;
        QTest::newRow("earlier") << "9:00" << 8 * 60 + 50 << -10;
        QTest::newRow("into the night after") << "23:50" << 10 << 20;
        QTest::newRow("from the night after") << "24:30" << 20 << -10;
        QTest::newRow("no later than 27:59") << "1:00" << 23 * 60 << 22 * 60;
    }
    void minutestonow()
    {
        QFETCH(QString, start);
        QFETCH(int, now);
        QFETCH(int, minutes);
        QCOMPARE(hourboard::minutestonow(start, now), std::optional<int>(minutes));
        // A start that cannot be read gives no value, whatever now is.
        QCOMPARE(hourboard::minutestonow(QStringLiteral("昼"), now), std::optional<int>());
    }
};

// Runs with a QCoreApplication only, since these tests use no widgets.
QTEST_GUILESS_MAIN(ShiftTest)
#include "tst_shift.moc"
