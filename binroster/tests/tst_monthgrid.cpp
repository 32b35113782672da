/*
 * Tests builddaycells, which lays a month out on a grid of gridcells cells starting on Sunday, and
 * monthenglish. Columns are weekdays (k % 7), the cells before the 1st and after the last day hold
 * day 0, and weekofmonth counts by day number in blocks of seven, not by grid row. Rule tests set
 * one rule at a time and read back the days that carry its label. Another test fills a day past
 * its four label slots and checks the rule order and the crowded-out list.
 */
#include "binroster/core/monthgrid.h"
#include "shared/testsupport/testsupport.h"

using namespace binroster;

namespace {

// The days of the month that show the label, in order.
QList<int> dayswith(const DayCells &cells, const QString &label)
{
    QList<int> days;
    for (const DayCell &cell : cells) {
        if (std::find(cell.labels.begin(), cell.labels.end(), label) != cell.labels.end())
            days << cell.day;
    }
    return days;
}

// Returns the grid position of a day, or −1 when no cell holds it.
int cellofday(const DayCells &cells, int day)
{
    for (int k = 0; k < gridcells; ++k) {
        if (cells[std::size_t(k)].day == day)
            return k;
    }
    return -1;
}

} // namespace

class MonthGridTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void layout_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("firstcell");
        QTest::addColumn<int>("lastcell");
        // Grid positions follow the weekday of the 1st. For 1 May 2010, a Saturday, day 1 sits in
        // cell 6 and day 31 in cell 36. A 31-day month starting on Friday ends in cell 35, the
        // first cell of the sixth row.
        QTest::newRow("starts on sunday") << 2009 << 11 << 0 << 29;
        QTest::newRow("starts on saturday") << 2010 << 5 << 6 << 36;
        QTest::newRow("31 days from friday use the sixth row") << 2010 << 10 << 5 << 35;
        QTest::newRow("30 days from saturday use the sixth row") << 2012 << 9 << 6 << 35;
        QTest::newRow("leap february") << 2024 << 2 << 4 << 32;
        QTest::newRow("february in four rows") << 2015 << 2 << 0 << 27;
    }
    void layout()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, firstcell);
        QFETCH(int, lastcell);
        const DayCells cells = builddaycells(year, month, {});
        const int days = QDate(year, month, 1).daysInMonth();
        QCOMPARE(cellofday(cells, 1), firstcell);
        QCOMPARE(cellofday(cells, days), lastcell);
        for (int k = 0; k < gridcells; ++k) {
            const DayCell &cell = cells[std::size_t(k)];
            QCOMPARE(cell.weekday, k % 7);
            const int expected = k >= firstcell && k <= lastcell ? k - firstcell + 1 : 0;
            QCOMPARE(cell.day, expected);
            // Week of month is (day − 1) / 7 + 1, so days 1–7 are week 1 and day 29 is week 5,
            // whatever row they fall in.
            QCOMPARE(cell.weekofmonth, expected ? (expected - 1) / 7 + 1 : 0);
        }
    }

    // Which days each kind of rule marks.
    void rulesmarkdays_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("choice");
        QTest::addColumn<QList<int>>("days");
        // Week 1 means days 1–7, so when the 1st is a Saturday the week-1 Monday is the 3rd, not a
        // Monday of the first grid row.
        QTest::newRow("week 1 monday when the 1st is a saturday")
            << 2010 << 5 << 12 << 1.0 << QList<int>{3};
        QTest::newRow("week 4 saturday when the 1st is a saturday")
            << 2010 << 5 << 21 << 6.0 << QList<int>{22};
        QTest::newRow("second tuesday") << 2026 << 12 << 15 << 2.0 << QList<int>{8};
        QTest::newRow("third sunday") << 2026 << 12 << 18 << 0.0 << QList<int>{20};
        QTest::newRow("five wednesdays") << 2026 << 12 << 8 << 3.0 << QList<int>{2, 9, 16, 23, 30};
        // 29 Dec 2026 is also a Tuesday, but it belongs to week 5, so only the 22nd is marked.
        QTest::newRow("week 4 never reaches 29 to 31") << 2026 << 12 << 22 << 2.0 << QList<int>{22};
        // A day-of-month choice is the day minus one, so 30 means the 31st; a month without that
        // day marks nothing.
        QTest::newRow("31st in april") << 2026 << 4 << 0 << 30.0 << QList<int>{};
        QTest::newRow("31st in may") << 2026 << 5 << 4 << 30.0 << QList<int>{31};
        QTest::newRow("29th in a leap february") << 2024 << 2 << 1 << 28.0 << QList<int>{29};
        QTest::newRow("29th in february") << 2026 << 2 << 1 << 28.0 << QList<int>{};
        QTest::newRow("nothing chosen") << 2026 << 12 << 5 << -1.0 << QList<int>{};
        // Fractional choices and a weekday of 7 match no day rather than being rounded or wrapped.
        QTest::newRow("fraction matches no day") << 2026 << 12 << 12 << 0.5 << QList<int>{};
        QTest::newRow("weekday outside the list") << 2026 << 12 << 7 << 7.0 << QList<int>{};
    }
    void rulesmarkdays()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, index);
        QFETCH(double, choice);
        QFETCH(QList<int>, days);
        RuleTable table;
        table[std::size_t(index)] = {choice, QStringLiteral("ごみ")};
        QCOMPARE(dayswith(builddaycells(year, month, table), QStringLiteral("ごみ")), days);
    }

    // Labels stand in rule order, four at most; an empty text takes no slot.
    void slotsinruleorder()
    {
        RuleTable table;
        // 23 Dec 2026 is a Wednesday in days 22–28, so rules 23 (week 4, Wednesday), 8 (weekly
        // Wednesday) and 0–3 (choice 22, the 23rd) all apply.
        table[23] = {3, QStringLiteral("fourth week")}; // Wed 23 Dec 2026
        table[8] = {3, QStringLiteral("weekly")};
        table[0] = {22, QStringLiteral("monthly")};
        table[1] = {22, QString()}; // no text: no room taken
        table[2] = {22, QStringLiteral("monthly")};
        table[3] = {22, QStringLiteral("third")};
        const DayCells cells = builddaycells(2026, 12, table);
        const DayCell &cell = cells[std::size_t(cellofday(cells, 23))];
        // Slots fill by rule index, and rule 1 takes none because its text is empty. Rule 23 finds
        // all four slots full and is listed in crowdedout.
        QCOMPARE(cell.labels, (std::array<QString, 4>{"monthly", "monthly", "third", "weekly"}));
        QCOMPARE(cell.labelrules, (std::array<int, 4>{0, 2, 3, 8}));
        QCOMPARE(cell.crowdedout, std::vector<int>{23});

        // Resetting rule 3 frees a slot, so rule 23 moves in as the fourth label and nothing is
        // crowded out.
        table[3] = {};
        const DayCells fewer = builddaycells(2026, 12, table);
        const DayCell &roomy = fewer[std::size_t(cellofday(fewer, 23))];
        QCOMPARE(roomy.labels,
                 (std::array<QString, 4>{"monthly", "monthly", "weekly", "fourth week"}));
        QCOMPARE(roomy.labelrules, (std::array<int, 4>{0, 2, 8, 23}));
        QVERIFY(roomy.crowdedout.empty());
    }

    void monthoutsidetheyear()
    {
        // An invalid month gives a grid of day-0 cells instead of failing.
        const DayCells cells = builddaycells(2026, 13, {});
        QVERIFY(std::all_of(cells.begin(), cells.end(), [](const DayCell &c) { return !c.day; }));
    }

    void englishnames_data()
    {
        QTest::addColumn<double>("month");
        QTest::addColumn<QString>("name");
        QTest::newRow("january") << 1.0 << "January";
        QTest::newRow("may") << 5.0 << "May";
        QTest::newRow("september") << 9.0 << "September";
        QTest::newRow("december") << 12.0 << "December";
        // Only whole numbers 1–12 have names; 0, 13 and 1.5 give an empty text.
        QTest::newRow("zero") << 0.0 << "";
        QTest::newRow("thirteen") << 13.0 << "";
        QTest::newRow("fraction") << 1.5 << "";
    }
    void englishnames()
    {
        QFETCH(double, month);
        QFETCH(QString, name);
        QCOMPARE(monthenglish(month), name);
    }
};

SUITE_TEST_MAIN(MonthGridTest)
#include "tst_monthgrid.moc"
