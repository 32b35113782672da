#include "floorplot/core/planfile.h"
#include "shared/core/cp932.h"
#include "shared/core/guardedfile.h"
#include "shared/testsupport/testsupport.h"

#include <QTemporaryDir>

#include <cmath>

using namespace floorplot;

namespace {

// The fixture was saved in a frame of 4620 x 4620 centred at (3000, 2550): the frame that a
// surface of 6000 x 5100 twips gives lengths of 2 and 2, 2310 twips to the metre.
const QSizeF fixturesurface(6000, 5100);

QString fixturetext()
{
    return shared::cp932::decode(testsupport::readbytes(SUITE_FIXTURE("fourshapes.shp")));
}

Plan openedon(QSizeF surface, const QString &text)
{
    Plan plan;
    plan.setsurface(surface);
    plan.relayout();
    const auto parsed = parseplanfile(text);
    if (!parsed)
        qFatal("fixture unreadable");
    plan.load(parsed->content);
    return plan;
}

} // namespace

class PlanFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyplan()
    {
        Plan plan;
        plan.setsurface(QSizeF(7215, 5115));
        plan.relayout();
        plan.recordframe();
        QCOMPARE(shared::cp932::encode(planfiletext(plan)),
                 QByteArray("2,2,4635,4635,3607.5,2557.5,\r\n\r\n"));

        const auto parsed = parseplanfile(planfiletext(plan));
        QVERIFY(parsed && parsed->unreadable == 0);
        QVERIFY(parsed->content.shapes.empty());
        QCOMPARE(parsed->content.frame.cx, 3607.5f);
    }

    // Opening the file in the frame it was saved in and saving again gives the same bytes,
    // hidden segments and circle boxes included.
    void roundtrip()
    {
        Plan plan = openedon(fixturesurface, fixturetext());
        QCOMPARE(plan.shapecount(), 4);
        QCOMPARE(plan.activeshape(), 0);
        QVERIFY(!plan.changed());
        QCOMPARE(plan.row(2).color, qint32(0x80000008u));
        QCOMPARE(plan.elements(2).lines[1].x1, -5.f);
        QVERIFY(plan.elements(2).circlevisible && !plan.elements(2).linevisible[0]);
        QCOMPARE(plan.elements(4).label.caption, QStringLiteral("三角の台"));
        plan.recordframe();
        QCOMPARE(shared::cp932::encode(planfiletext(plan)),
                 testsupport::readbytes(SUITE_FIXTURE("fourshapes.shp")));
    }

    // Deleted rows are not written; the rows after them are numbered afresh on opening.
    void deletedrowsareskipped()
    {
        Plan plan = openedon(fixturesurface, fixturetext());
        plan.labelpress(2, {0, 0});
        plan.labelrelease(2);
        plan.deleteshape();
        plan.recordframe();
        const QString text = planfiletext(plan);
        QCOMPARE(text.count(QStringLiteral("shapedata,")), 3);
        Plan reopened = openedon(fixturesurface, text);
        QCOMPARE(reopened.shapecount(), 3);
        QCOMPARE(reopened.row(2).name, QStringLiteral("棚"));
        reopened.newshape();
        QCOMPARE(reopened.row(4).name, QStringLiteral("NewShape4"));
    }

    // A plan saved in another window lands at the same relative place in the current frame,
    // drawn at the current scale.
    void otherframesize()
    {
        Plan plan = openedon(QSizeF(12000, 10200), fixturetext());
        const Box frame = plan.areaframe();
        QCOMPARE(QRectF(frame.left, frame.top, frame.width, frame.height),
                 QRectF(1140, 240, 9720, 9720));
        const QPointF table = plan.drawncenter(1);
        QVERIFY(std::fabs(table.x() - (6000 + 9720 * (2000.0 - 3000) / 4620)) < 1e-2);
        QVERIFY(std::fabs(table.y() - (5100 + 9720 * (1000.0 - 2550) / 4620)) < 1e-2);
        const Segment top = plan.elements(1).lines[0];
        QVERIFY(std::fabs(double(top.x2) - top.x1 - 0.5 * 4860) < 1e-2);
        const Box circle = plan.elements(2).circle;
        QCOMPARE(circle.width, 4860.f);
        QVERIFY(!plan.marker().visible);
        QCOMPARE(plan.lastframe()->width, 9720.f);
    }

    // A shape that cannot be read (a field without its number, a record that breaks off) is
    // left out and counted, and the shapes after it are read; text that starts with no plan's
    // header is no plan.
    void malformed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("unreadable");
        QTest::addColumn<QStringList>("names");
        const QString good = fixturetext();
        const QStringList all = {QStringLiteral("テーブル"), QStringLiteral("丸テーブル"),
                                 QStringLiteral("棚"), QStringLiteral("三角の台")};
        const QStringList withoutsecond = {all[0], all[2], all[3]};
        QTest::newRow("whole") << good << true << 0 << all;
        QTest::newRow("breaks off in the second shape")
            << good.left(good.indexOf(QStringLiteral("-5,6"))) << true << 1 << QStringList{all[0]};
        const qsizetype secondposition = good.indexOf(QStringLiteral("positiondata,3000"));
        QTest::newRow("second position line missing")
            << good.left(secondposition) + good.mid(good.indexOf(u'\n', secondposition) + 1) << true
            << 1 << withoutsecond;
        QTest::newRow("a word in the second shape's numbers")
            << QString(good).replace(QStringLiteral("-5,6"), QStringLiteral("-5,six")) << true << 1
            << withoutsecond;
        QTest::newRow("a unit after a number")
            << QString(good).replace(QStringLiteral("-5,6"), QStringLiteral("-5,6m")) << true << 1
            << withoutsecond;
        QTest::newRow("an empty field in the second shape's row")
            << QString(good).replace(QStringLiteral(",-2147483640,"), QStringLiteral(",,")) << true
            << 1 << withoutsecond;
        QTest::newRow("text between shapes")
            << QString(good).replace(QStringLiteral("\r\nshapedata,棚"),
                                     QStringLiteral("\r\nhello,\r\nshapedata,棚"))
            << true << 1 << all;
        QTest::newRow("header only, no commas after it")
            << QStringLiteral("3,4,1,1,0,0,") << true << 0 << QStringList{};
        QTest::newRow("stray comma without a record")
            << QStringLiteral("2,2,4620,4620,3000,2550,\r\nhello,\r\n") << true << 1
            << QStringList{};
        QTest::newRow("words in the header's numbers")
            << QStringLiteral("2,2,a,b,c,d,\r\n") << false << 0 << QStringList{};
        QTest::newRow("no header") << QStringLiteral("2,2,4620") << false << 0 << QStringList{};
        QTest::newRow("empty") << QString() << false << 0 << QStringList{};
    }
    void malformed()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(int, unreadable);
        QFETCH(QStringList, names);
        const auto parsed = parseplanfile(text);
        QCOMPARE(bool(parsed), readable);
        if (!parsed)
            return;
        QCOMPARE(parsed->unreadable, unreadable);
        QStringList read;
        for (const StoredShape &shape : parsed->content.shapes)
            read.append(shape.row.name);
        QCOMPARE(read, names);
        if (names.size() > 1) {
            // The shapes after a broken one are read whole.
            const StoredShape &last = parsed->content.shapes.back();
            QCOMPARE(last.row.kind, 4.0);
            QCOMPARE(last.elements.label.box.left, 4700.f);
        }
    }

    // However many shapes a plan holds, they are all read: the window refuses a plan of more
    // than it can hold.
    void manyshapes()
    {
        const QString record = QStringLiteral("shapedata,s,2,0,-.25,-.25,.25,-.25,.25,.25,-.25,"
                                              ".25,0,\r\npositiondata,") +
                               QStringLiteral("1,").repeated(22) + QStringLiteral("\r\n");
        const QString text =
            QStringLiteral("2,2,4620,4620,3000,2550,\r\n") + record.repeated(maximumrows + 1);
        const auto parsed = parseplanfile(text);
        QVERIFY(parsed);
        QCOMPARE(parsed->unreadable, 0);
        QCOMPARE(int(parsed->content.shapes.size()), maximumrows + 1);
    }

    // A file name typed without a "." takes the extension of the chosen filter: ".shp" under
    // the plan filter and under all files, ".txt" under the text filter.
    void savename_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("saved");
        const QString plans = QStringLiteral("ShapeDataFile(*.shp)");
        const QString texts = QStringLiteral("Text(*.txt)");
        const QString all = QStringLiteral("AllFiles (*)");
        QTest::newRow("plan filter") << "/home/u/居間" << plans << "/home/u/居間.shp";
        QTest::newRow("text filter") << "/home/u/plan" << texts << "/home/u/plan.txt";
        QTest::newRow("all files") << "/home/u/plan" << all << "/home/u/plan.shp";
        QTest::newRow("no filter") << "/home/u/plan" << QString() << "/home/u/plan.shp";
        QTest::newRow("a name ending in csv")
            << "/home/u/plancsv" << plans << "/home/u/plancsv.shp";
        QTest::newRow("a dot in a folder")
            << "/home/u/my.plans/plan" << texts << "/home/u/my.plans/plan.txt";
        QTest::newRow("with extension") << "/home/u/plan.shp" << texts << "/home/u/plan.shp";
        QTest::newRow("another extension") << "/home/u/plan.csv" << plans << "/home/u/plan.csv";
    }
    void savename()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, filter);
        QFETCH(QString, saved);
        QCOMPARE(floorplot::savename(chosen, filter), saved);
    }

    void dialogfilters()
    {
        QCOMPARE(dialogfilter(savefilter),
                 QStringLiteral("ShapeDataFile(*.shp);;Text(*.txt);;AllFiles (*)"));
        QCOMPARE(dialogfilter(openfilter), QStringLiteral("ShapeDataFile(*.shp);;Allfile (*)"));
    }

    // Numbers of the file: at most 15 significant digits for table fields, 7 for coordinates.
    void numberforms()
    {
        Plan plan;
        plan.setsurface(QSizeF(7215, 5115));
        plan.relayout();
        plan.newshape();
        plan.applystyle(ShapeKind::Line, QStringLiteral("線"), 1.0 / 3, 0, 0, 0);
        plan.recordframe();
        const QString text = planfiletext(plan);
        QVERIFY(text.contains(QStringLiteral("shapedata,線,1,0,-.166666666666667,0,"
                                             ".166666666666667,0,0,0,0,0,0,\r\n")));
        // 1929.375 +- 386.25 twips (a third of a metre at 2317.5 twips to the metre).
        QVERIFY(text.contains(QStringLiteral(",1543.125,879.375,2315.625,879.375,")));
    }

    // A process killed at any moment of a save leaves the plan file whole, old or new.
    void killedsaveleavesawholefile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("plan.shp"));
        Plan first = openedon(fixturesurface, fixturetext());
        first.recordframe();
        Plan second = openedon(fixturesurface, fixturetext());
        for (int i = 0; i < 30; ++i) // more than one piece to write
            second.newshape();
        second.recordframe();
        const QString firsttext = planfiletext(first);
        const QString secondtext = planfiletext(second);
        testsupport::writebytes(path, shared::cp932::encode(firsttext));
        shared::GuardedFile file(path);
        file.read(QDateTime::currentDateTime());
        const testsupport::KilledSaves killed = testsupport::killduringsaves(
            {{path, shared::cp932::encode(firsttext), shared::cp932::encode(secondtext)}}, [&] {
                for (;;) {
                    file.write(secondtext, QDateTime::currentDateTime());
                    file.write(firsttext, QDateTime::currentDateTime());
                }
            });
        testsupport::checknothinglost(killed);
    }
};

SUITE_TEST_MAIN(PlanFileTest)
#include "tst_planfile.moc"
