/*
 * Checks the plan window's undo history by making each kind of change through real mouse and key
 * events. Saved builds a two-shape plan, saves it, reopens it and selects shape 2, so every test
 * starts with an empty history and an unchanged plan. perform turns a Change value into the user's
 * clicks, drags, shortcuts or dialog input, and undo and redo send the window's shortcuts. The
 * tests compare the plan's file text, the changed flag and the shown fields before each change,
 * after it, after undo and after redo. Further cases cover undo across a save, a resize, a length
 * field, the context menu and clicks that change nothing.
 */
#include "floorplot/core/clipboardtext.h"
#include "floorplot/core/planfile.h"
#include "floorplot/ui/frmMain.h"
#include "floorplot/ui/frmStyle.h"
#include "floorplot/ui/planfiles.h"
#include "floorplot/ui/planhistory.h"
#include "floorplot/ui/planscene.h"
#include "floorplot/ui/surfaceview.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/filedialogs.h"
#include "shared/ui/messages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUndoStack>

using namespace floorplot;
namespace messages = shared::messages;
namespace filedialogs = shared::filedialogs;

namespace {

// The kinds of change that perform can make; Q_DECLARE_METATYPE below lets QFETCH carry them as a
// data column.
enum class Change { New, Duplicate, Delete, Move, LabelMove, Turn, Paste, Style, Length };

// The plan as its file would hold it now.
QString filetext(frmMain &window)
{
    // The frame is recorded before the text is taken, so the before, after and undone texts are
    // all produced the same way.
    window.plan().recordframe();
    return planfiletext(window.plan());
}

// QTest events go to Baseframe's viewport, so scene points are mapped into that widget's
// coordinates.
QPoint onscreen(const frmMain &window, QPointF scenepoint)
{
    return window.Baseframe->mapFromScene(scenepoint);
}

// The move to the midpoint makes the gesture a real drag with motion in between. For example, by
// (40, 25) passes start + (20, 13), because dividing a QPoint rounds each half.
void drag(frmMain &window, QPointF from, QPoint by, Qt::MouseButton button)
{
    QWidget *surface = window.Baseframe->viewport();
    const QPoint start = onscreen(window, from);
    QTest::mousePress(surface, button, {}, start);
    QTest::mouseMove(surface, start + by / 2);
    QTest::mouseMove(surface, start + by);
    QTest::mouseRelease(surface, button, {}, start + by);
}

// The centre of the shape's name item is the grab point for moves and for the clicks that select a
// shape.
QPointF labelcentre(const frmMain &window, int row)
{
    return window.scene()->shapename(row)->sceneBoundingRect().center();
}

// Makes one change the way a user does, with shape 2 of 2 selected.
void perform(frmMain &window, Change change)
{
    // Every case goes through the window's own controls, so the history records it exactly as it
    // records a user's action. Cases that act on the selection act on shape 2.
    switch (change) {
    case Change::New:
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        break;
    case Change::Duplicate:
        QTest::mouseClick(window.CmdCopy, Qt::LeftButton);
        break;
    case Change::Delete:
        QTest::keyClick(window.Baseframe, Qt::Key_Delete);
        break;
    case Change::Move:
        // A left drag on the label moves the whole shape, while the right-button drag below moves
        // the label alone, as the test rows name them.
        drag(window, labelcentre(window, 2), QPoint(40, 25), Qt::LeftButton);
        break;
    case Change::LabelMove:
        drag(window, labelcentre(window, 2), QPoint(-10, 30), Qt::RightButton);
        break;
    case Change::Turn:
        // A drag of 30 pixels down on the rotate handle turns the shape.
        drag(window, window.scene()->rotatehandle()->sceneBoundingRect().center(), QPoint(0, 30),
             Qt::LeftButton);
        break;
    // The row goes onto the clipboard as clipboard text, so the paste reads it through the same
    // text path that copying writes.
    case Change::Paste: {
        ShapeRow row;
        row.name = QStringLiteral("椅子");
        row.kind = 3;
        row.offsets = vertexoffsets(ShapeKind::Circle, 0.4, 0.4, 0);
        QGuiApplication::clipboard()->setText(clipboardtext(row));
        window.clipboardpaste();
        break;
    }
    case Change::Style:
        // The handler is registered before opendialog because the dialog is modal and opendialog
        // returns only after it closes. The handler picks style button 4, sets the name and three
        // sizes, then presses OK.
        testsupport::whenmodalopens<frmStyle>([](frmStyle *dialog) {
            QTest::mouseClick(dialog->ShapeStyle[4], Qt::LeftButton, {}, QPoint(5, 5));
            dialog->ShapeNametitle->setText(QStringLiteral("棚"));
            dialog->SizeTextA->setText(QStringLiteral("0.5"));
            dialog->SizeTextB->setText(QStringLiteral("0.6"));
            dialog->SizeTextC->setText(QStringLiteral("0.7"));
            QTest::mouseClick(dialog->CmdOK, Qt::LeftButton);
        });
        window.opendialog();
        // The main window is activated again after the modal dialog, so the later Ctrl+Z and
        // Ctrl+Y reach it.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        break;
    case Change::Length:
        // All the text is selected first, so "3.5" replaces the old length instead of adding to
        // it. Focus then moves back to the plan surface.
        window.ArealengthV->setFocus();
        window.ArealengthV->selectAll();
        QTest::keyClicks(window.ArealengthV, QStringLiteral("3.5"));
        window.Baseframe->setFocus();
        break;
    }
}

void undo(frmMain &window)
{
    // The shortcut is sent to the window itself rather than to whichever child has focus.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
}

void redo(frmMain &window, bool shifted)
{
    // Both redo shortcuts are tested; shifted chooses Ctrl+Shift+Z instead of Ctrl+Y.
    if (shifted)
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    else
        QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
}

// A window with two shapes apart from each other, saved as plan.shp and opened again, the
// second selected, nothing to undo.
struct Saved
{
    // Member order matters here: path is initialised from folder, so folder must be declared
    // before it.
    QTemporaryDir folder;
    frmMain window;
    QString path = folder.filePath(QStringLiteral("plan.shp"));

