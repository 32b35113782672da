/*
 * Checks the text of schedule.ini in both directions: settingstext builds it from a window
 * placement, an hour range and three flags, and readsettings parses it back into a TimeSettings.
 * The written bytes must match the fixture once encoded to cp932, and the roundtrip reads that
 * same fixture back into the values that were written. The data-driven cases fix how key case,
 * repeated keys, line ends and keyless lines are read.
 */
#include "hourboard/core/timesettings.h"
#include "shared/core/cp932.h"
#include "shared/testsupport/testsupport.h"

using namespace hourboard;

// QTest columns and QFETCH can only carry the optional hour values once this metatype is declared.
Q_DECLARE_METATYPE(std::optional<QString>)

class TimeSettingsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writtenasthefilekeepsit()
    {
        // The arguments are left, top, width, height and state; then the start and end hours; then
        // totalgraph, keisengraph and timelong, in the order the roundtrip test reads them back.
        const QString text =
            settingstext({1200, 1500, 8985, 5940, 0}, {8, 27}, {true, false, true});
        QCOMPARE(shared::cp932::encode(text),
                 testsupport::readbytes(SUITE_FIXTURE("schedule.ini")));
    }

    void unusualvalues()
    {
        // Left and top at -32000 make the writer replace all four placement values with 500, 500,
        // 5000 and 5000, even the 2400 and 600 given here, while state 1 is kept.
        const QStringList minimised =
            settingstext({-32000, -32000, 2400, 600, 1}, {0, 24}, {}).split("\r\n");
        QCOMPARE(minimised.mid(2, 5), (QStringList{"mainleft=500", "maintop=500", "mainwidth=5000",
                                                   "mainheight=5000", "mainwindowstate=1"}));
        // A width and height of 540 are written as empty values, and empty options come out as a
        // capitalised False.
        const QStringList small = settingstext({0, 0, 540, 540, 0}, {0, 24}, {}).split("\r\n");
        QCOMPARE(small.mid(4, 2), (QStringList{"mainwidth=", "mainheight="}));
        QCOMPARE(small.mid(9, 3),
                 (QStringList{"totalgraph=False", "keisengraph=False", "timelong=False"}));
    }

    void roundtrip()
    {
        // Hours come back as text, so "27", past the day's end, stays as it is.
        const TimeSettings read = readsettings(
            shared::cp932::decode(testsupport::readbytes(SUITE_FIXTURE("schedule.ini"))));
        QCOMPARE(read.window.left, 1200.0);
        QCOMPARE(read.window.top, 1500.0);
        QCOMPARE(read.window.width, 8985.0);
        QCOMPARE(read.window.height, 5940.0);
        QCOMPARE(read.window.state, 0.0);
        QCOMPARE(read.timestart, std::optional<QString>("8"));
        QCOMPARE(read.timeend, std::optional<QString>("27"));
        QVERIFY(read.options.totalgraph);
        QVERIFY(!read.options.keisengraph);
        QVERIFY(read.options.timelong);
    }

    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("timestart");
        QTest::addColumn<std::optional<QString>>("timeend");
        QTest::addColumn<bool>("totalgraph");
        QTest::addColumn<bool>("keisengraph");
        QTest::addColumn<QStringList>("unread");
        // A key that does not appear in the text leaves its value as this empty optional.
        const std::optional<QString> none;
        QTest::newRow("empty") << "" << none << none << false << false << QStringList();
        QTest::newRow("capital key, small value") << "TOTALGRAPH=true\r\n"
                                                  << none << none << true << false << QStringList();
        QTest::newRow("only timeend 0")
            << "timeend=0\r\n"
            << none << std::optional<QString>("0") << false << false << QStringList();
        // A key that is present but holds no number reads as "0", not as none.
        QTest::newRow("no number") << "timestart=abc\r\ntimeend=\r\n"
                                   << std::optional<QString>("0") << std::optional<QString>("0")
                                   << false << false << QStringList();
        QTest::newRow("hour outside the lists")
            << "timestart=30\r\n"
            << std::optional<QString>("30") << none << false << false << QStringList();
        // Keys match in any case, and a later line for the same key replaces an earlier one.
        QTest::newRow("last line wins")
            << "keisengraph=True\r\nkeisengraph=False\r\ntimestart=3\r\nTimeStart=5\r\n"
            << std::optional<QString>("5") << none << false << false << QStringList();
        // Only true, in any case, counts as true; yes and 1 both read as false.
        QTest::newRow("neither true nor false") << "totalgraph=yes\r\nkeisengraph=1\r\n"
                                                << none << none << false << false << QStringList();
        // A lone CR ends a line just as CR LF does.
        QTest::newRow("lone cr line ends")
            << "timeend=20\rkeisengraph=TRUE\r" << none << std::optional<QString>("20") << false
            << true << QStringList();
        // Lines that hold no key are not read, and the next write leaves them out.
        QTest::newRow("lines without a key")
            << "\r\n[window]\r\n; 夜勤の週\r\ntimeend=20\r\ntime end=5\r\n[other]\r\n"
            << none << std::optional<QString>("20") << false << false
            << QStringList{"; 夜勤の週", "time end=5", "[other]"};
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, timestart);
        QFETCH(std::optional<QString>, timeend);
        QFETCH(bool, totalgraph);
        QFETCH(bool, keisengraph);
        QFETCH(QStringList, unread);
        const TimeSettings read = readsettings(text);
        // Here unread keeps "[other]" and the malformed key line in order, but not the blank line
        // or the "[window]" header.
        QCOMPARE(read.unread, unread);
        // unreadsettings yields empty text exactly when no line was set aside.
        QCOMPARE(unreadsettings(read.unread).isEmpty(), unread.isEmpty());
        QCOMPARE(read.timestart, timestart);
        QCOMPARE(read.timeend, timeend);
        QCOMPARE(read.options.totalgraph, totalgraph);
        QCOMPARE(read.options.keisengraph, keisengraph);
        // None of these texts holds placement keys, so no row gives a placement.
        QVERIFY(!read.window.hasplacement());
    }
};

SUITE_TEST_MAIN(TimeSettingsTest)
#include "tst_timesettings.moc"
