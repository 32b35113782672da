#include "shared/testsupport/testsupport.h"
#include "sweepbook/core/datamanager.h"

using sweepbook::datamanager;
using sweepbook::listrows;

namespace {

// A list from rows of "place|details|hours|frequency|completed".
datamanager listof(const QStringList &rows)
{
    datamanager data;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList fields = rows[i].split(u'|');
        for (int f = 0; f < fields.size(); ++f)
            data.worklist[std::size_t(i)][std::size_t(f)] = fields[f];
    }
    return data;
}

QStringList roomnames(const datamanager &data)
{
    QStringList names;
    for (const sweepbook::Room &room : data.rooms)
        names << room.name + u':' + room.itemcount;
    return names;
}

} // namespace

class DatamanagerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void withincycle_data()
    {
        QTest::addColumn<QString>("completed");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("done");
        const QDate day(2009, 5, 3);
        QTest::newRow("done today, 1 day") << "2009/05/03"
                                           << "1" << day << true;
        QTest::newRow("done yesterday, 1 day") << "2009/05/02"
                                               << "1" << day << false;
        QTest::newRow("last day of a 7-day cycle") << "2009/04/27"
                                                   << "7" << day << true;
        QTest::newRow("day after a 7-day cycle") << "2009/04/26"
                                                 << "7" << day << false;
        QTest::newRow("fraction counts as part of a day") << "2009/05/02"
                                                          << "1.5" << day << true;
        QTest::newRow("across a year") << "2008/12/31"
                                       << "3" << QDate(2009, 1, 2) << true;
        QTest::newRow("date after today") << "2009/05/04"
                                          << "30" << day << false;
        QTest::newRow("zero frequency") << "2009/05/03"
                                        << "0" << day << false;
        QTest::newRow("empty frequency") << "2009/05/03"
                                         << "" << day << false;
        QTest::newRow("frequency with unit") << "2009/05/01"
                                             << "3日" << day << true;
        QTest::newRow("no leading zeros") << "2009/5/3"
                                          << "1" << day << true;
        QTest::newRow("not a date") << "昨日"
                                    << "7" << day << false;
        QTest::newRow("no such day") << "2009/02/30"
                                     << "400" << day << false;
        QTest::newRow("empty") << ""
                               << "7" << day << false;
    }
    void withincycle()
    {
        QFETCH(QString, completed);
        QFETCH(QString, frequency);
        QFETCH(QDate, today);
        QFETCH(bool, done);
        const datamanager data = listof({"台所|床|1|" + frequency + u'|' + completed});
        QCOMPARE(data.withincycle(0, today), done);
    }

    // The total counts every row, row index 200 included, by the leading-number parse.
    void totalhours()
    {
        datamanager data = listof({"台所|床|1.5h", "|壁|二時間", "|窓|2"});
        data.worklist[200][sweepbook::hours] = QStringLiteral("0.25");
        QCOMPARE(data.totalhours(), 3.75);
    }

    void roominfomake_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("rooms");
        QTest::newRow("empty list") << QStringList{} << QStringList{": 1"};
        QTest::newRow("rows above the first place")
            << QStringList{"|棚", "|床", "居間|窓"} << QStringList{": 2", "居間: 1"};
        QTest::newRow("groups") << QStringList{"台所|床", "|壁", "|換気扇", "浴室|浴槽", "|鏡"}
                                << QStringList{"台所: 3", "浴室: 2"};
        QTest::newRow("equal names are separate rooms")
            << QStringList{"台所|床", "浴室|浴槽", "台所|窓", "|壁"}
            << QStringList{"台所: 1", "浴室: 1", "台所: 2"};
        QTest::newRow("empty rows inside a room count")
            << QStringList{"台所|床", "|", "", "|壁"} << QStringList{"台所: 4"};
    }
    void roominfomake()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, rooms);
        datamanager data = listof(rows);
        data.roominfomake();
        QCOMPARE(roomnames(data), rooms);
    }

    // Photo and notes follow the name; of two rooms with one name the later one gives them.
    void roominfomakekeepsphotosandnotesbyname()
    {
        datamanager data = listof({"台所|床", "浴室|浴槽", "台所|窓"});
        data.roominfomake();
        data.rooms[0].photo = QStringLiteral("first.bmp");
        data.rooms[1].notes = {QStringLiteral("電球"), QString(), QStringLiteral("洗剤")};
        data.rooms[2].photo = QStringLiteral("second.bmp");
        data.roominfomake();
        QCOMPARE(data.rooms[0].photo, QStringLiteral("second.bmp"));
        QCOMPARE(data.rooms[2].photo, QStringLiteral("second.bmp"));
        QCOMPARE(data.rooms[1].notes[2], QStringLiteral("洗剤"));
        // A place changed behind the room table's back gives a new room without notes; the
        // old room keeps its notes after the list's rooms.
        data.worklist[1][sweepbook::place] = QStringLiteral("洗面所");
        data.roominfomake();
        QCOMPARE(data.rooms[1].notes[0], QString());
        QCOMPARE(roomnames(data), (QStringList{"台所: 1", "洗面所: 1", "台所: 1", "浴室: 0"}));
        QCOMPARE(data.rooms[3].notes[2], QStringLiteral("洗剤"));
    }

    // A place typed over in the row that opens its room renames the room, which keeps its
    // photo and notes; a room whose place went from the list is kept (with no rows) until it
    // is removed or its name comes back. Rooms without a photo or a note are not kept.
    void renamedandvanishedrooms()
    {
        datamanager data = listof({"台所|床", "|壁", "浴室|浴槽", "玄関|靴箱"});
        data.roominfomake();
        data.rooms[0].photo = QStringLiteral("kitchen.bmp");
        data.rooms[0].notes = {QStringLiteral("LED40W"), QStringLiteral("フィルタ"), QString()};
        data.rooms[1].notes[0] = QStringLiteral("防カビ剤");

        // Letter by letter, as typed: the room follows every step.
        for (const QString &typed : {QString(), QStringLiteral("k"), QStringLiteral("kitchen")})
            data.setplace(0, typed);
        data.setplace(1, QStringLiteral("食器棚")); // inside a room: opens a new one later
        QCOMPARE(data.rooms[0].name, QStringLiteral("kitchen"));
        data.roominfomake();
        QCOMPARE(roomnames(data), (QStringList{"kitchen: 1", "食器棚: 1", "浴室: 1", "玄関: 1"}));
        QCOMPARE(data.rooms[0].photo, QStringLiteral("kitchen.bmp"));
        QCOMPARE(data.rooms[0].notes[1], QStringLiteral("フィルタ"));
        QVERIFY(data.vanishedrooms().isEmpty());

        // The row opening 浴室 goes: its room stays, once, however often the table is rebuilt.
        data.deleterow(2);
        data.roominfomake();
        data.roominfomake();
        QCOMPARE(roomnames(data), (QStringList{"kitchen: 1", "食器棚: 1", "玄関: 1", "浴室: 0"}));
        QCOMPARE(data.vanishedrooms(), QList<int>{3});
        QCOMPARE(data.roomofrow(4), std::nullopt); // a vanished room holds no row
        QCOMPARE(data.roomopenedby(2), 2);
        QCOMPARE(data.roomopenedby(3), std::nullopt);

        // The name typed again takes the kept notes back.
        data.worklist[3][sweepbook::place] = QStringLiteral("浴室");
        data.roominfomake();
        QCOMPARE(roomnames(data), (QStringList{"kitchen: 1", "食器棚: 1", "玄関: 1", "浴室: 1"}));
        QCOMPARE(data.rooms[3].notes[0], QStringLiteral("防カビ剤"));
        QCOMPARE(data.roomopenedby(1), 1);
        data.worklist[4][sweepbook::details] = QStringLiteral("鏡");
        data.roominfomake();
        QCOMPARE(data.roomopenedby(4), std::nullopt); // inside 浴室

        // Removed by the user, it is gone; a room with nothing kept vanishes without a trace.
        data.worklist[4][sweepbook::details].clear();
        data.worklist[3][sweepbook::place].clear();
        data.roominfomake();
        QCOMPARE(data.vanishedrooms(), QList<int>{3});
        data.removeroom(3);
        data.deleterow(1);
        data.roominfomake();
        QCOMPARE(roomnames(data), (QStringList{"kitchen: 1", "玄関: 1"}));
    }

    void roomofrow_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("rownumber");
        QTest::addColumn<int>("room"); // -1: no room
        const QStringList groups{"台所|床", "|壁", "浴室|浴槽", "台所|窓"};
        QTest::newRow("first row") << groups << 1 << 0;
        QTest::newRow("continuing row") << groups << 2 << 0;
        QTest::newRow("second room") << groups << 3 << 1;
        QTest::newRow("same name, later group") << groups << 4 << 2;
        QTest::newRow("after the last filled row") << groups << 5 << -1;
        QTest::newRow("empty list, row 1") << QStringList{} << 1 << 0;
        QTest::newRow("empty list, row 2") << QStringList{} << 2 << -1;
    }
    void roomofrow()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, rownumber);
        QFETCH(int, room);
        datamanager data = listof(rows);
        data.roominfomake();
        QCOMPARE(data.roomofrow(rownumber).value_or(-1), room);
    }

    // A room of three rows with 1, 2 and 0.5 hours, the second done today every 7 days.
    void roomhours()
    {
        const QDate today(2009, 5, 3);
        datamanager data =
            listof({"玄関|靴箱|4", "台所|床|1", "|換気扇|2|7|2009/05/03", "|窓|0.5", "浴室|鏡|9"});
        data.roominfomake();
        const sweepbook::RoomHours hours = data.roomhours(1, today);
        QCOMPARE(hours.total, 3.5);
        QCOMPARE(hours.open, 1.5);
    }

    // Row counts that a hand-edited or damaged file gives: far beyond the list, or below 0.
    // The hours stay those of the rows that exist, and come at once.
    void roomhourswithcountsbeyondthelist_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<double>("total");
        QTest::newRow("1e58") << "8.8e58" << 3.0;
        QTest::newRow("1e15") << "1e15" << 3.0;
        QTest::newRow("-1e300") << "-1e300" << 0.0;
    }
    void roomhourswithcountsbeyondthelist()
    {
        QFETCH(QString, count);
        QFETCH(double, total);
        datamanager data = listof({"台所|床|1", "|窓|2"});
        data.rooms = {sweepbook::Room{QStringLiteral("台所"), count, {}, {}}};
        QCOMPARE(data.roomhours(0, QDate(2009, 5, 3)).total, total);
    }

    // Rows move with their tools and memos; the last row falls off on insertion.
    void insertanddeletecarrytoolsandmemos()
    {
        datamanager data = listof({"台所|床", "|壁", "|窓"});
        data.worktools[1][0] = QStringLiteral("ほうき.bmp");
        data.rowmemos[1] = QStringLiteral("一行目\r\n二行目");
        data.worklist[199][sweepbook::details] = QStringLiteral("最後");
        data.worklist[200][sweepbook::details] = QStringLiteral("隠れ");

        data.insertrow(1);
        QCOMPARE(data.worklist[1][sweepbook::details], QString());
        QVERIFY(data.toolsofrow(1).isEmpty());
        QCOMPARE(data.worklist[2][sweepbook::details], QStringLiteral("壁"));
        QCOMPARE(data.toolsofrow(2), QStringList{QStringLiteral("ほうき.bmp")});
        QCOMPARE(data.rowmemos[2], QStringLiteral("一行目\r\n二行目"));
        QCOMPARE(data.worklist[200][sweepbook::details], QStringLiteral("最後"));

        data.deleterow(0);
        QCOMPARE(data.worklist[0][sweepbook::details], QString());
        QCOMPARE(data.worklist[1][sweepbook::details], QStringLiteral("壁"));
        QCOMPARE(data.toolsofrow(1), QStringList{QStringLiteral("ほうき.bmp")});
        QCOMPARE(data.rowmemos[1], QStringLiteral("一行目\r\n二行目"));
        QCOMPARE(data.worklist[199][sweepbook::details], QStringLiteral("最後"));
        QCOMPARE(data.worklist[200][sweepbook::details], QString());
    }

    void toolsofrowendsatthefirstempty()
    {
        datamanager data;
        data.worktools[3] = {QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QString(),
                             QStringLiteral("c.bmp")};
        QCOMPARE(data.toolsofrow(3), (QStringList{"a.bmp", "b.bmp"}));
    }
};

SUITE_TEST_MAIN(DatamanagerTest)
#include "tst_datamanager.moc"
