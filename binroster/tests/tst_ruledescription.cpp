/*
 * Checks the one-line summary written for a single rule and the date search behind it. Each case
 * sets one entry in an empty RuleTable and compares ruledescription's line for a given today. The
 * line gives the rule's meaning and its next three collection dates, or a reason why it never
 * shows. The last tests check that rules crowding a day out are marked, and that nextdates stops
 * after a bounded span of months.
 */
#include "binroster/core/ruledescription.h"
#include "shared/testsupport/testsupport.h"

using namespace binroster;

class RuleDescriptionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The line the settings dialog shows for one rule: its meaning and its next three days.
    void describes_data()
    {
        // In these rows, indexes 0 to 4 take a day of the month, counted from 0 (choice 9 is the
        // 10th). Indexes 5 and up take a weekday (1 is Monday). A choice of -1 means nothing is
        // chosen.
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("choice");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("line");
        const QDate sunday(2026, 12, 13);
        QTest::newRow("monthly day")
            << 0 << 9.0 << "びん" << sunday
            << "毎月 10 日　次回 2027/1/10(日)、2027/2/10(水)、2027/3/10(水)";
        // Today itself counts as the next day when the rule falls on it.
        QTest::newRow("monthly day falling today")
            << 1 << 12.0 << "びん" << sunday
            << "毎月 13 日　次回 2026/12/13(日)、2027/1/13(水)、2027/2/13(土)";
        QTest::newRow("weekly")
            << 5 << 1.0 << "燃えるごみ" << sunday
            << "毎週 月曜日　次回 2026/12/14(月)、2026/12/21(月)、2026/12/28(月)";
        QTest::newRow("second wednesday") << 15 << 3.0 << "缶" << sunday
                                          << "第 2 水曜日 (毎月 8〜14 日の水曜日)　次回 "
                                             "2027/1/13(水)、2027/2/10(水)、2027/3/10(水)";
        // May 2010 begins on a Saturday: its first Monday stands in the grid's second row.
        QTest::newRow("first monday, month from saturday")
            << 12 << 1.0 << "古紙" << QDate(2010, 5, 1)
            << "第 1 月曜日 (毎月 1〜7 日の月曜日)　次回 2010/5/3(月)、2010/6/7(月)、2010/7/5(月)";
        QTest::newRow("29th, leap february")
            << 2 << 28.0 << "電池" << QDate(2024, 2, 1)
            << "毎月 29 日　次回 2024/2/29(木)、2024/3/29(金)、2024/4/29(月)";
        // In a common year February has no 29th and is skipped, so the first date found is 29
        // March.
        QTest::newRow("29th, common february")
            << 2 << 28.0 << "電池" << QDate(2026, 2, 1)
            << "毎月 29 日　次回 2026/3/29(日)、2026/4/29(水)、2026/5/29(金)";
        // Months without a 31st are skipped: June does not appear between May and July.
        QTest::newRow("31st") << 4 << 30.0 << "粗大ごみ" << QDate(2026, 4, 1)
                              << "毎月 31 日　次回 2026/5/31(日)、2026/7/31(金)、2026/8/31(月)";
        QTest::newRow("no day chosen")
            << 3 << -1.0 << "びん" << sunday << "日が選ばれていないため、どの日にも当たりません";
        QTest::newRow("no weekday chosen")
            << 20 << -1.0 << "びん" << sunday << "曜日が選ばれていないため、どの日にも当たりません";
        // With an empty label, the dates give way to the note that nothing will show.
        QTest::newRow("empty text")
            << 5 << 1.0 << "" << sunday
            << "毎週 月曜日　ラベルが空のため、カレンダーには何も表示されません";
    }
    void describes()
    {
        QFETCH(int, index);
        QFETCH(double, choice);
        QFETCH(QString, text);
        QFETCH(QDate, today);
        QFETCH(QString, line);
        RuleTable table;
        table[std::size_t(index)] = {choice, text};
        QCOMPARE(ruledescription(table, index, today), line);
    }

    // A day whose four slots are taken by earlier rules does not show the label; the line
    // says so.
    void crowdedday()
    {
        // Rules 0 to 3 all take the 23rd, so the weekly Wednesday rule at index 8 finds the day
        // full on 23 December. Only that date carries the mark.
        RuleTable table;
        for (int index = 0; index < 4; ++index)
            table[std::size_t(index)] = {22, QStringLiteral("23日")};
        table[8] = {3, QStringLiteral("プラ")}; // every Wednesday
        QCOMPARE(ruledescription(table, 8, QDate(2026, 12, 13)),
                 QStringLiteral("毎週 水曜日　次回 2026/12/16(水)、2026/12/23(水)※、"
                                "2026/12/30(水)　※ 1 日 4 件を超えるため表示されません"));
    }

    // The days are looked for in the month of the first day and the twelve after it.
    void looksayearahead()
    {
        RuleTable table;
        table[0] = {30, QStringLiteral("x")};
        // Twenty dates are asked for, but the search covers only January 2026 to January 2027.
        // Only eight of those months have a 31st, so eight dates come back.
        const std::vector<CollectionDay> days = nextdates(table, 0, QDate(2026, 1, 31), 20);
        QList<QDate> dates;
        for (const CollectionDay &day : days)
            dates << day.date;
        QCOMPARE(dates, (QList<QDate>{{2026, 1, 31},
                                      {2026, 3, 31},
                                      {2026, 5, 31},
                                      {2026, 7, 31},
                                      {2026, 8, 31},
                                      {2026, 10, 31},
                                      {2026, 12, 31},
                                      {2027, 1, 31}}));
    }
};

SUITE_TEST_MAIN(RuleDescriptionTest)
#include "tst_ruledescription.moc"
