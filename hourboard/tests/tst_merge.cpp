// The timetable's files changed in two places, merged: "schedule.csv" by date and
// "weeksche.csv" by weekday (a page's entries as one field, its memo another), "schedule.ini"
// and "hourboard.ini" by key with the window's placement this PC's own, and versions that
// cannot be merged. Records are written short as "key|entries|memo", the entries as the line
// stores them, a line that is no record as it is after "!", separated by "; "; what the merge
// did as testsupport::shortevents writes it, a line that is no record as "!line".

#include "hourboard/core/records.h"
#include "hourboard/core/schedulemerge.h"
#include "hourboard/core/settingsmerge.h"
#include "hourboard/core/timesettings.h"
#include "shared/testsupport/mergeevents.h"
#include "shared/testsupport/testsupport.h"

using namespace hourboard;
using shared::merge::Side;

namespace {

// Turns short records into stored timetable lines, the inverse of records(); for example
// "2026/12/13|朝会,9:00,9:30,|" becomes "2026/12/13,朝会,9:00,9:30,memo=\"\",end". The entries keep
// their trailing comma, so no separator is added before memo.
QStringList lines(const QString &records)
{
    QStringList result;
    // Empty pieces are skipped, so an empty string yields no lines at all, which is what the
    // "nothing"-side calls rely on.
    for (const QString &record : records.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        if (record.startsWith(u'!')) {
            result.append(record.mid(1));
            continue;
        }
        // Only the first three pieces are used, and missing ones read as empty, so "2026/12/13"
        // alone becomes "2026/12/13,memo=\"\",end".
        const QStringList parts = record.split(u'|');
        result.append(parts.value(0) + u',' + parts.value(1) + QStringLiteral("memo=\"") +
                      parts.value(2) + QStringLiteral("\",end"));
    }
    return result;
}

// Turns merged lines back into short records so that rows can be compared as one string. Lines
// readablerecord rejects are written after "!", untouched.
QString records(const QStringList &lines, KeyKind kind)
{
    QStringList result;
    for (const QString &line : lines) {
        if (!readablerecord(line, kind)) {
            result.append(u'!' + line);
            continue;
        }
        // The field arithmetic below relies on readablerecord having accepted the shape. For
        // "2026/12/13,朝会,9:00,9:30,memo=\"x\",end", first is 10, the entries run from 11 through
        // the comma before memo, and the memo text starts 7 characters after that comma
        // (",memo=\"") and stops 5 before the end ("\",end"), giving "x".
        const qsizetype first = line.indexOf(u',');
        const qsizetype memo = line.lastIndexOf(QStringLiteral(",memo=\""));
        const QString memotext = line.mid(memo + 7, line.size() - memo - 7 - 5);
        result.append(line.left(first) + u'|' + line.mid(first + 1, memo - first) + u'|' +
                      memotext);
    }
    return result.join(QStringLiteral("; "));
}

// Event keys of lines that are no record begin with \x01, as linesasread checks; they are shown
// after "!" so that the expected events can be written as text.
QString keyname(const QString &key)
{
    return key.startsWith(u'\x01') ? u'!' + key.mid(1) : key;
}

// The common base of most three-way rows: two dates, the second with a memo.
const QString dated =
    QStringLiteral("2026/12/13|朝会,9:00,9:30,|; 2026/12/14|会議,10:00,11:00,|資料");

// The settings file as the timetable writes it.
QString schedulesettings(double left, double timeend, bool keisen, double timestart = 6)
{
    // Only the window's left edge, the last and first hour and the grid-line mark vary; the other
    // values stay fixed, so each row differs only where it means to.
    return settingstext({left, 900, 9000, 5300, 0}, {timestart, timeend}, {false, keisen, false});
}

} // namespace

class MergeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Event strings read "kind key.field old>new", where field 0 is a record's entries and field 1
    // its memo. Only changes taken from theirs, or decided against them, produce events; ours' own
    // edits pass silently.
    void threeway_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("theirskept"); // a value of theirs kept only in the events

        // KeyKind travels through the table as an int and is cast back in threeway.
        const int date = int(KeyKind::Date);
        const int weekday = int(KeyKind::Weekday);
        QTest::newRow("nothing changed")
            << date << dated << dated << dated << dated << QStringList() << false;
        QTest::newRow("theirs changed a page")
            << date << dated << dated
            << "2026/12/13|朝会,9:00,9:30,|; 2026/12/14|会議,10:30,11:30,|資料"
            << "2026/12/13|朝会,9:00,9:30,|; 2026/12/14|会議,10:30,11:30,|資料"
            << QStringList{"changed 2026/12/14.0 会議,10:00,11:00,>会議,10:30,11:30,"} << false;
        // Ours' edit of 12/13 is kept without an event, while theirs' memo edit of 12/14 is taken
        // and reported.
        QTest::newRow("each side changed another date")
            << date << dated << "2026/12/13|朝会,9:00,9:45,|; 2026/12/14|会議,10:00,11:00,|資料"
            << "2026/12/13|朝会,9:00,9:30,|; 2026/12/14|会議,10:00,11:00,|資料<BR>名札"
            << "2026/12/13|朝会,9:00,9:45,|; 2026/12/14|会議,10:00,11:00,|資料<BR>名札"
            << QStringList{"changed 2026/12/14.1 memo=\"資料\">memo=\"資料<BR>名札\""} << false;
        // One date is merged field by field: ours' entries and theirs' memo both survive.
        QTest::newRow("each side changed another field of one date")
            << date << dated << "2026/12/13|朝会,9:00,9:30,|; 2026/12/14|会議,10:00,12:00,|資料"
            << "2026/12/13|朝会,9:00,9:30,|; 2026/12/14|会議,10:00,11:00,|資料、名札"
            << "2026/12/13|朝会,9:00,9:30,|; 2026/12/14|会議,10:00,12:00,|資料、名札"
            << QStringList{"changed 2026/12/14.1 memo=\"資料\">memo=\"資料、名札\""} << false;
        // Both sides changed the entries of 12/13: ours wins, and theirs' value lives only in the
        // conflict event, which is why theirskept is true.
        QTest::newRow("both changed one page's entries: ours kept, theirs listed")
            << date << dated
            << "2026/12/13|朝会,9:00,9:30,散歩,18:00,19:00,|; 2026/12/14|会議,10:00,11:00,|資料"
            << "2026/12/13|朝会,9:15,9:45,|; 2026/12/14|会議,10:00,11:00,|資料"
            << "2026/12/13|朝会,9:00,9:30,散歩,18:00,19:00,|; 2026/12/14|会議,10:00,11:00,|資料"
            << QStringList{"conflict 2026/12/13.0 朝会,9:15,9:45,>朝会,9:00,9:30,散歩,18:00,19:"
                           "00, (ours)"}
            << true;
        // Ours deleted 12/13 and theirs left it alone, so it goes without an event; the date
        // theirs added keeps its place from theirs, before 12/14.
        QTest::newRow("a date added on one side and one emptied on the other")
            << date << dated << "2026/12/14|会議,10:00,11:00,|資料"
            << "2026/12/13|朝会,9:00,9:30,|; 2026/12/20|大掃除,9:00,12:00,|; "
               "2026/12/14|会議,10:00,11:00,|資料"
            << "2026/12/20|大掃除,9:00,12:00,|; 2026/12/14|会議,10:00,11:00,|資料"
            << QStringList{"added 2026/12/20"} << false;
        // A deletion by theirs yields to ours' change of the same date, reported as kept.
        QTest::newRow("a page theirs emptied and ours changed is kept")
            << date << dated << "2026/12/13|朝会,9:00,9:30,|; 2026/12/14|会議,10:00,11:00,|延期"
            << "2026/12/13|朝会,9:00,9:30,|"
            << "2026/12/13|朝会,9:00,9:30,|; 2026/12/14|会議,10:00,11:00,|延期"
            << QStringList{"kept 2026/12/14 (ours)"} << false;
        // "2026/12/5" and "2026/12/05" name one date; the merged line takes theirs' spelling while
        // the event key uses the base's.
        QTest::newRow("one date written two ways is one record")
            << date << "2026/12/5|朝会,9:00,9:30,|"
            << "2026/12/5|朝会,9:00,9:30,|"
            << "2026/12/05|朝会,9:00,9:30,|雨"
            << "2026/12/05|朝会,9:00,9:30,|雨"
            << QStringList{"changed 2026/12/5.1 memo=\"\">memo=\"雨\""} << false;
        // Records sharing a date are matched by their order, so ours' change to a and theirs'
        // change to b both land.
        QTest::newRow("two records of one date, in their order")
            << date << "2026/12/13|a,1:00,2:00,|; 2026/12/13|b,3:00,4:00,|"
            << "2026/12/13|a,1:00,2:30,|; 2026/12/13|b,3:00,4:00,|"
            << "2026/12/13|a,1:00,2:00,|; 2026/12/13|b,3:00,4:30,|"
            << "2026/12/13|a,1:00,2:30,|; 2026/12/13|b,3:00,4:30,|"
            << QStringList{"changed 2026/12/13.0 b,3:00,4:00,>b,3:00,4:30,"} << false;
        // A line that is no record is matched as a whole line; theirs' added malformed date is
        // appended unchanged and reported under its "!" name.
        QTest::newRow("lines that are no record kept as they are")
            << date << "!note to self; 2026/12/13|朝会,9:00,9:30,|"
            << "!note to self; 2026/12/13|朝会,9:00,9:30,|"
            << "!note to self; 2026/12/13|朝会,9:00,9:30,|; !2026/13/1,x,end"
            << "!note to self; 2026/12/13|朝会,9:00,9:30,|; !2026/13/1,x,end"
            << QStringList{"added !2026/13/1,x,end"} << false;
        // Ours' leading space on " 2" survives in the merged line while theirs' new times are
        // taken; weekday 1, new in theirs, is appended.
        QTest::newRow("weekday templates by their weekday")
            << weekday << "2|出勤,8:00,9:00,|; 7|買い物,10:00,11:00,|"
            << " 2|出勤,8:00,9:00,|; 7|買い物,10:00,12:00,|"
            << "2|出勤,7:30,8:30,|; 7|買い物,10:00,11:00,|; 1|散歩,7:00,8:00,|"
            << " 2|出勤,7:30,8:30,|; 7|買い物,10:00,12:00,|; 1|散歩,7:00,8:00,|"
            << QStringList{"changed 2.0 出勤,8:00,9:00,>出勤,7:30,8:30,", "added 1"} << false;
    }
    // Runs one row through lines(), the merge and records(). Ours must never be dropped: any value
    // lost from ours would be a failure in every row.
    void threeway()
    {
        QFETCH(int, kind);
        QFETCH(QString, base);
        QFETCH(QString, ours);
        QFETCH(QString, theirs);
        const KeyKind keys = KeyKind(kind);
        const RecordsMerge merge = mergerecords(lines(base), lines(ours), lines(theirs), keys);
        QTEST(records(merge.lines, keys), "merged");
        QTEST(testsupport::shortevents(merge.events, keyname), "events");
        QTEST(merge.dropped(Side::Theirs), "theirskept");
        QVERIFY(!merge.dropped(Side::Ours));
    }

    // A line is a record, matched by the date or weekday its key names, exactly where the
    // timetable's reader reads it whole; any other line is kept as it is.
    void linesasread_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("line");
        const int date = int(KeyKind::Date);
        const int weekday = int(KeyKind::Weekday);
        const struct
        {
            int kind;
            const char *line;
        } lines[] = {
            {date, "2026/12/13,a,1:00,2:00,memo=\"\",end"},
            {date, "2026/12/13,memo=\"x\",end"},
            {date, " 2026/012/05 ,a,1:00,2:00,memo=\"\",end"},
            {date, "02026/12/5,a,1:00,2:00,memo=\"\",end"},
            {date, "2026/12/13,a,1:00,memo=\"\",end"},
            {date, "2026/12/13,a,1:00,2:00,memo=\"\",end,"},
            {date, "2026/12/13,a,1:00,2:00,memo=\"\",END"},
            {date, "2026/12/13,a,1:00,2:00,memo=\",end"},
            {date, "2026/12/13,a,1:00,2:00,memo=x\",end"},
            {date, "2026/12/13,a,1:00,2:00,\"memo=\"\",end"},
            {date, "2026/2/30,a,1:00,2:00,memo=\"\",end"},
            {date, "2026/12/13"},
            {date, ",memo=\"\",end"},
            {weekday, "3,a,1:00,2:00,memo=\"\",end"},
            {weekday, " 3x,a,1:00,2:00,memo=\"\",end"},
            {weekday, "8,a,1:00,2:00,memo=\"\",end"},
            {weekday, "2.5,a,1:00,2:00,memo=\"\",end"},
            {weekday, "0,memo=\"\",end"},
        };
        for (const auto &line : lines)
            QTest::addRow("%s", line.line) << line.kind << QString::fromUtf8(line.line);
    }
    // With no base and no ours, theirs' single line must come out byte for byte as an addition, so
    // exactly one event is expected.
    void linesasread()
    {
        QFETCH(int, kind);
        QFETCH(QString, line);
        const KeyKind keys = KeyKind(kind);
        const RecordsMerge merge = mergerecords({}, {}, {line}, keys);
        QCOMPARE(merge.lines, QStringList{line});
        QCOMPARE(merge.events.size(), 1);
        const QString key = merge.events[0].key;
        // The \x01 prefix on the event key must agree with readablerecord for every row, readable
        // or not.
        QCOMPARE(!key.startsWith(u'\x01'), readablerecord(line, keys));
        // A readable date line is keyed by its parsed date, so " 2026/012/05 " and "2026/12/5"
        // would share a key; a weekday line's key must match its weekday.
        if (readablerecord(line, keys) && keys == KeyKind::Date)
            QCOMPARE(key, datekey(keydate(line)));
        if (readablerecord(line, keys) && keys == KeyKind::Weekday)
            QVERIFY(weekkeymatches(line, key.toInt()));
    }

    // A conflict copy, without a base: the union of the records, the newer file's where both
    // hold a date differently.
    void twoway_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("copynewer");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("two different dates")
            << "2026/12/13|朝会,9:00,9:30,|"
            << "2026/12/13|朝会,9:00,9:30,|; 2026/12/14|会議,10:00,11:00,|" << true
            << "2026/12/13|朝会,9:00,9:30,|; 2026/12/14|会議,10:00,11:00,|"
            << QStringList{"added 2026/12/14"};
        QTest::newRow("one date set differently: the newer file's")
            << "2026/12/13|朝会,9:00,9:30,|"
            << "2026/12/13|朝会,9:30,10:00,|" << true << "2026/12/13|朝会,9:30,10:00,|"
            << QStringList{"conflict 2026/12/13.0 朝会,9:00,9:30,>朝会,9:30,10:00, (theirs)"};
        QTest::newRow("one date set differently: the file newer")
            << "2026/12/13|朝会,9:00,9:30,|"
            << "2026/12/13|朝会,9:30,10:00,|" << false << "2026/12/13|朝会,9:00,9:30,|"
            << QStringList{"conflict 2026/12/13.0 朝会,9:30,10:00,>朝会,9:00,9:30, (ours)"};
    }
    // The newer side wins each date both hold differently. The event names the losing value first,
    // then the winner and its side.
    void twoway()
    {
        QFETCH(QString, file);
        QFETCH(QString, copy);
        QFETCH(bool, copynewer);
        // copynewer picks which side counts as newer: the copy is passed as theirs, the file as
        // ours.
        const RecordsMerge merge = mergerecordscopy(
            lines(file), lines(copy), copynewer ? Side::Theirs : Side::Ours, KeyKind::Date);
        QTEST(records(merge.lines, KeyKind::Date), "merged");
        QTEST(testsupport::shortevents(merge.events, keyname), "events");
    }

    // A version's lines as the loader takes them in, or why it cannot be merged.
    void versions_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("records");
        QTest::addColumn<bool>("readable");
        QTest::newRow("as the timetable writes it")
            << testsupport::cp932(QStringLiteral("2026/12/13,朝会,9:00,9:30,memo=\"\",end\r\n\r\n"))
            << "2026/12/13|朝会,9:00,9:30,|" << true;
        QTest::newRow("a date with leading zeros")
            << QByteArray("2026/12/05,a,9:00,10:00,memo=\"\",end\r\n") << "2026/12/5|a,9:00,10:00,|"
            << true;
        // A spreadsheet's quoting, seconds, zero-padded date and trailing empty fields are read
        // back into the timetable's own form.
        QTest::newRow("as a spreadsheet wrote it")
            << QByteArray("\"2026/12/05\",a,09:00:00,10:00:00,\"memo=\"\"\"\"\",end,,\r\n")
            << "2026/12/5|a,9:00,10:00,|" << true;
        // A key that is no date keeps the version readable by line but marks it not mergeable.
        QTest::newRow("a key that is no date")
            << QByteArray("2026/13/1,a,9:00,10:00,memo=\"\",end\r\n")
            << "!2026/13/1,a,9:00,10:00,memo=\"\",end" << false;
        // A byte that is not code page 932 decodes to U+FFFD, and the version is refused.
        QTest::newRow("not code page 932")
            << QByteArray("2026/12/13,\x82,9:00,10:00,memo=\"\",end\r\n")
            << QStringLiteral("2026/12/13|\uFFFD,9:00,10:00,|") << false;
    }
    void versions()
    {
        QFETCH(QByteArray, bytes);
        const RecordsVersion version = recordsversion(bytes, KeyKind::Date);
        QTEST(records(version.lines, KeyKind::Date), "records");
        QTEST(version.readable(), "readable");
        // A version reports a problem exactly when it is not readable.
        QCOMPARE(version.problem.isEmpty(), version.readable());
    }

    // Checks the wording shown to the user: a date deleted by theirs, a memo whose <BR> is shown
    // as " / ", and an added date listing its entries. Weekday 2 is named 「月」 in the text.
    void recordnotice()
    {
        const RecordsMerge merge = mergerecords(
            lines(dated), lines("2026/12/13|朝会,9:00,9:30,|; 2026/12/14|会議,10:00,11:00,|資料"),
            lines("2026/12/14|会議,10:00,11:00,|資料<BR>名札; 2026/12/15|朝会,9:00,9:30,昼食,12:00,"
                  "13:00,|"),
            KeyKind::Date);
        QCOMPARE(shared::merge::describe(merge.events,
                                         recordnames(KeyKind::Date, QStringLiteral("この画面"),
                                                     QStringLiteral("ほかのPC"))),
                 (QStringList{
                     "2026/12/13 (朝会 9:00-9:30): ほかのPCで削除されたため、削除しました",
                     "2026/12/14 のメモ: ほかのPCの変更を取り込みました (「資料」 → "
                     "「資料 / 名札」)",
                     "2026/12/15: ほかのPCから 朝会 9:00-9:30、昼食 12:00-13:00 を加えました"}));
        const RecordsMerge week = mergerecords(lines("2|a,1:00,2:00,|"), lines("2|a,1:00,2:00,|"),
                                               lines("2|a,1:00,3:00,|"), KeyKind::Weekday);
        QCOMPARE(shared::merge::describe(week.events,
                                         recordnames(KeyKind::Weekday, QStringLiteral("この画面"),
                                                     QStringLiteral("ほかのPC"))),
                 QStringList{"曜日別編集「月」 の予定: ほかのPCの変更を取り込みました (「a "
                             "1:00-2:00」 → 「a 1:00-3:00」)"});
    }

    // "schedule.ini" and "hourboard.ini" by key; the placement of a window is this PC's own.
    void settings_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<QStringList>("events");

        // The left edge is placement, this PC's own, so ours' 3000 stays without an event while
        // theirs' hours and grid-line mark are taken.
        QTest::newRow("the window moved here, the hours and a mark changed there")
            << schedulesettings(1200, 22, false) << schedulesettings(3000, 22, false)
            << schedulesettings(1200, 24, true) << schedulesettings(3000, 24, true)
            << QStringList{"changed [window]timeend.0 22>24",
                           "changed [window]keisengraph.0 False>True"};
        // Theirs' move of the window is neither taken nor reported.
        QTest::newRow("the window moved there: not taken")
            << schedulesettings(1200, 22, false) << schedulesettings(1200, 22, false)
            << schedulesettings(6000, 22, false) << schedulesettings(1200, 22, false)
            << QStringList();
        // In the event the losing value, theirs' 5, comes first, then ours' 7.
        QTest::newRow("both changed the first hour: ours kept")
            << schedulesettings(1200, 22, false) << schedulesettings(1200, 22, false, 7)
            << schedulesettings(1200, 22, false, 5) << schedulesettings(1200, 22, false, 7)
            << QStringList{"conflict [window]timestart.0 5>7 (ours)"};
        // dialleft and dialtop are placement in hourboard.ini too: theirs' dialtop is not added,
        // while notify, an option, is taken.
        QTest::newRow("hourboard.ini: an option taken, another window's placement ours")
            << "[hourboard]\r\nnotify=True\r\ndialleft=100\r\n"
            << "[hourboard]\r\nnotify=True\r\ndialleft=300\r\n"
            << "[hourboard]\r\nnotify=False\r\ndialleft=900\r\ndialtop=50\r\n"
            << "[hourboard]\r\nnotify=False\r\ndialleft=300\r\n"
            << QStringList{"changed [hourboard]notify.0 True>False"};
    }
    void settings()
    {
        QFETCH(QString, base);
        QFETCH(QString, ours);
        QFETCH(QString, theirs);
        const shared::merge::TextMerge merge = mergesettings(base, ours, theirs);
        QTEST(merge.text, "merged");
        QTEST(testsupport::shortevents(merge.events), "events");
    }

    // Even with the copy newer, the left edge stays ours' 1200; only timeend follows the copy. The
    // second check turns the grid-line change into the user's wording, with False and True shown
    // as オフ and オン.
    void settingscopy()
    {
        const shared::merge::TextMerge merge = mergesettingscopy(
            schedulesettings(1200, 22, false), schedulesettings(6000, 24, false), Side::Theirs);
        QCOMPARE(merge.text, schedulesettings(1200, 24, false));
        QCOMPARE(testsupport::shortevents(merge.events),
                 QStringList{"conflict [window]timeend.0 22>24 (theirs)"});
        QCOMPARE(
            shared::merge::describe(
                mergesettings(schedulesettings(1200, 22, false), schedulesettings(1200, 22, false),
                              schedulesettings(1200, 22, true))
                    .events,
                settingnames(QStringLiteral("この画面"), QStringLiteral("ほかのPC"))),
            QStringList{"罫線を表示: ほかのPCの変更を取り込みました (「オフ」 → 「オン」)"});
    }
};

SUITE_TEST_MAIN(MergeTest)
#include "tst_merge.moc"
