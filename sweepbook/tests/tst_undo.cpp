// "元に戻す" and "やり直し" over every change of the workbook, each kind of change one step,
// shown on its row when it is taken back; the workbook byte for byte after all is undone; the
// keys in every text box and window.

#include "logfixtures.h"
#include "shared/core/cp932.h"
#include "shared/core/dates.h"
#include "shared/ui/messages.h"
#include "startedframe.h"
#include "sweepbook/core/workbookformat.h"
#include "sweepbook/ui/frmBmpselector.h"
#include "sweepbook/ui/frmMemo.h"
#include "sweepbook/ui/frmPlan.h"
#include "sweepbook/ui/frmReview.h"
#include "sweepbook/ui/frmToolitems.h"
#include "sweepbook/ui/frmVanishedrooms.h"
#include "sweepbook/ui/planmodel.h"
#include "sweepbook/ui/reviewmodel.h"

#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QUndoStack>

using namespace sweepbook;
using namespace sweepbook::tests;
namespace messages = shared::messages;
using testsupport::readbytes;

namespace {

const QDate today(2009, 5, 3);

enum class Change {
    cell,
    insertrow,
    deleterow,
    today,
    plantick,
    suggestion,
    toolsadded,
    toolsremoved,
    photo,
    note,
    memo,
    vanishedroom,
};

// Every kind of change, in an order in which each can follow the ones before in one frame.
const Change everykind[] = {Change::cell,       Change::today,      Change::plantick,
                            Change::suggestion, Change::toolsadded, Change::toolsremoved,
                            Change::photo,      Change::note,       Change::memo,
                            Change::insertrow,  Change::deleterow,  Change::vanishedroom};

// The household workbook with two tool pictures, a photo beside its rooms' and the logs of
// 玄関/靴箱の拭き掃除 done every 10 or 11 days.
struct Household : Started
{
    Household()
        : Started(fixture("household.dat"), {"a.bmp", "b.bmp"})
    {
        writepicture(folder.filePath("roomphotosbmp/new.bmp"));
        writelogs(folder, {"20090401.lgf=玄関,靴箱の拭き掃除,0.5,30,2009/04/01,",
                           "20090411.lgf=玄関,靴箱の拭き掃除,0.5,30,2009/04/11,",
                           "20090422.lgf=玄関,靴箱の拭き掃除,0.5,30,2009/04/22,",
                           "20090502.lgf=玄関,靴箱の拭き掃除,0.5,30,2009/05/02,"});
    }
    QString text() const { return workbooktext(frame->data()); }
    QUndoStack *stack() const { return frame->edits().stack(); }
    void undo() const { menu("mnuUndo")->trigger(); }
    void redo() const { menu("mnuRedo")->trigger(); }
};

// Makes one change as a user does. Returns the row (number) and column it is shown on when it
// is taken back; column 0 where the change is not a cell's.
std::pair<int, int> make(Household &s, Change change)
{
    frmMain *list = s.main();
    switch (change) {
    case Change::cell:
        s.presscell(2, 2);
        s.editor()->selectAll();
        QTest::keyClicks(s.editor(), "x,y");
        return {2, 2};
    case Change::insertrow:
        s.presscell(3, 1);
        s.find<QPushButton>(list, "Command1")->click();
        return {3, 0};
    case Change::deleterow:
        s.presscell(3, 1);
        s.find<QPushButton>(list, "Command2")->click();
        return {3, 0};
    case Change::today:
        s.presscell(2, 5);
        s.find<QPushButton>(list, "cmdToday")->click();
        return {2, 5};
    case Change::plantick: {
        // 床（ワックス）, never done, fits in two hours.
        s.menu("mnuPlan")->trigger();
        frmPlan *plan = s.frame->planwindow();
        plan->budgetbox(0)->setValue(120);
        Planmodel *model = plan->model();
        model->setData(model->index(0, Planmodel::donecolumn), Qt::Checked, Qt::CheckStateRole);
        plan->close();
        return {4, 5};
    }
    case Change::suggestion: {
        s.menu("mnuReview")->trigger();
        frmReview *review = s.frame->reviewwindow();
        review->table()->selectRow(0);
        review->applybutton()->click();
        review->close();
        return {1, 4};
    }
    case Change::toolsadded:
        s.presscell(2, 2);
        testsupport::whenmodalopens<frmBmpselector>([](frmBmpselector *selector) {
            selector->toggle(1);
            selector->ok();
        });
        s.frame->toolitems()->append();
        return {2, 0};
    case Change::toolsremoved:
        s.presscell(3, 2);
        s.frame->toolitems()->toggle(1);
        s.frame->toolitems()->deletemarked();
        return {3, 0};
    case Change::photo:
        s.presscell(7, 2);
        s.frame->roompanel()->choosephoto(QStringLiteral("new.bmp"));
        return {7, 0};
    case Change::note:
        s.presscell(7, 2);
        s.activate(s.frame->roompanel());
        QTest::keyClicks(s.find<QLineEdit>(s.frame->roompanel(), "roommemo0"), "ab,c");
        s.activate(list);
        return {7, 0};
    case Change::memo:
        s.presscell(2, 2);
        s.activate(s.frame->memowindow());
        QTest::keyClicks(s.frame->memowindow()->memoinputtext(), "memo");
        s.activate(list);
        return {2, 0};
    case Change::vanishedroom: {
        // 浴室, its row deleted before, keeps its photo and notes as a vanished room.
        if (s.frame->data().vanishedrooms().isEmpty()) {
            s.presscell(7, 1);
            s.find<QPushButton>(list, "Command2")->click();
        }
        frmVanishedrooms dialog(s.frame->edits());
        dialog.roomlist()->item(0)->setCheckState(Qt::Checked);
        messages::queueanswer(messages::Answer::Ok);
        dialog.removechecked();
        return {0, 0};
    }
    }
    return {0, 0};
}

} // namespace

