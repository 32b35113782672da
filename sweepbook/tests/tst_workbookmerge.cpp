// "cleaning.dat" changed in two places, merged record by record: list rows by running place and
// details with their tools and memos, rooms' photos and notes by name, the fixed size of the
// list, and versions that cannot be merged. The fixtures are written short: list rows as
// "place|details|hours|frequency|completed" (then "|tools|memo" where a row has them, tools
// joined by "+") separated by "; ", rooms as "name:itemcount:photo:notes…", and what the merge
// did as testsupport::shortevents writes it, a row as "place/details" and a room as "room name".

#include "shared/testsupport/mergeevents.h"
#include "shared/testsupport/testsupport.h"
#include "sweepbook/core/workbookformat.h"
#include "sweepbook/core/workbookmerge.h"

using namespace sweepbook;
using shared::merge::Side;

namespace {

// Fills list row index from one fixture row: the leading listfields parts become its cells, the
// tools part split on "+" fills its tool slots in order, and the memo part becomes its memo; parts
// the text lacks come out empty, because QStringList::value returns an empty string past the end.
void setrow(datamanager &data, int index, const QString &text)
{
    const QStringList fields = text.split(u'|');
    for (int f = 0; f < listfields; ++f)
        data.worklist[std::size_t(index)][std::size_t(f)] = fields.value(f);
    // SkipEmptyParts keeps a row with no tools part, such as "|窓|0.5|30|2026/11/20", from writing
    // one empty tool.
    const QStringList tools = fields.value(toolsfield).split(u'+', Qt::SkipEmptyParts);
    for (int t = 0; t < tools.size(); ++t)
        data.worktools[std::size_t(index)][std::size_t(t)] = tools[t];
    data.rowmemos[std::size_t(index)] = fields.value(memofield);
}

// A workbook as the program holds it after reading it: the rooms rebuilt from the list, each
// taking the photo and notes given for its name.
datamanager workbook(const QString &rows, const QString &rooms = {})
{
    datamanager data;
    // An empty fixture writes no row at all, where splitting it would give one empty text and send
    // it to setrow for row 0.
    const QStringList list = rows.isEmpty() ? QStringList() : rows.split(QStringLiteral("; "));
    for (int i = 0; i < list.size(); ++i)
        setrow(data, i, list[i]);
    // The room table holds only the fixture's rooms before roominfomake runs.
    data.rooms.clear();
    for (const QString &room : rooms.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        // Room fixtures given here carry no count: part 1 is the photo and parts 2 to 4 are the
        // three notes, the count staying empty, so "台所::IH-1" gives no photo and a first note of
        // IH-1.
        const QStringList parts = room.split(u':');
        data.rooms.append(
            {parts.value(0), {}, parts.value(1), {parts.value(2), parts.value(3), parts.value(4)}});
    }
    data.roominfomake();
    return data;
}

// A row counts as empty only when every list cell, its tools and its memo are empty, so a row
// holding just a memo still shows.
bool rowisempty(const datamanager &data, int index)
{
    const ListRow &row = data.worklist[std::size_t(index)];
    return std::all_of(row.begin(), row.end(),
                       [](const QString &field) { return field.isEmpty(); }) &&
           data.toolsofrow(index).isEmpty() && data.rowmemos[std::size_t(index)].isEmpty();
}

// Trailing empty rows of the fixed listrows are cut off, while empty rows between used ones stay
// as "||||"; tools and memo are added only when either is set, so a row with tool mop.bmp and no
// memo reads "…|2026/12/1|mop.bmp|".
QString rowstext(const datamanager &data)
{
    int count = listrows;
    while (count > 0 && rowisempty(data, count - 1))
        --count;
    QStringList rows;
    for (int i = 0; i < count; ++i) {
        const ListRow &row = data.worklist[std::size_t(i)];
        QString text = QStringList(row.begin(), row.end()).join(u'|');
        QStringList tools = data.toolsofrow(i);
        if (!tools.isEmpty() || !data.rowmemos[std::size_t(i)].isEmpty())
            text += u'|' + tools.join(u'+') + u'|' + data.rowmemos[std::size_t(i)];
        rows.append(text);
    }
    return rows.join(QStringLiteral("; "));
}

// Output form is name:count:photo:notes with the count trimmed of spaces; trailing empty parts are
// dropped but never the name and count, so a bare room reads "台所:2" and a note without a photo
// "台所:2::IH-1".
QString roomstext(const datamanager &data)
{
    QStringList rooms;
    for (const Room &room : data.rooms) {
        QStringList parts{room.name, room.itemcount.trimmed(), room.photo};
        parts << QStringList(room.notes.begin(), room.notes.end());
        while (parts.size() > 2 && parts.last().isEmpty())
            parts.removeLast();
        rooms.append(parts.join(u':'));
    }
    return rooms.join(QStringLiteral("; "));
}

// A key starting with \x02 reads "room " plus the rest; any other key loses its first character
// and shows its line breaks as "/", giving "居間/床".
QString keyname(const QString &key)
{
    if (key.startsWith(u'\x02'))
        return QStringLiteral("room ") + key.mid(1);
    QString name = key.mid(1);
    return name.replace(u'\n', u'/');
}

QStringList eventsof(const WorkbookMerge &merge)
{
    return testsupport::shortevents(merge.events, keyname);
}

// Four rows in two rooms; the details 床 occurs in both, so only the running place tells those two
// rows apart.
const QString base = QStringLiteral(
    "居間|床|1|7|2026/12/1; |窓|0.5|30|2026/11/20; 台所|流し|0.5|3|2026/12/10; |床|1|7|2026/12/5");

// Rows repeated in a room, blank ones too.
const QString repeated = QStringLiteral(
    "居間|床|1|7|2026/12/1; ||||; |窓|0.5|30|2026/11/20; ||||; |窓|0.5|30|2026/12/1");

// A list of n rows "room|item i" with nothing else.
QString longlist(int count, const QString &room)
{
    QStringList rows;
    // Only row 0 names the room, so every row falls in that one room with its other cells empty.
    for (int i = 0; i < count; ++i)
        rows.append(QStringLiteral("%1|item %2").arg(i == 0 ? room : QString()).arg(i));
    return rows.join(QStringLiteral("; "));
}

} // namespace

