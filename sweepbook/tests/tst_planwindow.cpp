// The window "今日の掃除プラン": the budgets of the weekdays and their file, the plan's table
// with "済", its totals, the strip of the next seven days, rows followed through the list's
// changes, and the checklist's print window.

#include "shared/core/dates.h"
#include "shared/ui/messages.h"
#include "shared/ui/pagedrawing.h"
#include "shared/ui/printing.h"
#include "shared/ui/surface.h"
#include "startedframe.h"
#include "sweepbook/ui/duestripview.h"
#include "sweepbook/ui/frmPlan.h"
#include "sweepbook/ui/frmPlanprint.h"
#include "sweepbook/ui/planmodel.h"

#include <QAccessibleTableInterface>
#include <QDir>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QUndoStack>

using namespace sweepbook;
using namespace sweepbook::tests;
namespace messages = shared::messages;
namespace printing = shared::printing;
using testsupport::readbytes;

namespace {

const QDate sunday(2026, 12, 13);

// Due today, most overdue first: 換気扇 (never done, 60 minutes), 床 (15), 靴箱 (15) and
// 窓 (30); たたき is done within its cycle, 鏡 today. Within 30 minutes: 床 and 靴箱.
const char *const workbook = "玄関,靴箱,0.25,7,2026/12/01,\r\n"
                             ",たたき,0.5,7,2026/12/10,\r\n"
                             "台所,換気扇,1,90,,\r\n"
                             ",床,0.25,3,2026/12/05,\r\n"
                             ",窓,0.5,30,2026/11/01,\r\n"
                             "浴室,鏡,0.25,7,2026/12/13,\r\n";

struct Planned : Started
{
    explicit Planned(const QByteArray &budgets = {})
        : Started(testsupport::cp932(QString::fromUtf8(workbook)))
    {
        if (!budgets.isEmpty())
            testsupport::writebytes(folder.filePath("cleaningplan.ini"), budgets);
    }
    frmPlan *open() const
    {
        menu("mnuPlan")->trigger();
        return frame->planwindow();
    }
    QString budgetfile() const { return folder.filePath("cleaningplan.ini"); }
};

// The table as the user reads it: a line per row, its cells separated by "|", the check box
// as 済 or 未, a row whose list row is gone in brackets.
QStringList shown(const frmPlan *plan)
{
    const Planmodel *model = plan->model();
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < Planmodel::columns; ++c)
            cells << model->index(r, c).data(Qt::AccessibleTextRole).toString();
        const QString row = cells.join(u'|');
        rows << (model->flags(model->index(r, 0)) & Qt::ItemIsEnabled ? row : u'[' + row + u']');
    }
    return rows;
}

// "済" pressed from the keyboard on row r of the table.
void tick(frmPlan *plan, int r)
{
    plan->table()->setCurrentIndex(plan->model()->index(r, Planmodel::donecolumn));
    QTest::keyClick(plan->table(), Qt::Key_Space);
}

QList<int> stripminutes(const frmPlan *plan)
{
    QList<int> minutes;
    for (const Dueday &day : plan->strip()->strip())
        minutes << day.minutes;
    return minutes;
}

} // namespace

class PlanwindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        shared::clock::setfixedtoday(sunday);
        messages::clearshown();
    }
    void cleanup() { printing::setprinthook({}); }

    // Ctrl+T in the view menu opens the window on the plan within today's budget, 30 minutes
    // without a budget file, which opening does not make; choosing it again brings the same
    // window forward.
    void opens()
    {
        Planned s;
        QCOMPARE(s.menu("mnuPlan")->text(), QStringLiteral("今日の掃除プラン"));
        QCOMPARE(s.menu("mnuPlan")->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
        frmPlan *plan = s.open();
        QVERIFY(plan && plan->isVisible() && plan->isWindow());
        QCOMPARE(plan->windowTitle(), QStringLiteral("今日の掃除プラン"));
        QCOMPARE(s.find<QLabel>(plan, "heading")->text(),
                 QStringLiteral("掃除プラン 2026年12月13日（日）"));
        QStringList captions;
        for (int day = 0; day < daysperweek; ++day) {
            QSpinBox *box = plan->budgetbox(day);
            QCOMPARE(box->value(), 30);
            QCOMPARE(box->minimum(), 0);
            QCOMPARE(box->maximum(), 1440);
            for (QLabel *label : plan->findChildren<QLabel *>())
                if (label->buddy() == box)
                    captions << label->text();
        }
        QCOMPARE(captions, (QStringList{"日", "月", "火", "水", "木", "金", "土"}));
        QStringList headers;
        for (int c = 0; c < Planmodel::columns; ++c)
            headers << plan->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(headers, (QStringList{"場所", "詳細", "分", "超過(日)", "済"}));
        QCOMPARE(shown(plan), (QStringList{"台所|床|15|5|未", "玄関|靴箱|15|5|未"}));
        QCOMPARE(plan->total()->text(), QStringLiteral("予定 30 分 / 予算 30 分"));
        QVERIFY(plan->leftout()->isVisibleTo(plan));
        QCOMPARE(plan->leftout()->text(),
                 QStringLiteral("ほかに期限切れ 2 件（90 分）は入りません"));
        QVERIFY(!plan->notice()->isVisibleTo(plan));
        QVERIFY(!QFileInfo::exists(s.budgetfile()));

        // Every cell can be read, the check box as one.
        QCOMPARE(testsupport::accessible::unnamed(plan), QStringList());
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(plan->table());
        QAccessibleTableInterface *cells = table->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->cellAt(0, Planmodel::detailscolumn)->text(QAccessible::Name),
                 QStringLiteral("床"));
        QAccessibleInterface *done = cells->cellAt(1, Planmodel::donecolumn);
        QVERIFY(done->state().checkable);
        QVERIFY(!done->state().checked);

        plan->budgetbox(0)->setValue(45);
        s.menu("mnuPlan")->trigger();
        QCOMPARE(s.frame->planwindow(), plan);
        QCOMPARE(plan->budgetbox(0)->value(), 45);
    }

    // "済" does what "今日" does for its row: today's date, the tint, the room's open hours; the
    // row stays in the plan. Cleared, the row has its date from before again.
    void tickandclear()
    {
        Planned s;
        s.presscell(3, 1); // 台所: 1.75 hours, all open
        QCOMPARE(s.label("lblNocompletetimesum"), QStringLiteral(" 1.75"));
        frmPlan *plan = s.open();
        const QList<int> before = stripminutes(plan);
        QCOMPARE(before, (QList<int>{120, 0, 0, 15, 30, 0, 15}));

        tick(plan, 0);
        QCOMPARE(s.frame->data().worklist[3][completed], QStringLiteral("2026/12/13"));
        QCOMPARE(shown(plan), (QStringList{"台所|床|15|5|済", "玄関|靴箱|15|5|未"}));
        QCOMPARE(s.label("lblNocompletetimesum"), QStringLiteral(" 1.5"));
        const auto tinted = [&](int row) {
            for (const shared::Surface::Operation &op : s.main()->datadsp()->operations()) {
                if (op.fill == QColor(255, 255, 150) && int(op.points[0].y()) == row * 18)
                    return true;
            }
            return false;
        };
        QVERIFY(tinted(3));
        QCOMPARE(s.main()->selectedY(), 3); // the list's selection stays where it was
        // Done today, 床 no longer falls due today.
        QCOMPARE(stripminutes(plan), (QList<int>{105, 0, 0, 15, 30, 0, 15}));
        QCOMPARE(plan->total()->text(), QStringLiteral("予定 30 分 / 予算 30 分"));

        tick(plan, 0);
        QCOMPARE(s.frame->data().worklist[3][completed], QStringLiteral("2026/12/05"));
        QCOMPARE(shown(plan)[0], QStringLiteral("台所|床|15|5|未"));
        QVERIFY(!tinted(3));
        QCOMPARE(stripminutes(plan), before);
        QCOMPARE(s.frame->edits().stack()->count(), 2);

        // Reopened, the plan is worked out again: a row done today is no longer in it.
        tick(plan, 1);
        plan->close();
        QTest::qWait(0);
        plan = s.open();
        QCOMPARE(shown(plan), (QStringList{"台所|床|15|5|未"}));
        QCOMPARE(plan->leftout()->text(),
                 QStringLiteral("ほかに期限切れ 2 件（90 分）は入りません"));
    }

    // A box left after a change writes the budgets; today's box fits the plan anew, the
    // others show in the strip. A box left unchanged writes nothing.
    void budgets()
    {
        Planned s;
        frmPlan *plan = s.open();
        plan->show();
        QVERIFY(QTest::qWaitForWindowActive(plan));
        QSpinBox *sunday = plan->budgetbox(0);
        sunday->setFocus();
        QTest::keyClick(sunday, Qt::Key_Tab);
        QVERIFY(!QFileInfo::exists(s.budgetfile()));

        sunday->setFocus();
        sunday->selectAll();
        QTest::keyClicks(sunday, "60");
        QCOMPARE(shown(plan), (QStringList{"台所|換気扇|60|未実施|未"}));
        QCOMPARE(plan->total()->text(), QStringLiteral("予定 60 分 / 予算 60 分"));
        QCOMPARE(plan->leftout()->text(),
                 QStringLiteral("ほかに期限切れ 3 件（60 分）は入りません"));
        QVERIFY(!QFileInfo::exists(s.budgetfile()));
        QTest::keyClick(sunday, Qt::Key_Tab); // left
        QCOMPARE(readbytes(s.budgetfile()),
                 QByteArray("[cleaningplan]\r\nminutes=60,30,30,30,30,30,30\r\n\r\n"));
        QCOMPARE(plan->strip()->strip()[0].budget, 60);

        plan->budgetbox(3)->setValue(5);
        QCOMPARE(plan->strip()->strip()[3].budget, 5);
        emit plan->budgetbox(3)->editingFinished();
        QCOMPARE(readbytes(s.budgetfile()),
                 QByteArray("[cleaningplan]\r\nminutes=60,30,30,5,30,30,30\r\n\r\n"));
        QVERIFY(messages::shown().isEmpty());

        plan->close();
        QTest::qWait(0);
        plan = s.open();
        QCOMPARE(plan->budgetbox(0)->value(), 60);
        QCOMPARE(plan->budgetbox(3)->value(), 5);
    }

    // A budget typed into a box that still has the focus when the program ends is saved, as
    // leaving the box would save it.
    void budgettypedatend()
    {
        Planned s;
        frmPlan *plan = s.open();
        plan->show();
        QVERIFY(QTest::qWaitForWindowActive(plan));
        QSpinBox *monday = plan->budgetbox(1);
        monday->setFocus();
        monday->selectAll();
        QTest::keyClicks(monday, "75");
        QVERIFY(!QFileInfo::exists(s.budgetfile()));
        QVERIFY(s.frame->close());
        QCOMPARE(readbytes(s.budgetfile()),
                 QByteArray("[cleaningplan]\r\nminutes=30,75,30,30,30,30,30\r\n\r\n"));
    }

    // A budget that cannot be written is said so, and written when the next box is left.
    void budgetnotwritten()
    {
        Planned s;
        frmPlan *plan = s.open();
        plan->budgetbox(1)->setValue(45);
        {
            testsupport::FileSizeLimit limit(10);
            emit plan->budgetbox(1)->editingFinished();
        }
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(
            messages::shown()[0].text.startsWith(QStringLiteral("予算を保存できませんでした。")));
        QVERIFY(!QFileInfo::exists(s.budgetfile()));
        QCOMPARE(plan->budgetbox(1)->value(), 45);
        emit plan->budgetbox(4)->editingFinished();
        QCOMPARE(readbytes(s.budgetfile()),
                 QByteArray("[cleaningplan]\r\nminutes=30,45,30,30,30,30,30\r\n\r\n"));
        QCOMPARE(messages::shown().size(), 1);
    }

    // A budget file with numbers that cannot be read: those days are 30 minutes, the window
    // says so, the file stays as it was (with a copy beside it) until a budget changes.
    void unreadablebudgets()
    {
        const QByteArray bad("[cleaningplan]\r\nminutes=15,-5,30,2000,x,30,30\r\n\r\n");
        Planned s(bad);
        frmPlan *plan = s.open();
        QCOMPARE(plan->budgetbox(0)->value(), 15);
        QCOMPARE(plan->budgetbox(1)->value(), 30);
        QCOMPARE(plan->budgetbox(3)->value(), 30);
        QVERIFY(plan->notice()->isVisibleTo(plan));
        QVERIFY(plan->notice()->text().contains(QStringLiteral("月曜日の予算「-5」")));
        QCOMPARE(readbytes(s.budgetfile()), bad);
        QCOMPARE(QDir(s.folder.path()).entryList({"cleaningplan.ini.backup-*"}).size(), 1);
        emit plan->budgetbox(2)->editingFinished();
        QCOMPARE(readbytes(s.budgetfile()), bad);

        plan->budgetbox(2)->setValue(20);
        emit plan->budgetbox(2)->editingFinished();
        QCOMPARE(readbytes(s.budgetfile()),
                 QByteArray("[cleaningplan]\r\nminutes=15,30,20,30,30,30,30\r\n\r\n"));
        QVERIFY(!plan->notice()->isVisibleTo(plan));
    }

    // The plan's rows follow their list rows: a row deleted in the list is shown as gone and
    // cannot be ticked; "済" on a row after it lands on its own row; the deletion undone brings
    // the row back.
    void rowsfollowthelist()
    {
        Planned s;
        frmPlan *plan = s.open();
        s.presscell(1, 1);
        s.find<QPushButton>(s.main(), "Command2")->click(); // 靴箱
        QCOMPARE(shown(plan), (QStringList{"台所|床|15|5|未", "[玄関|靴箱|15|5|未]"}));
        tick(plan, 0);
        QCOMPARE(s.frame->data().worklist[2][details], QStringLiteral("床"));
        QCOMPARE(s.frame->data().worklist[2][completed], QStringLiteral("2026/12/13"));
        s.presscell(1, 1);
        s.find<QPushButton>(s.main(), "Command1")->click();
        tick(plan, 0);
        QCOMPARE(s.frame->data().worklist[3][completed], QStringLiteral("2026/12/05"));
        s.frame->undoaction()->trigger(); // the clearing
        s.frame->undoaction()->trigger(); // the insertion
        s.frame->undoaction()->trigger(); // the tick
        s.frame->undoaction()->trigger(); // the deletion
        QCOMPARE(shown(plan), (QStringList{"台所|床|15|5|未", "玄関|靴箱|15|5|未"}));
        tick(plan, 1);
        QCOMPARE(s.frame->data().worklist[0][completed], QStringLiteral("2026/12/13"));
    }

    // "印刷" shows the checklist on A4 paper; its "印刷" prints the same pages through the
    // suite's printing, and says so when there is no printer.
    void print()
    {
        Planned s;
        frmPlan *plan = s.open();
        QTest::mouseClick(s.find<QPushButton>(plan, "cmdPrint"), Qt::LeftButton);
        frmPlanprint *window = plan->printwindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->pagecount(), 1);
        QStringList texts;
        for (const shared::Surface::Operation &op : window->page(0)->operations()) {
            if (op.kind == shared::Surface::Operation::Kind::Text)
                texts << op.text;
        }
        QCOMPARE(texts.first(), QStringLiteral("掃除プラン 2026年12月13日（日）"));
        for (const char *text : {"床", "靴箱", "予定 30 分 / 予算 30 分"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);

        QList<shared::drawing::Page> printed;
        QString document;
        printing::setprinthook([&](const shared::drawing::Page &page, const QString &name) {
            printed << page;
            document = name;
            return printing::PrintResult{true, {}};
        });
        QTest::mouseClick(s.find<QPushButton>(window, "cmdPrint"), Qt::LeftButton);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(document, QStringLiteral("掃除プラン 2026年12月13日（日）"));
        shared::Surface replay(shared::Surface::Unit::Twips);
        shared::drawing::drawonsurface(printed[0], replay, frmPlanprint::pageface());
        QCOMPARE(replay.operations().size(), window->page(0)->operations().size());
        QVERIFY(messages::shown().isEmpty());

        printing::setprinthook([](const shared::drawing::Page &, const QString &) {
            return printing::PrintResult{false, QStringLiteral("使用できるプリンタがありません。")};
        });
        QTest::mouseClick(s.find<QPushButton>(window, "cmdPrint"), Qt::LeftButton);
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown()[0].text.contains(QStringLiteral("プリンタがありません")));
    }
};

SUITE_TEST_MAIN(PlanwindowTest)
#include "tst_planwindow.moc"
