/*
 * Tests the line format of the day and weekday record lists, and the functions that read, write,
 * find, store and remove those lines. A record line is a key, either a y/m/d date or a weekday
 * number, then name, start, end triples, then a memo field with "<BR>" for each line break, then
 * "end". The key tests pin down which lines count as a match. readrecord and recordline check one
 * line both ways, including lines cut short. putdateline and putweekline are checked against a
 * Timetable's list of lines: where a record lands, which lines are rewritten and which are left
 * alone.
 */
#include "hourboard/core/moduleschedule.h"
#include "hourboard/core/records.h"
#include "shared/testsupport/testsupport.h"

using namespace hourboard;

// Registered so that EntryTable can be a QTest data column in readrecords_data.
Q_DECLARE_METATYPE(EntryTable)

namespace {

// A stored line with two entries and a two-line memo: readrecords expects it to read back, and
// recordlineasstored expects recordline to rebuild it character for character.
const QString meeting = QStringLiteral(
    "2004/3/11,Meeting,9:30,11:00,Lunch,12:00,13:00,memo=\"bring notes<BR>call back\",end");

// Builds a page for the store tests. entrycount is the number of rows passed, so an empty list
// gives 0, the count the store functions treat as an empty page, while the table itself still
// holds one blank row.
Timetable withpage(QDate date, const EntryTable &entries, const QString &pagememo = {})
{
    Timetable timetable;
    timetable.pagedate = date;
    timetable.entrytable = entries.empty() ? EntryTable(1) : entries;
    timetable.entrycount = int(entries.size());
    timetable.pagememo = pagememo;
    return timetable;
}

} // namespace

class RecordsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The date must be the first field and must be followed by a comma. Zero padding and blanks
    // around the key are accepted, as the first three rows show; dashes, text after the day
    // ("11x") or a missing comma make it fail.
    void datekeys_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("matches");
        QTest::newRow("plain") << "2004/3/11,a,1,2,memo=\"\",end" << true;
        QTest::newRow("leading zeros") << "2004/03/011,a,1,2,memo=\"\",end" << true;
        QTest::newRow("blanks around") << " 2004/3/11 ,memo=\"\",end" << true;
        QTest::newRow("other day") << "2004/3/12,a,1,2,memo=\"\",end" << false;
        QTest::newRow("other year") << "2005/3/11,a,1,2,memo=\"\",end" << false;
        QTest::newRow("no comma") << "2004/3/11" << false;
        QTest::newRow("not a date") << "note,2004/3/11,1,2,memo=\"\",end" << false;
        QTest::newRow("dashes") << "2004-3-11,a,1,2,memo=\"\",end" << false;
        // The comma cuts the key to "2004/3", so the line fails even though the digits are all
        // there.
        QTest::newRow("two parts") << "2004/3,11,a,1,2" << false;
        QTest::newRow("trailing text") << "2004/3/11x,a,1,2" << false;
        QTest::newRow("empty") << "" << false;
    }
    void datekeys()
    {
        QFETCH(QString, line);
        QFETCH(bool, matches);
        QCOMPARE(datekeymatches(line, QDate(2004, 3, 11)), matches);
    }

    // Weekday keys follow the same rule as date keys: a number first, then a comma, with a leading
    // blank or zero allowed; a date key does not match a weekday.
    void weekkeys_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("weekday");
        QTest::addColumn<bool>("matches");
        QTest::newRow("plain") << "3,a,1,2,memo=\"\",end" << 3 << true;
        QTest::newRow("leading blank") << " 3,a,1,2,memo=\"\",end" << 3 << true;
        QTest::newRow("leading zero") << "03,memo=\"\",end" << 3 << true;
        QTest::newRow("other weekday") << "3,a,1,2,memo=\"\",end" << 4 << false;
        QTest::newRow("no comma") << "3" << 3 << false;
        QTest::newRow("date key") << "2004/3/11,a,1,2" << 3 << false;
    }
    void weekkeys()
    {
        QFETCH(QString, line);
        QFETCH(int, weekday);
        QFETCH(bool, matches);
        QCOMPARE(weekkeymatches(line, weekday), matches);
    }

    // Each row gives a line and what readrecord should make of it: the entries as name, start, end
    // triples, and the memo with "<BR>" turned into "\n".
    void readrecords_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<EntryTable>("entries");
        QTest::addColumn<QString>("memo");
        QTest::newRow("two entries, two-line memo")
            << meeting << EntryTable{{"Meeting", "9:30", "11:00"}, {"Lunch", "12:00", "13:00"}}
            << "bring notes\ncall back";
        QTest::newRow("japanese, empty memo") << "2004/1/1,初詣,9:00,10:30,memo=\"\",end"
                                              << EntryTable{{"初詣", "9:00", "10:30"}} << "";
        // The memo keeps its inner quotes, so the first quote after the opening one does not end
        // it.
        QTest::newRow("quotes inside the memo")
            << "1,a,b,c,memo=\"say \"hi\"\",end" << EntryTable{{"a", "b", "c"}} << "say \"hi\"";
        QTest::newRow("typed <BR> comes back as a break")
            << "1,a,b,c,memo=\"x<BR>y<BR><BR>\",end" << EntryTable{{"a", "b", "c"}} << "x\ny\n\n";
        QTest::newRow("empty texts") << "1,,,,memo=\"\",end" << EntryTable{{"", "", ""}} << "";
        // With no triple before the memo, the table is empty rather than holding one blank entry.
        QTest::newRow("memo only") << "1,memo=\"m\",end" << EntryTable{} << "m";
        QTest::newRow("key and end only") << "1,end" << EntryTable{} << "";
        // A line cut short, as a damaged disk leaves it: what it holds up to the cut.
        QTest::newRow("cut in the memo")
            << "1,a,b,c,memo=\"x" << EntryTable{{"a", "b", "c"}} << "x";
        QTest::newRow("cut after the memo")
            << "1,a,b,c,memo=\"x\"" << EntryTable{{"a", "b", "c"}} << "x";
        // "d,e" make no full triple, so only the first entry is read and the memo stays empty.
        QTest::newRow("cut in an entry") << "1,a,b,c,d,e" << EntryTable{{"a", "b", "c"}} << "";
        // A stray comma from elsewhere: the count no longer fits and the memo field is read
        // where the count puts it.
        QTest::newRow("one field too many")
            << "1,a,b,c,d,memo=\"m\",end" << EntryTable{{"a", "b", "c"}} << "";
    }
    void readrecords()
    {
        QFETCH(QString, line);
        QFETCH(EntryTable, entries);
        QFETCH(QString, memo);
        const Record record = readrecord(line);
        QCOMPARE(record.entries, entries);
        QCOMPARE(record.memo, memo);
    }

    // recordline takes the key as text, the entries, how many of them to write and a memo already
    // in stored form, with "<BR>" for breaks.
    void recordlineasstored()
    {
        const EntryTable entries{{"Meeting", "9:30", "11:00"}, {"Lunch", "12:00", "13:00"}};
        QCOMPARE(recordline("2004/3/11", entries, 2, "bring notes<BR>call back"), meeting);
        QCOMPARE(recordline("7", {{"a", "b", "c"}}, 1, ""),
                 QStringLiteral("7,a,b,c,memo=\"\",end"));
    }

    // A typed comma is stored as "、" and the record reads back with all its entries.
    void commasdonotsplitrecords()
    {
        // The name and the end time each hold a typed comma.
        const EntryTable typed{{"買い物,銀行", "9:00", "10,00"}, {"Lunch", "12:00", "13:00"}};
        // storedmemo converts both the memo's comma and its line break to stored form before
        // recordline writes the line.
        const QString line = recordline("2004/3/11", typed, 2, storedmemo("a,b\nc"));
        QCOMPARE(line, QStringLiteral("2004/3/11,買い物、銀行,9:00,10、00,Lunch,12:00,13:00,"
                                      "memo=\"a、b<BR>c\",end"));
        const Record record = readrecord(line);
        // Two entries come back, so the stored commas split no field.
        QCOMPARE(record.entries.size(), std::size_t(2));
        QCOMPARE(record.entries[0].name, QStringLiteral("買い物、銀行"));
        QCOMPARE(record.entries[1], (Entry{"Lunch", "12:00", "13:00"}));
        QCOMPARE(record.memo, QStringLiteral("a、b\nc"));
    }

    // storedfield turns each line break into one blank, with "\r\n" counting as one break.
    // storedmemo turns each break, including U+2029, into "<BR>", and shownmemo turns "<BR>" back
    // into "\n".
    void linebreaksinfieldsstayononeline()
    {
        QCOMPARE(storedfield("a\r\nb\nc\rd"), QStringLiteral("a b c d"));
        QCOMPARE(storedmemo("a\r\nb\nc\rd\u2029e"), QStringLiteral("a<BR>b<BR>c<BR>d<BR>e"));
        QCOMPARE(shownmemo("a<BR>b"), QStringLiteral("a\nb"));
    }

    // putdateline stores the page for timetable.pagedate into schedulelines, keyed by that date.
    void storingkeepsrecordorder()
    {
        Timetable timetable =
            withpage(QDate(2004, 3, 11), {{"new", "8:00", "9:00"}}, "memo<BR>two lines");
        timetable.schedulelines = {"2004/3/10,a,1,2,memo=\"\",end", meeting,
                                   "2004/3/12,c,1,2,memo=\"\",end"};
        // A stored date is rewritten where it stands.
        putdateline(timetable);
        QCOMPARE(timetable.schedulelines,
                 (QStringList{"2004/3/10,a,1,2,memo=\"\",end",
                              "2004/3/11,new,8:00,9:00,memo=\"memo<BR>two lines\",end",
                              "2004/3/12,c,1,2,memo=\"\",end"}));
        // A new date goes to the end, whatever its date.
        timetable.pagedate = QDate(2004, 1, 1);
        putdateline(timetable);
        QCOMPARE(timetable.schedulelines.size(), 4);
        QCOMPARE(timetable.schedulelines.last(),
                 QStringLiteral("2004/1/1,new,8:00,9:00,memo=\"memo<BR>two lines\",end"));
        // An emptied page loses its record, memo and all; the gap closes.
        timetable.pagedate = QDate(2004, 3, 11);
        // entrycount 0 is what marks the page as empty, even though the table still holds the
        // "new" row and a memo is set.
        timetable.entrycount = 0;
        putdateline(timetable);
        QCOMPARE(timetable.schedulelines,
                 (QStringList{"2004/3/10,a,1,2,memo=\"\",end", "2004/3/12,c,1,2,memo=\"\",end",
                              "2004/1/1,new,8:00,9:00,memo=\"memo<BR>two lines\",end"}));
    }

    // withpage with no rows gives entrycount 0, so a memo alone adds no line.
    void pagewithonlyamemoisnotstored()
    {
        Timetable timetable = withpage(QDate(2004, 5, 5), {}, "only a memo");
        putdateline(timetable);
        QVERIFY(timetable.schedulelines.isEmpty());
    }

    // Two records for one date: the later is shown, and storing rewrites both.
    void lastmatchwinsandstoringrewritesall()
    {
        // The first line writes the date zero-padded, yet it still counts as the same date.
        Timetable timetable = withpage(QDate(2004, 3, 11), {{"x", "1:00", "2:00"}});
        timetable.schedulelines = {"2004/03/11,first,1,2,memo=\"\",end", "other line",
                                   "2004/3/11,second,1,2,memo=\"\",end"};
        // finddatedrecord reads the last matching line ("second"), not the first; its result tests
        // false when no line matches, as the last check shows.
        QCOMPARE(finddatedrecord(timetable.schedulelines, timetable.pagedate)->entries[0].name,
                 QStringLiteral("second"));
        putdateline(timetable);
        const QString stored = QStringLiteral("2004/3/11,x,1:00,2:00,memo=\"\",end");
        // Both matching lines are rewritten in the stored form "2004/3/11", without zeros, and the
        // line between them stays.
        QCOMPARE(timetable.schedulelines, (QStringList{stored, "other line", stored}));
        QVERIFY(!finddatedrecord(timetable.schedulelines, QDate(2004, 3, 12)));
    }

    // Lines that name no date or weekday are kept as they are, whatever is stored or removed.
    void foreignlinesarekept()
    {
        // None of these is a key line: a date with no comma, a date that is not the first field, a
        // day that does not exist (2004/2/30), and plain text.
        const QStringList foreign{"2004/3/11", "memo,2004/3/11", "2004/2/30,a,1,2,memo=\"\",end",
                                  "\u30e1\u30e2"};
        Timetable timetable = withpage(QDate(2004, 3, 11), {{"a", "1", "2"}});
        timetable.schedulelines = foreign;
        putdateline(timetable);
        // The new record is appended after the four foreign lines, which keep their place and
        // their text.
        QCOMPARE(timetable.schedulelines.mid(0, 4), foreign);
        timetable.entrycount = 0;
        putdateline(timetable);
        // Removing the record leaves exactly the foreign lines.
        QCOMPARE(timetable.schedulelines, foreign);
    }

    // putweekline stores the page under templateday, a weekday number. The line " 3,old" matches
    // despite its blank and is replaced where it stands; the weekday 2 line is kept.
    void weekrecords()
    {
        Timetable timetable;
        timetable.templateday = 3;
        timetable.entrytable = {{"ゴミ出し", "7:30", "7:45"}};
        timetable.entrycount = 1;
        timetable.weeklines = {" 3,old,1,2,memo=\"\",end", "2,mon,1,2,memo=\"\",end"};
        putweekline(timetable);
        QCOMPARE(timetable.weeklines,
                 (QStringList{"3,ゴミ出し,7:30,7:45,memo=\"\",end", "2,mon,1,2,memo=\"\",end"}));
        QCOMPARE(findweekrecord(timetable.weeklines, 2)->entries[0].name, QStringLiteral("mon"));
        // entrycount 0 removes the weekday's record and keeps the other one.
        timetable.entrycount = 0;
        putweekline(timetable);
        QCOMPARE(timetable.weeklines, QStringList{"2,mon,1,2,memo=\"\",end"});
    }
};

SUITE_TEST_MAIN(RecordsTest)
#include "tst_records.moc"
