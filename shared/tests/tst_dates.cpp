/*
 * Tests the suite's date helpers, its replaceable clock, program-folder paths and twip conversion
 * against fixed values. Each data-driven test pairs a method ending in _data that builds named
 * rows with a method of the same name that fetches each row's columns. The clock tests set a fixed
 * day or a moment and clear it with an empty value before they end, so the tests that follow see
 * the real clock.
 */
#include "shared/core/dates.h"
#include "shared/core/programfolder.h"
#include "shared/core/twips.h"
#include "shared/testsupport/testsupport.h"

class DatesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void weekdays_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("fromzero");
        QTest::addColumn<int>("fromone");
        // 3 May 2009 is a Sunday: 0 when counting from Sunday as 0, 1 when counting from Sunday as
        // 1.
        QTest::newRow("sunday") << QDate(2009, 5, 3) << 0 << 1;
        QTest::newRow("saturday") << QDate(2010, 5, 1) << 6 << 7;
        QTest::newRow("wednesday") << QDate(2026, 12, 16) << 3 << 4;
    }
    void weekdays()
    {
        QFETCH(QDate, date);
        QFETCH(int, fromzero);
        QFETCH(int, fromone);
        QCOMPARE(shared::weekdayfromsunday0(date), fromzero);
        QCOMPARE(shared::weekdayfromsunday1(date), fromone);
    }

    void texts()
    {
        const QDate date(2009, 5, 3);
        QCOMPARE(shared::datetext(date), QStringLiteral("2009/05/03"));
        // ymdtext drops leading zeros from month and day, while datetext keeps two digits.
        QCOMPARE(shared::ymdtext(date), QStringLiteral("2009/5/3"));
        QCOMPARE(shared::eightdigitdate(date), QStringLiteral("20090503"));
        QCOMPARE(shared::datetext(QDate(2026, 12, 13)), QStringLiteral("2026/12/13"));
    }

    void daysinmonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        QTest::newRow("leap february") << 2024 << 2 << 29;
        QTest::newRow("february") << 2026 << 2 << 28;
        // 2100 divides by 100 but not by 400, so it is not a leap year; 2000 divides by 400 and is
        // one.
        QTest::newRow("century not leap") << 2100 << 2 << 28;
        QTest::newRow("400 years leap") << 2000 << 2 << 29;
        QTest::newRow("april") << 2026 << 4 << 30;
        QTest::newRow("december") << 2026 << 12 << 31;
    }
    void daysinmonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, days);
        QCOMPARE(shared::daysinmonth(year, month), days);
    }

    void parseymd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("leading zeros") << "2009/05/03" << QDate(2009, 5, 3);
        QTest::newRow("no leading zeros") << "2009/5/3" << QDate(2009, 5, 3);
        // Blanks around the text are ignored, but a blank inside it makes the text invalid.
        QTest::newRow("blanks around") << " 2009/5/3 " << QDate(2009, 5, 3);
        // A day that does not exist gives an invalid date, not one rolled into March.
        QTest::newRow("not a day") << "2009/2/30" << QDate();
        QTest::newRow("leap day") << "2024/2/29" << QDate(2024, 2, 29);
        QTest::newRow("two parts") << "2009/5" << QDate();
        QTest::newRow("letters") << "2009/May/3" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("dashes") << "2009-05-03" << QDate();
        QTest::newRow("blank inside") << "2009/ 5/3" << QDate();
    }
    void parseymd()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(shared::parseymd(text), date);
    }

    void fixedclock()
    {
        shared::clock::setfixedtoday(QDate(2010, 1, 31));
        QCOMPARE(shared::clock::today(), QDate(2010, 1, 31));
        shared::clock::setfixedtoday({});
        QCOMPARE(shared::clock::today(), QDate::currentDate());
    }

    // A moment set runs on as time passes: a timer set for a moment of that clock fires when
    // the clock reaches it.
    void runningclock()
    {
        // 100 ms before midnight, so after the 150 ms wait the running clock must be on the next
        // day.
        const QDateTime set(QDate(2004, 3, 11), QTime(23, 59, 59, 900));
        shared::clock::setnow(set);
        const QDateTime first = shared::clock::now();
        QVERIFY(first >= set && first < set.addSecs(1));
        QTest::qWait(150);
        const QDateTime later = shared::clock::now();
        // The result is negative because later comes after first; at most -150 means the clock ran
        // for at least the time waited.
        QVERIFY(later.msecsTo(first) <= -150);
        QCOMPARE(shared::clock::today(), later.date());
        QCOMPARE(later.date(), QDate(2004, 3, 12));
        shared::clock::setnow({});
        // With the set moment cleared, now is back within a second of the system clock.
        QVERIFY(qAbs(shared::clock::now().msecsTo(QDateTime::currentDateTime())) < 1000);
        QCOMPARE(shared::clock::today(), QDate::currentDate());

        // With today fixed, now is that day at the time of day.
        shared::clock::setfixedtoday(QDate(2010, 1, 31));
        QCOMPARE(shared::clock::now().date(), QDate(2010, 1, 31));
        shared::clock::setfixedtoday({});
    }

    void paths()
    {
        // Exactly one slash joins folder and name, whether or not the folder ends with one; the
        // root folder gives /x.
        QCOMPARE(shared::infolder("/opt/suite", "cleaning.dat"),
                 QStringLiteral("/opt/suite/cleaning.dat"));
        QCOMPARE(shared::infolder("/opt/suite/", "logfiles/20090503.lgf"),
                 QStringLiteral("/opt/suite/logfiles/20090503.lgf"));
        QCOMPARE(shared::infolder("/", "x"), QStringLiteral("/x"));
        QVERIFY(!shared::programfolder().endsWith(u'/'));
        QCOMPARE(shared::programfolder(), QCoreApplication::applicationDirPath());
    }

    void twips()
    {
        // 8985 / 15 = 599 pixels, and 33 * 15 = 495 twips.
        QCOMPARE(shared::twips::topixels(8985), 599.0);
        QCOMPARE(shared::twips::frompixels(33), 495.0);
        // Each value is divided by 15 and rounded: 3780 to 252, 300 to 20, 1035 to 69, 435 to 29.
        QCOMPARE(shared::twips::rect(3780, 300, 1035, 435), QRect(252, 20, 69, 29));
    }
};

SUITE_TEST_MAIN(DatesTest)
#include "tst_dates.moc"
