// The print window: its preview of the shown page, its check boxes and scroll bar, and "印刷"
// drawing the same page on the printer (a hook stands in for the printer here; the real
// printer is tested on a printing system of the test's own).

#include "hourboard/core/printpage.h"
#include "hourboard/tests/timewindow.h"
#include "hourboard/ui/frmPrint.h"
#include "shared/core/dates.h"
#include "shared/ui/messages.h"
#include "shared/ui/printing.h"
#include "shared/ui/sheetpreview.h"
#include "shared/ui/surface.h"
#include "shared/ui/windowplacement.h"

#include <QCheckBox>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace hourboard;
using namespace hourboard::testing;
namespace messages = shared::messages;
namespace printing = shared::printing;
using Kind = shared::Surface::Operation::Kind;

namespace {

const QString record = QStringLiteral(
    "2004/3/11,歯医者,9:30,11:00,会議,13:00,15:00,買い物,17:30,18:00,memo=\"保険証<BR>傘\",end");

int lines(const shared::Surface *surface, const QColor &colour)
{
    int count = 0;
    for (const auto &op : surface->operations())
        count += op.kind == Kind::Line && op.pen == colour;
    return count;
}

const QColor grey(220, 220, 220);

// The texts of a page as the preview shows them, one line a text.
QStringList texts(const shared::drawing::Page &page)
{
    QStringList found;
    for (const auto &item : page) {
        if (item.kind == shared::drawing::Item::Kind::Text)
            found << item.text.split(u'\n');
    }
    return found;
}

struct Printed
{
    shared::drawing::Page page;
    QString documentname;
};

} // namespace

class FrmPrintTest : public QObject
{
    Q_OBJECT
    std::vector<Printed> m_printed;
    QTemporaryDir m_noprinting;

private Q_SLOTS:
    void initTestCase()
    {
        // Whatever happens, nothing here reaches a real printer: no printing system to ask.
        qputenv("CUPS_SERVER", QFile::encodeName(m_noprinting.filePath("none.sock")));
        qputenv("CUPS_SERVERROOT", QFile::encodeName(m_noprinting.path()));
    }
    void init()
    {
        shared::clock::setfixedtoday(thursday);
        messages::clearshown();
        m_printed.clear();
        printing::setprinthook([this](const shared::drawing::Page &page, const QString &name) {
            m_printed.push_back({page, name});
            return printing::PrintResult{true, {}};
        });
    }
    void cleanup() { printing::setprinthook({}); }

