// The totals of the day page: the line of planned and free time under the bars, and the window
// "集計" with its range and table, whose "コピー" puts the table on the desktop's real
// clipboard (the test runs on an X server of its own and reads it back through another
// process).

#include "hourboard/core/totals.h"
#include "hourboard/tests/timewindow.h"
#include "shared/core/dates.h"
#include "shared/testsupport/otherclipboard.h"

#include <QDateEdit>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace hourboard;
using namespace hourboard::testing;

namespace {

// Thursday's page and the templates of Monday and Friday; the week of 2004/3/8 to 3/14.
const QString thursdaypage =
    QStringLiteral("2004/3/11,仕事,9:00,17:00,会議,10:00,12:00,朝,夜,memo=\"\",end");
const QString mondaypage = QStringLiteral("2004/3/8,仕事,9:00,12:00,散歩,7:00,7:30,memo=\"\",end");
const QString mondaytemplate = QStringLiteral("2,仕事,9:00,18:00,memo=\"\",end");
const QString fridaytemplate = QStringLiteral("6,散歩,7:00,8:00,memo=\"\",end");
const QString aprilpage = QStringLiteral("2004/4/1,仕事,9:00,10:00,memo=\"\",end");

QStringList tablerows(const QTableWidget *table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->item(row, column)->text();
        rows << cells.join(u'\t');
    }
    return rows;
}

QStringList headings(const QTableWidget *table)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << table->horizontalHeaderItem(column)->text();
    return texts;
}

} // namespace

class TotalsWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { shared::clock::setfixedtoday(thursday); }

    // The line under the bars follows the page: overlaps counted once, a time that is no time
    // left out.
    void daysumline()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {thursdaypage});
        Window w(dir.path());
        const QLabel *line = w.window.findChild<QLabel *>("lblDaysum");
        QVERIFY(line && line->isVisible());
        QCOMPARE(line->text(), QStringLiteral("予定 8:00　空き 16:00"));
        // Under the page's panel, above the bottom panel.
        const QWidget *panel = w.window.findChild<QWidget *>("BasePanel");
        const QWidget *under = w.window.findChild<QWidget *>("underpanel");
        QVERIFY(line->geometry().top() >= panel->geometry().bottom());
        QVERIFY(line->geometry().bottom() < under->geometry().top());

        QLineEdit *end = w.box(2, Column::End);
        end->setText(QStringLiteral("18:30"));
        QCOMPARE(line->text(), QStringLiteral("予定 9:30　空き 14:30"));
        w.box(1, Column::Start)->setText(QStringLiteral("朝")); // no time: left out
        QCOMPARE(line->text(), QStringLiteral("予定 8:30　空き 15:30"));
        w.click("cmdDatenext");
        QCOMPARE(line->text(), QStringLiteral("予定 0:00　空き 24:00"));
    }

    // The window counts the week of the shown date, each date as its page shows it (a record,
    // else its weekday's template) and the shown page with its unsaved edits; "今月" and two
    // dates of the user's choice change the range.
    void totalswindow()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {mondaypage, thursdaypage, aprilpage});
        writefile(dir.path(), "weeksche.csv", {mondaytemplate, fridaytemplate});
        Window w(dir.path());
        w.box(1, Column::End)->setText(QStringLiteral("17:30")); // unsaved
        w.trigger("mnuTotals");
        frmTotals *totals = w.window.reports().totalswindow();
        QVERIFY(totals && totals->isVisible());
        QCOMPARE(totals->windowTitle(), QStringLiteral("集計"));
        const auto *table = totals->findChild<QTableWidget *>("grdTotals");
        QCOMPARE(headings(table), QStringList({"名前", "合計", "回数"}));
        QCOMPARE(totals->range().first, QDate(2004, 3, 8));
        QCOMPARE(totals->range().last, QDate(2004, 3, 14));
        QCOMPARE(tablerows(table),
                 QStringList({"仕事\t11:30\t2", "会議\t2:00\t1", "散歩\t1:30\t2"}));

        // The table follows the page.
        w.box(2, Column::Start)->setText(QStringLiteral("11:00"));
        QTRY_COMPARE(tablerows(table),
                     QStringList({"仕事\t11:30\t2", "散歩\t1:30\t2", "会議\t1:00\t1"}));

        QTest::mouseClick(totals->findChild<QPushButton *>("cmdThismonth"), Qt::LeftButton);
        QCOMPARE(totals->range().first, QDate(2004, 3, 1));
        QCOMPARE(totals->range().last, QDate(2004, 3, 31));
        // March 2004: five Mondays (one with its own page) and four Fridays from templates.
        QCOMPARE(tablerows(table),
                 QStringList({"仕事\t47:30\t6", "散歩\t4:30\t5", "会議\t1:00\t1"}));

        totals->findChild<QDateEdit *>("dateFrom")->setDate(QDate(2004, 4, 1));
        totals->findChild<QDateEdit *>("dateTo")->setDate(QDate(2004, 4, 1));
        QCOMPARE(tablerows(table), QStringList({"仕事\t1:00\t1"}));
        QTest::mouseClick(totals->findChild<QPushButton *>("cmdThisweek"), Qt::LeftButton);
        QCOMPARE(totals->range().first, QDate(2004, 3, 8));

        // Opened again, the same window comes to the front.
        w.trigger("mnuTotals");
        QCOMPARE(w.window.reports().totalswindow(), totals);
        QCOMPARE(w.window.findChildren<frmTotals *>().size(), 1);
        // The files stay as they were: the window only reads.
        QCOMPARE(filetext(dir.path(), "weeksche.csv"),
                 mondaytemplate + "\r\n" + fridaytemplate + "\r\n\r\n");
    }

    // "コピー" puts the table on the desktop's clipboard, as another program reads it.
    void copybutton()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {mondaypage, thursdaypage});
        Window w(dir.path());
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.trigger("mnuTotals");
        frmTotals *totals = w.window.reports().totalswindow();
        QVERIFY(QTest::qWaitForWindowExposed(totals));
        QTest::qWait(50);
        QTest::mouseClick(totals->findChild<QPushButton *>("cmdCopy"), Qt::LeftButton);
        const std::optional<QString> read = testsupport::clipboardasanotherprocessreadsit();
        QVERIFY(read);
        QCOMPARE(read->split(QStringLiteral("\r\n")),
                 QStringList(
                     {"名前\t合計\t回数", "仕事\t11:00\t2", "会議\t2:00\t1", "散歩\t0:30\t1", ""}));
    }
};

SUITE_TEST_MAIN(TotalsWindowTest)
#include "tst_totalswindow.moc"
