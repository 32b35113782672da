/*
 * Tests the log chart reader and its helpers. Each chart test writes log files into a temporary
 * folder, reads them against a worklist with readlogchart, and checks the day span, the marks of
 * each row, and the unusable-line and unreadable-log counts. Other slots test the log-name date
 * parser, the frequency parser, the date header's texts and the byte-level line splitter. The
 * helpers in the anonymous namespace turn a chart or a header into string lists, so a failed
 * QCOMPARE shows which rows or texts differ.
 */
#include "logfixtures.h"
#include "shared/testsupport/testsupport.h"
#include "sweepbook/core/chartheader.h"
#include "sweepbook/core/logchart.h"
#include "sweepbook/core/workbookformat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace sweepbook;
using sweepbook::tests::listof;
using sweepbook::tests::writelogs;
using testsupport::cp932;

namespace {

// The marks of the rows that have any, as "row:marks day by day".
QStringList markedrows(const Logchart &chart)
{
    // Scans all listrows rows, not just the worklist's, so marks on a row beyond the list would
    // show too. Each day's mark is appended as its number; for example, row 0 with marks 0,1,2
    // gives "0:012".
    QStringList rows;
    for (int r = 0; r < listrows; ++r) {
        QString marks;
        bool any = false;
        for (int d = 0; d < chart.dayspan(); ++d) {
            marks += QString::number(chart.mark(d, r));
            // A row is kept if any mark differs from nomark, so rows with no marks at all drop out
            // of the expected lists.
            any = any || chart.mark(d, r) != nomark;
        }
        if (any)
            rows.append(QString::number(r) + u':' + marks);
    }
    return rows;
}

// Six pixels a character, as the header's digits are about.
int sixeach(const QString &text)
{
    // This stands in for font metrics: "2024/1" is six characters, so 36 pixels. The cast is there
    // because QString::size returns qsizetype.
    return 6 * int(text.size());
}

// The texts of one line of the header.
QStringList linetexts(const QList<Headertext> &texts, int line)
{
    // Entries keep the order of the header's list, as "day text".
    QStringList found;
    for (const Headertext &t : texts) {
        if (t.line == line)
            found << QStringLiteral("%1 %2").arg(t.day).arg(t.text);
    }
    return found;
}

// Texts of one line that run into each other.
QStringList overlaps(const QList<Headertext> &texts, int dayhaba, const Textwidth &width)
{
    QStringList found;
    for (int line : {0, 1}) {
        // This starts far to the left so that the first text of a line never counts as an overlap.
        int right = -1000000;
        QString before;
        for (const Headertext &t : texts) {
            if (t.line != line)
                continue;
            const int left = t.day * dayhaba;
            // A text overlaps if it starts before the previous text's right edge plus headergap.
            // For example, at 8 pixels a day, "2023/11" on day 0 would end at 42, past day 3's
            // left edge at 24.
            if (left < right + headergap)
                found << before + QStringLiteral(" / ") + t.text;
            right = left + width(t.text);
            before = t.text;
        }
    }
    return found;
}

} // namespace

