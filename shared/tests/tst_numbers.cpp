/*
 * Checks the shared number reading and writing against tables of cases. leadingnumber reads the
 * number a text starts with and falls back to 0. wholenumber accepts a text only when it holds a
 * number and blanks. numbertext and signednumbertext write a double at 15 or 7 significant digits.
 * Each _data slot fills a table whose rows QtTest feeds one by one to the slot of the same name,
 * and the read-back cases tie writing to reading.
 */
#include "shared/core/numbers.h"
#include "shared/testsupport/testsupport.h"

#include <cmath>
#include <limits>

using shared::Precision;

class NumbersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Blanks are space, tab and line feed, and they are skipped even between sign, digits, point
    // and exponent. Reading stops at the first other character, so '3,5' gives 3 and '1.2.3' gives
    // 1.2. E or D marks an exponent, and an exponent with no digits is dropped, leaving '2E' as 2.
    void leadingnumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("unit after number") << "2.5m" << 2.5;
        QTest::newRow("comma ends the number") << "3,5" << 3.0;
        QTest::newRow("blank inside digits") << "1 2" << 12.0;
        QTest::newRow("no zero before point") << ".5" << 0.5;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("no number at start") << "abc12" << 0.0;
        QTest::newRow("tab and line feed skipped") << "\t-\n4 . 5x" << -4.5;
        QTest::newRow("plus sign") << "+7" << 7.0;
        QTest::newRow("second point ends") << "1.2.3" << 1.2;
        QTest::newRow("exponent E") << "1.5E3" << 1500.0;
        QTest::newRow("exponent D with sign") << "25D-1" << 2.5;
        QTest::newRow("exponent without digits") << "2E" << 2.0;
        QTest::newRow("exponent with blanks") << "2 E - 2" << 0.02;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("point alone") << "." << 0.0;
        // A carriage return is not a blank, so it ends the text before any digit and the result is
        // the fallback 0.
        QTest::newRow("carriage return is not a blank") << "\r5" << 0.0;
        QTest::newRow("full-width digits are no digits") << QString::fromUtf8("１２") << 0.0;
        QTest::newRow("overflow gives 0") << "1E999" << 0.0;
        QTest::newRow("minus zero is zero") << "-0" << 0.0;
    }
    void leadingnumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const double value = shared::leadingnumber(text);
        QCOMPARE(value, expected);
        // An equality check cannot tell -0 from 0, so the sign bit is checked too. A negative sign
        // passes only where the expected value is below 0, which makes the '-0' row demand a plain
        // 0.
        QVERIFY(!std::signbit(value) || expected < 0);
    }

    // The strict form: a number and blanks, nothing else.
    void wholenumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<double>("expected");
        QTest::newRow("number text") << "-.25" << true << -0.25;
        QTest::newRow("sign place and exponent") << " 1E+15" << true << 1e15;
        QTest::newRow("blanks around and inside") << "\t1 2\n" << true << 12.0;
        QTest::newRow("unit after number") << "2.5m" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blanks only") << "  " << false << 0.0;
        QTest::newRow("word") << "red" << false << 0.0;
        // leadingnumber gives 2 for '2E', but the strict form rejects it because the dangling
        // exponent mark is text outside the number.
        QTest::newRow("exponent without digits") << "2E" << false << 0.0;
        QTest::newRow("second point") << "1.2.3" << false << 0.0;
        QTest::newRow("carriage return after") << "5\r" << false << 0.0;
        QTest::newRow("overflow") << "1E999" << false << 0.0;
    }
    void wholenumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, whole);
        QFETCH(double, expected);
        const std::optional<double> value = shared::wholenumber(text);
        QCOMPARE(value.has_value(), whole);
        if (whole)
            QCOMPARE(*value, expected);
    }

    // Each row gives the expected text twice: plain, and with a sign place that is a space for
    // values of 0 and above. A zero before the point is left out, as in '-.25'. The exponent form
    // starts where the plain form would need more digits than the precision holds: 1E+15 at 15
    // digits, 1E+07 at 7, and below .0001. The exponent always has at least two digits.
    void numbertext_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("withsign");
        QTest::newRow("12.5") << 12.5 << 15 << "12.5"
                              << " 12.5";
        QTest::newRow("-0.25") << -0.25 << 15 << "-.25"
                               << "-.25";
        QTest::newRow("zero") << 0.0 << 15 << "0"
                              << " 0";
        QTest::newRow("whole") << 540.0 << 15 << "540"
                               << " 540";
        QTest::newRow("1E+15") << 1e15 << 15 << "1E+15"
                               << " 1E+15";
        QTest::newRow("largest plain") << 999999999999999.0 << 15 << "999999999999999"
                                       << " 999999999999999";
        QTest::newRow("1E-05") << 0.00001 << 15 << "1E-05"
                               << " 1E-05";
        QTest::newRow("smallest plain") << 0.0001 << 15 << ".0001"
                                        << " .0001";
        QTest::newRow("mantissa with fraction") << -1.25e-7 << 15 << "-1.25E-07"
                                                << "-1.25E-07";
        QTest::newRow("three-digit exponent") << 1e100 << 15 << "1E+100"
                                              << " 1E+100";
        // 0.1 + 0.2 is 0.30000000000000004 as a double; at 15 digits the trailing 4 is rounded
        // away.
        QTest::newRow("15 digits rounding") << 0.1 + 0.2 << 15 << ".3"
                                            << " .3";
        QTest::newRow("15 digits kept") << 1.23456789012345 << 15 << "1.23456789012345"
                                        << " 1.23456789012345";
        // At 15 digits this rounds to 1.00000000000000, and the carry clears every fractional
        // digit, giving '1'.
        QTest::newRow("rounding carries") << 0.99999999999999989 << 15 << "1"
                                          << " 1";
        QTest::newRow("single 1/3") << double(1.0f / 3.0f) << 7 << ".3333333"
                                    << " .3333333";
        QTest::newRow("single 0.1") << double(0.1f) << 7 << ".1"
                                    << " .1";
        QTest::newRow("single exponent") << double(12345678.0f) << 7 << "1.234568E+07"
                                         << " 1.234568E+07";
        QTest::newRow("single 1E+07 edge") << 1e7 << 7 << "1E+07"
                                           << " 1E+07";
        QTest::newRow("single plain below edge") << 1234567.0 << 7 << "1234567"
                                                 << " 1234567";
    }
    void numbertext()
    {
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(QString, expected);
        QFETCH(QString, withsign);
        // The digits column only chooses the precision: 7 means Single, any other count means
        // Double.
        const auto precision = digits == 7 ? Precision::Single : Precision::Double;
        QCOMPARE(shared::numbertext(value, precision), expected);
        QCOMPARE(shared::signednumbertext(value, precision), withsign);
    }

    // Every number text the programs write reads back as the number it shows, also at the
    // ends of the range, where rounding to 15 digits would give a number too large to read.
    void numbertextreadsback_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // Rounded to 15 digits, the largest double would become 1.79769313486232E+308, which is
        // beyond the range, so its text must end in 231 instead.
        QTest::newRow("largest") << std::numeric_limits<double>::max() << "1.79769313486231E+308";
        QTest::newRow("lowest") << std::numeric_limits<double>::lowest()
                                << "-1.79769313486231E+308";
        QTest::newRow("rounds up below the largest")
            << 1.797693134862315e308 << "1.79769313486231E+308";
        QTest::newRow("rounds to the largest text")
            << 1.79769313486231e308 << "1.79769313486231E+308";
        QTest::newRow("smallest") << std::numeric_limits<double>::denorm_min()
                                  << "4.94065645841247E-324";
    }
    void numbertextreadsback()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        const QString text = shared::numbertext(value);
        QCOMPARE(text, expected);
        const double back = shared::leadingnumber(text);
        // A text past the range reads as 0, as the overflow row of leadingnumber shows, so a
        // nonzero result proves the text stayed in range.
        QVERIFY(back != 0);
        // Writing the value read back must give the same text, so repeated saving and loading
        // leaves it unchanged.
        QCOMPARE(shared::numbertext(back), text);
    }
};

SUITE_TEST_MAIN(NumbersTest)
#include "tst_numbers.moc"