// Each test builds workbooks from fixture text, merges them with mergeworkbook (base, ours,
// theirs) or mergeworkbookcopy, and compares the merged list, rooms or file text and the short
// events; in these cases ours' own edits give no event.
class WorkbookMergeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void threeway_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("theirskept"); // a value of theirs kept only in the events

        QTest::newRow("nothing changed") << base << base << base << base << QStringList() << false;
        // A change taken from theirs reads base>new for field 4, the completion date: 2026/12/1
        // became 2026/12/13.
        QTest::newRow("theirs ticked a row")
            << base << base
            << "居間|床|1|7|2026/12/13; |窓|0.5|30|2026/11/20; 台所|流し|0.5|3|2026/12/10; "
               "|床|1|7|2026/12/5"
            << "居間|床|1|7|2026/12/13; |窓|0.5|30|2026/11/20; 台所|流し|0.5|3|2026/12/10; "
               "|床|1|7|2026/12/5"
            << QStringList{"changed 居間/床.4 2026/12/1>2026/12/13"} << false;
        // Each side's change to its own row survives; only the one from theirs shows as an event.
        QTest::newRow("each side ticked another row")
            << base
            << "居間|床|1|7|2026/12/13; |窓|0.5|30|2026/11/20; 台所|流し|0.5|3|2026/12/10; "
               "|床|1|7|2026/12/5"
            << "居間|床|1|7|2026/12/1; |窓|0.5|30|2026/11/20; 台所|流し|0.5|3|2026/12/12; "
               "|床|1|7|2026/12/5"
            << "居間|床|1|7|2026/12/13; |窓|0.5|30|2026/11/20; 台所|流し|0.5|3|2026/12/12; "
               "|床|1|7|2026/12/5"
            << QStringList{"changed 台所/流し.4 2026/12/10>2026/12/12"} << false;
        // Ours deleted 居間's 床 row while theirs changed 台所's: told apart by running place, the
        // change lands on 台所/床 and the deletion stands.
        QTest::newRow("rows of one details in two rooms are told apart by the room")
            << "居間|窓|0.5|30|; |床|1|7|2026/12/1; 台所|流し|0.5|3|; |床|1|7|2026/12/5"
            << "居間|窓|0.5|30|; 台所|流し|0.5|3|; |床|1|7|2026/12/5"
            << "居間|窓|0.5|30|; |床|1|7|2026/12/1; 台所|流し|0.5|3|; |床|1|7|2026/12/13"
            << "居間|窓|0.5|30|; 台所|流し|0.5|3|; |床|1|7|2026/12/13"
            << QStringList{"changed 台所/床.4 2026/12/5>2026/12/13"} << false;
        // Completion dates are not a conflict: the later wins, here theirs' 2026/12/13 over ours'
        // 2026/12/12.
        QTest::newRow("both ticked one row: the later date")
            << base
            << "居間|床|1|7|2026/12/12; |窓|0.5|30|2026/11/20; 台所|流し|0.5|3|2026/12/10; "
               "|床|1|7|2026/12/5"
            << "居間|床|1|7|2026/12/13; |窓|0.5|30|2026/11/20; 台所|流し|0.5|3|2026/12/10; "
               "|床|1|7|2026/12/5"
            << "居間|床|1|7|2026/12/13; |窓|0.5|30|2026/11/20; 台所|流し|0.5|3|2026/12/10; "
               "|床|1|7|2026/12/5"
            << QStringList{"later 居間/床.4 2026/12/12>2026/12/13 (theirs)"} << false;
        // A decided value reads dropped>kept with the winner in brackets: 60 from theirs lost to
        // 14 from ours in field 3, the frequency.
        QTest::newRow("both changed a row's frequency: ours kept, theirs listed")
            << base
            << "居間|床|1|7|2026/12/1; |窓|0.5|14|2026/11/20; 台所|流し|0.5|3|2026/12/10; "
               "|床|1|7|2026/12/5"
            << "居間|床|1|7|2026/12/1; |窓|0.5|60|2026/11/20; 台所|流し|0.5|3|2026/12/10; "
               "|床|1|7|2026/12/5"
            << "居間|床|1|7|2026/12/1; |窓|0.5|14|2026/11/20; 台所|流し|0.5|3|2026/12/10; "
               "|床|1|7|2026/12/5"
            << QStringList{"conflict 居間/窓.3 60>14 (ours)"} << true;
        // Ours deleted 台所/床 and theirs added 居間/照明: both apply, and 照明 goes in after 窓 where
        // theirs put it.
        QTest::newRow("a row added on one side and one deleted on the other")
            << base << "居間|床|1|7|2026/12/1; |窓|0.5|30|2026/11/20; 台所|流し|0.5|3|2026/12/10"
            << "居間|床|1|7|2026/12/1; |窓|0.5|30|2026/11/20; |照明|0.2|90|; "
               "台所|流し|0.5|3|2026/12/10; |床|1|7|2026/12/5"
            << "居間|床|1|7|2026/12/1; |窓|0.5|30|2026/11/20; |照明|0.2|90|; "
               "台所|流し|0.5|3|2026/12/10"
            << QStringList{"added 居間/照明"} << false;
        // A deletion loses to an edit on the other side: the row stays, with ours' date.
        QTest::newRow("a row theirs deleted and ours ticked is kept")
            << base
            << "居間|床|1|7|2026/12/1; |窓|0.5|30|2026/12/13; 台所|流し|0.5|3|2026/12/10; "
               "|床|1|7|2026/12/5"
            << "居間|床|1|7|2026/12/1; 台所|流し|0.5|3|2026/12/10; |床|1|7|2026/12/5"
            << "居間|床|1|7|2026/12/1; |窓|0.5|30|2026/12/13; 台所|流し|0.5|3|2026/12/10; "
               "|床|1|7|2026/12/5"
            << QStringList{"kept 居間/窓 (ours)"} << false;
        QTest::newRow("a room added by theirs at the end")
            << base << base << base + "; 浴室|浴槽|0.5|2|; |鏡|0.2|7|"
            << base + "; 浴室|浴槽|0.5|2|; |鏡|0.2|7|"
            << QStringList{"added 浴室/浴槽", "added 浴室/鏡"} << false;
        // Ours inserted 棚, moving 窓 down a row; theirs' tools and memo still reach 窓 in its new
        // place, and the tools event lists them one per line.
        QTest::newRow("tools and memo go with the row when rows move")
            << base
            << "居間|床|1|7|2026/12/1; |棚|0.2|14|; |窓|0.5|30|2026/11/20; "
               "台所|流し|0.5|3|2026/12/10; |床|1|7|2026/12/5"
            << "居間|床|1|7|2026/12/1; |窓|0.5|30|2026/11/20|squeegee.bmp+cloth.bmp|高い所は脚立; "
               "台所|流し|0.5|3|2026/12/10; |床|1|7|2026/12/5"
            << "居間|床|1|7|2026/12/1; |棚|0.2|14|; "
               "|窓|0.5|30|2026/11/20|squeegee.bmp+cloth.bmp|高い所は脚立; "
               "台所|流し|0.5|3|2026/12/10; |床|1|7|2026/12/5"
            << QStringList{"changed 居間/窓.5 >squeegee.bmp\ncloth.bmp",
                           "changed 居間/窓.6 >高い所は脚立"}
            << false;
        // Tools conflict like any other field: ours' mop.bmp is kept, theirs' broom.bmp appears
        // only in the event.
        QTest::newRow("both changed a row's tools: ours kept")
            << base
            << "居間|床|1|7|2026/12/1|mop.bmp|; |窓|0.5|30|2026/11/20; "
               "台所|流し|0.5|3|2026/12/10; |床|1|7|2026/12/5"
            << "居間|床|1|7|2026/12/1|broom.bmp|; |窓|0.5|30|2026/11/20; "
               "台所|流し|0.5|3|2026/12/10; |床|1|7|2026/12/5"
            << "居間|床|1|7|2026/12/1|mop.bmp|; |窓|0.5|30|2026/11/20; "
               "台所|流し|0.5|3|2026/12/10; |床|1|7|2026/12/5"
            << QStringList{"conflict 居間/床.5 broom.bmp>mop.bmp (ours)"} << true;
        // The two 窓 rows share a name; matched in their order, theirs' edit reaches the first and
        // ours' the second.
        QTest::newRow("repeated rows are matched in their order")
            << repeated
            << "居間|床|1|7|2026/12/1; ||||; |窓|0.5|30|2026/11/20; ||||; |窓|0.5|30|2026/12/2"
            << "居間|床|1|7|2026/12/1; ||||; |窓|0.5|30|2026/12/13; ||||; |窓|0.5|30|2026/12/1"
            << "居間|床|1|7|2026/12/1; ||||; |窓|0.5|30|2026/12/13; ||||; |窓|0.5|30|2026/12/2"
            << QStringList{"changed 居間/窓.4 2026/11/20>2026/12/13"} << false;
    }
    // Every three-way case must fit the list and never drop a value of ours.
    void threeway()
    {
        QFETCH(QString, base);
        QFETCH(QString, ours);
        QFETCH(QString, theirs);
        const WorkbookMerge merge = mergeworkbook(workbook(base), workbook(ours), workbook(theirs));
        QVERIFY(merge.fits());
        QTEST(rowstext(merge.data), "merged");
        QTEST(eventsof(merge), "events");
        QTEST(merge.dropped(Side::Theirs), "theirskept");
        QVERIFY(!merge.dropped(Side::Ours));
    }

    // The rooms' photos and notes by name; the room table rebuilt from the merged list.
    void rooms_data()
    {
        QTest::addColumn<QString>("baserooms");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("ourrooms");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("theirrooms");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<QStringList>("events");

        // With no room in base, theirs' photo for 居間 comes in as an added room, while ours' note
        // on 台所 gives no event.
        QTest::newRow("a photo on one side, a note on the other")
            << "" << base << "台所::IH-1" << base << "居間:living.jpg"
            << "居間:2:living.jpg; 台所:2::IH-1" << QStringList{"added room 居間"};
        // Rooms merge field by field: theirs' photo and ours' first note are both kept.
        QTest::newRow("each changed another field of a room")
            << "居間:old.jpg:LED-1" << base << "居間:old.jpg:LED-2" << base << "居間:new.jpg:LED-1"
            << "居間:2:new.jpg:LED-2; 台所:2" << QStringList{"changed room 居間.7 old.jpg>new.jpg"};
        QTest::newRow("both changed a photo: ours kept")
            << "居間:old.jpg" << base << "居間:mine.jpg" << base << "居間:theirs.jpg"
            << "居間:2:mine.jpg; 台所:2"
            << QStringList{"conflict room 居間.7 theirs.jpg>mine.jpg (ours)"};
        // The count comes from the merged list: theirs' added 棚 makes 居間 hold 3 rows.
        QTest::newRow("rows added to a room count in it")
            << "居間:living.jpg" << base << "居間:living.jpg"
            << "居間|床|1|7|2026/12/1; |窓|0.5|30|2026/11/20; |棚|0.2|14|; "
               "台所|流し|0.5|3|2026/12/10; |床|1|7|2026/12/5"
            << "居間:living.jpg"
            << "居間:3:living.jpg; 台所:2" << QStringList{"added 居間/棚"};
        // Theirs emptied 台所 of rows: the merged table keeps 台所 with count 0 and its photo.
        QTest::newRow("a room's rows deleted on one side: its photo stays, the room vanished")
            << "台所:kitchen.jpg" << base << "台所:kitchen.jpg"
            << "居間|床|1|7|2026/12/1; |窓|0.5|30|2026/11/20"
            << "台所:kitchen.jpg"
            << "居間:2; 台所:0:kitchen.jpg" << QStringList{"deleted 台所/流し", "deleted 台所/床"};
    }
    void rooms()
    {
        QFETCH(QString, baserooms);
        QFETCH(QString, ours);
        QFETCH(QString, ourrooms);
        QFETCH(QString, theirs);
        QFETCH(QString, theirrooms);
        const WorkbookMerge merge = mergeworkbook(
            workbook(base, baserooms), workbook(ours, ourrooms), workbook(theirs, theirrooms));
        QTEST(roomstext(merge.data), "merged");
        QTEST(eventsof(merge), "events");
    }

    // A conflict copy, without a base: the union of the rows, the later completion date, and
    // otherwise the newer file's value.
    void twoway_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("copynewer");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<QStringList>("events");

        // Completion dates go to the later one on each row, whichever side holds it.
        QTest::newRow("each PC ticked another row")
            << "居間|床|1|7|2026/12/13; |窓|0.5|30|2026/11/20"
            << "居間|床|1|7|2026/12/1; |窓|0.5|30|2026/12/12" << true
            << "居間|床|1|7|2026/12/13; |窓|0.5|30|2026/12/12"
            << QStringList{"later 居間/床.4 2026/12/1>2026/12/13 (ours)",
                           "later 居間/窓.4 2026/11/20>2026/12/12 (theirs)"};
        // With no base nothing can count as deleted, so the copy's extra rows are all added in
        // their places.
        QTest::newRow("rows of both, in their places")
            << "居間|床|1|7|; 台所|流し|0.5|3|"
            << "居間|床|1|7|; |窓|0.5|30|; 台所|流し|0.5|3|; |床|1|7|" << false
            << "居間|床|1|7|; |窓|0.5|30|; 台所|流し|0.5|3|; |床|1|7|"
            << QStringList{"added 居間/窓", "added 台所/床"};
        // A differing field takes the newer side's value: the copy is newer, so 10 wins over 7.
        QTest::newRow("a field set differently: the newer file's")
            << "居間|床|1|7|"
            << "居間|床|1|10|" << true << "居間|床|1|10|"
            << QStringList{"conflict 居間/床.3 7>10 (theirs)"};
        QTest::newRow("a field set differently: the file newer")
            << "居間|床|1|7|"
            << "居間|床|1|10|" << false << "居間|床|1|7|"
            << QStringList{"conflict 居間/床.3 10>7 (ours)"};
    }
    void twoway()
    {
        QFETCH(QString, file);
        QFETCH(QString, copy);
        QFETCH(bool, copynewer);
        // The third argument names the newer side: the copy as theirs when copynewer, otherwise
        // the file as ours.
        const WorkbookMerge merge = mergeworkbookcopy(workbook(file), workbook(copy),
                                                      copynewer ? Side::Theirs : Side::Ours);
        QTEST(rowstext(merge.data), "merged");
        QTEST(eventsof(merge), "events");
    }

    // Where nothing changed for ours, the tables stay as they are, byte for byte when written,
    // whatever the room table held.
    void unchangedtablesstay()
    {
        // Ours' room table is edited after building: a typed note and an extra room 物置 with count
        // " 0".
        datamanager ours = workbook(base, QStringLiteral("居間:living.jpg"));
        ours.rooms[0].notes[2] = QStringLiteral("typed, not yet rebuilt");
        ours.rooms.append(Room{QStringLiteral("物置"), QStringLiteral(" 0"), {}, {}});
        const datamanager theirs = workbook(base, QStringLiteral("居間:living.jpg"));
        // Base and theirs are the same workbook, so only ours differs from base.
        const WorkbookMerge merge = mergeworkbook(theirs, ours, theirs);
        QVERIFY(merge.events.isEmpty());
        QCOMPARE(workbooktext(merge.data), workbooktext(ours));
        // A copy identical to the file must leave the file as it is too.
        const WorkbookMerge copy = mergeworkbookcopy(ours, ours, Side::Theirs);
        QCOMPARE(workbooktext(copy.data), workbooktext(ours));
    }

    // The list holds 201 rows: a merge that needs more merges nothing, so that ours stays
    // whole in memory and theirs whole in its file, and says why.
    void fixedsize_data()
    {
        QTest::addColumn<int>("baserows");
        QTest::addColumn<int>("added"); // rows each side added
        // Base rows plus each side's added rows: 200 + 1 + 1 = 202 is one past 201, 195 + 4 + 4 =
        // 203 is two past, and 199 + 1 + 1 = 201 just fits.
        QTest::addColumn<int>("overflow");
        QTest::newRow("one row more than fits") << 200 << 1 << 1;
        QTest::newRow("three rows more than fit") << 195 << 4 << 2;
        QTest::newRow("exactly full") << 199 << 1 << 0;
    }
    void fixedsize()
    {
        QFETCH(int, baserows);
        QFETCH(int, added);
        QFETCH(int, overflow);
        const QString list = longlist(baserows, QStringLiteral("居間"));
        QString ours = list;
        QString theirs = list;
        for (int i = 0; i < added; ++i) {
            ours += QStringLiteral("; |mine %1").arg(i);
            theirs += QStringLiteral("; |theirs %1").arg(i);
        }
        // Each side adds different rows at the end, so a merged list must hold all of them.
        const WorkbookMerge merge = mergeworkbook(workbook(list), workbook(ours), workbook(theirs));
        QCOMPARE(merge.overflow, qsizetype(overflow));
        QCOMPARE(merge.fits(), overflow == 0);
        if (overflow > 0) {
            QCOMPARE(workbooktext(merge.data), workbooktext(workbook(ours)));
            QVERIFY(merge.events.isEmpty());
            // The message gives the row count the merge would need, listrows plus overflow, such
            // as 202 for one row over.
            QCOMPARE(merge.problem(),
                     QStringLiteral("まとめると作業リストが %1 行になり、201 行に収まらないため、"
                                    "まとめていません。")
                         .arg(listrows + overflow));
        } else {
            QVERIFY(merge.problem().isEmpty());
            // Exactly full: theirs' added row lands just before ours' in the last two places.
            QCOMPARE(merge.data.worklist[listrows - 2][details], QStringLiteral("theirs 0"));
            QCOMPARE(merge.data.worklist[listrows - 1][details], QStringLiteral("mine 0"));
        }
    }

    // A version that cannot be read in full is not merged: why, for the notice.
    void versions_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        // The readable case is the base workbook as the program writes it, encoded as code page
        // 932.
        const QByteArray good = testsupport::cp932(workbooktext(workbook(base)));
        QTest::newRow("read in full") << good << QString();
        QTest::newRow("a list line without its fields")
            << QByteArray("[sweepbook]\r\n\x8b\x8f\x8a\xd4,\x8f\xb0\r\n")
            << QStringLiteral("2 行目: 作業リストの行の項目が 5 つに足りません。");
        QTest::newRow("not code page 932")
            << QByteArray("[sweepbook]\r\n\x82,,,,,\r\n")
            << QStringLiteral("シフトJISとして読めない文字があります。");
        QTest::newRow("a memo without its end")
            << QByteArray("[sweepbook]\r\n,,,,,\r\n[memo]\r\n<memoNO.000>half\r\n")
            << QStringLiteral("メモ 000 の終わりの印がありません。");
    }
    void versions()
    {
        QFETCH(QByteArray, bytes);
        const WorkbookVersion version = workbookversion(bytes);
        QTEST(version.problem, "problem");
        // readable() holds exactly when no problem was found, and a readable version must give
        // back the base list.
        QCOMPARE(version.readable(), version.problem.isEmpty());
        if (version.readable())
            QCOMPARE(rowstext(version.data), base);
    }

    // What the notice tells, in the names the user knows from the list and the room panel.
    void notice()
    {
        // Ours' memo holds a line break, which the notice shows as " / ".
        const datamanager ours =
            workbook("居間|床|1|7|2026/12/12|mop.bmp|一行目\r\n二行目; |窓|0.5|14|",
                     QStringLiteral("居間:mine.jpg"));
        // Theirs' two tools appear joined by "、"; theirs also adds 棚 and a third note LED for 居間.
        const datamanager theirs = workbook("居間|床|1|7|2026/12/13|mop.bmp+bucket.bmp|一行目; "
                                            "|窓|0.5|60|; |棚|0.2|14|",
                                            QStringLiteral("居間:theirs.jpg:::LED"));
        const WorkbookMerge merge = mergeworkbook(
            workbook("居間|床|1|7|2026/12/1; |窓|0.5|30|", QStringLiteral("居間:old.jpg")), ours,
            theirs);
        // The two names given here stand for ours and theirs in the texts.
        const shared::merge::Names names =
            workbooknames(QStringLiteral("この画面"), QStringLiteral("ほかのPC"));
        // In this case the notice lists the row texts first, then the room texts.
        QCOMPARE(
            shared::merge::describe(merge.events, names),
            (QStringList{
                "居間「床」 の完了日時(y/m/d): 両方で変更されていました。遅い日付「2026/12/13」"
                "にしました (この画面: 「2026/12/12」)",
                "居間「床」 の道具: 両方で変更されていました。この画面の「mop.bmp」にしました "
                "(ほかのPC: 「mop.bmp、bucket.bmp」)",
                "居間「床」 のメモ: 両方で変更されていました。この画面の「一行目 / 二行目」"
                "にしました (ほかのPC: 「一行目」)",
                "居間「窓」 の頻度(日): 両方で変更されていました。この画面の「14」にしました "
                "(ほかのPC: 「60」)",
                "居間「棚」: ほかのPCにあったものを加えました",
                "部屋「居間」 の写真: 両方で変更されていました。この画面の「mine.jpg」"
                "にしました (ほかのPC: 「theirs.jpg」)",
                "部屋「居間」 の消耗品・照明型番 3: ほかのPCの変更を取り込みました ((空) → "
                "「LED」)"}));
    }
};

SUITE_TEST_MAIN(WorkbookMergeTest)
#include "tst_workbookmerge.moc"