// Qt Test runs each private slot as a case; each *_data slot feeds rows to the slot of the same
// name.
class LogchartTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chartmarks_data()
    {
        // Worklist lines are place, item, a third field, frequency and completion date. An empty
        // place carries over the place above.
        QTest::addColumn<QStringList>("worklist");
        QTest::addColumn<QStringList>("logs");
        QTest::addColumn<int>("dayspan");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("unusable");

        // Dayspan is 1 for a single log. 窓 has no completion, so only row 0 is marked.
        QTest::newRow("one log: one day, its marks only")
            << QStringList{"台所,床,1,7,", ",窓,1,7,"}
            << QStringList{"20090503.lgf=台所,床,1,7,2009/05/03,|,窓,1,7,"} << 1
            << QStringList{"0:1"} << 0;
        // The logs from 05/01 to 05/05 give 5 days. A completion on 04/20, before the first day,
        // marks day 0. 窓's 05/09 is after the last day and gives no mark, and 棚's "昨日" is no date.
        QTest::newRow("before the first log: first day; after the last: none")
            << QStringList{"台所,床,1,,", ",窓,1,,", ",棚,1,,"}
            << QStringList{"20090501.lgf=台所,床,1,,2009/04/20,",
                           "20090505.lgf=台所,床,1,,2009/04/20,|,窓,1,,2009/05/09,|,棚,1,,昨日,"}
            << 5 << QStringList{"0:10000"} << 0;
        // With frequency 4, the completion on 05/04 (day 3) starts a cycle over days 4 to 6, but
        // 05/06 (day 5) is a new completion. Its cycle then runs over days 6 to 8, leaving day 9
        // unmarked.
        QTest::newRow("a cycle stops at the next completion")
            << QStringList{"台所,床,1,4,"}
            << QStringList{"20090501.lgf=台所,床,1,4,", "20090504.lgf=台所,床,1,4,2009/05/04,",
                           "20090506.lgf=台所,床,1,4,2009/05/06,", "20090510.lgf=台所,床,1,4,"}
            << 10 << QStringList{"0:0001212220"} << 0;
        // The same date repeated in a later log is one completion: day 3 is marked 1, days 4 to 6
        // are marked 2.
        QTest::newRow("a cycle alone")
            << QStringList{"台所,床,1,4,"}
            << QStringList{"20090501.lgf=台所,床,1,4,", "20090504.lgf=台所,床,1,4,2009/05/04,",
                           "20090510.lgf=台所,床,1,4,2009/05/04,"}
            << 10 << QStringList{"0:0001222000"} << 0;
        // " 3 " gives a cycle of days 2 and 3 after the day-1 completion; "2009/5/2" without zeros
        // is read as a date. 1.5 marks the completion day only, the same as 7日.
        QTest::newRow("7日 is no number: completions without cycle days")
            << QStringList{"台所,床,1,7日,", ",窓,1, 3 ,", ",棚,1,1.5,"}
            << QStringList{"20090501.lgf=台所,床,1,7日,2009/05/02,|,窓,1,3,2009/5/2,|"
                           ",棚,1,1.5,2009/05/02,",
                           "20090506.lgf="}
            << 6 << QStringList{"0:010000", "1:012200", "2:010000"} << 0;
        // The log's empty place fields take the place above. 洗面所 rows match nothing, and the
        // worklist's second 台所/床 (row 2) gets no marks. 浴室/窓's 05/02 is past the one-day span.
        QTest::newRow("running place, unmatched and duplicate rows")
            << QStringList{"台所,床,1,,", ",窓,1,,", ",床,1,,", "浴室,窓,1,,"}
            << QStringList{"20090501.lgf=台所,床,,,2009/05/01,|,窓,,,2009/05/01,|"
                           "洗面所,床,,,2009/05/01,|,窓,,,2009/05/01,|浴室,,,,|,窓,,,2009/05/02,"}
            << 1 << QStringList{"0:1", "1:1"} << 0;
        QTest::newRow("the same line under another place is another row")
            << QStringList{"台所,床,1,,", "浴室,床,1,,"}
            << QStringList{"20090501.lgf=台所,窓,,,|,床,,,2009/05/01,",
                           "20090502.lgf=浴室,窓,,,|,床,,,2009/05/01,"}
            << 2 << QStringList{"0:10", "1:10"} << 0;
        // Only 20090502.lgf and 20090504.LGF count, so there are 3 days: 05/02 marks day 0 and
        // 05/03 marks day 1.
        QTest::newRow("names that are not log dates are left out")
            << QStringList{"台所,床,1,,"}
            << QStringList{"20090502.lgf=台所,床,1,,2009/05/02,",
                           "notes.txt=台所,床,1,,2009/05/04,",
                           "20090231.lgf=台所,床,1,,2009/05/04,",
                           "20090504.LGF=台所,床,1,,2009/05/03,",
                           "20090507.lgf.bak=台所,床,1,,2009/05/04,"}
            << 3 << QStringList{"0:110"} << 0;
        // "浴室,床,2009/05/01" has too few fields and counts as one unusable line; the lines after it
        // still mark rows 1 and 2.
        QTest::newRow("a line that cannot be split gives no mark; the rest is read")
            << QStringList{"台所,床,1,,", ",窓,1,,", "浴室,床,1,,"}
            << QStringList{"20090501.lgf=台所,床,1,,2009/05/01,|浴室,床,2009/05/01|"
                           ",窓,1,,2009/05/01,|浴室,床,1,,2009/05/01,"}
            << 1 << QStringList{"0:1", "1:1", "2:1"} << 1;
    }

    // Completions found in the logs and the cycles after them, day by day.
    void chartmarks()
    {
        QFETCH(QStringList, worklist);
        QFETCH(QStringList, logs);
        QTemporaryDir folder;
        const Logreading reading = readlogchart(writelogs(folder, logs), listof(worklist));
        QTEST(reading.chart.dayspan(), "dayspan");
        QTEST(markedrows(reading.chart), "expected");
        QTEST(reading.unusablelines, "unusable");
        // No log here fails to open, so none is named.
        QVERIFY(reading.unreadable.isEmpty());
    }

    // Without logs the chart has no days; an empty or missing folder is no error.
    void nologs()
    {
        QTemporaryDir folder;
        const Worklist list = listof({"台所,床,1,7,2009/05/01,"});
        // This path has not been written yet, so a missing folder gives zero days and no error.
        QCOMPARE(readlogchart(folder.filePath("logfiles"), list).chart.dayspan(), 0);
        const QString logfolder = writelogs(folder, {"notes.txt=台所,床,1,7,2009/05/01,"});
        const Logreading reading = readlogchart(logfolder, list);
        QCOMPARE(reading.chart.dayspan(), 0);
        // notes.txt is not a log name, so no log is counted.
        QCOMPARE(reading.logs, 0);
    }

    // A log that cannot be read is left out and named; the others are read.
    void unreadablelog()
    {
        QTemporaryDir folder;
        const QString logfolder = writelogs(folder, {"20090501.lgf=台所,床,1,,2009/05/01,",
                                                     "20090502.lgf=台所,床,1,,2009/05/02,",
                                                     "20090503.lgf=台所,床,1,,2009/05/03,"});
        // The folder and the log folder stay listable; the middle log is write-only for its owner,
        // so opening it for reading fails.
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                          QFile::ReadOther | QFile::ExeOther;
        QFile::setPermissions(folder.path(), open);
        QFile::setPermissions(logfolder, open);
        QFile::setPermissions(logfolder + "/20090502.lgf", QFile::WriteOwner);
        const Worklist list = listof({"台所,床,1,,"});
        // The checks run in a child process, and each failure returns its own code: 1 for the
        // wrong unreadable list, 2 for wrong counts, 3 for wrong marks.
        const int status = testsupport::inchildprocess(
            [&] {
                const Logreading reading = readlogchart(logfolder, list);
                if (reading.unreadable != QStringList{"20090502.lgf"})
                    return 1;
                // The span is still 3 days with the middle log unread, and "101" marks only the
                // two logs that were read.
                if (reading.logs != 2 || reading.chart.dayspan() != 3)
                    return 2;
                return markedrows(reading.chart) == QStringList{"0:101"} ? 0 : 3;
            },
            true);
        QCOMPARE(status, 0);
    }

    // Log file names: eight-digit dates of this and the next millennium only.
    void logdates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("date");
        QTest::newRow("log") << "20090503.lgf" << QDate(2009, 5, 3);
        // The upper-case extension is accepted, and 2024 has a 29 February.
        QTest::newRow("upper case") << "20240229.LGF" << QDate(2024, 2, 29);
        QTest::newRow("no such day") << "20230229.lgf" << QDate();
        QTest::newRow("seven digits") << "2009053.lgf" << QDate();
        QTest::newRow("other extension") << "20090503.txt" << QDate();
        // Year 1 and year 3000 are outside the accepted years, though both are valid dates.
        QTest::newRow("a stray year far back") << "00010101.lgf" << QDate();
        QTest::newRow("a year far ahead") << "30000101.lgf" << QDate();
    }
    void logdates()
    {
        QFETCH(QString, name);
        QTEST(logdate(name), "date");
    }

    // A frequency counts for cycles only when the whole text is a number.
    void frequencies_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "7" << true << 7.0;
        QTest::newRow("blanks around") << " 14 " << true << 14.0;
        QTest::newRow("fraction") << "1.5" << true << 1.5;
        QTest::newRow("point first") << ".5" << true << 0.5;
        QTest::newRow("exponent") << "1E1" << true << 10.0;
        QTest::newRow("unit after it") << "7日" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank inside") << "1 4" << false << 0.0;
        QTest::newRow("exponent without digits") << "1E" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
    }
    void frequencies()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        // The value is set first and compared only when the text counts as a number.
        double value = 0;
        QCOMPARE(readsasnumber(text, value), number);
        if (number)
            QTEST(value, "value");
    }

    // The date header: the year at the first day and at every 1 January, the month where it
    // begins, the days as often as the columns leave room, at the three sizes.
    void headertexts_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<int>("days");
        // dayhaba is the width of a day column in pixels.
        QTest::addColumn<int>("dayhaba");
        QTest::addColumn<QStringList>("months");
        QTest::addColumn<QStringList>("numbers"); // the first ones
        // At 15 pixels every day is numbered. Day 8 is 2024/1/1, so its month names the year; day
        // 39 is 2/1 in the same year and shows only "2/".
        QTest::newRow("大: every day")
            << QDate(2023, 12, 24) << 40 << 15 << QStringList{"0 2023/12", "8 2024/1", "39 2/"}
            << QStringList{"0 24", "1 25", "2 26", "3 27"};
        // Day 10 is 3/1, since 2024 is a leap year. Numbering then restarts at 1, then 5 (day 14)
        // and 10 (day 19).
        QTest::newRow("中: every fifth")
            << QDate(2024, 2, 20) << 40 << 10 << QStringList{"0 2024/2", "10 3/"}
            << QStringList{"0 20", "5 25", "10 1", "14 5", "19 10"};
        QTest::newRow("小: every fifth") << QDate(2024, 3, 1) << 20 << 8 << QStringList{"0 2024/3"}
                                         << QStringList{"0 1", "4 5", "9 10", "14 15"};
        // Day 3 is 12/1 and starts at 24 pixels. "2023/11" on day 0 would reach 42, so day 0 shows
        // "11/" and the year moves to "2023/12".
        QTest::newRow("first day too close to the next month for the year")
            << QDate(2023, 11, 28) << 40 << 8 << QStringList{"0 11/", "3 2023/12", "34 2024/1"}
            << QStringList{"3 1", "7 5"};
        // Day 1 (12/1) starts at 8 pixels, so no month text stands on day 0.
        QTest::newRow("first day too close to the next month for any text")
            << QDate(2023, 11, 30) << 40 << 8 << QStringList{"1 2023/12", "32 2024/1"}
            << QStringList{"1 1", "5 5"};
        // At 15 pixels, "2023/11" ends at 42, before day 4's left edge at 60, so the year can stay
        // on day 0.
        QTest::newRow("first day close to the next month, room enough")
            << QDate(2023, 11, 27) << 40 << 15 << QStringList{"0 2023/11", "4 12/", "35 2024/1"}
            << QStringList{"0 27", "1 28", "2 29"};
        QTest::newRow("one day") << QDate(2009, 5, 3) << 1 << 15 << QStringList{"0 2009/5"}
                                 << QStringList{"0 3"};
        QTest::newRow("narrow columns: the 1st, 10th and 20th")
            << QDate(2024, 1, 1) << 40 << 2 << QStringList{"0 2024/1", "31 2/"}
            << QStringList{"0 1", "9 10", "19 20", "31 1"};
        // At 1 pixel a day, "2/" on day 31 would start at 31, inside "2024/1" (36 pixels wide), so
        // it is left out.
        QTest::newRow("narrower: the 1st, a month that has no room left out")
            << QDate(2024, 1, 1) << 40 << 1 << QStringList{"0 2024/1"}
            << QStringList{"0 1", "31 1"};
    }
    void headertexts()
    {
        QFETCH(QDate, first);
        QFETCH(int, days);
        QFETCH(int, dayhaba);
        QFETCH(QStringList, months);
        QFETCH(QStringList, numbers);
        // sixeach stands in for the text width measure.
        const QList<Headertext> texts = sweepbook::headertexts(first, days, dayhaba, sixeach);
        QCOMPARE(linetexts(texts, 0), months);
        QCOMPARE(linetexts(texts, 1).mid(0, numbers.size()), numbers);
        QCOMPARE(overlaps(texts, dayhaba, sixeach), QStringList());
    }

    // Over ten years from any first day, at every size, no two texts of a line run into each
    // other, every year is named, and the numbering is the densest that keeps them apart.
    void headertextsstayapart()
    {
        // Column widths of 8 and 10 pixels must choose Fifths numbering, and 15 must choose
        // Everyday.
        const std::pair<int, Daynumbers> sizes[] = {
            {8, Daynumbers::Fifths}, {10, Daynumbers::Fifths}, {15, Daynumbers::Everyday}};
        for (const auto &[dayhaba, numbers] : sizes) {
            QCOMPARE(daynumbers(dayhaba, sixeach), numbers);
            // Offsets of 0 to 39 days in steps of 3 move the first day across the January and
            // February month ends.
            for (int offset = 0; offset < 40; offset += 3) {
                const QDate first = QDate(2015, 1, 20).addDays(offset);
                const QList<Headertext> texts =
                    sweepbook::headertexts(first, 3650, dayhaba, sixeach);
                QCOMPARE(overlaps(texts, dayhaba, sixeach), QStringList());
                QStringList years;
                for (const Headertext &t : texts) {
                    // Texts with a year are longer than four characters, such as "2016/1";
                    // month-only texts like "12/" are not.
                    if (t.line == 0 && t.text.size() > 4)
                        years << t.text.left(4);
                }
                // That is the first day's year plus each 1 January from 2016 to 2025; 3650 days
                // from any first day here reach into 2025.
                QCOMPARE(years.size(), 11);
                QCOMPARE(years.first(), QString::number(first.year()));
                QCOMPARE(years.last(), QStringLiteral("2025"));
            }
        }
    }

    // A log's list lines are read from its bytes: a Japanese text's trail bytes never split
    // a field, and the list ends at the next tag.
    void loglines()
    {
        // The first line has a field past the fifth; a blank line follows. The escaped item line
        // has too few fields. The [cleaningtools] tag ends the list until [sweepbook] starts it
        // again with a last line that has no newline.
        const QByteArray bytes = cp932(QStringLiteral(
            "台所,表,1,7,2009/05/03,extra,\r\n\r\n,\u30BD\u30D5\u30A1,,\n[cleaningtools]\r\n"
            "a,b,c,d,e,\r\n[memo]\r\n[sweepbook]\r\nx,y,,,z"));
        Loglines lines(bytes);
        Logrow row;
        QStringList read;
        // next fills row and returns false once no list lines remain.
        while (lines.next(row)) {
            QStringList fields;
            for (QByteArrayView field : row.fields)
                fields.append(QString::fromLatin1(field.toByteArray().toHex()));
            read.append(QString::number(row.index) + (row.complete ? u'+' : u'-') +
                        (row.complete ? fields.join(u',') : QString()));
        }
        const auto hex = [](const char16_t *text) {
            return QString::fromLatin1(cp932(QString::fromUtf16(text)).toHex());
        };
        // Only five fields are kept, so "extra" is dropped, and 31 and 37 are the bytes of "1" and
        // "7". The blank line gives no row, and the index restarts at 0 after [sweepbook].
        QCOMPARE(read, (QStringList{"0+" + hex(u"台所") + u',' + hex(u"表") + ",31,37," +
                                        hex(u"2009/05/03"),
                                    "1-", "0+78,79,,,7a"}));
    }
};

SUITE_TEST_MAIN(LogchartTest)
#include "tst_logchart.moc"
