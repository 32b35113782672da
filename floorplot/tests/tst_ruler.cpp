// The ruler: readings in metres, measuring on the pad, and every edit of shapes switching it
// off.

#include "floorplot/core/plan.h"
#include "floorplot/core/ruler.h"
#include "shared/testsupport/testsupport.h"

using namespace floorplot;

namespace {

// With lengths 2 and 2 on this surface the frame is 4635 × 4635 at (1290, 240).
const QSizeF examplesurface(7215, 5115);
constexpr int left = 1;
constexpr int right = 2;

Plan measuringplan()
{
    Plan plan;
    plan.setsurface(examplesurface);
    plan.relayout();
    plan.newshape();
    plan.setruler(true);
    return plan;
}

} // namespace

class RulerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The longer length and its side of the frame give the scale; ties go to the width.
    void readings_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<double>("v");
        QTest::addColumn<double>("h");
        QTest::addColumn<QSizeF>("frame");
        QTest::addColumn<QString>("reading");
        const QSizeF square(4635, 4635);
        QTest::newRow("half the frame of 2 m") << 2317.5 << 2.0 << 2.0 << square << "1.00";
        QTest::newRow("the whole frame") << 4635.0 << 2.0 << 2.0 << square << "2.00";
        QTest::newRow("below a metre: no 0 before the point")
            << 1158.75 << 2.0 << 2.0 << square << ".50";
        QTest::newRow("nothing measured") << 0.0 << 2.0 << 2.0 << square << ".00";
        QTest::newRow("rounded to two decimals")
            << 12.346 * 2317.5 << 2.0 << 2.0 << square << "12.35";
        QTest::newRow("wide room: by H and the width")
            << 6735.0 << 3.0 << 6.0 << QSizeF(6735, 3367) << "6.00";
        QTest::newRow("tall room: by V and the height")
            << 4635.0 << 6.0 << 3.0 << QSizeF(2317, 4635) << "6.00";
        QTest::newRow("more than six digits before the point")
            << 1234567.891 * 2317.5 << 2.0 << 2.0 << square << "1234567.89";
        QTest::newRow("no frame yet") << 100.0 << 2.0 << 2.0 << QSizeF(0, 0) << "0";
    }
    void readings()
    {
        QFETCH(double, twips);
        QFETCH(double, v);
        QFETCH(double, h);
        QFETCH(QSizeF, frame);
        QFETCH(QString, reading);
        QCOMPARE(readingtext(rulermetres(twips, v, h, frame.width(), frame.height())), reading);
    }

    // A press starts a line at the mouse, left-button moves draw it and read it; it stays
    // after the release unless it has no length.
    void measuring()
    {
        Plan plan = measuringplan();
        QVERIFY(plan.ruler().on);
        QCOMPARE(plan.ruler().reading, QStringLiteral("0"));
        plan.rulerpress({1290, 240});
        QVERIFY(plan.ruler().linevisible);
        plan.rulermove({1290 + 1158.75, 240}, left);
        QCOMPARE(plan.ruler().reading, QStringLiteral(".50"));
        plan.rulermove({1290 + 2317.5, 240}, left);
        QCOMPARE(plan.ruler().reading, QStringLiteral("1.00"));
        plan.rulermove({1290 + 4635, 240}, right); // only the left button draws
        QCOMPARE(plan.ruler().reading, QStringLiteral("1.00"));
        plan.rulerrelease();
        QVERIFY(plan.ruler().linevisible);
        QCOMPARE(plan.ruler().line.x2, 1290 + 2317.5f);

        // Straight down: shown after the release.
        plan.rulerpress({3000, 240});
        QCOMPARE(plan.ruler().reading, QStringLiteral("0"));
        plan.rulermove({3000, 240 + 4635}, left);
        plan.rulerrelease();
        QVERIFY(plan.ruler().linevisible);
        QCOMPARE(plan.ruler().reading, QStringLiteral("2.00"));

        // A click leaves no line and "0".
        plan.rulerpress({2000, 2000});
        plan.rulerrelease();
        QVERIFY(!plan.ruler().linevisible);
        QCOMPARE(plan.ruler().reading, QStringLiteral("0"));

        // Switched off by the user: line hidden, "0"; the pad takes nothing more.
        plan.rulerpress({1290, 240});
        plan.rulermove({1500, 240}, left);
        plan.setruler(false);
        QVERIFY(!plan.ruler().linevisible);
        QCOMPARE(plan.ruler().reading, QStringLiteral("0"));
        plan.rulerpress({1290, 240});
        QVERIFY(!plan.ruler().linevisible);
    }

    // Every edit of shapes switches the ruler off while it measures.
    void editsswitchitoff_data()
    {
        QTest::addColumn<int>("edit");
        QTest::newRow("new") << 0;
        QTest::newRow("duplicate") << 1;
        QTest::newRow("delete") << 2;
        QTest::newRow("press on a label") << 3;
        QTest::newRow("press on the rotate handle") << 4;
    }
    void editsswitchitoff()
    {
        QFETCH(int, edit);
        Plan plan = measuringplan();
        plan.rulerpress({1290, 240});
        plan.rulermove({2000, 240}, left);
        switch (edit) {
        case 0:
            plan.newshape();
            break;
        case 1:
            plan.duplicateshape();
            break;
        case 2:
            plan.deleteshape();
            break;
        case 3:
            plan.labelpress(1, {100, 100});
            break;
        case 4:
            plan.rotatepress(plan.marker().handle.centre());
            break;
        }
        QVERIFY(!plan.ruler().on);
        QVERIFY(!plan.ruler().linevisible);
        QCOMPARE(plan.ruler().reading, QStringLiteral("0"));
    }
};

SUITE_TEST_MAIN(RulerTest)
#include "tst_ruler.moc"
