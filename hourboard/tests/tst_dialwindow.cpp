// The window "円グラフ": the shown page as a dial on its sheet, following the page, and a real
// print of it through the test's own printing system (a PDF printer), rendered as it came out
// and compared with the sheet the window shows.

#include "hourboard/tests/timewindow.h"
#include "hourboard/ui/frmDial.h"
#include "shared/core/dates.h"
#include "shared/testsupport/printedpage.h"
#include "shared/ui/messages.h"
#include "shared/ui/sheetpreview.h"

#include <QPageLayout>
#include <QTemporaryDir>

using namespace hourboard;
using namespace hourboard::testing;
namespace messages = shared::messages;
namespace drawing = shared::drawing;

namespace {

const QString daypage = QStringLiteral(
    "2004/3/11,睡眠,22:00,30:00,朝食,6:30,7:00,仕事,9:00,17:00,歯医者（予約の確認）,17:30,"
    "17:45,夕食,19:00,20:00,不明,朝,夜,memo=\"保険証を持つ<BR>傘\",end");

QStringList texts(const drawing::Page &page)
{
    QStringList found;
    for (const drawing::Item &item : page)
        if (item.kind == drawing::Item::Kind::Text)
            found << item.text;
    return found;
}

int sectors(const drawing::Page &page)
{
    return int(std::count_if(page.begin(), page.end(), [](const drawing::Item &item) {
        return item.kind == drawing::Item::Kind::Polygon && item.fill;
    }));
}

} // namespace

class DialWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { shared::clock::setfixedtoday(thursday); }

    // The dial of the shown page, its unreadable entry left out, and the dial following edits.
    void followsthepage()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {daypage});
        Window w(dir.path());
        w.trigger("mnuDial");
        frmDial *dial = w.window.reports().dialwindow();
        QVERIFY(dial && dial->isVisible());
        QCOMPARE(dial->windowTitle(), QStringLiteral("円グラフ"));
        QCOMPARE(sectors(dial->page()), 5);
        QStringList shown = texts(dial->page());
        QCOMPARE(shown.first(), QStringLiteral("2004年3月11日 (木)"));
        QVERIFY(shown.contains(QStringLiteral("睡眠")));
        QVERIFY(!shown.contains(QStringLiteral("不明")));
        QVERIFY(shown.contains(QStringLiteral("傘")));
        // The window shows the page it prints.
        QCOMPARE(texts(dial->page()), testing::texts(dial->preview()));

        w.box(2, Column::Name)->setText(QStringLiteral("ごはん"));
        w.box(6, Column::Start)->setText(QStringLiteral("21:00"));
        w.box(6, Column::End)->setText(QStringLiteral("21:30"));
        QTRY_VERIFY(testing::texts(dial->preview()).contains(QStringLiteral("ごはん")));
        QCOMPARE(sectors(dial->page()), 6);

        w.click("cmdweekmode");
        QTRY_COMPARE(testing::texts(dial->preview()).value(0), QStringLiteral("月曜日の予定"));
        w.trigger("mnuDial");
        QCOMPARE(w.window.findChildren<frmDial *>().size(), 1);
    }

    // "印刷": one A4 page, as the window shows it, within the printable area.
    void printeddialisthepreview()
    {
        const QString problem = testsupport::ownprinterproblem();
        if (!problem.isEmpty())
            QSKIP(qPrintable(problem));
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {daypage});
        Window w(dir.path());
        w.trigger("mnuDial");
        frmDial *dial = w.window.reports().dialwindow();
        // Large enough to show the sheet at its size.
        dial->resize(1000, 1300);
        QCOMPARE(dial->sheetpreview()->zoom(), 1.0);
        const int before = int(testsupport::printedfiles(0, 0).size());
        QTest::mouseClick(dial->findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        QVERIFY2(messages::shown().isEmpty(), qPrintable(messages::shown().value(0).text));
        const QStringList files = testsupport::printedfiles(before + 1);
        QCOMPARE(files.size(), before + 1);
        QCOMPARE(testsupport::pdfpages(files.last()), 1);
        const shared::printing::Paper &paper = frmDial::paper();
        const QRect area = QPageLayout(QPageSize(paper.size), paper.orientation, paper.margins,
                                       QPageLayout::Millimeter)
                               .paintRectPixels(96);
        const QImage page = testsupport::renderedpdf(files.last(), 96);
        QVERIFY(!page.isNull());
        const QStringList differences =
            testsupport::pagedifferences(page, area.topLeft(), *dial->preview());
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
        // The comparison sees a page that lies elsewhere.
        QVERIFY(!testsupport::pagedifferences(page, area.topLeft() + QPoint(5, 0), *dial->preview())
                     .isEmpty());
    }
};

SUITE_TEST_MAIN(DialWindowTest)
#include "tst_dialwindow.moc"
