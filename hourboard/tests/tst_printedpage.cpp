// A real print: the day's page printed through the print window on the default printer of a
// printing system of the test's own (a PDF printer), rendered as it came out: within the
// printable area of the A4 sheet, nothing running into anything else, and the very sheets
// the preview showed.

#include "hourboard/tests/pagecheck.h"
#include "hourboard/tests/timewindow.h"
#include "hourboard/ui/frmPrint.h"
#include "shared/core/dates.h"
#include "shared/testsupport/printedpage.h"
#include "shared/ui/messages.h"
#include "shared/ui/sheetpreview.h"
#include "shared/ui/surface.h"

#include <QCheckBox>
#include <QPageLayout>
#include <QTemporaryDir>

using namespace hourboard;
using namespace hourboard::testing;
namespace messages = shared::messages;

namespace {

// The printable area of the paper at 96 dots per inch, the preview's scale.
QRect printablepixels()
{
    const shared::printing::Paper &paper = frmPrint::paper();
    return QPageLayout(QPageSize(paper.size), paper.orientation, paper.margins,
                       QPageLayout::Millimeter)
        .paintRectPixels(96);
}

// Ink on the printed page outside the printable area (a pixel's leeway for rounding).
int inkoutside(const QImage &page, const QRect &area)
{
    const QRect allowed = area.adjusted(-1, -1, 1, 1);
    int outside = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            const bool inked = qRed(pixel) < 235 || qGreen(pixel) < 235 || qBlue(pixel) < 235;
            outside += inked && !allowed.contains(x, y);
        }
    }
    return outside;
}

} // namespace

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
        testsupport::writebytes(dir.filePath("schedule.ini"), "timestart=0\r\ntimeend=27\r\n");
        // Long texts in every column, times to the scale's end with their lengths after it, a
        // memo of several lines, and more rows than one sheet holds.
        QString record =
            QStringLiteral("2004/3/11,朝の散歩,6:30,7:15,歯医者（予約の確認を忘れずに）,"
                           "9:30ごろ,11:00,夜更かし,21:00,27:59,会議,13:00,15:00,");
        for (int i = 0; i < 40; ++i)
            record += QStringLiteral("作業%1,%2:00,%2:45,").arg(i).arg(i % 24);
        writefile(dir.path(), "schedule.csv",
                  {record + QStringLiteral("memo=\"保険証を持つ<BR>傘<BR>") +
                   QStringLiteral("帰りに牛乳と卵とパンを買う。").repeated(6) + "\",end"});
        Window w(dir.path());
        w.click("cmdPrintview");
        frmPrint *print = w.window.printwindow();
        // Wide enough to show the sheets at their size.
        print->resize(1000, 700);
        QCOMPARE(print->sheetpreview()->zoom(), 1.0);
        QTest::mouseClick(print->findChild<QCheckBox *>("CheckLines"), Qt::LeftButton);
        QTest::mouseClick(print->findChild<QCheckBox *>("checktimelong"), Qt::LeftButton);
        QCOMPARE(print->sheetpreview()->sheetcount(), 2);
        QTest::mouseClick(print->findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        QVERIFY2(messages::shown().isEmpty(), qPrintable(messages::shown().value(0).text));

        const QStringList files = testsupport::printedfiles(1);
        QCOMPARE(files.size(), 1);
        QCOMPARE(testsupport::pdfpages(files[0]), 2);
        const QRect area = printablepixels();
        const std::vector<shared::drawing::Page> sheets = print->sheets();
        for (int sheet = 0; sheet < 2; ++sheet) {
            const QImage page = testsupport::renderedpdf(files[0], 96, sheet + 1);
            QVERIFY(!page.isNull());
            QCOMPARE(inkoutside(page, area), 0);
            // Each sheet as its preview shows it, at the printable area's top-left corner.
            shared::Surface *preview = print->sheetpreview()->sheet(sheet);
            const QStringList differences =
                testsupport::pagedifferences(page, area.topLeft(), *preview);
            QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
            const QStringList problems = sheetproblems(
                sheets[std::size_t(sheet)], shared::printing::printablearea(frmPrint::paper()),
                frmPrint::pagemeasure());
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        }

        // The comparison sees a page that lies elsewhere, or is not the one printed.
        const QImage first = testsupport::renderedpdf(files[0], 96, 1);
        shared::Surface *preview = print->preview();
        QVERIFY(!testsupport::pagedifferences(first, area.topLeft() + QPoint(4, 0), *preview)
                     .isEmpty());
        QVERIFY(!testsupport::pagedifferences(first, area.topLeft() + QPoint(0, 4), *preview)
                     .isEmpty());
        QTest::mouseClick(print->findChild<QCheckBox *>("CheckLines"), Qt::LeftButton);
        QVERIFY(!testsupport::pagedifferences(first, area.topLeft(), *print->preview()).isEmpty());

        // Each press is a document of its own.
        QTest::mouseClick(print->findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        QCOMPARE(testsupport::printedfiles(2).size(), 2);
    }
};

SUITE_TEST_MAIN(PrintedPageTest)
#include "tst_printedpage.moc"
