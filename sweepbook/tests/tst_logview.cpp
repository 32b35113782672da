#include "logfixtures.h"
#include "shared/core/dates.h"
#include "shared/ui/appearance.h"
#include "shared/ui/surface.h"
#include "startedframe.h"
#include "sweepbook/ui/frmLogview.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using namespace sweepbook;
using namespace sweepbook::tests;
using Kind = shared::Surface::Operation::Kind;

namespace {

const QColor darkred(200, 80, 80);
const QColor paleyellow(255, 255, 150);
const QColor separator(220, 220, 220);
const QColor black(0, 0, 0);

// Ten days from 2009/05/01: 台所/床 (every 4 days) completed on days 3 and 5, 窓 on day 0.
const QStringList tendays = {
    "20090501.lgf=台所,床,1,4,|,窓,1,,2009/05/01,", "20090504.lgf=台所,床,1,4,2009/05/04,",
    "20090506.lgf=台所,床,1,4,2009/05/06,", "20090510.lgf=台所,床,1,4,2009/05/06,"};

// A workbook and logs in a folder, and the viewer on them, open and shown.
struct Viewer
{
    explicit Viewer(const QStringList &logs, int days = 0)
    {
        data.worklist = listof({"台所,床,1,4,", ",窓,1,,", "浴室,鏡,1,7,"});
        QStringList all = logs;
        // Further days widen the chart: one log on the last of them is enough.
        if (days > 0)
            all.append(shared::eightdigitdate(QDate(2009, 5, 1).addDays(days - 1)) +
                       QStringLiteral(".lgf=台所,床,1,4,"));
        writelogs(folder, all);
        view = std::make_unique<frmLogview>(data, folder.path());
        view->open();
        view->show();
    }
    QImage chartimage() const { return view->dsp()->grab().toImage(); }
    QTemporaryDir folder;
    datamanager data;
    std::unique_ptr<frmLogview> view;
};

int countdark(const QImage &image, const QRect &area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    }
    return dark;
}

} // namespace

class LogviewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { shared::clock::setfixedtoday(QDate(2009, 5, 3)); }

    // The viewer opens at the largest size on the latest day, with the pointer restored.
    void opensonlatestday()
    {
        Viewer v(tendays, 60);
        frmLogview *view = v.view.get();
        QCOMPARE(view->windowTitle(), QStringLiteral("履歴"));
        QVERIFY(view->sizeselect(2)->isChecked());
        QCOMPARE(view->reading().chart.dayspan(), 60);
        QCOMPARE(view->dsp()->size(), QSize(230 + 15 * 60, 201 * 25));
        QCOMPARE(view->datedsp()->size(), QSize(230 + 15 * 60, 28));
        QCOMPARE(view->titledsp()->size(), QSize(189, 201 * 25));
        QCOMPARE(view->hscroll()->maximum(), 230 + 15 * 60 - view->view()->width());
        QCOMPARE(view->hscroll()->value(), view->hscroll()->maximum());
        QCOMPARE(view->dsp()->x() + view->dsp()->width(), view->view()->width());
        QCOMPARE(view->vscroll()->maximum(), 201 * 25 - view->view()->height());
        QCOMPARE(view->vscroll()->value(), 0);
        QCOMPARE(view->notice()->text(), QString());
        QVERIFY(!QApplication::overrideCursor());
        // Assistive technology finds the size buttons and the chart's parts by name.
        view->show();
        QCOMPARE(testsupport::accessible::unnamed(view), QStringList());
        QVERIFY(testsupport::accessible::find(view, QAccessible::Graphic, QStringLiteral("履歴")));
    }

    // Completion days dark red, the cycle after them pale yellow, grey day separators and
    // black row lines, drawn from the marks.
    void drawnchart()
    {
        Viewer v(tendays);
        const QImage image = v.chartimage();
        const auto cell = [&](int day, int row) {
            return image.pixelColor(200 + 15 * day + 7, (row + 1) * 25 + 12);
        };
        QCOMPARE(cell(3, 0), darkred);
        QCOMPARE(cell(4, 0), paleyellow);
        QCOMPARE(cell(5, 0), darkred);
        for (int day : {6, 7, 8})
            QCOMPARE(cell(day, 0), paleyellow);
        QCOMPARE(cell(9, 0), shared::appearance::systemcolour(
                                 shared::appearance::SystemColour::WindowBackground));
        QCOMPARE(cell(0, 1), darkred); // 窓 has no cycle
        QCOMPARE(cell(1, 1), cell(9, 0));
        QCOMPARE(image.pixelColor(200 + 15 * 6, 2 * 25 + 12), separator);
        QCOMPARE(image.pixelColor(200 + 15 * 2 + 7, 3 * 25), black);
        QCOMPARE(image.pixelColor(200 + 15 * 4 + 7, 25), black);  // over the yellow cell's top
        QCOMPARE(image.pixelColor(150, 3 * 25 + 12), cell(9, 0)); // nothing left of the days
    }

    // Painting a small part of the chart gives the same pixels as painting it whole, since
    // drawings of neighbouring days and rows reach into each other's cells.
    void partsmatchthewhole()
    {
        Viewer v(tendays);
        ChartSurface *chart = v.view->dsp();
        const QImage whole = v.chartimage();
        for (int y = 0; y < 110; y += 4) {
            for (int x = 195; x + 5 <= whole.width(); x += 3) {
                const QRect part(x, y, 5, 6);
                QImage painted(part.size(), QImage::Format_ARGB32_Premultiplied);
                painted.fill(Qt::magenta);
                chart->render(&painted, QPoint(), QRegion(part));
                if (painted != whole.copy(part).convertToFormat(painted.format()))
                    QFAIL(qPrintable(QStringLiteral("part at %1,%2").arg(x).arg(y)));
            }
        }
    }

    // The header gives each day its day of the month, and the month where it begins.
    void dateheader()
    {
        Viewer v(tendays, 40); // 2009/05/01 to 06/09
        const QImage header = v.view->datedsp()->grab().toImage();
        QCOMPARE(header.pixelColor(100, 20), QColor(240, 240, 240));
        const auto dayleft = [](int day) { return 200 + 15 * day; };
        for (int day : {0, 1, 9, 31, 39})
            QVERIFY2(countdark(header, QRect(dayleft(day) + 5, 11, 8, 12)) > 0,
                     qPrintable(QString::number(day)));
        QVERIFY(countdark(header, QRect(dayleft(0) + 5, 0, 6, 9)) > 0);  // "5/"
        QVERIFY(countdark(header, QRect(dayleft(31) + 5, 0, 6, 9)) > 0); // "6/" on 06/01
        QCOMPARE(countdark(header, QRect(dayleft(3) + 5, 0, 12, 9)), 0);
    }

    // Over ten years, at every size, the header names every year at its 1 January (and the
    // first day's), gives the days as often as they fit, and no two of its texts run into
    // each other.
    void headeryearsandspacing_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("numbered"); // days numbered in January 2020
        QTest::newRow("小") << 0 << 6;
        QTest::newRow("中") << 1 << 6;
        QTest::newRow("大") << 2 << 31;
    }
    void headeryearsandspacing()
    {
        QFETCH(int, size);
        QFETCH(int, numbered);
        Viewer v({"20150120.lgf=台所,床,1,4,", "20241231.lgf=台所,床,1,4,"});
        v.view->choosesize(size);
        const DateHeader *header = v.view->datedsp();
        QStringList years;
        int january2020 = 0;
        QRect before[2];
        for (const Headertext &text : header->texts()) {
            const QRect place = header->textrect(text);
            QVERIFY(place.bottom() < header->height());
            QVERIFY2(before[text.line].isNull() || place.left() > before[text.line].right() + 1,
                     qPrintable(QStringLiteral("%1 on day %2").arg(text.text).arg(text.day)));
            before[text.line] = place;
            if (text.line == 0 && text.text.size() > 4)
                years << text.text;
            const QDate date = QDate(2015, 1, 20).addDays(text.day);
            january2020 += text.line == 1 && date.year() == 2020 && date.month() == 1;
        }
        QCOMPARE(years, (QStringList{"2015/1", "2016/1", "2017/1", "2018/1", "2019/1", "2020/1",
                                     "2021/1", "2022/1", "2023/1", "2024/1"}));
        QCOMPARE(january2020, numbered);
    }

    // The month and year of the first day in view stand at the left of the header where
    // that month's own text is out of view: at opening, on the latest day, and wherever the
    // chart is scrolled, without running into the next month's text.
    void monthinview()
    {
        Viewer v({"20150120.lgf=台所,床,1,4,", "20241231.lgf=台所,床,1,4,"});
        frmLogview *view = v.view.get();
        const DateHeader *header = view->datedsp();
        auto sticky = header->stickytext();
        QVERIFY(sticky);
        QCOMPARE(sticky->first, QStringLiteral("2024/12"));
        // Its left edge is right of the title column, in view.
        QCOMPARE(sticky->second.left() + header->x(), 189 + 2);
        int shown = 0;
        for (int value = 0; value < 120 * 15; value += 7) {
            view->hscroll()->setValue(value);
            sticky = header->stickytext();
            if (!sticky)
                continue;
            ++shown;
            // Month texts it covers on the left give way to it; the next one stays apart.
            for (const Headertext &text : header->texts()) {
                if (text.line != 0 || 200 + 15 * text.day + 5 <= sticky->second.left())
                    continue;
                QVERIFY2(header->textrect(text).left() > sticky->second.right() + 1,
                         qPrintable(QStringLiteral("%1 at %2").arg(text.text).arg(value)));
                break;
            }
        }
        QVERIFY(shown > 100);
        // With the chart's first day in view, the first month's own text shows.
        view->hscroll()->setValue(0);
        QVERIFY(!header->stickytext());
    }

    // The row titles never run into each other: at 中 and 大 every row's title is there, in a
    // face that fits the row; at 小 a title that would run into the one above is left out.
    // A long title is cut short within its column, and the pointer shows it whole.
    void rowtitlesstayapart_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("every");
        QTest::newRow("小") << 0 << false;
        QTest::newRow("中") << 1 << true;
        QTest::newRow("大") << 2 << true;
    }
    void rowtitlesstayapart()
    {
        QFETCH(int, size);
        QFETCH(bool, every);
        Viewer v(tendays);
        QStringList lines;
        for (int r = 0; r < 40; ++r)
            lines << (r % 4 == 0 ? QStringLiteral("子供部屋と納戸と廊下%1").arg(r) : QString()) +
                         QStringLiteral(",換気扇のフィルターの交換と拭き掃除%1,1,4,").arg(r);
        v.data.worklist = listof(lines);
        v.view->choosesize(size);
        const shared::Surface *titles = v.view->titledsp();
        QList<QRectF> drawn;
        int details = 0;
        for (const auto &op : titles->operations()) {
            if (op.kind != Kind::Text)
                continue;
            const QRectF place(op.points[0], QSizeF(titles->textwidth(op.text, op.font),
                                                    titles->textheight(op.font)));
            QVERIFY2(place.right() <= (op.points[0].x() < 100 ? 100 : titles->width()),
                     qPrintable(op.text));
            for (const QRectF &other : std::as_const(drawn))
                QVERIFY2(!place.intersects(other), qPrintable(op.text));
            drawn << place;
            details += op.points[0].x() > 100;
        }
        if (every)
            QCOMPARE(details, 40);
        else
            QVERIFY(details >= 15 && details < 40);
        const int g = v.view->gyouhaba();
        QVERIFY(v.view->titleat(QPoint(150, 6 * g + 1))
                    .contains(QStringLiteral(
                        "子供部屋と納戸と廊下4  換気扇のフィルターの交換と拭き掃除5")));
    }

    // Esc closes the viewer.
    void escapecloses()
    {
        Viewer v(tendays);
        QPointer<frmLogview> view = v.view.release();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view));
        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_VERIFY(!view);
    }

    // The title column names each row in its band, joining rows of one place.
    void titlecolumn()
    {
        Viewer v(tendays);
        QStringList texts;
        int whitelines = 0;
        for (const auto &op : v.view->titledsp()->operations()) {
            if (op.kind == Kind::Text)
                texts << QStringLiteral("%1,%2 %3")
                             .arg(op.points[0].x())
                             .arg(op.points[0].y())
                             .arg(op.text);
            else if (op.kind == Kind::Line && op.pen == Qt::white)
                whitelines += op.points[0].y() == 50 && op.points[1].x() == 100;
        }
        QCOMPARE(texts,
                 (QStringList{"3,28 台所", "103,28 床", "103,53 窓", "3,78 浴室", "103,78 鏡"}));
        QCOMPARE(whitelines, 1);
    }

    // "小" and "大" redraw at their sizes and scroll to the latest day again.
    void sizechoices()
    {
        Viewer v(tendays, 120);
        frmLogview *view = v.view.get();
        view->hscroll()->setValue(0);
        QTest::mouseClick(view->sizeselect(0), Qt::LeftButton);
        QCOMPARE(view->gyouhaba(), 10);
        QCOMPARE(view->dayhaba(), 8);
        QCOMPARE(view->dsp()->size(), QSize(230 + 8 * 120, 2010));
        // The header is as high as its two lines of texts need, and the chart and the title
        // column stand that much lower than the header's 13 pixels would put them.
        const int header = view->datedsp()->neededheight();
        QVERIFY(header > 13);
        QCOMPARE(view->datedsp()->height(), header);
        QCOMPARE(view->dsp()->y(), header - 13);
        QCOMPARE(view->titledsp()->y(), header - 13);
        QCOMPARE(view->vscroll()->maximum(), 2010 + header - 13 - view->view()->height());
        QCOMPARE(view->hscroll()->value(), view->hscroll()->maximum());
        view->sizeselect(1)->click();
        QCOMPARE(view->dsp()->size(), QSize(230 + 10 * 120, 201 * 15));
        view->hscroll()->setValue(0);
        view->choosesize(2);
        QCOMPARE(view->dsp()->size(), QSize(230 + 15 * 120, 201 * 25));
        QCOMPARE(view->hscroll()->value(), view->hscroll()->maximum());
        QCOMPARE(v.chartimage().pixelColor(200 + 15 * 3 + 7, 25 + 12), darkred);
    }

    // The chart scrolls with both bars; the title column follows it up and down, the date
    // header left and right.
    void scrollingtogether()
    {
        Viewer v(tendays, 120);
        frmLogview *view = v.view.get();
        QCOMPARE(view->hscroll()->singleStep(), 15);
        QCOMPARE(view->hscroll()->pageStep(), 150);
        QCOMPARE(view->vscroll()->singleStep(), 15);
        QCOMPARE(view->vscroll()->pageStep(), 150);
        view->vscroll()->setValue(300);
        view->hscroll()->setValue(420);
        QCOMPARE(view->dsp()->pos(), QPoint(-420, -300));
        QCOMPARE(view->titledsp()->pos(), QPoint(0, -300));
        QCOMPARE(view->datedsp()->pos(), QPoint(-420, 0));
        view->hscroll()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(view->datedsp()->x(), -405);
        // The wheel: three row bands a notch down, three days sideways with Shift or a
        // horizontal wheel; after "小" by that size's bands and days.
        QVERIFY(testsupport::turnwheel(view->dsp(), QPoint(0, -120)));
        QCOMPARE(view->titledsp()->y(), -300 - 3 * 25);
        QVERIFY(testsupport::turnwheel(view->titledsp(), QPoint(0, 120), Qt::ShiftModifier));
        QCOMPARE(view->datedsp()->x(), -405 + 3 * 15);
        QVERIFY(testsupport::turnwheel(view->datedsp(), QPoint(-120, 0)));
        QCOMPARE(view->datedsp()->x(), -405);
        view->choosesize(0);
        view->vscroll()->setValue(300);
        testsupport::turnwheel(view->dsp(), QPoint(0, -120));
        QCOMPARE(view->vscroll()->value(), 300 + 3 * 10);
        // The title column lies over the chart, the header over the chart's top.
        const QList<QWidget *> order =
            view->view()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(order.indexOf(view->dsp()) < order.indexOf(view->datedsp()));
        QVERIFY(order.indexOf(view->datedsp()) < order.indexOf(view->titledsp()));
    }

    // A chart narrower than the view ends at the view's right edge until the next resize,
    // which brings it back to the left; resizing fits the view and the bars to the window.
    void narrowchartandresize()
    {
        Viewer v(tendays);
        frmLogview *view = v.view.get();
        QCOMPARE(view->dsp()->x(), 0); // the window's first resize, when it was shown
        view->sizeselect(1)->click();
        QVERIFY(view->dsp()->x() > 0);
        QCOMPARE(view->dsp()->x() + view->dsp()->width(), view->view()->width());
        QCOMPARE(view->datedsp()->x(), view->dsp()->x());
        view->resize(700, 500);
        QCOMPARE(view->view()->geometry(), QRect(0, 29, 700 - 21, 500 - 29 - 21));
        QCOMPARE(view->hscroll()->geometry(), QRect(0, 500 - 21, 679, 21));
        QCOMPARE(view->vscroll()->geometry(), QRect(679, 29, 21, 450));
        QCOMPARE(view->hscroll()->maximum(), 0);
        QCOMPARE(view->dsp()->x(), 0);
        QCOMPARE(view->vscroll()->maximum(),
                 201 * 15 + view->datedsp()->neededheight() - (15 + 3) - 450);
    }

    // Without logs the viewer shows the title column and no days.
    void nologs()
    {
        QTemporaryDir folder;
        datamanager data;
        data.worklist = listof({"台所,床,1,4,2009/05/01,"});
        frmLogview view(data, folder.path());
        view.open();
        QCOMPARE(view.reading().chart.dayspan(), 0);
        QCOMPARE(view.dsp()->width(), 230);
        QVERIFY(!view.titledsp()->operations().empty());
        QVERIFY(!QApplication::overrideCursor());
    }

    // Logs that cannot be read are counted in the tool bar.
    void unreadablelog()
    {
        QTemporaryDir folder;
        const QString logs = writelogs(folder, tendays);
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                          QFile::ReadOther | QFile::ExeOther;
        QFile::setPermissions(folder.path(), open);
        QFile::setPermissions(logs, open);
        QFile::setPermissions(logs + "/20090504.lgf", QFile::WriteOwner);
        const int status = testsupport::inchildprocess(
            [&] {
                datamanager data;
                data.worklist = listof({"台所,床,1,4,"});
                frmLogview view(data, folder.path());
                view.open();
                if (view.notice()->text() != QStringLiteral("読めないログ 1 件"))
                    return 1;
                return view.notice()->toolTip() == QStringLiteral("20090504.lgf") ? 0 : 2;
            },
            true);
        QCOMPARE(status, 0);
    }

    // A log with a list line that cannot be split into its fields is read past that line,
    // and the tool bar says which log.
    void logwithunreadableline()
    {
        Viewer v({"20090501.lgf=台所,床,1,4,2009/05/01,|壊れた行|,窓,1,,2009/05/01,",
                  "20090502.lgf=台所,床,1,4,2009/05/01,"});
        QCOMPARE(v.view->notice()->text(), QStringLiteral("読めない行のあるログ 1 件"));
        QCOMPARE(v.view->notice()->toolTip(), QStringLiteral("20090501.lgf (一部の行)"));
        QCOMPARE(v.view->reading().chart.mark(0, 0), donemark);
        QCOMPARE(v.view->reading().chart.mark(0, 1), donemark); // read past the broken line
    }

    // The open chart keeps what it read; a save shows after the viewer is opened again.
    void chartkeepsitsreading()
    {
        Started s(testsupport::cp932(QStringLiteral("台所,床,1,7,,\r\n")));
        QVERIFY(s.main()->saveworkbook().ok); // the log of 2009/05/03, without a completion
        s.menu("mnuLogview")->trigger();
        QPointer<frmLogview> view = s.frame->logview();
        QCOMPARE(view->reading().chart.dayspan(), 1);
        QCOMPARE(view->reading().chart.mark(0, 0), nomark);

        s.presscell(1, 5);
        s.find<QPushButton>(s.main(), "cmdToday")->click();
        QVERIFY(s.main()->saveworkbook().ok);
        s.menu("mnuLogview")->trigger();
        QCOMPARE(s.frame->logview(), view.data());
        QCOMPARE(view->reading().chart.mark(0, 0), nomark);

        view->close();
        QTRY_VERIFY(!view);
        s.menu("mnuLogview")->trigger();
        QCOMPARE(s.frame->logview()->reading().chart.mark(0, 0), donemark);
        QCOMPARE(s.frame->data().worklist[0][completed], QStringLiteral("2009/05/03"));
    }
};

SUITE_TEST_MAIN(LogviewTest)
#include "tst_logview.moc"