    Saved()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        // Shape 1 is dragged away before shape 2 is made, so the two labels do not overlap and
        // clicks on them hit the intended shape.
        drag(window, labelcentre(window, 1), QPoint(150, 120), Qt::LeftButton);
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        // The file name is queued in advance to answer the save dialog without a user.
        filedialogs::queuefilename(path);
        QVERIFY(window.files()->savefile());
        // Reopening the saved file is what clears the history and the changed flag, which the last
        // two checks confirm.
        window.opencommandline(path);
        QTest::mouseClick(window.Baseframe->viewport(), Qt::LeftButton, {},
                          onscreen(window, labelcentre(window, 2)));
        QCOMPARE(window.plan().activeshape(), 2);
        QCOMPARE(window.history()->stack()->count(), 0);
        QVERIFY(!window.plan().changed());
    }
};

} // namespace

Q_DECLARE_METATYPE(Change)

class HistoryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Queued answers and the records of shown messages and dialogs are reset, so each test sees
    // only its own.
    void init()
    {
        messages::clearshown();
        filedialogs::clearasked();
    }

    // Each kind of change is one step: undone, the plan is as saved and counts as unchanged;
    // redone (Ctrl+Y, or Ctrl+Shift+Z), it is as after the change again, and changed.
    void eachchange_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("shifted");
        QTest::newRow("new") << Change::New << false;
        QTest::newRow("duplicate") << Change::Duplicate << true;
        QTest::newRow("delete") << Change::Delete << false;
        QTest::newRow("a whole move") << Change::Move << true;
        QTest::newRow("a label moved alone") << Change::LabelMove << false;
        QTest::newRow("a whole turn") << Change::Turn << true;
        QTest::newRow("paste") << Change::Paste << false;
        QTest::newRow("the shape dialog's OK") << Change::Style << true;
        QTest::newRow("a length typed in one go") << Change::Length << false;
    }
    void eachchange()
    {
        QFETCH(Change, change);
        QFETCH(bool, shifted);
        Saved saved;
        frmMain &window = saved.window;
        const QString before = filetext(window);
        const QString area = window.areainfo->text();
        perform(window, change);
        const QString after = filetext(window);
        // A change that left the text the same would make the undo check below meaningless.
        QVERIFY(after != before);
        QVERIFY(window.plan().changed());
        QCOMPARE(window.history()->stack()->count(), 1);
        const QString changedarea = window.areainfo->text();

        undo(window);
        QCOMPARE(filetext(window), before);
        QVERIFY(!window.plan().changed());
        // The area label and the length field must follow undo and redo too, not only the plan
        // data.
        QCOMPARE(window.areainfo->text(), area);
        QCOMPARE(window.ArealengthV->text(), window.plan().lengthv());
        redo(window, shifted);
        QCOMPARE(filetext(window), after);
        QVERIFY(window.plan().changed());
        QCOMPARE(window.areainfo->text(), changedarea);
        QCOMPARE(window.ArealengthV->text(), window.plan().lengthv());
        // Undoing again after redo checks that the step is still on the stack after a round trip.
        undo(window);
        QCOMPARE(filetext(window), before);
    }

    // Every kind of change, one after the other, then everything undone: the plan is saved as
    // the very bytes of the file it was saved as before.
    void undoeverything()
    {
        Saved saved;
        frmMain &window = saved.window;
        const QByteArray first = testsupport::readbytes(saved.path);
        // Delete comes last in this order, so it removes the shape that the earlier changes acted
        // on.
        for (Change change :
             {Change::Move, Change::Turn, Change::Length, Change::Style, Change::New, Change::Paste,
              Change::Duplicate, Change::LabelMove, Change::Delete}) {
            perform(window, change);
        }
        // Nine changes give exactly nine steps: none merged, none split.
        QCOMPARE(window.history()->stack()->count(), 9);
        while (window.history()->stack()->canUndo())
            undo(window);
        QVERIFY(!window.plan().changed());
        // Undo also drops the rows added by New, Paste and Duplicate, not only hides them.
        QCOMPARE(window.plan().shapecount(), 2);
        const QString again = saved.folder.filePath(QStringLiteral("again.shp"));
        filedialogs::queuefilename(again);
        QVERIFY(window.files()->savefile());
        QCOMPARE(testsupport::readbytes(again), first);
        // A new shape after all that is named as if none had been made meanwhile.
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        // The new-shape counter is rewound by undo as well, so the next shape is again number 3.
        QCOMPARE(window.plan().row(3).name, QStringLiteral("NewShape3"));
    }

    // Undoing past a save makes the plan unsaved again: closing asks.
    void undoaftersave()
    {
        Saved saved;
        frmMain &window = saved.window;
        perform(window, Change::Move);
        QVERIFY(window.files()->quicksave());
        QVERIFY(!window.plan().changed());
        undo(window);
        QVERIFY(window.plan().changed());
        // Cancel is queued so the unsaved-changes question is answered at once and close returns
        // false.
        messages::queueanswer(messages::Answer::Cancel);
        QVERIFY(!window.close());
        QCOMPARE(messages::shown().size(), 1);
        // Redo brings back the state that was saved, so the plan is unchanged again and close asks
        // nothing.
        redo(window, false);
        QVERIFY(!window.plan().changed());
        QVERIFY(window.close());
    }

    // A resize between a change and its undo: the shape goes back to its place in the frame.
    void undoafterresize()
    {
        Saved saved;
        frmMain &window = saved.window;
        const QPointF before = window.plan().drawncenter(2);
        const Box frame = window.plan().areaframe();
        perform(window, Change::Move);
        window.resize(window.width() + 200, window.height() + 100);
        undo(window);
        const Box now = window.plan().areaframe();
        const QPointF place = window.plan().drawncenter(2);
        // The frame must really have changed size, or the comparison below would prove nothing.
        QVERIFY(now.height != frame.height);
        // Positions are compared as thousandths of the frame. For example, a centre a quarter of
        // the width from the left gives 250 both before and after the resize.
        QCOMPARE(std::round((place.x() - now.left) / now.width * 1000),
                 std::round((before.x() - frame.left) / frame.width * 1000));
        QCOMPARE(std::round((place.y() - now.top) / now.height * 1000),
                 std::round((before.y() - frame.top) / frame.height * 1000));
    }

    // Typing into a length field: Ctrl+Z undoes the plan's step, not the field's own typing,
    // and the field shows the length again.
    void undoinlengthfield()
    {
        Saved saved;
        frmMain &window = saved.window;
        window.ArealengthH->setFocus();
        window.ArealengthH->selectAll();
        // Typing in two calls still makes one plan step: a single Ctrl+Z goes from 4.5 back to the
        // saved 2.
        QTest::keyClicks(window.ArealengthH, QStringLiteral("4"));
        QTest::keyClicks(window.ArealengthH, QStringLiteral(".5"));
        QCOMPARE(window.plan().lengthh(), QStringLiteral("4.5"));
        QTest::keyClick(window.ArealengthH, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.plan().lengthh(), QStringLiteral("2"));
        QCOMPARE(window.ArealengthH->text(), QStringLiteral("2"));
        QVERIFY(!window.plan().changed());
    }

    // The context menu offers both, each only when there is a step to take.
    void contextmenu()
    {
        Saved saved;
        frmMain &window = saved.window;
        // Looks up an action by its shown text, or returns null if there is none.
        const auto action = [&window](const QString &text) -> QAction * {
            for (QAction *action : window.contextmenu()->actions()) {
                if (action->text() == text)
                    return action;
            }
            return nullptr;
        };
        QVERIFY(action(QStringLiteral("元に戻す")));
        QVERIFY(!action(QStringLiteral("元に戻す"))->isEnabled());
        perform(window, Change::Delete);
        QVERIFY(action(QStringLiteral("元に戻す"))->isEnabled());
        QVERIFY(!action(QStringLiteral("やり直し"))->isEnabled());
        action(QStringLiteral("元に戻す"))->trigger();
        // Undoing the delete brings shape 2 back and selects it again.
        QCOMPARE(window.plan().activeshape(), 2);
        QVERIFY(window.plan().islive(2));
        QVERIFY(action(QStringLiteral("やり直し"))->isEnabled());
        action(QStringLiteral("やり直し"))->trigger();
        QVERIFY(!window.plan().islive(2));
    }

    // A click that changes nothing is no step; opening a plan leaves nothing to undo.
    void nosteps()
    {
        Saved saved;
        frmMain &window = saved.window;
        // This click only selects shape 1, which is not recorded as a step.
        QTest::mouseClick(window.Baseframe->viewport(), Qt::LeftButton, {},
                          onscreen(window, labelcentre(window, 1)));
        QCOMPARE(window.history()->stack()->count(), 0);
        perform(window, Change::Move);
        filedialogs::queuefilename(saved.path);
        // No answers the save question raised before opening, so the move is dropped and the
        // reopened plan starts with an empty history.
        messages::queueanswer(messages::Answer::No);
        QVERIFY(window.files()->openfile());
        QCOMPARE(window.history()->stack()->count(), 0);
        QVERIFY(!window.plan().changed());
    }
};

SUITE_TEST_MAIN(HistoryTest)
#include "tst_history.moc"
