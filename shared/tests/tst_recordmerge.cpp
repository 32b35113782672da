// Merging records changed in two places: three-way, two-way (conflict copies) and settings
// files by key. The fixtures are written short: records as "key:field|field" separated by
// "; ", and what the merge did as "kind key.field before>after (side kept)".

#include "shared/core/mergenotice.h"
#include "shared/core/recordmerge.h"
#include "shared/testsupport/mergeevents.h"

#include <QTest>

using namespace shared::merge;

namespace {

// Parses the fixture shorthand: items split on "; " with empty parts skipped, so an empty text
// gives no records; each item splits at its first colon into key and fields, and the fields split
// on '|'. For example "b:2|y" gives key "b" with fields {"2", "y"}, and "r:x|" gives {"x", ""}, so
// a trailing bar makes an empty last field.
Records records(const QString &text)
{
    Records result;
    for (const QString &item : text.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const qsizetype colon = item.indexOf(u':');
        result.append({item.left(colon), item.mid(colon + 1).split(u'|')});
    }
    return result;
}

// Inverse of records(): fields are joined with '|' and records with "; ", so an empty list gives
// an empty string and a result compares directly against the fixture text.
QString text(const Records &list)
{
    QStringList items;
    for (const Record &record : list)
        items.append(record.key + u':' + record.fields.join(u'|'));
    return items.join(QStringLiteral("; "));
}

// A rule set as the workbook's rows have it: field 1 is a completion date.
const Rules dated{{FieldRule::KeepOurs, FieldRule::LaterDate}};

} // namespace

class RecordMergeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Rows hold base, ours, theirs, the expected merge and the short events. Only what theirs
    // brought in, deletions and settled clashes are reported, so changes made by ours alone leave
    // the list empty. Field numbers count from 0: "b.1 y>Y" is the second field of b going from y
    // to Y.
    void threeway_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<QStringList>("events");

        const QString abc = QStringLiteral("a:1|x; b:2|y; c:3|z");
        QTest::newRow("nothing changed") << abc << abc << abc << abc << QStringList();
        QTest::newRow("ours changed a field")
            << abc << "a:1|x; b:2|Y; c:3|z" << abc << "a:1|x; b:2|Y; c:3|z" << QStringList();
        QTest::newRow("theirs changed a field")
            << abc << abc << "a:1|x; b:2|Y; c:3|z"
            << "a:1|x; b:2|Y; c:3|z" << QStringList{"changed b.1 y>Y"};
        // Fields merge one by one: ours' change to field 0 of b and theirs' change to field 1 both
        // survive, and only theirs' is reported.
        QTest::newRow("each side changed another field of one record")
            << abc << "a:1|x; b:22|y; c:3|z"
            << "a:1|x; b:2|Y; c:3|z"
            << "a:1|x; b:22|Y; c:3|z" << QStringList{"changed b.1 y>Y"};
        QTest::newRow("each side changed another record")
            << abc << "a:1|X; b:2|y; c:3|z"
            << "a:1|x; b:2|y; c:3|Z"
            << "a:1|X; b:2|y; c:3|Z" << QStringList{"changed c.1 z>Z"};
        QTest::newRow("both changed a field the same way")
            << abc << "a:1|x; b:2|Y; c:3|z"
            << "a:1|x; b:2|Y; c:3|z"
            << "a:1|x; b:2|Y; c:3|z" << QStringList();
        // A field both sides changed to different values keeps ours; the event shows theirs' value
        // before '>' and the kept one after.
        QTest::newRow("both changed a field differently: ours kept, theirs listed")
            << abc << "a:1|x; b:O|y; c:3|z"
            << "a:1|x; b:T|y; c:3|z"
            << "a:1|x; b:O|y; c:3|z" << QStringList{"conflict b.0 T>O (ours)"};
        // A record theirs added is placed after the record that precedes it in theirs, here
        // between b and c.
        QTest::newRow("theirs added a record in the middle")
            << abc << abc << "a:1|x; b:2|y; n:9|w; c:3|z"
            << "a:1|x; b:2|y; n:9|w; c:3|z" << QStringList{"added n"};
        QTest::newRow("theirs added records at the front and at the end")
            << abc << abc << "m:0|v; a:1|x; b:2|y; c:3|z; n:9|w"
            << "m:0|v; a:1|x; b:2|y; c:3|z; n:9|w" << QStringList{"added m", "added n"};
        // Theirs' n followed b, which ours deleted; n still lands before c, so the deletion does
        // not take the insertion with it.
        QTest::newRow("theirs added after a record ours deleted")
            << abc << "a:1|x; c:3|z"
            << "a:1|x; b:2|y; n:9|w; c:3|z"
            << "a:1|x; n:9|w; c:3|z" << QStringList{"added n"};
        // When both sides add at one place, theirs' record comes first and ours' after it; only
        // theirs' addition is reported.
        QTest::newRow("both added a record at one place")
            << abc << "a:1|x; o:8|u; b:2|y; c:3|z"
            << "a:1|x; t:9|w; b:2|y; c:3|z"
            << "a:1|x; t:9|w; o:8|u; b:2|y; c:3|z" << QStringList{"added t"};
        QTest::newRow("a record added and one deleted")
            << abc << "a:1|x; b:2|y; c:3|z; o:8|u"
            << "a:1|x; c:3|z"
            << "a:1|x; c:3|z; o:8|u" << QStringList{"deleted b"};
        QTest::newRow("ours deleted a record theirs left as it was")
            << abc << "a:1|x; c:3|z" << abc << "a:1|x; c:3|z" << QStringList();
        // A deletion loses to a change made on the other side: the record stays with the changed
        // fields, and the event names the side whose change kept it.
        QTest::newRow("theirs deleted a record ours changed: kept")
            << abc << "a:1|x; b:2|Y; c:3|z"
            << "a:1|x; c:3|z"
            << "a:1|x; b:2|Y; c:3|z" << QStringList{"kept b (ours)"};
        QTest::newRow("ours deleted a record theirs changed: kept in its place")
            << abc << "a:1|x; c:3|z"
            << "a:1|x; b:2|Y; c:3|z"
            << "a:1|x; b:2|Y; c:3|z" << QStringList{"kept b (theirs)"};
        QTest::newRow("both added one key with different fields")
            << abc << "a:1|x; b:2|y; c:3|z; d:4|o"
            << "a:1|x; b:2|y; c:3|z; d:4|t"
            << "a:1|x; b:2|y; c:3|z; d:4|o" << QStringList{"conflict d.1 t>o (ours)"};
        // Repeated keys pair up by order of appearance: the first k on each side matches the first
        // k of the others, so each side's edit reaches the right copy.
        QTest::newRow("a key twice: matched by occurrence")
            << "k:1; k:2"
            << "k:1; k:2o"
            << "k:1t; k:2"
            << "k:1t; k:2o" << QStringList{"changed k.0 1>1t"};
        // A field present only in theirs counts as a change from an empty value, hence nothing
        // before '>'.
        QTest::newRow("theirs added a field at the end")
            << "a:1"
            << "a:1"
            << "a:1|new"
            << "a:1|new" << QStringList{"changed a.1 >new"};
        // With an empty base both records are additions; theirs' b goes first because nothing
        // precedes either record, and ours' a needs no event.
        QTest::newRow("empty base: the union of two new files, theirs first as nothing precedes")
            << ""
            << "a:1"
            << "b:2"
            << "b:2; a:1" << QStringList{"added b"};
    }
    // No Rules argument is passed here, so the clashes in these rows are plain conflicts that keep
    // ours.
    void threeway()
    {
        QFETCH(QString, base);
        QFETCH(QString, ours);
        QFETCH(QString, theirs);
        const Result result =
            shared::merge::threeway(records(base), records(ours), records(theirs));
        QTEST(text(result.records), "merged");
        QTEST(testsupport::shortevents(result.events), "events");
    }

    // A completion date changed on both sides: the later date is kept, whichever side it is
    // on; a text that is no date loses to a date.
    void completiondates_data()
    {
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<QStringList>("events");
        // Each row starts from the base "r:x|2026/11/1" set in completiondates(), so both sides
        // changed field 1 and the date rule decides; its event reads "later" and names the side
        // whose date was kept.
        QTest::newRow("theirs later")
            << "r:x|2026/12/1"
            << "r:x|2026/12/13"
            << "r:x|2026/12/13" << QStringList{"later r.1 2026/12/1>2026/12/13 (theirs)"};
        QTest::newRow("ours later")
            << "r:x|2027/1/2"
            << "r:x|2026/12/13"
            << "r:x|2027/1/2" << QStringList{"later r.1 2026/12/13>2027/1/2 (ours)"};
        // An emptied field is not a date, so theirs' date wins over it.
        QTest::newRow("ours cleared it")
            << "r:x|"
            << "r:x|2026/12/13"
            << "r:x|2026/12/13" << QStringList{"later r.1 >2026/12/13 (theirs)"};
        // A leading zero does not make another date: 2026/12/05 and 2026/12/5 count as equal,
        // ours' spelling stays and no event is made.
        QTest::newRow("one date written two ways") << "r:x|2026/12/05"
                                                   << "r:x|2026/12/5"
                                                   << "r:x|2026/12/05" << QStringList();
        // When neither value reads as a date, the rule falls back to a plain conflict that keeps
        // ours.
        QTest::newRow("no dates: ours kept")
            << "r:x|soon"
            << "r:x|later"
            << "r:x|soon" << QStringList{"conflict r.1 later>soon (ours)"};
        // Each field follows its own rule: field 0 conflicts and keeps ours while field 1 takes
        // theirs' later date, so the merged record mixes both sides.
        QTest::newRow("other fields keep ours")
            << "r:O|2026/12/1"
            << "r:T|2026/12/13"
            << "r:O|2026/12/13"
            << QStringList{"conflict r.0 T>O (ours)", "later r.1 2026/12/1>2026/12/13 (theirs)"};
    }
    void completiondates()
    {
        QFETCH(QString, ours);
        QFETCH(QString, theirs);
        // dated makes field 0 KeepOurs and field 1 LaterDate.
        const Result result = shared::merge::threeway(records("r:x|2026/11/1"), records(ours),
                                                      records(theirs), dated);
        QTEST(text(result.records), "merged");
        QTEST(testsupport::shortevents(result.events), "events");
    }

    // With no base, each differing field is a clash: theirsnewer picks which file's value wins,
    // except in field 1, where the dated rules keep the later date.
    void twoway_data()
    {
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<bool>("theirsnewer");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("the same") << "a:1|2026/1/1"
                                  << "a:1|2026/1/1" << true << "a:1|2026/1/1" << QStringList();
        // Records from both files are kept: b is inserted between a and c as in theirs, and after
        // c come theirs' t and then ours' o. Only records taken from theirs are reported, even
        // though ours is the newer file here.
        QTest::newRow("union, in place")
            << "a:1|; c:3|; o:8|"
            << "a:1|; b:2|; c:3|; t:9|" << false << "a:1|; b:2|; c:3|; t:9|; o:8|"
            << QStringList{"added b", "added t"};
        QTest::newRow("the newer file's record: theirs")
            << "a:O|"
            << "a:T|" << true << "a:T|" << QStringList{"conflict a.0 O>T (theirs)"};
        QTest::newRow("the newer file's record: ours")
            << "a:O|"
            << "a:T|" << false << "a:O|" << QStringList{"conflict a.0 T>O (ours)"};
        // Theirs is newer and wins field 0, but field 1 takes ours' 2026/12/13 because it is later
        // than theirs' date.
        QTest::newRow("the later date, whichever file is newer")
            << "a:O|2026/12/13"
            << "a:T|2026/12/1" << true << "a:T|2026/12/13"
            << QStringList{"conflict a.0 O>T (theirs)", "later a.1 2026/12/1>2026/12/13 (ours)"};
    }
    void twoway()
    {
        QFETCH(QString, ours);
        QFETCH(QString, theirs);
        QFETCH(bool, theirsnewer);
        // The bool picks the newer side, and dated makes field 1 a completion date.
        const Result result = shared::merge::twoway(records(ours), records(theirs),
                                                    theirsnewer ? Side::Theirs : Side::Ours, dated);
        QTEST(text(result.records), "merged");
        QTEST(testsupport::shortevents(result.events), "events");
    }

    // Whether a side's value was kept only in the notice, so that its file must be kept.
    void dropped()
    {
        // A plain conflict keeps ours, so theirs' value survives only in the events and
        // dropped(Theirs) is true, while ours lost nothing.
        const Result conflict =
            shared::merge::threeway(records("a:1"), records("a:O"), records("a:T"));
        QVERIFY(conflict.dropped(Side::Theirs));
        QVERIFY(!conflict.dropped(Side::Ours));
        // Theirs' later date is kept, yet neither side counts as dropped: a value lost to the
        // later-date rule does not make its file worth keeping.
        const Result later = shared::merge::threeway(
            records("a:x|2026/1/1"), records("a:x|2026/1/2"), records("a:x|2026/1/3"), dated);
        QVERIFY(!later.dropped(Side::Ours));
        QVERIFY(!later.dropped(Side::Theirs));
    }

    // Settings texts merge as records keyed "[section]name" with the value as field 0, which is
    // why events read "[options]size.0"; the texts use CRLF line ends.
    void ini_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<QStringList>("events");

        // The base opens and closes with an empty line, and the expected texts keep them, so blank
        // lines outside keys pass through the merge.
        const QString base = QStringLiteral("\r\n[window]\r\nmainleft=100\r\nmaintop=200\r\n"
                                            "[options]\r\ncolour=red\r\nsize=3\r\n\r\n");
        QTest::newRow("each side changed another key")
            << base
            << "\r\n[window]\r\nmainleft=100\r\nmaintop=200\r\n[options]\r\ncolour=blue\r\nsize="
               "3\r\n\r\n"
            << "\r\n[window]\r\nmainleft=100\r\nmaintop=200\r\n[options]\r\ncolour=red\r\nsize="
               "5\r\n\r\n"
            << "\r\n[window]\r\nmainleft=100\r\nmaintop=200\r\n[options]\r\ncolour=blue\r\nsize="
               "5\r\n\r\n"
            << QStringList{"changed [options]size.0 3>5"};
        // The window keys given in ini() match regardless of case on both sides, so theirs'
        // MainLeft and maintop are ignored without an event and ours' lines and spelling stay.
        QTest::newRow("window keys are always ours, whatever their case")
            << base
            << "\r\n[window]\r\nmainleft=150\r\nmaintop=200\r\n[options]\r\ncolour=red\r\nsize="
               "3\r\n\r\n"
            << "\r\n[window]\r\nMainLeft=900\r\nmaintop=999\r\n[options]\r\ncolour=red\r\nsize="
               "3\r\n\r\n"
            << "\r\n[window]\r\nmainleft=150\r\nmaintop=200\r\n[options]\r\ncolour=red\r\nsize="
               "3\r\n\r\n"
            << QStringList();
        // A key theirs added goes after the key before it in its section, here between colour and
        // size.
        QTest::newRow("a key added in its section")
            << base << base
            << "\r\n[window]\r\nmainleft=100\r\nmaintop=200\r\n[options]\r\ncolour=red\r\nshape="
               "round\r\nsize=3\r\n\r\n"
            << "\r\n[window]\r\nmainleft=100\r\nmaintop=200\r\n[options]\r\ncolour=red\r\nshape="
               "round\r\nsize=3\r\n\r\n"
            << QStringList{"added [options]shape"};
        QTest::newRow("a key deleted")
            << base << base
            << "\r\n[window]\r\nmainleft=100\r\nmaintop=200\r\n[options]\r\nsize=3\r\n\r\n"
            << "\r\n[window]\r\nmainleft=100\r\nmaintop=200\r\n[options]\r\nsize=3\r\n\r\n"
            << QStringList{"deleted [options]colour"};
        QTest::newRow("both changed one key: ours kept")
            << base
            << "\r\n[window]\r\nmainleft=100\r\nmaintop=200\r\n[options]\r\ncolour=blue\r\nsize="
               "3\r\n\r\n"
            << "\r\n[window]\r\nmainleft=100\r\nmaintop=200\r\n[options]\r\ncolour=green\r\nsize="
               "3\r\n\r\n"
            << "\r\n[window]\r\nmainleft=100\r\nmaintop=200\r\n[options]\r\ncolour=blue\r\nsize="
               "3\r\n\r\n"
            << QStringList{"conflict [options]colour.0 green>blue (ours)"};
        // The section is part of the key, so x in [a] and x in [b] merge on their own.
        QTest::newRow("one name in two sections: two keys") << "[a]\r\nx=1\r\n[b]\r\nx=1\r\n"
                                                            << "[a]\r\nx=2\r\n[b]\r\nx=1\r\n"
                                                            << "[a]\r\nx=1\r\n[b]\r\nx=3\r\n"
                                                            << "[a]\r\nx=2\r\n[b]\r\nx=3\r\n"
                                                            << QStringList{"changed [b]x.0 1>3"};
        // Only the first '=' ends the name, so the value is "a=b"; a key before any section
        // carries no section prefix in its event.
        QTest::newRow("a value holding =") << "k=a=b\r\n"
                                           << "k=a=b\r\n"
                                           << "k=a=c\r\n"
                                           << "k=a=c\r\n"
                                           << QStringList{"changed k.0 a=b>a=c"};
    }
    void ini()
    {
        QFETCH(QString, base);
        QFETCH(QString, ours);
        QFETCH(QString, theirs);
        // The window key list is given in mixed case, so its matching must ignore case too.
        const TextMerge result = threewayini(
            base, ours, theirs, {QStringLiteral("mainleft"), QStringLiteral("MAINTOP")});
        QTEST(result.text, "merged");
        QTEST(testsupport::shortevents(result.events), "events");
    }

    // What the notice tells for each thing a merge did, in the user's names for the records,
    // fields and values.
    void notice_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("summary");
        // Each event gives one line: the change of a.0 shows its values through the value namer as
        // day 1 and day 2, the added record through the record namer, and the summary counts both
        // events.
        QTest::newRow("taken")
            << "a:1|x"
            << "a:1|x"
            << "a:2|x; b:1|"
            << QStringList{"row a の日: ほかのPCの変更を取り込みました (「day 1」 → 「day 2」)",
                           "row b: ほかのPCから [1|] を加えました"}
            << "ほかのPCから 2 件を取り込みました。";
        QTest::newRow("deleted")
            << "a:1|x; b:1|"
            << "a:1|x; b:1|"
            << "a:1|x" << QStringList{"row b ([1|]): ほかのPCで削除されたため、削除しました"}
            << "ほかのPCから 1 件を取り込みました。";
        // Theirs' empty value is written as a placeholder rather than as nothing, and the summary
        // counts the clash on its own.
        QTest::newRow("both changed")
            << "a:1|x"
            << "a:1|mine"
            << "a:1|"
            << QStringList{"row a のメモ: 両方で変更されていました。この画面の「mine」にしました "
                           "(ほかのPC: (空))"}
            << "両方で変更された項目が 1 件あります。";
        // A record kept because ours changed it gets a line but adds nothing to the summary, which
        // is then empty.
        QTest::newRow("kept")
            << "a:1|x"
            << "a:1|y"
            << ""
            << QStringList{"row a ([1|y]): "
                           "ほかのPCで削除されましたが、この画面で変更されていたため残しました"}
            << "";
    }
    void notice()
    {
        QFETCH(QString, base);
        QFETCH(QString, ours);
        QFETCH(QString, theirs);
        // Names takes, in order, a record namer, a field namer, a value namer given key, field and
        // value, a namer for a whole record's fields, and the labels for our side and for theirs;
        // field 0 values gain a "day " prefix.
        const Names names{[](const QString &key) { return QStringLiteral("row ") + key; },
                          [](qsizetype field) {
                              return field == 0 ? QStringLiteral("日") : QStringLiteral("メモ");
                          },
                          [](const QString &, qsizetype field, const QString &value) {
                              return field == 0 ? QStringLiteral("day ") + value : value;
                          },
                          [](const QString &, const QStringList &fields) {
                              return u'[' + fields.join(u'|') + u']';
                          },
                          QStringLiteral("この画面"),
                          QStringLiteral("ほかのPC")};
        const Result result =
            shared::merge::threeway(records(base), records(ours), records(theirs));
        QTEST(describe(result.events, names), "lines");
        QTEST(summary(result.events, names), "summary");
    }

    // A conflict copy of a settings file: the union of the keys, the newer file's value where
    // both hold a key, the window keys ours.
    void twowayini()
    {
        // Theirs is the newer file, so colour takes blue; mainleft is a window key and keeps ours'
        // 1 without an event, and size, found only in theirs, is added.
        const TextMerge result = shared::merge::twowayini(
            "[window]\r\nmainleft=1\r\n[options]\r\ncolour=red\r\n",
            "[window]\r\nmainleft=2\r\n[options]\r\ncolour=blue\r\nsize=4\r\n", Side::Theirs,
            {QStringLiteral("mainleft")});
        QCOMPARE(
            result.text,
            QStringLiteral("[window]\r\nmainleft=1\r\n[options]\r\ncolour=blue\r\nsize=4\r\n"));
        QCOMPARE(
            testsupport::shortevents(result.events),
            (QStringList{"conflict [options]colour.0 red>blue (theirs)", "added [options]size"}));
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(RecordMergeTest)
#include "tst_recordmerge.moc"
