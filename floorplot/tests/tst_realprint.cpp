// A real print: a room of 3 × 2 m with a 1 m square printed at 1:50 from the plan window on
// the default printer of a printing system of the test's own (a PDF printer), rendered as it
// came out and measured: a metre is 20.0 mm on paper, within 0.3 mm.

#include "floorplot/core/printlayout.h"
#include "floorplot/ui/frmMain.h"
#include "floorplot/ui/frmPrint.h"
#include "shared/core/dates.h"
#include "shared/testsupport/printedpage.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/messages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTransform>
#include <vector>

using namespace floorplot;
namespace messages = shared::messages;

namespace {

constexpr int dpi = 300;
constexpr double dotspermillimetre = dpi / 25.4;

bool dark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The centres of the dark runs along a row of the page, in dots.
std::vector<double> runs(const QImage &page, int y)
{
    std::vector<double> centres;
    int start = -1;
    for (int x = 0; x <= page.width(); ++x) {
        const bool ink = x < page.width() && dark(page.pixel(x, y));
        if (ink && start < 0)
            start = x;
        if (!ink && start >= 0) {
            centres.push_back((start + x - 1) / 2.0);
            start = -1;
        }
    }
    return centres;
}

// The same down a column.
std::vector<double> columnruns(const QImage &page, int x)
{
    return runs(page.transformed(QTransform().rotate(-90)), page.width() - 1 - x);
}

} // namespace

class RealPrintTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        const QString problem = testsupport::ownprinterproblem();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        shared::clock::setfixedtoday(QDate(2026, 12, 13));
    }

    void ametreistwentymillimetres()
    {
        frmMain window;
        window.resize(1000, 800);
        window.show();
        window.ArealengthV->setText(QStringLiteral("2"));
        window.ArealengthH->setText(QStringLiteral("3"));
        Plan &plan = window.plan();
        QVERIFY(plan.newshape());
        QVERIFY(plan.applystyle(ShapeKind::Rectangle, QStringLiteral("1m"), 1, 1, 0, 0));
        // The square's centre to the room's middle, its name below it.
        const int row = plan.activeshape();
        const Box frame = plan.areaframe();
        const QPointF middle(double(frame.left) + frame.width / 2.0,
                             double(frame.top) + frame.height / 2.0);
        plan.labelpress(row, plan.drawncenter(row));
        plan.labelmove(row, middle, 1);
        plan.labelrelease(row);
        plan.labelpress(row, middle);
        plan.labelmove(row, middle + QPointF(0, 0.8 * plan.areascale()), 2);
        plan.labelrelease(row);

        testsupport::whenmodalopens<frmPrint>([](frmPrint *dialog) {
            dialog->optScale[2]->click();
            QTest::mouseClick(dialog->cmdPrint, Qt::LeftButton);
        });
        window.printplan();
        QVERIFY2(messages::shown().isEmpty(), qPrintable(messages::shown().value(0).text));

        const QStringList files = testsupport::printedfiles(1);
        QCOMPARE(files.size(), 1);
        QImage page = testsupport::renderedpdf(files[0], dpi);
        QVERIFY(!page.isNull());
        // A4 turned: the sheet goes through the printer upright, the plan turned on it.
        if (page.height() > page.width())
            page = page.transformed(QTransform().rotate(90));
        QVERIFY(std::abs(page.width() / dotspermillimetre - 297) < 1);

        // Across the room a quarter of a metre below the square's top edge: the room's walls,
        // 60 mm apart, and the square's sides, 20 mm apart, between them.
        int y = -1;
        std::vector<double> across;
        for (int row = 0; row < page.height() && y < 0; ++row) {
            const std::vector<double> found = runs(page, row);
            if (found.size() == 4 && std::abs(found[3] - found[0] - 60 * dotspermillimetre) < 10)
                y = row;
        }
        QVERIFY2(y >= 0, "no row crosses the room and the square");
        // Go on down to a row well inside the square.
        y += int(5 * dotspermillimetre);
        across = runs(page, y);
        QCOMPARE(across.size(), std::size_t(4));
        const double square = (across[2] - across[1]) / dotspermillimetre;
        const double room = (across[3] - across[0]) / dotspermillimetre;
        QVERIFY2(std::abs(square - 20.0) <= 0.3,
                 qPrintable(QStringLiteral("1 m: %1 mm").arg(square)));
        QVERIFY2(std::abs(room - 60.0) <= 0.3, qPrintable(QStringLiteral("3 m: %1 mm").arg(room)));
        // Down through the square: its top and bottom 20 mm apart, the room 40 mm high.
        const int x = int((across[1] + across[2]) / 2) - int(4 * dotspermillimetre);
        const std::vector<double> down = columnruns(page, x);
        QVERIFY2(down.size() >= 4, qPrintable(QString::number(down.size())));
        qInfo("at 1:50: 1 m across %.2f mm, 3 m %.2f mm", square, room);
        const double height = (down[down.size() - 1] - down[0]) / dotspermillimetre;
        QVERIFY2(std::abs(height - 40.0) <= 0.3,
                 qPrintable(QStringLiteral("2 m: %1 mm").arg(height)));
        const double side = (down[2] - down[1]) / dotspermillimetre;
        QVERIFY2(std::abs(side - 20.0) <= 0.3, qPrintable(QStringLiteral("1 m: %1 mm").arg(side)));
        qInfo("at 1:50: 1 m down %.2f mm, 2 m %.2f mm", side, height);
    }
};

SUITE_TEST_MAIN(RealPrintTest)
#include "tst_realprint.moc"
