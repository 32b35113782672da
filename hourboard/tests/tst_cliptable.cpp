// Rows copied from a spreadsheet, split as the clipboard import splits them.

#include "hourboard/core/cliptable.h"
#include "hourboard/core/recordforms.h"
#include "shared/testsupport/testsupport.h"

using namespace hourboard;

namespace {

// Rows as "name|start|end", to read the tables below at a glance.
QStringList described(const std::vector<Entry> &rows)
{
    QStringList lines;
    for (const Entry &row : rows)
        lines << row.name + u'|' + row.start + u'|' + row.end;
    return lines;
}

} // namespace

// Checks readcliptable, which splits copied rows into entries, and fromspreadsheettime, which
// turns a spreadsheet's time cell into the timetable's form.
class ClipTableTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("unread"); // the text after the last row, which is not read

        QTest::newRow("three rows with CR LF")
            << "歯医者\t9:00\t10:30\r\n会議\t13:00\t15:00\r\n買い物\t17:30\t18:00\r\n"
            << QStringList{"歯医者|9:00|10:30", "会議|13:00|15:00", "買い物|17:30|18:00"}
            << QString();
        QTest::newRow("rows ended by LF alone")
            << "歯医者\t9:00\t10:30\n会議\t13:00\t15:00\n"
            << QStringList{"歯医者|9:00|10:30", "会議|13:00|15:00"} << QString();
        QTest::newRow("LF and CR LF mixed") << "a\t1\t2\nb\t3\t4\r\n"
                                            << QStringList{"a|1|2", "b|3|4"} << QString();
        // Only rows closed by a line break are read; the text after the last break is returned as
        // unread.
        QTest::newRow("no final line break: the last row is not read")
            << "a\t1\t2\r\nb\t3\t4" << QStringList{"a|1|2"} << QString("b\t3\t4");
        QTest::newRow("a single row without a line break")
            << "a\t9:00\t10:00" << QStringList() << QString("a\t9:00\t10:00");
        QTest::newRow("plain text")
            << "ただのテキスト" << QStringList() << QString("ただのテキスト");
        QTest::newRow("empty") << "" << QStringList() << QString();
        // A row with fewer than three cells gets an empty start and end.
        QTest::newRow("a name only") << "昼寝\r\n" << QStringList{"昼寝||"} << QString();
        QTest::newRow("a name and a start") << "昼寝\t13:00\r\n"
                                            << QStringList{"昼寝|13:00|"} << QString();
        QTest::newRow("a fourth cell is left out") << "a\t1\t2\tmemo\r\n"
                                                   << QStringList{"a|1|2"} << QString();
        // Cells after the third are dropped however many there are, and the next row is read as
        // usual.
        QTest::newRow("more than seven cells") << "a\t1\t2\t3\t4\t5\t6\t7\t8\t9\r\nb\t1\t2\r\n"
                                               << QStringList{"a|1|2", "b|1|2"} << QString();
        // "<BLANK>" acts as a tab and "<RETRN>" as a line break.
        QTest::newRow("markers typed as text split like tabs and line breaks")
            << "a<BLANK>9:00<BLANK>10:00<RETRN>b\t11:00\t12:00\r\n"
            << QStringList{"a|9:00|10:00", "b|11:00|12:00"} << QString();
        // An empty line gives a row of three empty cells and is not skipped.
        QTest::newRow("an empty line is an empty row")
            << "a\t1\t2\r\n\r\nb\t3\t4\r\n"
            << QStringList{"a|1|2", "||", "b|3|4"} << QString();
        QTest::newRow("empty cells") << "\t\t17:00\r\n" << QStringList{"||17:00"} << QString();
        // A CR with no LF after it is not a line break and stays in the name.
        QTest::newRow("a lone CR stays in the cell") << "a\rb\t1\t2\r\n"
                                                     << QStringList{"a\rb|1|2"} << QString();
        // Only the start and end cells are converted: "01:30:00 PM" becomes "13:30", while the
        // name "09:30:00" stays as typed.
        QTest::newRow("times as the spreadsheet shows them")
            << "散髪\t10:00:00 AM\t01:30:00 PM\n09:30:00\t12:00:00 AM\t25:30:00\n"
            << QStringList{"散髪|10:00|13:30", "09:30:00|0:00|25:30"} << QString();
    }

    void spreadsheettimes_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("time");
        QTest::newRow("seconds") << "09:30:00"
                                 << "9:30";
        QTest::newRow("AM") << "09:30:00 AM"
                            << "9:30";
        QTest::newRow("PM") << "01:00:00 PM"
                            << "13:00";
        // With AM the clock hour 12 becomes 0; with PM it stays 12, and other PM hours gain 12.
        QTest::newRow("midnight") << "12:00:00 AM"
                                  << "0:00";
        QTest::newRow("noon") << "12:30:00 PM"
                              << "12:30";
        QTest::newRow("pm without seconds") << "9:30 pm"
                                            << "21:30";
        // Hours past 24 are kept as they are.
        QTest::newRow("past midnight") << "25:30:00"
                                       << "25:30";
        QTest::newRow("the timetable's own") << "9:30"
                                             << "9:30";
        // A number with no colon is returned unchanged.
        QTest::newRow("a typed number") << "1900"
                                        << "1900";
        // A cell that is not a clock time, here hour 13 with PM, is returned as it came.
        QTest::newRow("no clock hour before PM") << "13:00:00 PM"
                                                 << "13:00:00 PM";
        QTest::newRow("a name") << "会議 10:00"
                                << "会議 10:00";
        QTest::newRow("empty") << ""
                               << "";
    }
    void spreadsheettimes()
    {
        QFETCH(QString, cell);
        QFETCH(QString, time);
        QCOMPARE(fromspreadsheettime(cell), time);
    }
    void rows()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QFETCH(QString, unread);
        // The rows are compared through described, and the leftover text through unread.
        const ClipTable table = readcliptable(text);
        QCOMPARE(described(table.rows), rows);
        QCOMPARE(table.unread, unread);
    }
};

SUITE_TEST_MAIN(ClipTableTest)
#include "tst_cliptable.moc"
