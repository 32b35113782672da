// Record lines as a spreadsheet program may write them back, taken in the timetable's own
// form, and lines that are no record the timetable can read.

#include "hourboard/core/recordforms.h"
#include "shared/testsupport/testsupport.h"

using namespace hourboard;

// Lets KeyKind serve as a QTest column through addColumn and QFETCH.
Q_DECLARE_METATYPE(hourboard::KeyKind)

class RecordFormsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ownform_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<KeyKind>("kind");
        QTest::addColumn<QString>("own");
        const KeyKind date = KeyKind::Date;
        const KeyKind weekday = KeyKind::Weekday;
        // Already in the timetable's own form, so it is both input and expected result for several
        // rows.
        const QString meeting =
            QStringLiteral("2026/1/1,AB,7:00,8:00,CD,9:30,26:00,memo=\"メモ<BR>二行目\",end");
        QTest::newRow("own form") << meeting << date << meeting;
        // Times typed with seconds in the timetable stay as typed.
        QTest::newRow("own form, times with seconds")
            << "2026/1/1,AB,7:00:00,8:00:00 PM,memo=\"\",end" << date
            << "2026/1/1,AB,7:00:00,8:00:00 PM,memo=\"\",end";
        // The quotes are dropped, doubled quotes inside the memo are undone, and the padded times
        // with seconds come back as "7:00" and "26:00".
        QTest::newRow("every text quoted, times with seconds")
            << "\"2026/01/01\",\"AB\",07:00:00,08:00:00,\"CD\",09:30:00,26:00:00,"
               "\"memo=\"\"メモ<BR>二行目\"\"\",\"end\""
            << date << meeting;
        // Trailing empty fields are removed.
        QTest::newRow("rows padded to the longest")
            << "2026/1/1,AB,7:00,8:00,memo=\"\",end,,,,,," << date
            << "2026/1/1,AB,7:00,8:00,memo=\"\",end";
        // AM and PM become 24-hour times, so 1:30:00 PM gives 13:30. The seconds are dropped
        // because the line did not already read in the own form.
        QTest::newRow("date with dashes, times with AM and PM")
            << "2026-01-01,AB,7:00:00 AM,1:30:00 PM,memo=\"\",end" << date
            << "2026/1/1,AB,7:00,13:30,memo=\"\",end";
        // A zero-padded day such as "011" is read as the number 11.
        QTest::newRow("date with leading zeros")
            << "2004/03/011,a,1,2,memo=\"\",end" << date << "2004/3/11,a,1,2,memo=\"\",end";
        QTest::newRow("quotes inside the memo")
            << "\"2026/1/1\",\"a\",\"9:00\",\"10:00\",\"memo=\"\"say \"\"hi\"\"\"\"\",\"end\""
            << date << "2026/1/1,a,9:00,10:00,memo=\"say \"hi\"\",end";
        // A comma inside a quoted field would split the record in the own form, so it becomes "、".
        QTest::newRow("a comma typed in the spreadsheet")
            << "2026/1/1,\"a,b\",9:00,10:00,\"memo=\"\"x,y\"\"\",end" << date
            << "2026/1/1,a、b,9:00,10:00,memo=\"x、y\",end";
        // A weekday key keeps its digit without quotes, and the empty fields after "end" are
        // dropped.
        QTest::newRow("weekday template")
            << "\"3\",\"ゴミ出し\",07:30:00,07:45:00,\"memo=\"\"\"\"\",\"end\",," << weekday
            << "3,ゴミ出し,7:30,7:45,memo=\"\",end";
        QTest::newRow("weekday key is no date")
            << "3,a,9:00,10:00,memo=\"\",end" << weekday << "3,a,9:00,10:00,memo=\"\",end";
        // Only the start and end are times; a name is any text.
        QTest::newRow("a name like a time")
            << "\"2026/1/1\",\"07:00:00\",7:00:00,8:00,\"memo=\"\"\"\"\",\"end\"" << date
            << "2026/1/1,07:00:00,7:00,8:00,memo=\"\",end";
        // The timetable's own form wins where a line reads both ways.
        QTest::newRow("a name typed in quotes")
            << "2026/1/1,\"Hello\",9:00,10:00,memo=\"\",end" << date
            << "2026/1/1,\"Hello\",9:00,10:00,memo=\"\",end";
        // A key no date can be read from stays as the spreadsheet wrote it; the rest of the
        // record is taken back all the same.
        QTest::newRow("year lost") << "1月1日,\"AB\",07:00:00,08:00:00,\"memo=\"\"x\"\"\",\"end\""
                                   << date << "1月1日,AB,7:00,8:00,memo=\"x\",end";
        // A line whose quote never closes comes back unchanged.
        QTest::newRow("quote not closed") << "\"2026/1/1,AB,7:00,8:00,memo=\"\",end\"x" << date
                                          << "\"2026/1/1,AB,7:00,8:00,memo=\"\",end\"x";
        QTest::newRow("no record") << "覚え書き" << date << "覚え書き";
    }
    // The second call checks that the result is a fixed point of ownform.
    void ownform()
    {
        QFETCH(QString, line);
        QFETCH(KeyKind, kind);
        QFETCH(QString, own);
        QCOMPARE(hourboard::ownform(line, kind), own);
        // Taking a line back twice changes nothing more.
        QCOMPARE(hourboard::ownform(own, kind), own);
    }

    // A record is a key, entries of three fields each, a memo field and "end". Blanks around the
    // key are allowed.
    void readable_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<KeyKind>("kind");
        QTest::addColumn<bool>("readable");
        const KeyKind date = KeyKind::Date;
        const KeyKind weekday = KeyKind::Weekday;
        QTest::newRow("dated") << "2004/3/11,a,1,2,memo=\"\",end" << date << true;
        QTest::newRow("no entries") << "2004/3/11,memo=\"m\",end" << date << true;
        QTest::newRow("leading zeros, blanks") << " 2004/03/11 ,memo=\"\",end" << date << true;
        // The form of the date is right, but 30 February does not exist.
        QTest::newRow("no such day") << "2004/2/30,a,1,2,memo=\"\",end" << date << false;
        QTest::newRow("year lost") << "1月1日,a,1,2,memo=\"\",end" << date << false;
        QTest::newRow("no comma") << "2004/3/11" << date << false;
        QTest::newRow("cut short") << "2004/3/11,a,1,2,memo=\"x" << date << false;
        // Four fields between the key and the memo make no whole number of entries.
        QTest::newRow("a field too many") << "2004/3/11,a,1,2,3,memo=\"\",end" << date << false;
        QTest::newRow("no memo") << "2004/3/11,a,1,2,end" << date << false;
        QTest::newRow("weekday") << " 7,a,1,2,memo=\"\",end" << weekday << true;
        // A weekday key must be a whole number from 1 to 7.
        QTest::newRow("weekday 0") << "0,a,1,2,memo=\"\",end" << weekday << false;
        QTest::newRow("weekday 8") << "8,a,1,2,memo=\"\",end" << weekday << false;
        QTest::newRow("weekday 2.5") << "2.5,a,1,2,memo=\"\",end" << weekday << false;
        QTest::newRow("date as weekday") << "2004/3/11,a,1,2,memo=\"\",end" << weekday << false;
    }
    // readablerecord and unreadablerecords must agree on a single line.
    void readable()
    {
        QFETCH(QString, line);
        QFETCH(KeyKind, kind);
        QFETCH(bool, readable);
        QCOMPARE(readablerecord(line, kind), readable);
        QCOMPARE(unreadablerecords({line}, kind).isEmpty(), readable);
    }

    // The user is told how many lines could not be read, and which was the first.
    void unreadablecounted()
    {
        // Two lines have no date as key, the 1月1日 line and 覚え書き. One dated line has an entry of
        // only two fields. The remaining two lines are readable.
        const QStringList lines{"2004/3/11,a,1,2,memo=\"\",end", "1月1日,a,1,2,memo=\"\",end",
                                "2004/3/12,a,1,memo=\"\",end", "覚え書き",
                                "2004/3/13,b,1,2,memo=\"\",end"};
        const QString told = unreadablerecords(lines, KeyKind::Date);
        QVERIFY2(told.contains(QStringLiteral("日付として読めない行が 2 件")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("記録の形が崩れた行が 1 件")), qPrintable(told));
        // The first unreadable line is quoted so the user can find it.
        QVERIFY2(told.contains(QStringLiteral("1月1日,a,1,2")), qPrintable(told));
        // A list of readable lines alone gives an empty report.
        QVERIFY(unreadablerecords(lines.mid(0, 1), KeyKind::Date).isEmpty());
    }
};

SUITE_TEST_MAIN(RecordFormsTest)
#include "tst_recordforms.moc"