Q_DECLARE_METATYPE(Change)

class UndoTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        shared::clock::setfixedtoday(today);
        messages::clearshown();
    }

    // Each kind of change is one step: undone, the workbook is as before it and the list shows
    // where it was; redone, as after it.
    void eachkind_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("a cell typed in") << Change::cell;
        QTest::newRow("a row inserted") << Change::insertrow;
        QTest::newRow("a row deleted") << Change::deleterow;
        QTest::newRow("今日") << Change::today;
        QTest::newRow("済 in the plan") << Change::plantick;
        QTest::newRow("a suggestion applied") << Change::suggestion;
        QTest::newRow("a tool added") << Change::toolsadded;
        QTest::newRow("a tool removed") << Change::toolsremoved;
        QTest::newRow("a room's photo") << Change::photo;
        QTest::newRow("a room's note typed in") << Change::note;
        QTest::newRow("a memo typed in") << Change::memo;
        QTest::newRow("a vanished room removed") << Change::vanishedroom;
    }
    void eachkind()
    {
        QFETCH(Change, change);
        Household s;
        if (change == Change::vanishedroom) {
            s.presscell(7, 1);
            s.find<QPushButton>(s.main(), "Command2")->click();
        }
        const QString before = s.text();
        const int steps = s.stack()->count();
        const auto [row, column] = make(s, change);
        const QString after = s.text();
        QVERIFY(after != before);
        QCOMPARE(s.stack()->count(), steps + 1);
        QVERIFY(s.menu("mnuUndo")->isEnabled());
        QVERIFY(!s.menu("mnuRedo")->isEnabled());
        QVERIFY(!s.menu("mnuUndo")->toolTip().isEmpty());

        s.presscell(20, 3); // elsewhere
        s.undo();
        QCOMPARE(s.text(), before);
        if (row > 0) {
            QCOMPARE(s.main()->selectedY(), row);
            if (column > 0)
                QCOMPARE(s.main()->selectedX(), column);
            QCOMPARE(s.editor()->text(),
                     s.frame->data()
                         .worklist[std::size_t(row - 1)][std::size_t(s.main()->selectedX() - 1)]);
            QCOMPARE(s.editor()->y(), (row - 1) * s.main()->listrowheight());
        }
        QVERIFY(s.menu("mnuRedo")->isEnabled());
        s.redo();
        QCOMPARE(s.text(), after);
        s.undo();
        QCOMPARE(s.text(), before);
    }

    // What each window shows follows an undo: the panels, the memo and the tools of the row.
    void panelsfollow()
    {
        Household s;
        make(s, Change::memo);
        make(s, Change::toolsremoved);
        make(s, Change::note);
        s.undo(); // the note
        QCOMPARE(s.find<QLineEdit>(s.frame->roompanel(), "roommemo0")->text(), QString());
        QCOMPARE(s.label("roomlabel"), QStringLiteral("浴室"));
        s.undo(); // the tool
        QCOMPARE(s.main()->selectedY(), 3);
        QCOMPARE(s.frame->toolitems()->Cleaningtoolslist().size(), 3);
        s.undo(); // the memo
        QCOMPARE(s.main()->selectedY(), 2);
        QCOMPARE(s.frame->memowindow()->memoinputtext()->toPlainText(), QString());
        s.redo();
        QCOMPARE(s.frame->memowindow()->memoinputtext()->toPlainText(), QStringLiteral("memo"));
    }

    // Every kind of change made, then all undone: the workbook saved is the file as it was
    // read, byte for byte; all redone, it is as before the undoing.
    void everythingundone()
    {
        Household s;
        for (Change change : everykind)
            make(s, change);
        const QString changed = s.text();
        QCOMPARE(s.stack()->count(), int(std::size(everykind)) + 1); // the deletion before
        while (s.stack()->canUndo())
            s.undo();
        QVERIFY(!s.main()->haschanges());
        messages::clearshown();
        s.menu("mnuSave")->trigger();
        QVERIFY2(messages::shown().isEmpty(), qPrintable(messages::shown().value(0).text));
        QCOMPARE(readbytes(s.folder.filePath("cleaning.dat")), fixture("household.dat"));
        while (s.stack()->canRedo())
            s.redo();
        QCOMPARE(s.text(), changed);
    }

    // An undo after a save makes the workbook unsaved again, so that "終了" asks; the redo
    // that brings it back to the saved state makes it saved.
    void undoaftersave()
    {
        Household s;
        make(s, Change::cell);
        s.menu("mnuSave")->trigger();
        QVERIFY(!s.main()->haschanges());
        s.undo();
        QVERIFY(s.main()->haschanges());
        s.redo();
        QVERIFY(!s.main()->haschanges());
        s.undo();
        messages::queueanswer(messages::Answer::Cancel);
        s.menu("mnuEnd")->trigger();
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown()[0].text.contains(QStringLiteral("cleaning.dat")));
    }

    // Typing in a cell is one step for the cell: moving to another cell, "今日" or an undo
    // begins the next; typing back what was there leaves no step.
    void cellsessions()
    {
        Household s;
        s.presscell(2, 2);
        QTest::keyClicks(s.editor(), "ab");
        QTest::keyClick(s.editor(), Qt::Key_Tab);
        QTest::keyClicks(s.editor(), "1");
        QTest::keyClick(s.editor(), Qt::Key_Up);
        QTest::keyClicks(s.editor(), "c");
        QCOMPARE(s.stack()->count(), 3);
        s.presscell(5, 2);
        QTest::keyClicks(s.editor(), "z");
        QTest::keyClick(s.editor(), Qt::Key_Backspace);
        QCOMPARE(s.stack()->count(), 3);
        s.presscell(2, 5);
        QTest::keyClicks(s.editor(), "x");
        s.find<QPushButton>(s.main(), "cmdToday")->click();
        QTest::keyClicks(s.editor(), "!");
        QCOMPARE(s.stack()->count(), 6);
        QCOMPARE(s.stack()->undoText(), QStringLiteral("セルの編集"));
        s.undo();
        QCOMPARE(s.stack()->undoText(), QStringLiteral("今日"));
        s.undo();
        QCOMPARE(s.editor()->text(), QStringLiteral("2009/05/01x"));
        QTest::keyClicks(s.editor(), "y"); // after an undo: a step of its own
        QCOMPARE(s.stack()->count(), 5);
        QCOMPARE(s.frame->data().worklist[1][completed], QStringLiteral("2009/05/01xy"));
        s.undo();
        QCOMPARE(s.frame->data().worklist[1][completed], QStringLiteral("2009/05/01x"));
    }

    // What is typed into a memo or a note while it has the focus is one step; coming back to
    // it begins the next.
    void textsessions()
    {
        Household s;
        s.frame->show();
        QVERIFY(QTest::qWaitForWindowActive(s.frame.get()));
        s.presscell(7, 2);
        QPlainTextEdit *memo = s.frame->memowindow()->memoinputtext();
        auto *note = s.find<QLineEdit>(s.frame->roompanel(), "roommemo0");
        s.activate(s.frame->memowindow());
        memo->setFocus();
        QTest::keyClicks(memo, "ab");
        s.activate(s.frame->roompanel());
        note->setFocus();
        QTest::keyClick(note, Qt::Key_End);
        QTest::keyClicks(note, "cd");
        QCOMPARE(s.stack()->count(), 2);
        s.activate(s.frame->memowindow());
        memo->setFocus();
        QTest::keyClicks(memo, "e");
        s.activate(s.frame->roompanel());
        note->setFocus();
        QTest::keyClicks(note, "f");
        QCOMPARE(s.stack()->count(), 4);
        s.undo();
        QCOMPARE(s.frame->data().rooms[2].notes[0], QStringLiteral("cd"));
        s.undo();
        QCOMPARE(s.frame->data().rowmemos[6], QStringLiteral("ab"));
        s.undo();
        s.undo();
        QCOMPARE(s.frame->data().rowmemos[6], QString());
        QCOMPARE(s.frame->data().rooms[2].notes[0], QString());
    }

    // The menu 編集(E) after ﾌｧｲﾙ(F), with its keys; the keys work from the list's editor, the
    // memo, a room's note and the plan's window, and take back the workbook's steps rather
    // than the box's own typing.
    void menuandkeys()
    {
        Household s;
        const QList<QAction *> menus = s.frame->menuBar()->actions();
        QCOMPARE(menus[0]->text(), QStringLiteral("ﾌｧｲﾙ(&F)"));
        QCOMPARE(menus[1]->text(), QStringLiteral("編集(&E)"));
        QCOMPARE(menus[1]->menu()->actions(),
                 (QList<QAction *>{s.menu("mnuUndo"), s.menu("mnuRedo")}));
        QCOMPARE(s.menu("mnuUndo")->text(), QStringLiteral("元に戻す"));
        QCOMPARE(s.menu("mnuRedo")->text(), QStringLiteral("やり直し"));
        QCOMPARE(s.menu("mnuUndo")->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
        QCOMPARE(s.menu("mnuRedo")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
        QVERIFY(!s.menu("mnuUndo")->isEnabled());
        QVERIFY(!s.menu("mnuRedo")->isEnabled());

        s.frame->show();
        QVERIFY(QTest::qWaitForWindowActive(s.frame.get()));
        const QString original = s.text();
        s.presscell(2, 2);
        QTest::keyClicks(s.editor(), "ab");
        s.presscell(3, 2);
        QTest::keyClicks(s.editor(), "cd");
        QTest::keyClick(s.editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.frame->data().worklist[2][details], QStringLiteral("換気扇～フィルター"));
        QCOMPARE(s.editor()->text(), QStringLiteral("換気扇～フィルター"));
        QTest::keyClick(s.editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.text(), original);
        QCOMPARE(s.main()->selectedY(), 2);
        QTest::keyClick(s.editor(), Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(s.editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(s.frame->data().worklist[2][details], QStringLiteral("換気扇～フィルターcd"));

        s.activate(s.frame->memowindow());
        QPlainTextEdit *memo = s.frame->memowindow()->memoinputtext();
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(memo, "12");
        QCOMPARE(s.frame->data().rowmemos[2], QStringLiteral("フィルターは\r\n二枚重ね\r\n12"));
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.frame->data().rowmemos[2], QStringLiteral("フィルターは\r\n二枚重ね\r\n"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("フィルターは\n二枚重ね\n"));
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier); // the cell typed before
        QCOMPARE(s.frame->data().worklist[2][details], QStringLiteral("換気扇～フィルター"));

        s.presscell(7, 2); // 浴室
        s.activate(s.frame->roompanel());
        auto *note = s.find<QLineEdit>(s.frame->roompanel(), "roommemo2");
        note->setFocus();
        QTest::keyClick(note, Qt::Key_End);
        QTest::keyClicks(note, "xy");
        QTest::keyClick(note, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(note->text(), QStringLiteral("防カビ剤"));
        QCOMPARE(s.frame->data().rooms[2].notes[2], QStringLiteral("防カビ剤"));
        QTest::keyClick(note, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(s.frame->data().rooms[2].notes[2], QStringLiteral("防カビ剤xy"));
        QCOMPARE(note->text(), QStringLiteral("防カビ剤xy"));

        // From the plan's own window.
        s.menu("mnuPlan")->trigger();
        frmPlan *plan = s.frame->planwindow();
        QVERIFY(QTest::qWaitForWindowActive(plan));
        QCOMPARE(s.menu("mnuPlan")->shortcut(), QKeySequence("Ctrl+T"));
        plan->budgetbox(0)->setValue(120);
        plan->model()->setData(plan->model()->index(0, Planmodel::donecolumn), Qt::Checked,
                               Qt::CheckStateRole);
        QCOMPARE(s.frame->data().worklist[3][completed], QStringLiteral("2009/05/03"));
        plan->table()->setFocus();
        QTest::keyClick(plan->table(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.frame->data().worklist[3][completed], QString());
        QCOMPARE(
            plan->model()->data(plan->model()->index(0, Planmodel::donecolumn), Qt::CheckStateRole),
            QVariant(Qt::Unchecked));
    }
};

SUITE_TEST_MAIN(UndoTest)
#include "tst_undo.moc"
