// Totals: a day's planned and free time, and each entry name's time and count over a range of
// dates.

#include "hourboard/core/records.h"
#include "hourboard/core/totals.h"
#include "hourboard/tests/rowtext.h"
#include "shared/testsupport/testsupport.h"

#include <QTest>

using namespace hourboard;
using namespace hourboard::testing;

namespace {

// Totals written "name minutes count; …".
std::vector<NameTotal> totalsof(const QString &text)
{
    // Parses the expected totals; parts.value gives 0 for a missing minutes or count.
    std::vector<NameTotal> totals;
    // QString::split turns an empty text into one empty row, so an empty text must return no
    // totals.
    if (text.isEmpty())
        return totals;
    for (const QString &row : text.split(QStringLiteral("; "))) {
        const QStringList parts = row.split(u' ');
        totals.push_back({parts.value(0), parts.value(1).toInt(), parts.value(2).toInt()});
    }
    return totals;
}

// Writes totals back in the same form, so the comparison in nametotals also checks their order and
// prints readable text when it fails.
QString describe(const std::vector<NameTotal> &totals)
{
    QStringList rows;
    for (const NameTotal &total : totals)
        rows << QStringLiteral("%1 %2 %3").arg(total.name).arg(total.minutes).arg(total.count);
    return rows.join(QStringLiteral("; "));
}

// A record line for a date or weekday key with rows written as rowsof reads them.
QString record(const QString &key, const QString &rows)
{
    const std::vector<Entry> entries = rowsof(rows);
    // The row count passed is the number of entries, and the memo is empty.
    return recordline(key, entries, int(entries.size()), QString());
}

} // namespace

class TotalsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Free is the 24 hours less the time some entry covers: overlaps count once.
    void daysum_data()
    {
        // planned is the minutes of the day that some row covers; daysum checks free as 1440 less
        // it.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("planned");
        QTest::newRow("empty page") << "" << 0;
        QTest::newRow("apart") << "A 9:00 10:00; B 13:00 13:30" << 90;
        // 9:00–10:00 and 9:30–11:00 join into 9:00–11:00, which is 120 minutes.
        QTest::newRow("overlapping once") << "A 9:00 10:00; B 9:30 11:00" << 120;
        QTest::newRow("one within another") << "A 9:00 17:00; B 12:00 13:00" << 480;
        QTest::newRow("same entry twice") << "A 9:00 10:00; A 9:00 10:00" << 60;
        QTest::newRow("touching") << "A 9:00 10:00; B 10:00 10:30" << 90;
        QTest::newRow("in any order") << "B 13:00 15:00; A 9:00 14:00" << 360;
        // 30:00 runs past 24:00, so 23:00–24:00 gives 60 minutes and the rest, 0:00–6:00, joins
        // 5:30–7:00 into 420, for 480 in all.
        QTest::newRow("past midnight goes on from 0:00") << "睡眠 23:00 30:00; 朝 5:30 7:00" << 480;
        // 22:00–2:00 splits into 22:00–24:00 and 0:00–2:00; joined with 1:00–3:00 that gives 120 +
        // 180 = 300.
        QTest::newRow("end typed before the start") << "夜 22:00 2:00; 朝 1:00 3:00" << 300;
        // Coverage is capped at the whole day, 1440, which leaves free at 0.
        QTest::newRow("the whole day and more") << "A 0:00 24:00; B 9:00 10:00" << 1440;
        // Rows B, C and D each have an unreadable or empty time, so only A's 60 minutes count.
        QTest::newRow("unreadable times left out")
            << "A 9:00 10:00; B 朝 11:00; C 9:00 ; D 8:00 9:7x" << 60;
        QTest::newRow("no length") << "A 9:00 9:00" << 0;
    }
    void daysum()
    {
        QFETCH(QString, rows);
        QFETCH(int, planned);
        const DaySum sum = hourboard::daysum(rowsof(rows));
        QCOMPARE(sum.planned, planned);
        QCOMPARE(sum.free, 24 * 60 - planned);
    }

    void daysumtext()
    {
        // 6:00–8:00 and 9:00–13:30 cover 390 minutes, shown as 6:30, and the free 1050 minutes
        // show as 17:30, with a full-width space between them.
        QCOMPARE(hourboard::daysumtext(
                     hourboard::daysum(rowsof("朝 6:00 8:00; 仕事 9:00 13:00; 会議 12:30 13:30"))),
                 QStringLiteral("予定 6:30　空き 17:30"));
        QCOMPARE(hourboard::daysumtext(hourboard::daysum({})),
                 QStringLiteral("予定 0:00　空き 24:00"));
    }

    void ranges_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("weekfirst");
        QTest::addColumn<QDate>("monthlast");
        QTest::newRow("Thursday") << QDate(2004, 3, 11) << QDate(2004, 3, 8) << QDate(2004, 3, 31);
        QTest::newRow("Monday") << QDate(2004, 3, 8) << QDate(2004, 3, 8) << QDate(2004, 3, 31);
        QTest::newRow("Sunday ends its week")
            << QDate(2004, 3, 14) << QDate(2004, 3, 8) << QDate(2004, 3, 31);
        // 2004/2/29 is a Sunday, so its week starts on 2/23, and February 2004 ends on the 29th.
        QTest::newRow("week across months, leap February")
            << QDate(2004, 2, 29) << QDate(2004, 2, 23) << QDate(2004, 2, 29);
        // 2009/1/1, a Thursday, falls in the week from 2008/12/29, so this week crosses the year.
        QTest::newRow("week across years")
            << QDate(2009, 1, 1) << QDate(2008, 12, 29) << QDate(2009, 1, 31);
    }
    void ranges()
    {
        QFETCH(QDate, date);
        QFETCH(QDate, weekfirst);
        QFETCH(QDate, monthlast);
        const DateRange week = weekof(date);
        QCOMPARE(week.first, weekfirst);
        QCOMPARE(week.last, weekfirst.addDays(6));
        const DateRange month = monthof(date);
        QCOMPARE(month.first, QDate(date.year(), date.month(), 1));
        QCOMPARE(month.last, monthlast);
    }

    // Each date of the range as its page shows it: its record, or the template of its weekday.
    // Largest total first, then the more frequent, then by name.
    void nametotals_data()
    {
        QTest::addColumn<QStringList>("schedule");
        QTest::addColumn<QStringList>("week");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("totals");
        // 2004/3/8 is a Monday.
        const QStringList days{record("2004/3/8", "仕事 9:00 17:00; 昼食 12:00 13:00"),
                               record("2004/3/9", "仕事 9:00 12:00; 散歩 7:00 7:30"),
                               record("2004/3/10", "睡眠 23:00 6:00; 昼食 12:00 12:45")};
        // 仕事 is 480 + 180 = 660 over two rows, 睡眠 23:00–6:00 wraps to 420, and 昼食 is 60 + 45 =
        // 105.
        QTest::newRow("several pages")
            << days << QStringList() << QDate(2004, 3, 8) << QDate(2004, 3, 10)
            << "仕事 660 2; 睡眠 420 1; 昼食 105 2; 散歩 30 1";
        // A reversed range is read as 3/9 to 3/10.
        QTest::newRow("dates given the other way round")
            << days << QStringList() << QDate(2004, 3, 10) << QDate(2004, 3, 9)
            << "睡眠 420 1; 仕事 180 1; 昼食 45 1; 散歩 30 1";
        QTest::newRow("dates outside left out") << days << QStringList() << QDate(2004, 3, 9)
                                                << QDate(2004, 3, 9) << "仕事 180 1; 散歩 30 1";
        QTest::newRow("no page in the range")
            << days << QStringList() << QDate(2004, 4, 1) << QDate(2004, 4, 30) << "";
        // With Sunday as 1, "5" fills Thursday 3/11 with 60 minutes of 会議, while "4", Wednesday,
        // adds nothing because 3/10 has its own record.
        QTest::newRow("templates fill dates without a record")
            << days
            << QStringList{record("4", "ゴミ出し 7:30 7:45"), record("5", "会議 10:00 11:00")}
            << QDate(2004, 3, 8) << QDate(2004, 3, 12)
            << "仕事 660 2; 睡眠 420 1; 昼食 105 2; 会議 60 1; 散歩 30 1";
        // A row with an unreadable time adds neither minutes nor count, so A has 60 minutes and a
        // count of 1.
        QTest::newRow("unreadable times left out")
            << QStringList{record("2004/3/8", "A 9:00 10:00; B 朝 10:00; A 10:00 1x:00; C 9:00 ")}
            << QStringList() << QDate(2004, 3, 8) << QDate(2004, 3, 8) << "A 60 1";
        // C's two half hours tie A and B at 60 minutes; C comes first by count, and A comes before
        // B by name.
        QTest::newRow("equal totals: the more frequent first, then by name")
            << QStringList{record("2004/3/8",
                                  "B 9:00 10:00; C 10:00 10:30; C 11:00 11:30; A 12:00 13:00")}
            << QStringList() << QDate(2004, 3, 8) << QDate(2004, 3, 8) << "C 60 2; A 60 1; B 60 1";
        // 2004/03/08 is the same date as 2004/3/8, and the later line replaces the earlier page,
        // which leaves only B.
        QTest::newRow("the later of two records of a date")
            << QStringList{record("2004/3/8", "A 9:00 10:00"), record("2004/03/08", "B 9:00 9:30")}
            << QStringList() << QDate(2004, 3, 8) << QDate(2004, 3, 8) << "B 30 1";
        // The name " A " is trimmed, so 60 and 30 minutes add into one row of 90 minutes with a
        // count of 2.
        QTest::newRow("names with blanks around them count as one")
            << QStringList{record("2004/3/8", "A 9:00 10:00"),
                           QStringLiteral("2004/3/9, A ,9:00,9:30,memo=\"\",end")}
            << QStringList() << QDate(2004, 3, 8) << QDate(2004, 3, 9) << "A 90 2";
    }
    void nametotals()
    {
        QFETCH(QStringList, schedule);
        QFETCH(QStringList, week);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, totals);
        QCOMPARE(describe(hourboard::nametotals(schedule, week, {first, last})),
                 describe(totalsof(totals)));
    }

    // Rows for a spreadsheet: a heading, then tab-separated cells; a tab in a name cannot
    // make a cell of its own.
    void clipboardtext()
    {
        // 2430 minutes show as 40:30, so hours are not wrapped at 24.
        const std::vector<NameTotal> totals{{QStringLiteral("仕事"), 2430, 5},
                                            {QStringLiteral("散\t歩"), 30, 1}};
        const QStringList rows = totalsclipboardtext(totals).split(QStringLiteral("\r\n"));
        // The text ends with CR LF, so the split leaves an empty fourth row after the heading and
        // the two totals.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0], QStringLiteral("名前\t合計\t回数"));
        QCOMPARE(rows[1], QStringLiteral("仕事\t40:30\t5"));
        // The tab inside the name becomes a space, which keeps the row at three cells.
        QCOMPARE(rows[2].split(u'\t'), QStringList({"散 歩", "0:30", "1"}));
        QCOMPARE(rows[3], QString());
    }
};

SUITE_TEST_MAIN(TotalsTest)
#include "tst_totals.moc"
