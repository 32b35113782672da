#include "shared/testsupport/testsupport.h"
#include "shared/ui/wheelscroll.h"

#include <QApplication>
#include <QScrollBar>

namespace {

// A window with an area that holds a surface, and the area's two scroll bars beside it.
struct ScrolledArea
{
    ScrolledArea()
    {
        window.resize(300, 200);
        area = new QWidget(&window);
        area->setGeometry(0, 0, 280, 180);
        surface = new QWidget(area);
        surface->setGeometry(0, 0, 1000, 1000);
        vertical = new QScrollBar(Qt::Vertical, &window);
        vertical->setGeometry(280, 0, 20, 180);
        horizontal = new QScrollBar(Qt::Horizontal, &window);
        horizontal->setGeometry(0, 180, 280, 20);
        for (QScrollBar *bar : {vertical, horizontal}) {
            bar->setRange(0, 1000);
            bar->setValue(500);
            bar->setSingleStep(1);
        }
        router = new shared::WheelScroll(area, vertical, 18, horizontal, 15);
        window.show();
    }

    QWidget window;
    QWidget *area = nullptr;
    QWidget *surface = nullptr;
    QScrollBar *vertical = nullptr;
    QScrollBar *horizontal = nullptr;
    shared::WheelScroll *router = nullptr;
};

} // namespace

class WheelScrollTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setWheelScrollLines(3); }

    void turns_data()
    {
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("vertical");
        QTest::addColumn<int>("horizontal");
        // Three lines of 18 (vertically) or 15 (horizontally) a notch.
        QTest::newRow("towards the user: down") << QPoint(0, -120) << false << 554 << 500;
        QTest::newRow("away from the user: up") << QPoint(0, 120) << false << 446 << 500;
        QTest::newRow("two notches") << QPoint(0, -240) << false << 608 << 500;
        QTest::newRow("tilted right") << QPoint(-120, 0) << false << 500 << 545;
        QTest::newRow("tilted left") << QPoint(120, 0) << false << 500 << 455;
        QTest::newRow("shift: sideways") << QPoint(0, -120) << true << 500 << 545;
    }
    void turns()
    {
        QFETCH(QPoint, delta);
        QFETCH(bool, shift);
        QFETCH(int, vertical);
        QFETCH(int, horizontal);
        ScrolledArea a;
        // The surface takes no wheel: the turn goes up to the area.
        QVERIFY(
            testsupport::turnwheel(a.surface, delta, shift ? Qt::ShiftModifier : Qt::NoModifier));
        QCOMPARE(a.vertical->value(), vertical);
        QCOMPARE(a.horizontal->value(), horizontal);
    }

    // A touchpad's small turns add up to whole steps; nothing is lost between them.
    void smallturnsaddup()
    {
        ScrolledArea a;
        for (int i = 0; i < 4; ++i)
            testsupport::turnwheel(a.surface, QPoint(0, -30));
        QCOMPARE(a.vertical->value(), 554);
        testsupport::turnwheel(a.surface, QPoint(0, -10)); // 4.5 pixels
        QCOMPARE(a.vertical->value(), 558);
        testsupport::turnwheel(a.surface, QPoint(0, -10));
        QCOMPARE(a.vertical->value(), 563);
    }

    // Over a bar the wheel moves by the area's lines too; the bars stop at their ends.
    void overthebarsandattheends()
    {
        ScrolledArea a;
        testsupport::turnwheel(a.vertical, QPoint(0, -120));
        QCOMPARE(a.vertical->value(), 554);
        a.vertical->setValue(10);
        testsupport::turnwheel(a.area, QPoint(0, 120));
        QCOMPARE(a.vertical->value(), 0);
        a.router->setlines(100, 15);
        a.vertical->setValue(900);
        testsupport::turnwheel(a.area, QPoint(0, -120));
        QCOMPARE(a.vertical->value(), 1000);
    }

    // A hidden bar (all of the page shows) leaves the turn to the window.
    void hiddenbarleavestheturn()
    {
        ScrolledArea a;
        a.vertical->hide();
        QVERIFY(!testsupport::turnwheel(a.surface, QPoint(0, -120)));
        QCOMPARE(a.vertical->value(), 500);
        QCOMPARE(a.horizontal->value(), 500);
    }
};

SUITE_TEST_MAIN(WheelScrollTest)
#include "tst_wheelscroll.moc"