    void opensonthepageasthedaypageshowsit()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {record});
        Window w(dir.path());
        w.trigger("mnuKeisen");
        w.click("cmdPrintview");
        frmPrint *print = w.window.printwindow();
        QVERIFY(print);
        QVERIFY(print->isVisible());
        QCOMPARE(print->windowTitle(), QStringLiteral("印刷画面"));
        // As wide as a sheet beside the scroll bar, and as tall, where the screen has the
        // room; within the screen, where it has not.
        const QRect room = print->screen()->availableGeometry();
        QVERIFY(room.contains(print->geometry()));
        const double sheetwidth = shared::SheetPreview::fullwidth(frmPrint::paper());
        QVERIFY(print->width() * 15 >= sheetwidth + 255 || print->width() > room.width() / 2);
        // The check boxes follow the day page's menu items.
        QVERIFY(print->findChild<QCheckBox *>("CheckLines")->isChecked());
        QVERIFY(!print->findChild<QCheckBox *>("checktimelong")->isChecked());
        // The first sheet's printable area, as large as the window lets the sheet be.
        const double zoom = print->sheetpreview()->zoom();
        QCOMPARE(zoom, std::min(1.0, (print->width() * 15 - 255) / sheetwidth));
        const shared::Surface *preview = print->preview();
        const QSizeF area = shared::printing::printablearea(frmPrint::paper()) * zoom / 15;
        QVERIFY(qAbs(preview->width() - area.width()) <= 1);
        QVERIFY(qAbs(preview->height() - area.height()) <= 1);
        QCOMPARE(print->sheetpreview()->sheetcount(), 1);
        QStringList expected{"2004年3月11日 (木)", "<メモ>", "保険証", "傘", "予定", "始", "終"};
        QVERIFY2(texts(preview).mid(0, 7) == expected, qPrintable(texts(preview).join(u'|')));
        QVERIFY(texts(preview).contains(QStringLiteral("歯医者")));
        QVERIFY(texts(preview).contains(QStringLiteral(" 23")));
        // Ruled lines: 24 hours, the scale's end, the line under the scale, one per row.
        QCOMPARE(lines(preview, grey), 24 + 2 + 3);

        // The bottom bar and the scroll bar beside the preview.
        auto *bar = print->findChild<QWidget *>("toolbar");
        QCOMPARE(bar->geometry(), QRect(0, print->height() - 33, print->width(), 33));
        QCOMPARE(print->findChild<QWidget *>("cmdPrint")->geometry(), QRect(448, 0, 57, 25));
        QCOMPARE(print->findChild<QWidget *>("cmdClose")->geometry(), QRect(520, 0, 57, 25));
        auto *scroll = print->findChild<QScrollBar *>("VScroll1");
        QCOMPARE(scroll->geometry().right(), print->width() - 1);
        QCOMPARE(scroll->height(), print->height() - 33);

        // Assistive technology finds every control, and the page with its texts.
        QCOMPARE(testsupport::accessible::unnamed(print), QStringList());
        QAccessibleInterface *page =
            testsupport::accessible::find(print, QAccessible::Graphic, QStringLiteral("印刷画面"));
        QVERIFY(page);
        QVERIFY(page->text(QAccessible::Description).contains(QStringLiteral("歯医者")));
    }

    void checkboxesredrawthepreview()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {record});
        Window w(dir.path());
        w.click("cmdPrintview");
        frmPrint *print = w.window.printwindow();
        auto *checklines = print->findChild<QCheckBox *>("CheckLines");
        auto *checktimelong = print->findChild<QCheckBox *>("checktimelong");
        QCOMPARE(lines(print->preview(), grey), 0);
        QTest::mouseClick(checklines, Qt::LeftButton);
        QCOMPARE(lines(print->preview(), grey), 24 + 2 + 3);
        QTest::mouseClick(checklines, Qt::LeftButton);
        QCOMPARE(lines(print->preview(), grey), 0);
        QVERIFY(!texts(print->preview()).contains(QStringLiteral(" 1:30")));
        QTest::mouseClick(checktimelong, Qt::LeftButton);
        QVERIFY(texts(print->preview()).contains(QStringLiteral(" 1:30")));
        QVERIFY(texts(print->preview()).contains(QStringLiteral(" 2:00")));
        QVERIFY(texts(print->preview()).contains(QStringLiteral(" 0:30")));
        // The day page's menu items stay as they were.
        QVERIFY(!w.window.displayoptions().keisengraph);
        QVERIFY(!w.window.displayoptions().timelong);
    }

    // "印刷" draws the very page of the preview, with the boxes as they stand, once for each
    // press.
    void printsthepageofthepreview()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {record});
        Window w(dir.path());
        w.click("cmdPrintview");
        frmPrint *print = w.window.printwindow();
        QTest::mouseClick(print->findChild<QCheckBox *>("checktimelong"), Qt::LeftButton);
        QTest::mouseClick(print->findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        QCOMPARE(m_printed.size(), std::size_t(1));
        QCOMPARE(m_printed[0].documentname, QStringLiteral("Hourboard 2004/3/11"));
        QCOMPARE(texts(m_printed[0].page), texts(print->preview()));
        QCOMPARE(print->options().timelengths, true);
        QCOMPARE(m_printed[0].page.size(), print->page().size());
        QTest::mouseClick(print->findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        QCOMPARE(m_printed.size(), std::size_t(2));
        QVERIFY(messages::shown().isEmpty());
    }

    // Opened again, the window only comes to the front; its preview waits for a check box,
    // while "印刷" prints the page as it stands on the day page.
    void openedagainitcomestothefront()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {record});
        Window w(dir.path());
        w.click("cmdPrintview");
        frmPrint *print = w.window.printwindow();
        w.box(1, Column::Name)->setText(QStringLiteral("眼科"));
        w.click("cmdPrintview");
        QCOMPARE(w.window.printwindow(), print);
        QVERIFY(texts(print->preview()).contains(QStringLiteral("歯医者")));
        QTest::mouseClick(print->findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        QVERIFY(texts(m_printed.at(0).page).contains(QStringLiteral("眼科")));
        QTest::mouseClick(print->findChild<QCheckBox *>("CheckLines"), Qt::LeftButton);
        QVERIFY(texts(print->preview()).contains(QStringLiteral("眼科")));

        // Closed and opened afresh, it takes the check boxes from the menu again.
        QTest::mouseClick(print->findChild<QPushButton *>("cmdClose"), Qt::LeftButton);
        QTRY_VERIFY(!w.window.printwindow());
        w.click("cmdPrintview");
        QVERIFY(w.window.printwindow() != nullptr);
        QVERIFY(!w.window.printwindow()->findChild<QCheckBox *>("CheckLines")->isChecked());
    }

    // After stepping to another date, the page printed is that date's, with its own rows.
    void printsthedatenowshown()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv",
                  {record, QStringLiteral("2004/3/12,散髪,10:00,11:00,memo=\"\",end")});
        Window w(dir.path());
        w.click("cmdPrintview");
        w.click("cmdDatenext");
        QTest::mouseClick(w.window.printwindow()->findChild<QPushButton *>("cmdPrint"),
                          Qt::LeftButton);
        const QStringList printed = texts(m_printed.at(0).page);
        QCOMPARE(printed.first(), QStringLiteral("2004年3月12日 (金)"));
        QVERIFY(printed.contains(QStringLiteral("散髪")));
        QVERIFY(!printed.contains(QStringLiteral("歯医者")));
    }

    // The sheets one below the other, as many as the rows need; the scroll bar and the wheel
    // move them; a narrow window shows them smaller.
    void scrollsthepreview()
    {
        QTemporaryDir dir;
        QString many = QStringLiteral("2004/3/11,");
        for (int i = 0; i < 80; ++i)
            many += QStringLiteral("予定%1,9:00,10:00,").arg(i);
        writefile(dir.path(), "schedule.csv", {many + QStringLiteral("memo=\"\",end")});
        Window w(dir.path());
        w.click("cmdPrintview");
        frmPrint *print = w.window.printwindow();
        print->resize(1000, 600);
        const shared::SheetPreview *sheets = print->sheetpreview();
        QCOMPARE(sheets->zoom(), 1.0);
        QCOMPARE(sheets->sheetcount(), 3);
        QCOMPARE(sheets->height(),
                 qRound(shared::SheetPreview::fullheight(frmPrint::paper(), 3) / 15));
        QVERIFY(texts(sheets->sheet(2)).contains(QStringLiteral("予定79")));
        auto *scroll = print->findChild<QScrollBar *>("VScroll1");
        const int visible = (print->height() - 33) * 15;
        QCOMPARE(scroll->maximum(), sheets->height() * 15 - visible);
        QCOMPARE(scroll->singleStep(), 150);
        QCOMPARE(scroll->pageStep(), 1500);
        scroll->setValue(1500);
        QCOMPARE(sheets->y(), -100);
        // The wheel over the page moves it by three rows a notch.
        QVERIFY(testsupport::turnwheel(print->findChild<shared::Surface *>("PrintDsp"),
                                       QPoint(0, -120)));
        QCOMPARE(scroll->value(), 1500 + 3 * 500);
        QCOMPARE(sheets->y(), -200);
        // A taller window needs less scrolling.
        print->resize(print->width(), print->height() + 150);
        QTRY_COMPARE(scroll->maximum(), sheets->height() * 15 - visible - 150 * 15);
        // A narrower one shows the sheets smaller, whole across.
        print->resize(700, print->height());
        QVERIFY(sheets->zoom() < 1);
        QVERIFY(sheets->width() <= print->width() - 17);
        QVERIFY(texts(sheets->sheet(2)).contains(QStringLiteral("予定79")));
    }

    // With no printer, "印刷" says so, and why, rather than printing nothing in silence.
    void noprinterissaidso()
    {
        printing::setprinthook({});
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {record});
        Window w(dir.path());
        w.click("cmdPrintview");
        QTest::mouseClick(w.window.printwindow()->findChild<QPushButton *>("cmdPrint"),
                          Qt::LeftButton);
        QCOMPARE(messages::shown().size(), 1);
        const messages::Shown shown = messages::shown().first();
        QCOMPARE(shown.title, QStringLiteral("Hourboard"));
        QCOMPARE(shown.icon, messages::Icon::Warning);
        QVERIFY2(shown.text.startsWith(
                     QStringLiteral("印刷できません。使用できるプリンタがありません。")),
                 qPrintable(shown.text));
    }
};

SUITE_TEST_MAIN(FrmPrintTest)
#include "tst_frmprint.moc"
