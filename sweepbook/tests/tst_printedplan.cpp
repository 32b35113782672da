// A real print: today's plan printed from its print window on the default printer of a
// printing system of the test's own (a PDF printer), rendered as it came out and compared
// with the preview that showed it.

#include "shared/core/dates.h"
#include "shared/testsupport/printedpage.h"
#include "shared/ui/messages.h"
#include "shared/ui/surface.h"
#include "startedframe.h"
#include "sweepbook/ui/frmPlan.h"
#include "sweepbook/ui/frmPlanprint.h"
#include "sweepbook/ui/planmodel.h"

#include <QPageLayout>
#include <QPushButton>

using namespace sweepbook;
using namespace sweepbook::tests;
namespace messages = shared::messages;

class PrintedPlanTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        const QString problem = testsupport::ownprinterproblem();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        shared::clock::setfixedtoday(QDate(2026, 12, 13));
    }

    void printedplanisthepreview()
    {
        Started s(testsupport::cp932("玄関,靴箱の拭き掃除,0.25,7,2026/12/01,\r\n"
                                     "台所,換気扇フィルターの交換（30×30 を 2 枚）,0.5,90,,\r\n"
                                     ",床,0.25,3,2026/12/05,\r\n"
                                     "浴室,カビ取り,0.5,7,2026/12/01,\r\n"));
        testsupport::writebytes(s.folder.filePath("cleaningplan.ini"),
                                "[cleaningplan]\r\nminutes=90,30,30,30,30,30,30\r\n\r\n");
        s.menu("mnuPlan")->trigger();
        frmPlan *plan = s.frame->planwindow();
        // One row done already: its square comes out ticked.
        plan->model()->setData(plan->model()->index(1, Planmodel::donecolumn), Qt::Checked,
                               Qt::CheckStateRole);
        QVERIFY(plan->sheet().lines[1].done);
        QTest::mouseClick(s.find<QPushButton>(plan, "cmdPrint"), Qt::LeftButton);
        frmPlanprint *window = plan->printwindow();
        QCOMPARE(window->pagecount(), 1);
        QTest::mouseClick(s.find<QPushButton>(window, "cmdPrint"), Qt::LeftButton);
        QVERIFY2(messages::shown().isEmpty(), qPrintable(messages::shown().value(0).text));

        const QStringList files = testsupport::printedfiles(1);
        QCOMPARE(files.size(), 1);
        const QImage page = testsupport::renderedpdf(files[0], 96);
        QVERIFY(!page.isNull());
        // A4 upright: 210 × 297 mm.
        QVERIFY2(qAbs(page.width() - 794) <= 1 && qAbs(page.height() - 1123) <= 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
        // The page within its 10 mm margins.
        const QPoint origin = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter)
                                  .paintRectPixels(96)
                                  .topLeft();
        shared::Surface *preview = window->page(0);
        const QStringList differences = testsupport::pagedifferences(page, origin, *preview);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
        // The comparison sees a page that lies elsewhere, or another plan.
        QVERIFY(!testsupport::pagedifferences(page, origin + QPoint(4, 0), *preview).isEmpty());
        QVERIFY(!testsupport::pagedifferences(page, origin + QPoint(0, 4), *preview).isEmpty());
        Plansheet other = plan->sheet();
        other.lines.pop_back();
        frmPlanprint otherwindow(other);
        QVERIFY(!testsupport::pagedifferences(page, origin, *otherwindow.page(0)).isEmpty());
    }
};

SUITE_TEST_MAIN(PrintedPlanTest)
#include "tst_printedplan.moc"
