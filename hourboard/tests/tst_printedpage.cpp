// A real print: the day's page printed through the print window on the default printer of a
// printing system of the test's own (a PDF printer), rendered as it came out and compared
// with the preview that showed it.

#include "hourboard/tests/timewindow.h"
#include "hourboard/ui/frmPrint.h"
#include "shared/core/dates.h"
#include "shared/testsupport/printedpage.h"
#include "shared/ui/messages.h"
#include "shared/ui/surface.h"

#include <QCheckBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

using namespace hourboard;
using namespace hourboard::testing;
namespace messages = shared::messages;

class PrintedPageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        const QString problem = testsupport::ownprinterproblem();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        shared::clock::setfixedtoday(thursday);
    }

    void printedpageisthepreview()
    {
        QTemporaryDir dir;
        testsupport::writebytes(dir.filePath("schedule.ini"), "timestart=6\r\ntimeend=22\r\n");
        writefile(dir.path(), "schedule.csv",
                  {QStringLiteral("2004/3/11,朝の散歩,6:30,7:15,歯医者,9:30,11:00,会議,13:00,"
                                  "15:00,買い物,17:30,18:00,夜更かし,21:00,2:00,"
                                  "memo=\"保険証を持つ<BR>傘\",end")});
        Window w(dir.path());
        w.click("cmdPrintview");
        frmPrint *print = w.window.printwindow();
        QTest::mouseClick(print->findChild<QCheckBox *>("CheckLines"), Qt::LeftButton);
        QTest::mouseClick(print->findChild<QCheckBox *>("checktimelong"), Qt::LeftButton);
        QTest::mouseClick(print->findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        QVERIFY2(messages::shown().isEmpty(), qPrintable(messages::shown().value(0).text));

        const QStringList files = testsupport::printedfiles(1);
        QCOMPARE(files.size(), 1);
        const QImage page = testsupport::renderedpdf(files[0], 96);
        QVERIFY(!page.isNull());
        // The page starts at the printable area's top-left corner.
        const QPoint origin =
            QPrinter(QPrinterInfo::defaultPrinter()).pageLayout().paintRectPixels(96).topLeft();
        auto *preview = print->findChild<shared::Surface *>("PrintDsp");
        const QStringList differences = testsupport::pagedifferences(page, origin, *preview);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));

        // The comparison sees a page that lies elsewhere, or is not the one printed.
        QVERIFY(!testsupport::pagedifferences(page, origin + QPoint(4, 0), *preview).isEmpty());
        QVERIFY(!testsupport::pagedifferences(page, origin + QPoint(0, 4), *preview).isEmpty());
        QTest::mouseClick(print->findChild<QCheckBox *>("CheckLines"), Qt::LeftButton);
        QVERIFY(!testsupport::pagedifferences(page, origin, *preview).isEmpty());

        // Each press is a document of its own.
        QTest::mouseClick(print->findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        QCOMPARE(testsupport::printedfiles(2).size(), 2);
    }
};

SUITE_TEST_MAIN(PrintedPageTest)
#include "tst_printedpage.moc"
