#include "hourboard/core/moduleschedule.h"
#include "hourboard/core/timetable.h"
#include "hourboard/tests/timewindow.h"
#include "hourboard/ui/datepicker.h"
#include "hourboard/ui/frmTime.h"
#include "hourboard/ui/pagesurface.h"
#include "shared/core/cp932.h"
#include "shared/core/dates.h"
#include "shared/core/textfile.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/messages.h"
#include "shared/ui/platform.h"
#include "shared/ui/surface.h"
#include "shared/ui/textviewer.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace hourboard;
using namespace hourboard::testing;
namespace messages = shared::messages;
using Kind = shared::Surface::Operation::Kind;

namespace {

QList<shared::Surface::Operation> operations(const shared::Surface *surface, Kind kind,
                                             const QColor &colour)
{
    QList<shared::Surface::Operation> found;
    for (const auto &op : surface->operations()) {
        if (op.kind == kind && (op.fill == colour || op.pen == colour))
            found << op;
    }
    return found;
}

// The hours the header strip shows: one tick each (not every hour need have its number).
int hourticks(const shared::Surface *strip)
{
    return int(operations(strip, Kind::Line, Qt::black).size());
}

// The hour numbers of the header strip do not run into each other, the first hour has its
// number, and every hour has its tick.
void verifynumbersapart(const shared::Surface *strip, int hours, double scaleorigin)
{
    double lastright = -1e9;
    int numbers = 0;
    int ticks = 0;
    for (const auto &op : strip->operations()) {
        if (op.kind == Kind::Line && op.pen == QColor(0, 0, 0))
            ++ticks;
        if (op.kind != Kind::Text)
            continue;
        const double left = op.points[0].x();
        QVERIFY2(left >= lastright,
                 qPrintable(op.text + QStringLiteral(" runs into the number before it")));
        lastright = left + strip->textwidth(op.text, op.font);
        if (numbers++ == 0)
            QCOMPARE(left, scaleorigin - 90);
    }
    QVERIFY(numbers > 0);
    QCOMPARE(ticks, hours);
}

const std::vector<Entry> abc{
    {"A", "9:00", "10:00"}, {"B", "11:00", "12:00"}, {"C", "13:00", "14:00"}};
const QString abcrecord =
    QStringLiteral("2004/3/11,A,9:00,10:00,B,11:00,12:00,C,13:00,14:00,memo=\"\",end");

} // namespace

class FrmTimeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        shared::clock::setfixedtoday(thursday);
        messages::clearshown();
        shared::platform::setopenhook({});
    }

    void opensontodayspage()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {abcrecord});
        Window w(dir.path());
        QCOMPARE(w.window.windowTitle(), QStringLiteral("Hourboard"));
        QCOMPARE(w.datetext(), QStringLiteral("2004/3/11(木)"));
        QCOMPARE(w.entries(), abc);
        QCOMPARE(w.m().selectedrow, 1);
        QVERIFY(!w.m().pagechanged);
        QCOMPARE(w.window.findChild<QComboBox *>("timestart")->currentText(), QStringLiteral("0"));
        QCOMPARE(w.window.findChild<QComboBox *>("timeend")->currentText(), QStringLiteral("24"));
        QVERIFY(messages::shown().isEmpty());
    }

    void steppingacrossmonthsandyears_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown");
        QTest::newRow("into February") << QDate(2004, 1, 31) << "cmdDatenext"
                                       << "2004/2/1(日)";
        QTest::newRow("leap day") << QDate(2004, 2, 28) << "cmdDatenext"
                                  << "2004/2/29(日)";
        QTest::newRow("after a leap day") << QDate(2004, 2, 29) << "cmdDatenext"
                                          << "2004/3/1(月)";
        QTest::newRow("no leap day") << QDate(2005, 2, 28) << "cmdDatenext"
                                     << "2005/3/1(火)";
        QTest::newRow("new year") << QDate(2004, 12, 31) << "cmdDatenext"
                                  << "2005/1/1(土)";
        QTest::newRow("back into the old year") << QDate(2005, 1, 1) << "cmdDatebefore"
                                                << "2004/12/31(金)";
        QTest::newRow("back into February") << QDate(2004, 3, 1) << "cmdDatebefore"
                                            << "2004/2/29(日)";
    }
    void steppingacrossmonthsandyears()
    {
        QFETCH(QDate, today);
        QFETCH(QString, button);
        QFETCH(QString, shown);
        shared::clock::setfixedtoday(today);
        QTemporaryDir dir;
        Window w(dir.path());
        w.click(button.toLatin1().constData());
        QCOMPARE(w.datetext(), shown);
        w.click("cmdToday");
        QCOMPARE(w.m().pagedate, today);
    }

    // An entry added and left is stored in memory: it is there again on coming back, before
    // anything is written.
    void steppingawayandbackkeepstheentry()
    {
        QTemporaryDir dir;
        Window w(dir.path());
        w.click("cmdAppend");
        testsupport::type(w.box(1, Column::Name), QStringLiteral("歯医者"));
        w.trigger("mnuNextday");
        QCOMPARE(w.datetext(), QStringLiteral("2004/3/12(金)"));
        QCOMPARE(w.window.pageview().rows().count(), 0);
        QCOMPARE(w.m().selectedrow, 0);
        w.trigger("mnuPrevday");
        QCOMPARE(w.entries(), (std::vector<Entry>{{"歯医者", "0:00", "0:00"}}));
        QCOMPARE(w.m().schedulelines, QStringList{"2004/3/11,歯医者,0:00,0:00,memo=\"\",end"});
        QVERIFY(!QFile::exists(dir.filePath("schedule.csv")));
    }

    void todayontodayspagechangesnothing()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {abcrecord});
        Window w(dir.path());
        w.box(2, Column::Name)->setText("changed");
        w.click("cmdToday");
        QCOMPARE(w.text(2, Column::Name), QStringLiteral("changed"));
        QVERIFY(w.m().pagechanged);
        QCOMPARE(w.m().schedulelines, QStringList{abcrecord});
    }

    void addinsertsattheselectedrow()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {abcrecord});
        Window w(dir.path());
        w.box(2, Column::Start)->setFocus();
        QCOMPARE(w.m().selectedrow, 2);
        w.click("cmdAppend");
        QCOMPARE(w.entries(),
                 (std::vector<Entry>{abc[0], {"Name", "0:00", "0:00"}, abc[1], abc[2]}));
        QCOMPARE(w.m().selectedrow, 2);
        QCOMPARE(w.focusedbox(), w.box(2, Column::Name));
        QVERIFY(w.m().pagechanged);
    }

    void addonanemptypagestartsatthefirsthour()
    {
        QTemporaryDir dir;
        testsupport::writebytes(dir.filePath("schedule.ini"), "timestart=8\r\ntimeend=20\r\n");
        Window w(dir.path());
        w.click("cmdAppend");
        QCOMPARE(w.entries(), (std::vector<Entry>{{"Name", "8:00", "8:00"}}));
        QCOMPARE(w.m().selectedrow, 1);
        QCOMPARE(w.focusedbox(), w.box(1, Column::Name));
    }

    void deleterows()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {abcrecord});
        Window w(dir.path());
        // A middle row: the selection stays on its number, now the next entry.
        w.box(2, Column::Name)->setFocus();
        w.click("cmdDel");
        QCOMPARE(w.entries(), (std::vector<Entry>{abc[0], abc[2]}));
        QCOMPARE(w.m().selectedrow, 2);
        QVERIFY(w.m().pagechanged);
        // The last of several: the row above is selected and focused.
        w.click("cmdDel");
        QCOMPARE(w.entries(), (std::vector<Entry>{abc[0]}));
        QCOMPARE(w.m().selectedrow, 1);
        QCOMPARE(w.focusedbox(), w.box(1, Column::Name));
        // The only row: the page is empty and loses its record when it is left.
        w.click("cmdDel");
        QCOMPARE(w.window.pageview().rows().count(), 0);
        w.click("cmdDel"); // nothing left to delete
        w.click("cmdDatenext");
        QVERIFY(w.m().schedulelines.isEmpty());
    }

    void moverows()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {abcrecord});
        Window w(dir.path());
        w.box(1, Column::End)->setFocus();
        w.click("cmdMoveUp"); // row 1 cannot go up
        QCOMPARE(w.entries(), abc);
        QVERIFY(!w.m().pagechanged);
        w.click("cmdMovedown");
        QCOMPARE(w.entries(), (std::vector<Entry>{abc[1], abc[0], abc[2]}));
        QCOMPARE(w.m().selectedrow, 2);
        QCOMPARE(w.focusedbox(), w.box(2, Column::Name));
        QVERIFY(w.m().pagechanged);
        w.click("cmdMovedown");
        w.click("cmdMovedown"); // the last row cannot go down
        QCOMPARE(w.entries(), (std::vector<Entry>{abc[1], abc[2], abc[0]}));
        QCOMPARE(w.m().selectedrow, 3);
        w.click("cmdMoveUp");
        QCOMPARE(w.entries(), (std::vector<Entry>{abc[1], abc[0], abc[2]}));
    }

    void typednumbersbecometimes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("930") << "930" << QStringList{"9", "93", "9:30"};
        QTest::newRow("1545") << "1545" << QStringList{"1", "15", "154", "15:45"};
        QTest::newRow("2800 stays") << "2800" << QStringList{"2", "28", "280", "2800"};
        QTest::newRow("0930") << "0930" << QStringList{"0", "09", "093", "9:30"};
    }
    void typednumbersbecometimes()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        QTemporaryDir dir;
        Window w(dir.path());
        w.click("cmdAppend");
        QLineEdit *start = w.box(1, Column::Start);
        start->setFocus();
        start->clear();
        for (int i = 0; i < typed.size(); ++i) {
            QTest::keyClick(start, typed[i].toLatin1());
            QCOMPARE(start->text(), shown[i]);
        }
    }

    void keysmovebetweenboxes()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {abcrecord});
        Window w(dir.path());
        w.box(1, Column::Name)->setFocus();
        w.key(w.box(1, Column::Name), Qt::Key_Up); // row 1 keeps the focus
        QCOMPARE(w.focusedbox(), w.box(1, Column::Name));
        w.key(w.box(1, Column::Name), Qt::Key_Return);
        QCOMPARE(w.focusedbox(), w.box(1, Column::Start));
        w.key(w.box(1, Column::Start), Qt::Key_Down);
        QCOMPARE(w.focusedbox(), w.box(2, Column::Start));
        QCOMPARE(w.m().selectedrow, 2);
        w.key(w.box(2, Column::Start), Qt::Key_Enter);
        QCOMPARE(w.focusedbox(), w.box(2, Column::End));
        w.key(w.box(2, Column::End), Qt::Key_Return);
        QCOMPARE(w.focusedbox(), w.box(3, Column::Name));
        w.box(3, Column::End)->setFocus();
        w.key(w.box(3, Column::End), Qt::Key_Down); // the last row keeps the focus
        QCOMPARE(w.focusedbox(), w.box(3, Column::End));
        // Enter at the end of the last row appends a row.
        w.key(w.box(3, Column::End), Qt::Key_Return);
        QCOMPARE(w.window.pageview().rows().count(), 4);
        QCOMPARE(w.entry(4), (Entry{"Name", "0:00", "0:00"}));
        QCOMPARE(w.focusedbox(), w.box(4, Column::Name));
        QCOMPARE(w.m().selectedrow, 4);
    }

    // Rows below the panel scroll into view when they get the focus; row 1 goes back to the top.
    void focusscrollsrowsintoview()
    {
        QTemporaryDir dir;
        QString record = QStringLiteral("2004/3/11,");
        for (int i = 1; i <= 20; ++i)
            record += QStringLiteral("e%1,9:00,10:00,").arg(i);
        writefile(dir.path(), "schedule.csv", {record + "memo=\"\",end"});
        Window w(dir.path());
        auto *scroll = w.window.findChild<QScrollBar *>("VScroll");
        QVERIFY(scroll->isVisible());
        QCOMPARE(w.window.pageview().scrolloffset(), 0.0);
        w.box(20, Column::Name)->setFocus();
        const double offset = w.window.pageview().scrolloffset();
        QVERIFY(offset < 0);
        // 150 twips show below the frame of row 20.
        const double framebottom = 500 * 20 - 500 * 2 / 3.0 + 450;
        const double visible = w.window.findChild<QWidget *>("Dsp")->parentWidget()->height() * 15;
        QVERIFY(qAbs(-offset + visible - (framebottom + 150)) <= 1);
        QCOMPARE(scroll->value(), int(-offset));
        w.box(1, Column::Name)->setFocus();
        QCOMPARE(w.window.pageview().scrolloffset(), 0.0);
        QCOMPARE(scroll->value(), 0);

        // The wheel moves the page three rows a notch, over the rows' boxes too.
        QVERIFY(testsupport::turnwheel(w.box(2, Column::Start), QPoint(0, -120)));
        QCOMPARE(scroll->value(), 3 * 500);
        QCOMPARE(w.window.pageview().scrolloffset(), -1500.0);
        QCOMPARE(w.window.findChild<QWidget *>("Dsp")->y(), -100);
    }

    // A page of thousands of entries: only the rows in view have their boxes, the others
    // get theirs as they come into view or take the focus; every entry is read, edited and
    // stored all the same, and Tab goes through the boxes in the rows' order.
    void rowsgettheirboxesastheyshow()
    {
        QTemporaryDir dir;
        QString record = QStringLiteral("2004/3/11,");
        for (int i = 1; i <= 2000; ++i)
            record += QStringLiteral("e%1,9:00,10:00,").arg(i);
        writefile(dir.path(), "schedule.csv", {record + "memo=\"\",end"});
        Window w(dir.path());
        const EntryRows &rows = w.window.pageview().rows();
        QCOMPARE(w.m().entrycount, 2000);
        QVERIFY2(rows.rowswithboxes() < 20, qPrintable(QString::number(rows.rowswithboxes())));
        QCOMPARE(w.entry(1500), (Entry{"e1500", "9:00", "10:00"}));

        // The last row takes the focus: its boxes are made and it scrolls into view.
        w.box(2000, Column::Name)->setFocus();
        QCOMPARE(w.focusedbox()->text(), QStringLiteral("e2000"));
        QTest::keyClick(w.focusedbox(), Qt::Key_End);
        QTest::keyClicks(w.focusedbox(), "x");
        QCOMPARE(w.entry(2000).name, QStringLiteral("e2000x"));
        // Rows scrolled into view get their boxes.
        w.window.findChild<QScrollBar *>("VScroll")->setValue(500 * 999);
        QVERIFY(w.window.findChild<QLineEdit *>("lblName1001"));
        // A typed number becomes a time also in a row without boxes.
        const int before = rows.rowswithboxes();
        w.window.pageview().rows().settext(1500, Column::Start, "930");
        QCOMPARE(w.entry(1500).start, QStringLiteral("9:30"));
        QCOMPARE(rows.rowswithboxes(), before);

        // Tab order: the boxes made so far, in the order of their rows.
        int lastrow = 0;
        int lastcolumn = -1;
        int boxes = 0;
        for (QWidget *box = w.box(1, Column::Name); box->property("row").isValid();
             box = box->nextInFocusChain()) {
            const int row = box->property("row").toInt();
            const int column = box->property("column").toInt();
            QVERIFY2(row > lastrow || (row == lastrow && column == lastcolumn + 1),
                     qPrintable(box->objectName()));
            if (row != lastrow)
                QCOMPARE(column, 0);
            lastrow = row;
            lastcolumn = column;
            ++boxes;
        }
        QCOMPARE(boxes, 3 * rows.rowswithboxes());

        w.click("cmdDatenext");
        const Record stored = *finddatedrecord(w.m().schedulelines, thursday);
        QCOMPARE(stored.entries.size(), std::size_t(2000));
        QCOMPARE(stored.entries[1999].name, QStringLiteral("e2000x"));
        QCOMPARE(stored.entries[1499].start, QStringLiteral("9:30"));
        QCOMPARE(rows.rowswithboxes(), 0);
    }

    void graph()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv",
                  {"2004/3/11,Meeting,9:30,11:00,Night,22:00,2:00,memo=\"\",end"});
        Window w(dir.path());
        auto *linedsp = w.window.findChild<PageSurface *>("Linedsp");
        auto *dsp = w.window.findChild<PageSurface *>("Dsp");
        auto *titlelabel = w.window.findChild<shared::Surface *>("titlelabel");
        const double r = linedsp->widthunits() / 24;
        QCOMPARE(w.window.graph().bar(1).left, 9.5 * r);
        QCOMPARE(w.window.graph().bar(1).width, 1.5 * r);
        QCOMPARE(w.window.graph().bar(2).right(), 25 * r);
        const QColor bar(192, 192, 255);
        const auto bars = operations(linedsp, Kind::Box, bar);
        QCOMPARE(bars.size(), 2);
        QCOMPARE(bars[0].points[0], QPointF(9.5 * r, 250));
        QCOMPARE(bars[1].points[0], QPointF(22 * r, 750));
        QCOMPARE(texts(titlelabel).first(), QStringLiteral(" 0"));
        QVERIFY(texts(titlelabel).contains(QStringLiteral(" 22")));
        verifynumbersapart(titlelabel, 24, w.window.graph().scaleorigin());
        QVERIFY(texts(linedsp).isEmpty());
        QVERIFY(!linedsp->border());

        w.trigger("mnuTimelong");
        // Each length beside its bar: after it, or before it where the bar runs to the edge.
        QCOMPARE(texts(linedsp), (QStringList{" 1:30", "4:00 "}));
        for (const auto &op : linedsp->operations()) {
            if (op.kind != Kind::Text)
                continue;
            const double left = op.points[0].x();
            const double right = left + linedsp->textwidth(op.text, op.font);
            const int row = int(op.points[0].y() / 500) + 1;
            const Bar &bar = w.window.graph().bar(row);
            QVERIFY2(right <= bar.left || left >= bar.right(), qPrintable(op.text));
            QVERIFY(left >= 0 && right <= linedsp->widthunits());
        }
        w.trigger("mnuSougou");
        QCOMPARE(operations(titlelabel, Kind::Box, bar).size(), 2);
        w.trigger("mnuKeisen");
        QVERIFY(linedsp->border() && dsp->border());
        const QColor rule(200, 200, 200);
        QCOMPARE(operations(dsp, Kind::Line, rule).size(), 2);
        QCOMPARE(operations(linedsp, Kind::Line, rule).size(), 2 + 24);
        QCOMPARE(operations(dsp, Kind::Line, rule)[1].points[0], QPointF(0, 1090));

        // A narrower window rescales the bars; the hour numbers stay apart.
        w.window.resize(w.window.width() - 60, w.window.height());
        const double narrower = linedsp->widthunits() / 24;
        QVERIFY(narrower < r);
        QCOMPARE(w.window.graph().bar(1).left, 9.5 * narrower);
        verifynumbersapart(titlelabel, 24, w.window.graph().scaleorigin());
        QVERIFY(texts(titlelabel).size() < 24);
        w.window.resize(w.window.minimumWidth(), w.window.height());
        verifynumbersapart(titlelabel, 24, w.window.graph().scaleorigin());

        // The hour lists set the range at once.
        w.window.findChild<QComboBox *>("timestart")->setCurrentText("10");
        QCOMPARE(w.m().hourspan, 14.0);
        QCOMPARE(texts(titlelabel).first(), QStringLiteral(" 10"));
        QCOMPARE(texts(titlelabel).size(), 14); // wider hours: every one is numbered
        verifynumbersapart(titlelabel, 14, w.window.graph().scaleorigin());
        // An entry from before the range is cut off in its row and starts at the scale's
        // left edge in the overall graph.
        QVERIFY(w.window.graph().bar(1).left < 0);
        QCOMPARE(operations(titlelabel, Kind::Box, bar)[0].points[0].x(),
                 w.window.graph().scaleorigin());
        w.trigger("mnuKeisen");
        QVERIFY(!linedsp->border());
        QVERIFY(operations(dsp, Kind::Line, rule).isEmpty());
    }

    // A template fills a date without a record; the date gets a record only once changed.
    void templatefallback()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "weeksche.csv", {"6,出勤,8:30,17:30,memo=\"金曜<BR>定例\",end"});
        Window w(dir.path());
        w.click("cmdDatenext"); // Friday 2004/3/12
        QCOMPARE(w.entries(), (std::vector<Entry>{{"出勤", "8:30", "17:30"}}));
        QCOMPARE(w.window.findChild<QPlainTextEdit *>("memotext")->toPlainText(),
                 QStringLiteral("金曜\n定例"));
        QVERIFY(!w.m().pagechanged);
        w.click("cmdDatenext");
        w.click("cmdDatebefore");
        QVERIFY(w.m().schedulelines.isEmpty());
        w.box(1, Column::End)->setText("18:00");
        w.click("cmdDatenext");
        QCOMPARE(w.m().schedulelines,
                 QStringList{"2004/3/12,出勤,8:30,18:00,memo=\"金曜<BR>定例\",end"});
        QCOMPARE(w.m().weeklines, QStringList{"6,出勤,8:30,17:30,memo=\"金曜<BR>定例\",end"});
    }

    void memosurviveswithlinebreaks()
    {
        QTemporaryDir dir;
        Window w(dir.path());
        w.click("cmdAppend");
        auto *memo = w.window.findChild<QPlainTextEdit *>("memotext");
        memo->setFocus();
        testsupport::type(memo, QStringLiteral("一行目"));
        w.key(memo, Qt::Key_Return);
        testsupport::type(memo, QStringLiteral("a<BR>b"));
        QCOMPARE(w.m().pagememo, QStringLiteral("一行目<BR>a<BR>b"));
        w.click("cmdDatenext");
        w.click("cmdDatebefore");
        QCOMPARE(memo->toPlainText(), QStringLiteral("一行目\na\nb"));
    }

    // Any edit of the memo marks the page, the Delete key included.
    void deletingmemotextmarksthepage()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {"2004/3/11,A,9:00,10:00,memo=\"abc\",end"});
        Window w(dir.path());
        auto *memo = w.window.findChild<QPlainTextEdit *>("memotext");
        memo->setFocus();
        memo->moveCursor(QTextCursor::Start);
        w.key(memo, Qt::Key_Delete);
        QVERIFY(w.m().pagechanged);
        w.click("cmdDatenext");
        QCOMPARE(w.m().schedulelines, QStringList{"2004/3/11,A,9:00,10:00,memo=\"bc\",end"});
    }

    // A typed comma stays in the box and is stored as "、".
    void typedcommasarestoredasideographiccommas()
    {
        QTemporaryDir dir;
        Window w(dir.path());
        w.click("cmdAppend");
        QLineEdit *name = w.box(1, Column::Name);
        name->selectAll();
        testsupport::type(name, QStringLiteral("買い物,銀行"));
        QCOMPARE(name->text(), QStringLiteral("買い物,銀行"));
        auto *memo = w.window.findChild<QPlainTextEdit *>("memotext");
        memo->setFocus();
        testsupport::type(memo, QStringLiteral("a,b"));
        w.trigger("mnuSave");
        QCOMPARE(name->text(), QStringLiteral("買い物,銀行"));
        QCOMPARE(filetext(dir.path(), "schedule.csv"),
                 QStringLiteral("2004/3/11,買い物、銀行,0:00,0:00,memo=\"a、b\",end\r\n\r\n"));
        w.click("cmdDatenext");
        w.click("cmdDatebefore");
        QCOMPARE(w.entries(), (std::vector<Entry>{{"買い物、銀行", "0:00", "0:00"}}));
    }

    void weekmodestoresandswitches()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "weeksche.csv", {"2,ゴミ出し,7:30,7:45,memo=\"\",end"});
        Window w(dir.path());
        w.click("cmdAppend"); // an edit of the dated page, stored and written on entering
        w.click("cmdweekmode");
        QVERIFY(w.m().weekmode());
        QCOMPARE(filetext(dir.path(), "schedule.csv"),
                 QStringLiteral("2004/3/11,Name,0:00,0:00,memo=\"\",end\r\n\r\n"));
        QVERIFY(w.window.findChild<QWidget *>("weektoolbar")->isVisible());
        QVERIFY(!w.window.findChild<QWidget *>("cmdDatenext")->isVisible());
        auto *monday = w.window.findChild<QLabel *>("weekswitch2");
        QCOMPARE(monday->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Highlight));
        QCOMPARE(w.m().templateday, 2);
        QCOMPARE(w.entries(), (std::vector<Entry>{{"ゴミ出し", "7:30", "7:45"}}));

        w.box(1, Column::End)->setText("8:00");
        QTest::mouseClick(w.window.findChild<QLabel *>("weekswitch3"), Qt::LeftButton);
        QCOMPARE(w.m().templateday, 3);
        QCOMPARE(w.window.pageview().rows().count(), 0);
        QCOMPARE(w.m().weeklines, QStringList{"2,ゴミ出し,7:30,8:00,memo=\"\",end"});
        QCOMPARE(monday->palette().color(QPalette::Window), QColor(Qt::white));
        w.click("cmdAppend");
        w.box(1, Column::Name)->setText("火曜");
        QTest::mouseClick(w.window.findChild<QLabel *>("weekswitch2"), Qt::LeftButton);
        QCOMPARE(w.entries(), (std::vector<Entry>{{"ゴミ出し", "7:30", "8:00"}}));
        QCOMPARE(w.m().weeklines, (QStringList{"2,ゴミ出し,7:30,8:00,memo=\"\",end",
                                               "3,火曜,0:00,0:00,memo=\"\",end"}));
        // Choosing the weekday shown changes nothing.
        w.box(1, Column::Name)->setText("unsaved");
        QTest::mouseClick(monday, Qt::LeftButton);
        QCOMPARE(w.text(1, Column::Name), QStringLiteral("unsaved"));
    }

    // Leaving week mode onto a date without a record shows the template just edited, and the
    // date stays without a record; the template's memo does not follow to other weekdays.
    void leavingweekmodeontoadatewithoutarecord()
    {
        QTemporaryDir dir;
        Window w(dir.path());
        w.trigger("mnuWeekday5"); // F4, Thursday, outside week mode
        QVERIFY(w.m().weekmode());
        QCOMPARE(w.m().templateday, 5);
        w.click("cmdAppend");
        w.box(1, Column::Name)->setText("木曜");
        w.trigger("mnuWeekday2");
        auto *memo = w.window.findChild<QPlainTextEdit *>("memotext");
        memo->setFocus();
        testsupport::type(memo, QStringLiteral("月曜のメモ"));
        w.trigger("mnuWeekday5");
        w.click("cmdweekmodeend");
        QVERIFY(!w.m().weekmode());
        QVERIFY(!w.m().pagechanged);
        QCOMPARE(w.datetext(), QStringLiteral("2004/3/11(木)"));
        QCOMPARE(w.entries(), (std::vector<Entry>{{"木曜", "0:00", "0:00"}}));
        QVERIFY(memo->toPlainText().isEmpty());
        QVERIFY(w.m().schedulelines.isEmpty());
        w.click("cmdDatenext");
        QVERIFY(w.m().schedulelines.isEmpty());
        // Entering week mode wrote the files; leaving it writes nothing.
        QCOMPARE(filetext(dir.path(), "weeksche.csv"), QStringLiteral("\r\n"));
    }

    void nextdayinweekmodestepsfromthedatedpage()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {abcrecord});
        Window w(dir.path());
        w.click("cmdweekmode");
        w.click("cmdAppend");
        w.trigger("mnuNextday");
        QVERIFY(!w.m().weekmode());
        QCOMPARE(w.datetext(), QStringLiteral("2004/3/12(金)"));
        QCOMPARE(w.m().weeklines, QStringList{"2,Name,0:00,0:00,memo=\"\",end"});
        QCOMPARE(w.m().schedulelines, QStringList{abcrecord});
    }

    // Closing in week mode keeps the template and leaves the dated record as it was.
    void normalexitinweekmode()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {abcrecord});
        {
            Window w(dir.path());
            w.box(1, Column::Name)->setText("not stored");
            w.click("cmdweekmode");
            w.click("cmdAppend");
            w.window.close();
            QVERIFY(!w.window.isVisible());
        }
        QCOMPARE(filetext(dir.path(), "schedule.csv"),
                 QStringLiteral("2004/3/11,not stored,9:00,10:00,B,11:00,12:00,C,13:00,14:00,"
                                "memo=\"\",end\r\n\r\n"));
        QCOMPARE(filetext(dir.path(), "weeksche.csv"),
                 QStringLiteral("2,Name,0:00,0:00,memo=\"\",end\r\n\r\n"));
        QVERIFY(QFile::exists(dir.filePath("schedule.ini")));
    }

    void quitwithoutsavingwritesnothing()
    {
        QTemporaryDir dir;
        {
            Window w(dir.path());
            w.click("cmdAppend");
            w.trigger("mnuQuitnosave");
            QVERIFY(!w.window.isVisible());
        }
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    // Settings come back on the next start; a maximised window opens maximised.
    void settingsroundtrip()
    {
        QTemporaryDir dir;
        {
            Window w(dir.path());
            w.window.findChild<QComboBox *>("timestart")->setCurrentText("6");
            w.window.findChild<QComboBox *>("timeend")->setCurrentText("26");
            w.trigger("mnuKeisen");
            w.window.showMaximized();
            w.window.close();
        }
        const QStringList lines = filetext(dir.path(), "schedule.ini").split("\r\n");
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines.mid(0, 2), (QStringList{"", "[window]"}));
        QCOMPARE(lines.mid(6, 6),
                 (QStringList{"mainwindowstate=2", "timestart=6", "timeend=26", "totalgraph=False",
                              "keisengraph=True", "timelong=False"}));
        Window again(dir.path());
        QVERIFY(again.window.isMaximized());
        QCOMPARE(again.m().hourstart, 6.0);
        QCOMPARE(again.m().hourend, 26.0);
        QCOMPARE(again.m().hourspan, 20.0);
        QVERIFY(again.window.displayoptions().keisengraph);
        QVERIFY(!again.window.displayoptions().totalgraph);
    }

    void minimisedatexitreopensnormal()
    {
        QTemporaryDir dir;
        {
            Window w(dir.path());
            w.window.showMinimized();
            w.window.close();
        }
        const QStringList lines = filetext(dir.path(), "schedule.ini").split("\r\n");
        QCOMPARE(lines.mid(2, 5), (QStringList{"mainleft=500", "maintop=500", "mainwidth=5000",
                                               "mainheight=5000", "mainwindowstate=1"}));
        Window again(dir.path());
        QVERIFY(!again.window.isMinimized());
        QCOMPARE(again.window.pos(), QPoint(33, 33));
    }

    void settingswithonlyanendhourgivethedefaultrange()
    {
        QTemporaryDir dir;
        testsupport::writebytes(dir.filePath("schedule.ini"), "timeend=0\r\nTOTALGRAPH=true\r\n");
        Window w(dir.path());
        QCOMPARE(w.m().hourstart, 0.0);
        QCOMPARE(w.m().hourend, 24.0);
        QCOMPARE(w.window.findChild<QComboBox *>("timeend")->currentText(), QStringLiteral("24"));
        QVERIFY(w.window.displayoptions().totalgraph);
    }

    // A data file that cannot be written is named; at exit the user may try again, quit
    // without saving, or stay.
    void writefailureatexit()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {abcrecord});
        Window w(dir.path());
        w.box(1, Column::Name)->setText("edited");
        // The file turns into a folder after it was read: it cannot be written any more.
        QVERIFY(QFile::remove(dir.filePath("schedule.csv")));
        QVERIFY(QDir().mkdir(dir.filePath("schedule.csv")));

        messages::queueanswer(messages::Answer::Cancel);
        QVERIFY(!w.window.close());
        QVERIFY(w.window.isVisible());
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown()[0].text.contains(dir.filePath("schedule.csv")));
        QCOMPARE(messages::shown()[0].buttons, messages::Buttons::YesNoCancel);
        QCOMPARE(w.text(1, Column::Name), QStringLiteral("edited"));

        messages::queueanswer(messages::Answer::Yes); // try again: fails again
        messages::queueanswer(messages::Answer::No);  // quit without saving
        QVERIFY(w.window.close());
        QCOMPARE(messages::shown().size(), 3);
        QVERIFY(!QFile::exists(dir.filePath("schedule.ini")));
    }

    // A fault at any step of "保存": both data files stay as they were, no temporary file is
    // left, the user is told which file and why, and the page saves once the fault is gone.
    void savefaults_data() { testsupport::addsavefaults(); }
    void savefaults()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {abcrecord});
        writefile(dir.path(), "weeksche.csv", {"2,B,8:00,9:00,memo=\"\",end"});
        const QByteArray schedule = testsupport::readbytes(dir.filePath("schedule.csv"));
        const QByteArray week = testsupport::readbytes(dir.filePath("weeksche.csv"));
        Window w(dir.path());
        w.box(1, Column::Name)->setText("edited");
        // More than one piece to write.
        w.window.findChild<QPlainTextEdit *>("memotext")->setPlainText(QString(3000, u'メ'));
        {
            testsupport::SaveFault fault;
            w.trigger("mnuSave");
            QVERIFY(fault.met());
        }
        QCOMPARE(messages::shown().size(), 1);
        const QString told = messages::shown()[0].text;
        testsupport::checkfaulttold(told, dir.filePath("schedule.csv"));
        QCOMPARE(testsupport::readbytes(dir.filePath("schedule.csv")), schedule);
        QCOMPARE(testsupport::readbytes(dir.filePath("weeksche.csv")), week);
        QVERIFY(testsupport::savingfiles(dir.path()).isEmpty());

        w.trigger("mnuSave");
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(filetext(dir.path(), "schedule.csv").startsWith("2004/3/11,edited,"));
    }

    // A fault at any step of writing the settings at exit: the file stays as it was, no
    // temporary file is left, the user is told which file and why and may stay, and the
    // settings are written once the fault is gone.
    void settingsfaults_data() { testsupport::addsavefaults(false); }
    void settingsfaults()
    {
        QTemporaryDir dir;
        const QByteArray old("timestart=8\r\ntimeend=20\r\n");
        testsupport::writebytes(dir.filePath("schedule.ini"), old);
        Window w(dir.path());
        w.trigger("mnuKeisen");
        {
            testsupport::SaveFault fault(QStringLiteral("schedule.ini"));
            QVERIFY(!w.window.close()); // the question's safe answer keeps the window
            QVERIFY(fault.met());
        }
        QCOMPARE(messages::shown().size(), 1);
        const QString told = messages::shown()[0].text;
        testsupport::checkfaulttold(told, dir.filePath("schedule.ini"));
        QCOMPARE(testsupport::readbytes(dir.filePath("schedule.ini")), old);
        QVERIFY(testsupport::savingfiles(dir.path()).isEmpty());
        QVERIFY(w.window.isVisible());

        QVERIFY(w.window.close());
        QVERIFY(filetext(dir.path(), "schedule.ini").contains("keisengraph=True"));
    }

    // One exit writes both data files or neither: when "schedule.csv" cannot be written and
    // the user ends without saving, "weeksche.csv" is not rewritten either.
    void exitwritesbothdatafilesorneither()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {abcrecord});
        // Empty lines between records: a rewrite of the file would leave them out.
        writefile(dir.path(), "weeksche.csv",
                  {"2,B,8:00,9:00,memo=\"\",end", "", "3,C,8:00,9:00,memo=\"\",end"});
        const QByteArray week = testsupport::readbytes(dir.filePath("weeksche.csv"));
        Window w(dir.path());
        w.box(1, Column::Name)->setText("edited");
        // "schedule.csv" turns into a folder after it was read: it cannot be written.
        QVERIFY(QFile::remove(dir.filePath("schedule.csv")));
        QVERIFY(QDir().mkdir(dir.filePath("schedule.csv")));
        messages::queueanswer(messages::Answer::No); // end without saving
        QVERIFY(w.window.close());
        QCOMPARE(messages::shown().size(), 1);
        QCOMPARE(testsupport::readbytes(dir.filePath("weeksche.csv")), week);
        QVERIFY(!QFile::exists(dir.filePath("schedule.ini")));
    }

    // An hour range that no day page can show counts as no range: the default 0 to 24
    // applies, at once and without a word. A range that can be drawn is kept.
    void hourrangesthatcannotbedrawn_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("end of twenty digits")
            << QByteArray("timestart=0\r\ntimeend=99999999999999999999\r\n") << "0"
            << "24";
        QTest::newRow("start -1e308") << QByteArray("timestart=-1e308\r\ntimeend=20\r\n") << "0"
                                      << "24";
        QTest::newRow("end 2147483648")
            << QByteArray("timestart=0\r\ntimeend=2147483648\r\n") << "0"
            << "24";
        QTest::newRow("end inf") << QByteArray("timestart=0\r\ntimeend=inf\r\n") << "0"
                                 << "24";
        QTest::newRow("end 100000") << QByteArray("timestart=0\r\ntimeend=100000\r\n") << "0"
                                    << "24";
        QTest::newRow("past midnight kept") << QByteArray("timestart=5\r\ntimeend=30\r\n") << "5"
                                            << "30";
        QTest::newRow("two days kept") << QByteArray("timestart=0\r\ntimeend=48\r\n") << "0"
                                       << "48";
    }
    void hourrangesthatcannotbedrawn()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QTemporaryDir dir;
        testsupport::writebytes(dir.filePath("schedule.ini"), settings);
        Window w(dir.path());
        QVERIFY(messages::shown().isEmpty());
        QCOMPARE(w.window.findChild<QComboBox *>("timestart")->currentText(), start);
        QCOMPARE(w.window.findChild<QComboBox *>("timeend")->currentText(), end);
        QCOMPARE(w.m().hourstart, start.toDouble());
        QCOMPARE(w.m().hourend, end.toDouble());
        const auto *titlelabel = w.window.findChild<shared::Surface *>("titlelabel");
        QCOMPARE(hourticks(titlelabel), end.toInt() - start.toInt());
    }

    // Typing an hour no page can show draws the default range while it stands.
    void typedhourthatcannotbedrawn()
    {
        QTemporaryDir dir;
        Window w(dir.path());
        auto *timeend = w.window.findChild<QComboBox *>("timeend");
        timeend->setCurrentText(QStringLiteral("100000000"));
        const auto *titlelabel = w.window.findChild<shared::Surface *>("titlelabel");
        QCOMPARE(hourticks(titlelabel), 24);
        timeend->setCurrentText(QStringLiteral("20"));
        QCOMPARE(hourticks(titlelabel), 20);
    }

    // A long memo is broken anywhere in its box: breaking it at word boundaries takes time
    // that grows with the square of a run without blanks (a megabyte took minutes).
    void longmemowrapsanywhere()
    {
        QTemporaryDir dir;
        writefile(
            dir.path(), "schedule.csv",
            {QStringLiteral("2004/3/11,A,9:00,10:00,memo=\"%1\",end").arg(QString(100000, u'a')),
             QStringLiteral("2004/3/12,A,9:00,10:00,memo=\"a few words\",end")});
        Window w(dir.path());
        auto *memo = w.window.findChild<QPlainTextEdit *>("memotext");
        QCOMPARE(memo->toPlainText().size(), 100000);
        QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAnywhere);
        w.click("cmdDatenext");
        QCOMPARE(memo->toPlainText(), QStringLiteral("a few words"));
        QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        // A long text pasted into the box.
        memo->setPlainText(QString(50000, u'b'));
        QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAnywhere);
    }

    void writefailureonsaveisreported()
    {
        QTemporaryDir dir;
        Window w(dir.path());
        QVERIFY(QDir().mkdir(dir.filePath("weeksche.csv")));
        w.click("cmdAppend");
        w.trigger("mnuSave");
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown()[0].text.contains(dir.filePath("weeksche.csv")));
        // Written together with the other file, or not at all.
        QVERIFY(messages::shown()[0].text.contains(dir.filePath("schedule.csv")));
        QVERIFY(!QFile::exists(dir.filePath("schedule.csv")));
    }

    void unreadablefileisreportedatstart()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkdir(dir.filePath("schedule.csv")));
        Window w(dir.path());
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown()[0].text.contains(dir.filePath("schedule.csv")));
    }

    // Each file the window reads at its load, given a line it cannot read: the readable rest
    // is shown, the file is kept as a copy beside itself, and the user is told how many lines
    // and where the copy is.
    void unreadablelinesaretoldatstart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("shown");
        QTest::newRow("schedule.csv") << "schedule.csv"
                                      << QStringList{"2004/3/11,A,9:00,10:00,memo=\"\",end",
                                                     "3月12日,B,9:00,10:00,memo=\"\",end"}
                                      << "日付として読めない行が 1 件"
                                      << "A";
        QTest::newRow("weeksche.csv")
            << "weeksche.csv"
            << QStringList{"木,X,9:00,10:00,memo=\"\",end", "5,T,9:00,10:00,memo=\"\",end"}
            << "曜日として読めない行が 1 件"
            << "T";
        QTest::newRow("schedule.ini")
            << "schedule.ini" << QStringList{"timestart=6", "; 夜勤", "timeend=20"}
            << "設定として読めない行が 1 件"
            << "";
    }
    void unreadablelinesaretoldatstart()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        QFETCH(QString, told);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        writefile(dir.path(), name.toLatin1().constData(), lines);
        const QByteArray bytes = testsupport::readbytes(dir.filePath(name));
        {
            Window w(dir.path());
            QCOMPARE(messages::shown().size(), 1);
            const QString text = messages::shown()[0].text;
            QVERIFY2(text.contains(told), qPrintable(text));
            QVERIFY2(text.contains(dir.filePath(name)), qPrintable(text));
            const QStringList copies =
                QDir(dir.path()).entryList({name + QStringLiteral(".backup-*")}, QDir::Files);
            QCOMPARE(copies.size(), 1);
            QVERIFY2(text.contains(dir.filePath(copies[0])), qPrintable(text));
            QCOMPARE(testsupport::readbytes(dir.filePath(copies[0])), bytes);
            if (!shown.isEmpty())
                QCOMPARE(w.text(1, Column::Name), shown);
            else
                QCOMPARE(w.m().hourstart, 6.0);
            w.window.close();
        }
        // The normal exit wrote the files; the copy is as the file was.
        const QStringList copies =
            QDir(dir.path()).entryList({name + QStringLiteral(".backup-*")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(testsupport::readbytes(dir.filePath(copies[0])), bytes);
        QVERIFY(testsupport::readbytes(dir.filePath(name)) != QByteArray());
    }

    // "ヘルプ" shows the program folder's help.txt in the suite's own text viewer, a missing
    // one is said in a message; "フォルダを開く" hands the folder to the desktop.
    void helpandfolder()
    {
        QTemporaryDir dir;
        QStringList opened;
        shared::platform::setopenhook([&](const QString &path) {
            opened << path;
            return shared::platform::LaunchResult{true, {}};
        });
        Window w(dir.path());
        w.trigger("mnuHelp");
        QVERIFY(!w.window.findChild<shared::TextViewer *>());
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown()[0].text.contains(dir.filePath("help.txt")));
        testsupport::writebytes(dir.filePath("help.txt"),
                                testsupport::cp932("Hourboard のつかいかた\r\n■ 画面\r\n"));
        w.trigger("mnuHelp");
        QCOMPARE(messages::shown().size(), 1);
        const auto *viewer = w.window.findChild<shared::TextViewer *>();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->textbox()->toPlainText(),
                 QStringLiteral("Hourboard のつかいかた\n■ 画面"));
        w.trigger("mnuOpenfolder");
        QCOMPARE(opened, QStringList{dir.path()});
        shared::platform::setopenhook([](const QString &) {
            return shared::platform::LaunchResult{false, QStringLiteral("見つかりません")};
        });
        w.trigger("mnuOpenfolder");
        QCOMPARE(messages::shown().size(), 2);
    }

    void menus()
    {
        QTemporaryDir dir;
        Window w(dir.path());
        QStringList titles;
        for (QAction *menu : w.window.menuBar()->actions())
            titles << menu->text();
        QCOMPARE(titles, (QStringList{"ファイル(&F)", "編集(&E)", "表示(&V)", "ﾍﾟｰｼﾞ(&P)",
                                      "Excel(&X)", "ﾍﾙﾌﾟ(&H)"}));
        const auto shortcut = [&](const char *name) {
            return w.window.findChild<QAction *>(QLatin1String(name))->shortcut();
        };
        QCOMPARE(shortcut("mnuSave"), QKeySequence("Ctrl+S"));
        QCOMPARE(shortcut("mnuToday"), QKeySequence("Ctrl+T"));
        QCOMPARE(shortcut("mnuNextday"), QKeySequence("Ctrl+N"));
        QCOMPARE(shortcut("mnuPrevday"), QKeySequence("Ctrl+B"));
        QCOMPARE(shortcut("mnuGotodate"), QKeySequence("Ctrl+G"));
        QCOMPARE(shortcut("mnuUndo"), QKeySequence("Ctrl+Z"));
        QCOMPARE(w.window.findChild<QAction *>("mnuRedo")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
        QCOMPARE(shortcut("mnuShift"), QKeySequence("Ctrl+Shift+Right"));
        QCOMPARE(shortcut("mnuWeekday2"), QKeySequence("F1"));
        QCOMPARE(shortcut("mnuWeekday1"), QKeySequence("F7"));
        QTest::keyClick(&w.window, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(w.datetext(), QStringLiteral("2004/3/12(金)"));
        QTest::keyClick(&w.window, Qt::Key_F3);
        QVERIFY(w.m().weekmode());
        QCOMPARE(w.m().templateday, 4);
        QTest::keyClick(&w.window, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(!w.m().weekmode());
        QCOMPARE(w.datetext(), QStringLiteral("2004/3/11(木)"));

        // Ctrl+S saves, from wherever the focus is.
        w.click("cmdAppend");
        QTest::keyClick(w.focusedbox(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(filetext(dir.path(), "schedule.csv").contains(QStringLiteral("2004/3/11,Name,")));
    }

    // A month calendar goes to any date: it opens on the shown date from Ctrl+G, a press on
    // the date box or the button beside it; the days with a page are bold, in any month it
    // shows; the day chosen opens as ">>" opens the next one, the page left stored.
    void calendaropensadate_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ctrl+G") << "Ctrl+G";
        QTest::newRow("the date box") << "datedsp";
        QTest::newRow("the button") << "cmdCalendar";
        QTest::newRow("Ctrl+G in week mode") << "Ctrl+G in week mode";
    }
    void calendaropensadate()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv",
                  {abcrecord, "2004/3/20,D,9:00,10:00,memo=\"\",end",
                   "2004/4/2,E,9:00,10:00,memo=\"\",end", "2003/3/25,F,1,2,memo=\"\",end"});
        Window w(dir.path());
        w.click("cmdAppend"); // an unstored change, on a page left by the calendar
        if (how.endsWith("week mode"))
            w.click("cmdweekmode");
        if (how.startsWith("Ctrl+G"))
            QTest::keyClick(&w.window, Qt::Key_G, Qt::ControlModifier);
        else if (how == "datedsp")
            QTest::mouseClick(w.window.findChild<QLineEdit *>("datedsp"), Qt::LeftButton);
        else
            w.click("cmdCalendar");
        QVERIFY(!w.m().weekmode());
        DatePicker *picker = w.window.datepicker();
        QVERIFY(picker->isVisible());
        QCalendarWidget *calendar = picker->calendar();
        QCOMPARE(calendar->selectedDate(), thursday);
        QCOMPARE(calendar->monthShown(), 3);
        const auto bold = [calendar](int y, int m, int d) {
            return calendar->dateTextFormat(QDate(y, m, d)).fontWeight() == QFont::Bold;
        };
        QVERIFY(bold(2004, 3, 11));
        QVERIFY(bold(2004, 3, 20));
        QVERIFY(bold(2004, 4, 2)); // shown in March's last row
        QVERIFY(!bold(2004, 3, 12));
        QVERIFY(!bold(2003, 3, 25));
        calendar->setCurrentPage(2003, 3);
        QVERIFY(bold(2003, 3, 25));
        QVERIFY(!bold(2004, 3, 20));
        calendar->setCurrentPage(2004, 3);

        // The keyboard reaches a day; Enter opens it.
        QWidget *days = QApplication::focusWidget();
        QVERIFY(days && calendar->isAncestorOf(days));
        QTest::keyClick(days, Qt::Key_Down);
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
        QVERIFY(!picker->isVisible());
        QCOMPARE(w.datetext(), QStringLiteral("2004/3/20(土)"));
        QCOMPARE(w.entries(), (std::vector<Entry>{{"D", "9:00", "10:00"}}));
        QCOMPARE(finddatedrecord(w.m().schedulelines, thursday)->entries.size(), std::size_t(4));

        // Esc closes it without a change.
        w.trigger("mnuGotodate");
        QVERIFY(picker->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!picker->isVisible());
        QCOMPARE(w.datetext(), QStringLiteral("2004/3/20(土)"));
    }

    // Names longer than their boxes show their beginning, whether the page just opened or the
    // user left the box; the box being edited keeps its caret.
    void longnamesshowtheirbeginning()
    {
        QTemporaryDir dir;
        const QString longname = QStringLiteral("町内会の資源ごみ回収と公園清掃の当番");
        writefile(
            dir.path(), "schedule.csv",
            {QStringLiteral("2004/3/11,%1,9:00,10:00,%1,11:00,12:00,memo=\"\",end").arg(longname)});
        Window w(dir.path());
        for (int row : {1, 2})
            QCOMPARE(w.box(row, Column::Name)->cursorPosition(), 0);
        w.box(2, Column::Name)->setFocus();
        w.box(2, Column::Name)->end(false);
        QTest::keyClicks(w.box(2, Column::Name), QStringLiteral("X"));
        QCOMPARE(w.box(2, Column::Name)->cursorPosition(), longname.size() + 1);
        w.key(w.box(2, Column::Name), Qt::Key_Return);
        QCOMPARE(w.box(2, Column::Name)->cursorPosition(), 0);
    }

    // Made as small as it goes, the window keeps its controls apart: the hour lists inside it,
    // the bottom panel below a strip of the page.
    void minimumsize()
    {
        QTemporaryDir dir;
        Window w(dir.path());
        w.window.resize(100, 100);
        const QWidget *client = w.window.centralWidget();
        QVERIFY(w.window.findChild<QComboBox *>("timeend")->geometry().right() < client->width());
        const QWidget *panel = w.window.findChild<QWidget *>("BasePanel");
        const QWidget *under = w.window.findChild<QWidget *>("underpanel");
        QVERIFY(panel->height() >= 40);
        QVERIFY(under->y() > panel->geometry().bottom());
        QVERIFY(w.window.findChild<QWidget *>("memotext")->geometry().right() < under->width());
    }

    // Assistive technology finds every control by its caption: the rows' boxes by their
    // column and row, the week toolbar's weekdays as buttons it can press.
    void accessiblecontrols()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {abcrecord});
        Window w(dir.path());
        QCOMPARE(testsupport::accessible::unnamed(&w.window), QStringList());
        QAccessibleInterface *start = testsupport::accessible::find(
            &w.window, QAccessible::EditableText, QStringLiteral("始 2"));
        QVERIFY(start);
        QCOMPARE(start->object(), w.box(2, Column::Start));
        w.click("cmdweekmode");
        QCOMPARE(testsupport::accessible::unnamed(&w.window), QStringList());
        QAccessibleInterface *friday =
            testsupport::accessible::find(&w.window, QAccessible::Button, QStringLiteral("金"));
        QVERIFY(friday);
        friday->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(w.m().templateday, 6);
    }
};

SUITE_TEST_MAIN(FrmTimeTest)
#include "tst_frmtime.moc"
