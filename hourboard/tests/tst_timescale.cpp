#include "hourboard/core/timescale.h"
#include "shared/testsupport/testsupport.h"

using namespace hourboard;

class TimeScaleTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbertotime_data()
    {
        QTest::addColumn<double>("n");
        QTest::addColumn<QString>("time");
        // The hundreds are the hour and the rest the minutes, unchecked: 375 gives "3:75" and 999
        // gives "9:99".
        QTest::newRow("930") << 930.0 << "9:30";
        QTest::newRow("300") << 300.0 << "3:00";
        QTest::newRow("999") << 999.0 << "9:99";
        QTest::newRow("375 keeps its minutes") << 375.0 << "3:75";
        QTest::newRow("1000") << 1000.0 << "10:00";
        QTest::newRow("1545") << 1545.0 << "15:45";
        QTest::newRow("2400") << 2400.0 << "24:00";
        QTest::newRow("2700") << 2700.0 << "27:00";
        // Only numbers from 300 to 2700 give a time: 299, 2701 and 2800 give an empty text even
        // though their hundreds are 2, 27 and 28.
        QTest::newRow("299") << 299.0 << "";
        QTest::newRow("2701") << 2701.0 << "";
        QTest::newRow("2800") << 2800.0 << "";
        QTest::newRow("negative") << -930.0 << "";
    }
    void numbertotime()
    {
        QFETCH(double, n);
        QFETCH(QString, time);
        QCOMPARE(number_to_time(n), time);
    }

    // Bars on a Linedsp 5175 twips wide.
    void bars_data()
    {
        QTest::addColumn<double>("hourstart");
        QTest::addColumn<double>("hourend");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("length");
        const double r24 = 5175.0 / 24; // 215.625
        // Worked with r24: 9:30 is 9.5 hours, 9.5 × 215.625 = 2048.4375 for the left edge, and 1.5
        // hours × 215.625 = 323.4375 for the width.
        QTest::newRow("9:30 to 11:00") << 0.0 << 24.0 << "9:30"
                                       << "11:00" << 2048.4375 << 323.4375 << "1:30";
        // Past midnight typed with a smaller hour: the bar runs beyond the right edge.
        QTest::newRow("22:00 to 2:00") << 0.0 << 24.0 << "22:00"
                                       << "2:00" << 22 * r24 << 3 * r24 << "4:00";
        // A range of 0 to 27 spreads 27 hours over the same 5175 twips, so each hour is 191.666…
        // twips, narrower than r24.
        const double r27 = 5175.0 / 27;
        QTest::newRow("22:00 to 26:00, scale to 27") << 0.0 << 27.0 << "22:00"
                                                     << "26:00" << 22 * r27 << 4 * r27 << "4:00";
        // Times from 24:00 on stand at their hour and minute.
        QTest::newRow("23:00 to 25:30, scale to 27") << 0.0 << 27.0 << "23:00"
                                                     << "25:30" << 23 * r27 << 2.5 * r27 << "2:30";
        // A time that is none has no length.
        QTest::newRow("minutes beyond 59") << 0.0 << 24.0 << "3:75"
                                           << "4:00" << 3 * r24 << r24 << "";
        // The range 8 to 20 spans 12 hours, so this r is 5175 / 12; the left edge is measured from
        // hour 8, so 6:30 stands 1.5 hours before it and the left edge is negative.
        const double r8 = 5175.0 / 12;
        QTest::newRow("start before the range") << 8.0 << 20.0 << "6:30"
                                                << "9:00" << -1.5 * r8 << 2.5 * r8 << "2:30";
        // A start that is no time gives no position at all: left and width are zero and the length
        // is empty.
        QTest::newRow("no times") << 0.0 << 24.0 << "Name"
                                  << "" << 0.0 << 0.0 << "";
        QTest::newRow("bare hours") << 0.0 << 24.0 << "9"
                                    << "17" << 9 * r24 << 8 * r24 << "8:00";
        // Hours that no day has, as a damaged file can give them: lengths beyond an integer.
        QTest::newRow("start far before the day")
            << 0.0 << 24.0 << "-35791394"
            << "10:00" << -35791394 * r24 << 35791404 * r24 << "";
        // At -1e300 the left edge and width are still the hours times r, each far past any
        // integer, while the length stays empty.
        QTest::newRow("start -1e300") << 0.0 << 24.0 << "-1e300"
                                      << "1:00" << -1e300 * r24 << 1e300 * r24 << "";
    }
    void bars()
    {
        QFETCH(double, hourstart);
        QFETCH(double, hourend);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(double, left);
        QFETCH(double, width);
        QFETCH(QString, length);
        const HourRange range{hourstart, hourend};
        // The third argument is twips per hour, 5175 divided by the range's span, so every
        // expected left edge and width in the table is a count of hours times that same r.
        const Bar bar = placebar({"entry", start, end}, range, 5175.0 / range.span());
        QCOMPARE(bar.left, left);
        QCOMPARE(bar.width, width);
        QCOMPARE(bar.length, length);
    }

    // The real length, whatever hours the scale shows: an end before the start is on the next
    // day, and hours past 23 are the night after the day.
    void lengths_data()
    {
        QTest::addColumn<double>("hourstart");
        QTest::addColumn<double>("hourend");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("length");
        // Each night case runs under two ranges, 0 to 24 and 20 to 27, to show the length does not
        // follow the range; the range goes into the row name, as in "22:00-2:00 at 20-27", so the
        // rows' names stay distinct.
        for (const auto &[from, to] : {std::pair{0.0, 24.0}, std::pair{20.0, 27.0}}) {
            const QByteArray range = QByteArray::number(from) + "-" + QByteArray::number(to);
            QTest::newRow("22:00-26:00 at " + range) << from << to << "22:00"
                                                     << "26:00"
                                                     << "4:00";
            QTest::newRow("22:00-2:00 at " + range) << from << to << "22:00"
                                                    << "2:00"
                                                    << "4:00";
            QTest::newRow("23:00-25:30 at " + range) << from << to << "23:00"
                                                     << "25:30"
                                                     << "2:30";
        }
        QTest::newRow("within the day") << 0.0 << 24.0 << "9:30"
                                        << "11:00"
                                        << "1:30";
        QTest::newRow("same time") << 0.0 << 24.0 << "9:30"
                                   << "9:30"
                                   << "0:00";
        QTest::newRow("bare hours") << 8.0 << 20.0 << "9"
                                    << "17"
                                    << "8:00";
        QTest::newRow("with seconds") << 0.0 << 24.0 << "7:00:00"
                                      << "8:15:00"
                                      << "1:15";
        QTest::newRow("start past midnight, end the day after") << 0.0 << 27.0 << "26:00"
                                                                << "1:00"
                                                                << "23:00";
        QTest::newRow("27:59 whole") << 0.0 << 27.0 << "0:00"
                                     << "27:59"
                                     << "27:59";
        QTest::newRow("no time") << 0.0 << 24.0 << "Name"
                                 << "10:00"
                                 << "";
        QTest::newRow("minutes beyond 59") << 0.0 << 24.0 << "3:75"
                                           << "4:00"
                                           << "";
    }
    void lengths()
    {
        QFETCH(double, hourstart);
        QFETCH(double, hourend);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, length);
        QCOMPARE(timelength(start, end), length);
        const HourRange range{hourstart, hourend};
        // The bar's length text must match timelength for the same start and end, under whatever
        // range the row sets.
        QCOMPARE(placebar({"entry", start, end}, range, 5175.0 / range.span()).length, length);
    }

    // Numbers of half-width characters, 110 twips each (11 point): " 9" takes 220, " 23" 330.
    void numberstep_data()
    {
        QTest::addColumn<double>("hourstart");
        QTest::addColumn<double>("hourend");
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("step");
        // The step is the fewest hours whose twips, step × r, hold the widest number: 8000 / 24 ≈
        // 333 twips per hour holds the 330 of " 23", so the step is 1.
        QTest::newRow("every hour fits") << 0.0 << 24.0 << 8000.0 / 24 << 1;
        QTest::newRow("exactly as wide as an hour") << 0.0 << 24.0 << 330.0 << 1;
        QTest::newRow("every other hour") << 0.0 << 27.0 << 8000.0 / 27 << 2;
        // With 100 twips per hour, 3 hours give 300, less than 330, and 4 give 400, so the step is
        // 4.
        QTest::newRow("narrow hours") << 0.0 << 24.0 << 100.0 << 4;
        QTest::newRow("one-digit hours are narrower") << 0.0 << 10.0 << 220.0 << 1;
        // Here hours 10 and 11 fall inside the range and need 330 twips, so two hours of 220 each
        // (440) are needed.
        QTest::newRow("two-digit hours from 10 on") << 9.0 << 12.0 << 220.0 << 2;
        // With a zero span and r of zero, the step is 1.
        QTest::newRow("no scale") << 8.0 << 8.0 << 0.0 << 1;
    }
    void numberstep()
    {
        QFETCH(double, hourstart);
        QFETCH(double, hourend);
        QFETCH(double, r);
        QFETCH(int, step);
        // Each character counts 110 twips, so the rows' steps can be worked by hand from the
        // lengths of the hour numbers.
        const auto width = [](const QString &number) { return number.size() * 110.0; };
        QCOMPARE(hourboard::numberstep({hourstart, hourend}, r, width), step);
        // hournumber puts a space before the hour, so " 23" is three characters and 330 twips
        // under this width.
        QCOMPARE(hournumber(23), QStringLiteral(" 23"));
    }
};

SUITE_TEST_MAIN(TimeScaleTest)
#include "tst_timescale.moc"
