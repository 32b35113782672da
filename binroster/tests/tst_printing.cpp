// A real print: the shown month printed from the calendar window on the default printer of a
// printing system of the test's own (a PDF printer), rendered as it came out and compared with
// the page as the layout draws it.

#include "binroster/core/printedmonth.h"
#include "binroster/ui/frmMain.h"
#include "binroster/ui/printcommand.h"
#include "shared/core/dates.h"
#include "shared/testsupport/printedpage.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/messages.h"
#include "shared/ui/pagedrawing.h"
#include "shared/ui/printing.h"
#include "shared/ui/surface.h"

#include <QTemporaryDir>
#include <QTransform>

using namespace binroster;
namespace messages = shared::messages;

class PrintingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        const QString problem = testsupport::ownprinterproblem();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        shared::clock::setfixedtoday(QDate(2026, 12, 13));
    }

    void printedmonthisthelayout()
    {
        QTemporaryDir dir;
        frmMain window(dir.path());
        RuleTable &table = window.ruletable();
        table[0] = {9, QStringLiteral("資源ごみ")};
        table[5] = {1, QStringLiteral("燃えるごみ")};
        table[9] = {3, QStringLiteral("プラスチック製容器包装（汚れを落として）")};
        table[16] = {3, QStringLiteral("びん・缶・ペットボトル")};
        table[21] = {5, QStringLiteral("古紙・古布 (雨の日は次の回へ)")};
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        QVERIFY2(messages::shown().isEmpty(), qPrintable(messages::shown().value(0).text));

        const QStringList files = testsupport::printedfiles(1);
        QCOMPARE(files.size(), 1);
        QImage page = testsupport::renderedpdf(files[0], 96);
        QVERIFY(!page.isNull());
        // The sheet goes through the printer upright, with the month turned on it: the page
        // comes out upright with its content turned a quarter to the left.
        if (page.height() > page.width())
            page = page.transformed(QTransform().rotate(90));
        // A4 landscape: 297 × 210 mm.
        QVERIFY2(qAbs(page.width() - 1123) <= 1 && qAbs(page.height() - 794) <= 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));

        // The page as the layout draws it, within the 10 mm margins.
        const shared::printing::Paper paper{
            QPageSize::A4, QPageLayout::Landscape, {10, 10, 10, 10}};
        const QSizeF area = shared::printing::printablearea(paper);
        shared::Surface preview(shared::Surface::Unit::Twips);
        QPalette white = preview.palette();
        white.setColor(QPalette::Window, Qt::white);
        preview.setPalette(white);
        preview.resize(int(preview.topixels(area.width())), int(preview.topixels(area.height())));
        shared::drawing::drawonsurface(printedmonth(2026, 12, table, area, printmeasure()), preview,
                                       printface());
        const QPoint origin = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                          QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter)
                                  .paintRectPixels(96)
                                  .topLeft();
        const QStringList differences = testsupport::pagedifferences(page, origin, preview);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
        // The comparison sees a page that lies elsewhere, or another month.
        QVERIFY(!testsupport::pagedifferences(page, origin + QPoint(0, 4), preview).isEmpty());
        shared::Surface other(shared::Surface::Unit::Twips);
        other.setPalette(white);
        other.resize(preview.size());
        shared::drawing::drawonsurface(printedmonth(2027, 1, table, area, printmeasure()), other,
                                       printface());
        QVERIFY(!testsupport::pagedifferences(page, origin, other).isEmpty());

        // Today is not marked.
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                QVERIFY(!(c.green() > 230 && c.red() < 180 && c.blue() < 180));
            }
        }
    }
};

SUITE_TEST_MAIN(PrintingTest)
#include "tst_printing.moc"
