// The dialog "印刷" and what the window hands to the printer (caught before it reaches one).

#include "floorplot/core/areatext.h"
#include "floorplot/core/printlayout.h"
#include "floorplot/ui/frmMain.h"
#include "floorplot/ui/frmPrint.h"
#include "shared/core/dates.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/messages.h"
#include "shared/ui/printing.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using namespace floorplot;
namespace messages = shared::messages;
namespace drawing = shared::drawing;

namespace {

// A room of h × v metres, printed on A4 or A3.
PrintContent roomof(double h, double v)
{
    // Only the floor size is set and every other field keeps its default, so rows differ only in
    // the room's size.
    PrintContent content;
    content.floor = QSizeF(h, v);
    return content;
}

// Offers A4 then A3, each in both orientations, with the orientation that matches the extent's
// shape listed first; e.g. a wider-than-tall extent gives A4 横, A4 縦, A3 横, A3 縦.
std::vector<PaperOption> a4a3(const PrintContent &content)
{
    std::vector<PaperOption> papers;
    for (QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::A3}) {
        // The order depends only on the content, so it comes out the same for both paper sizes.
        const bool wide = printextent(content).width() > printextent(content).height();
        for (QPageLayout::Orientation way :
             wide ? std::array{QPageLayout::Landscape, QPageLayout::Portrait}
                  : std::array{QPageLayout::Portrait, QPageLayout::Landscape}) {
            shared::printing::Paper paper;
            paper.size = size;
            paper.orientation = way;
            papers.push_back(
                {paper,
                 QPageSize::name(size) +
                     (way == QPageLayout::Portrait ? QStringLiteral(" 縦") : QStringLiteral(" 横")),
                 shared::printing::printablearea(paper)});
        }
    }
    return papers;
}

} // namespace

class PrintTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Empties the record of shown messages so each test checks only the messages it caused.
    void init() { messages::clearshown(); }
    // Removes any print hook a test set, so it never carries over into the next test.
    void cleanup() { shared::printing::setprinthook({}); }

    // The scale chosen at first, and what the dialog says of each: the paper it prints on, or
    // for a scale at which the plan fits no paper, which scale does.
    void scales_data()
    {
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("v");
        // Index of the scale button expected to be checked when the dialog opens.
        QTest::addColumn<int>("first");
        // The paper line expected after clicking each scale button in turn, in button order.
        QTest::addColumn<QStringList>("says");
        // Every scale fits A4 landscape and button 2 (1:50) is chosen first; the fifth button's
        // scale differs from room to room, so it comes from the plan.
        QTest::newRow("a room of 3 × 2 m: every scale fits")
            << 3.0 << 2.0 << 2
            << QStringList({"A4 横 に 1:20 で印刷します。", "A4 横 に 1:30 で印刷します。",
                            "A4 横 に 1:50 で印刷します。", "A4 横 に 1:100 で印刷します。",
                            "A4 横 に 1:12 で印刷します。"});
        // The hall is too big for 1:20 to 1:50 on either paper, so those lines point to 1:100 and
        // printing is off; 1:100 (button 3) is chosen first.
        QTest::newRow("a hall of 22 × 12 m: 1:100 and smaller")
            << 22.0 << 12.0 << 3
            << QStringList({"1:20 では用紙に収まりません。1:100 なら収まります。",
                            "1:30 では用紙に収まりません。1:100 なら収まります。",
                            "1:50 では用紙に収まりません。1:100 なら収まります。",
                            "A4 横 に 1:100 で印刷します。", "A4 横 に 1:80 で印刷します。"});
        // Taller than wide, so portrait comes first; 1:50 fits only on A3 and 1:100 on A4, so the
        // paper follows the scale.
        QTest::newRow("a deep room of 8 × 14 m: 1:50 on A3")
            << 8.0 << 14.0 << 2
            << QStringList({"1:20 では用紙に収まりません。1:50 なら収まります。",
                            "1:30 では用紙に収まりません。1:50 なら収まります。",
                            "A3 縦 に 1:50 で印刷します。", "A4 縦 に 1:100 で印刷します。",
                            "A4 縦 に 1:55 で印刷します。"});
    }
    void scales()
    {
        QFETCH(double, h);
        QFETCH(double, v);
        QFETCH(int, first);
        QFETCH(QStringList, says);
        const PrintContent content = roomof(h, v);
        frmPrint dialog(content, a4a3(content));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("印刷"));
        QCOMPARE(dialog.cmdPrint->text(), QStringLiteral("印刷"));
        QCOMPARE(dialog.cmdCancel->text(), QStringLiteral("キャンセル"));
        // The chosen scale is already checked when the dialog opens, before any click.
        QVERIFY(dialog.optScale[std::size_t(first)]->isChecked());
        for (std::size_t k = 0; k < dialog.optScale.size(); ++k) {
            dialog.optScale[k]->click();
            QCOMPARE(dialog.lblPaper->text(), says[qsizetype(k)]);
            QCOMPARE(dialog.cmdPrint->isEnabled(), dialog.choice().has_value());
            // 収 appears in both halves of the refusal, and neither of them appears in a print
            // line, so a choice exists exactly when the line is not a refusal.
            QCOMPARE(dialog.choice().has_value(), !says[qsizetype(k)].contains(u'収'));
        }
    }

    // Ctrl+P: the dialog, then the page as the layout lays it out for the chosen scale and
    // paper, with the plan's name, today and the area line; キャンセル prints nothing.
    void fromthewindow()
    {
        // Fixes today's date so the header line can be compared exactly.
        shared::clock::setfixedtoday(QDate(2026, 12, 13));
        std::vector<drawing::Page> printed;
        // Each page goes to this hook instead of a printer, and the hook reports success.
        shared::printing::setprinthook([&printed](const drawing::Page &page, const QString &) {
            printed.push_back(page);
            return shared::printing::PrintResult{true, {}};
        });
        frmMain window;
        window.show();
        // Ctrl+P is sent to the window, so the window has to be active first.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // With the other length left as it is, this gives the 3 × 2 m floor that the frame and
        // area checks below expect.
        window.ArealengthH->setText(QStringLiteral("3"));
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        testsupport::whenmodalopens<frmPrint>(
            [](frmPrint *dialog) { QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton); });
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        QVERIFY2(messages::shown().isEmpty(), qPrintable(messages::shown().value(0).text));
        // Cancelling shows no message and prints no page.
        QVERIFY(printed.empty());
        // The modal dialog took the focus, so the window is made active again before the next
        // Ctrl+P.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        testsupport::whenmodalopens<frmPrint>([](frmPrint *dialog) {
            // Button 3 picks 1:100, which the header line then shows.
            dialog->optScale[3]->click();
            QTest::mouseClick(dialog->cmdPrint, Qt::LeftButton);
        });
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(printed.size(), std::size_t(1));
        QVERIFY(messages::shown().isEmpty());
        const drawing::Page &page = printed.front();
        QCOMPARE(page.front().text, QStringLiteral("無題　縮尺 1:100　2026/12/13"));
        // The last item is the area line, computed the same way the window measures it; 3 × 2 m
        // gives 6.00 m².
        const QString arealine = areainfotext(FloorArea().measure(window.plan()), {});
        QCOMPARE(page.back().text, arealine);
        QVERIFY(arealine.startsWith(QStringLiteral("床 6.00 m²")));
        // The frame: 3 × 2 m at 1:100, 30 × 20 mm.
        const auto frame = std::find_if(page.begin(), page.end(), [](const drawing::Item &item) {
            // The frame is the first box drawn with a pen of visible width.
            return item.kind == drawing::Item::Kind::Box && item.pen && item.penwidth > 0;
        });
        QVERIFY(frame != page.end());
        // 3 m at 1:100 is 30 mm; page units are 1/1440 inch, so the frame is 30 × 1440 / 25.4 ≈
        // 1700.8 units wide.
        QVERIFY(std::abs(frame->to.x() - frame->from.x() - 30 * 1440 / 25.4) < 1e-6);
        // And from the context menu.
        QAction *print = nullptr;
        for (QAction *action : window.contextmenu()->actions()) {
            if (action->text() == QStringLiteral("印刷…"))
                print = action;
        }
        QVERIFY(print);
        testsupport::whenmodalopens<frmPrint>(
            [](frmPrint *dialog) { QTest::mouseClick(dialog->cmdPrint, Qt::LeftButton); });
        // Printing right away keeps the dialog's first choice, which for 3 × 2 m is 1:50, as in
        // scales.
        print->trigger();
        QCOMPARE(printed.size(), std::size_t(2));
        QCOMPARE(printed.back().front().text, QStringLiteral("無題　縮尺 1:50　2026/12/13"));
    }
};

SUITE_TEST_MAIN(PrintTest)
#include "tst_print.moc"
