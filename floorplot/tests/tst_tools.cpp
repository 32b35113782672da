// The tools around the plan window: the keypads, the picture buttons and new windows, copy and
// paste, the ruler and turning with the mouse, the manual and the about box.

#include "floorplot/core/clipboardtext.h"
#include "floorplot/ui/frmAbout.h"
#include "floorplot/ui/frmMain.h"
#include "floorplot/ui/frmManual.h"
#include "floorplot/ui/frmStyle.h"
#include "floorplot/ui/manualpicture.h"
#include "floorplot/ui/picturebutton.h"
#include "floorplot/ui/planscene.h"
#include "floorplot/ui/surfaceview.h"
#include "floorplot/ui/tenkeypad.h"
#include "shared/core/twips.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/messages.h"
#include "shared/ui/platform.h"
#include "shared/ui/windowplacement.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

using namespace floorplot;
namespace messages = shared::messages;
namespace platform = shared::platform;

namespace {

QPoint onscreen(const frmMain &window, QPointF scenepoint)
{
    return window.Baseframe->mapFromScene(scenepoint);
}

QWidget *surfaceof(const frmMain &window)
{
    return window.Baseframe->viewport();
}

// A mouse event at an exact scene position, as the view would send it.
void sendtoscene(QGraphicsScene *scene, QEvent::Type type, QPointF at, Qt::MouseButton button,
                 Qt::MouseButtons held)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setButtonDownScenePos(button, at);
    event.setButton(button);
    event.setButtons(held);
    QApplication::sendEvent(scene, &event);
}

// The shape's offsets in fields 3 to 10.
QList<double> vertices(const ShapeRow &row)
{
    return QList<double>(row.offsets.begin(), row.offsets.begin() + 8);
}

// A double click as the window system delivers it: press, release, double click, release.
void doubleclick(QWidget *widget, QPoint at)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// The mouse moving over a widget with no button held.
void hover(QWidget *widget)
{
    const QPointF at = widget->rect().center();
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Counts the programs started, starting none.
void countstarts(int &started)
{
    platform::setstarthook([&started](const QString &, const QStringList &) {
        ++started;
        return platform::LaunchResult{true, {}};
    });
}

void typekeys(Tenkeypad *pad, const QList<int> &keys)
{
    for (int key : keys)
        QTest::mouseClick(pad->Tenkey[std::size_t(key)], Qt::LeftButton);
}

} // namespace

class ToolsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        messages::clearshown();
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { platform::setstarthook({}); }

    // The keys type into the focused length as the keyboard would, and the plan follows each
    // key; a double click types twice.
    void keypadtyping_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("doubleclicked"); // -1: none
        QTest::addColumn<QString>("typed");
        QTest::newRow("2, then 5 . 5") << "2" << QList<int>{5, 10, 5} << -1 << "25.5";
        QTest::newRow("← on 12") << "12" << QList<int>{11} << -1 << "1";
        QTest::newRow("double click on 7") << "" << QList<int>{} << 7 << "77";
    }
    void keypadtyping()
    {
        QFETCH(QString, start);
        QFETCH(QList<int>, keys);
        QFETCH(int, doubleclicked);
        QFETCH(QString, typed);
        frmMain window;
        window.show();
        window.ArealengthV->setText(start);
        window.ArealengthV->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(window.Tenkeybase->isVisible());
        QTRY_COMPARE(window.ArealengthV->cursorPosition(), start.size());
        QVERIFY(!window.ArealengthV->hasSelectedText());
        for (int key : keys) {
            typekeys(window.Tenkeybase, {key});
            QCOMPARE(window.plan().lengthv(), window.ArealengthV->text());
        }
        if (doubleclicked >= 0)
            doubleclick(window.Tenkeybase->Tenkey[std::size_t(doubleclicked)], QPoint(8, 12));
        QCOMPARE(window.ArealengthV->text(), typed);
        QCOMPARE(window.plan().lengthv(), typed);
        QCOMPARE(QApplication::focusWidget(), window.ArealengthV);
    }

    // The main window's keypad shows exactly while a length has the focus; the key under the
    // mouse is lit until then.
    void keypadfollowsthefocus()
    {
        frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Tenkeypad *pad = window.Tenkeybase;
        QVERIFY(!pad->isVisible());
        window.ArealengthH->setFocus(Qt::MouseFocusReason);
        QVERIFY(pad->isVisible());
        QCOMPARE(pad->geometry().topLeft(), QPoint(12, 21));
        QCOMPARE(pad->size(), QSize(201, 34));

        hover(pad->Tenkey[3]);
        hover(pad->Tenkey[4]);
        QVERIFY(pad->Tenkey[4]->islit());
        QVERIFY(!pad->Tenkey[3]->islit());
        hover(window.CmdNew);
        QVERIFY(pad->Tenkey[4]->islit());

        window.ArealengthV->setFocus(Qt::TabFocusReason);
        QVERIFY(pad->isVisible());
        // A press on the area frame hides it and puts out the key.
        const Box frame = window.plan().areaframe();
        QTest::mouseClick(surfaceof(window), Qt::LeftButton, {},
                          onscreen(window, QPointF(frame.left + 30, frame.top + frame.height / 2)));
        QVERIFY(!pad->isVisible());
        QVERIFY(!pad->Tenkey[4]->islit());
    }

    // The shape dialog's keypad serves its sizes, not the name, which is taken whole.
    void dialogkeypad()
    {
        frmMain window;
        window.show();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        frmStyle dialog(window.plan(), &window);
        dialog.fill();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        Tenkeypad *pad = dialog.Tenkeybase;
        QCOMPARE(pad->pos(), QPoint(1, 182));
        dialog.SizeTextA->setFocus(Qt::MouseFocusReason);
        QVERIFY(pad->isVisible());
        dialog.SizeTextB->setFocus(Qt::TabFocusReason);
        QVERIFY(pad->isVisible());
        QTRY_VERIFY(!dialog.SizeTextB->hasSelectedText());
        typekeys(pad, {11, 11, 11, 1, 10, 2});
        QCOMPARE(dialog.SizeTextB->text(), QStringLiteral("1.2"));
        dialog.ShapeNametitle->setFocus(Qt::MouseFocusReason);
        QVERIFY(!pad->isVisible());
        QTRY_COMPARE(dialog.ShapeNametitle->selectedText(), QStringLiteral("NewShape1"));
    }

    // The five picture buttons stand in the top bar, each with its caption under it and
    // named for assistive tools; keys are named for their captions too.
    void drawncontrols()
    {
        frmMain window;
        window.show();
        const QStringList captions = {"新しい ｳｲﾝﾄﾞｳ", "開く", "保存", "コピー", "貼り付け"};
        for (std::size_t k = 0; k < 5; ++k) {
            QCOMPARE(window.Buttons[k]->size(), QSize(32, 32));
            QCOMPARE(window.Buttons[k]->accessibleName(), captions[qsizetype(k)]);
            QCOMPARE(window.Toollabel2[k]->text(), captions[qsizetype(k)]);
            QVERIFY(window.Toollabel2[k]->geometry().top() >
                    window.Buttons[k]->geometry().bottom());
        }
        const QStringList keys = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "←"};
        for (std::size_t key = 0; key < 12; ++key) {
            QCOMPARE(window.Tenkeybase->Tenkey[key]->accessibleName(), keys[qsizetype(key)]);
            QCOMPARE(window.Tenkeybase->Tenkey[key]->focusPolicy(), Qt::NoFocus);
        }
    }

    // Assistive technology finds every control of the window by its caption, the drawn picture
    // buttons and keys as buttons, and presses them as the mouse does.
    void accessiblecontrols()
    {
        int started = 0;
        countstarts(started);
        frmMain window;
        window.show();
        window.ArealengthV->setText(QStringLiteral("2"));
        window.ArealengthV->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(window.Tenkeybase->isVisible());
        QCOMPARE(testsupport::accessible::unnamed(&window), QStringList());

        const QStringList captions = {"新しい ｳｲﾝﾄﾞｳ", "開く", "保存", "コピー", "貼り付け"};
        for (std::size_t k = 0; k < 5; ++k) {
            QAccessibleInterface *button =
                testsupport::accessible::find(&window, QAccessible::Button, captions[qsizetype(k)]);
            QVERIFY2(button, qPrintable(captions[qsizetype(k)]));
            QCOMPARE(button->object(), window.Buttons[k]);
        }
        testsupport::accessible::find(&window, QAccessible::Button, captions[0])
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(started, 1);

        QAccessibleInterface *five =
            testsupport::accessible::find(&window, QAccessible::Button, QStringLiteral("5"));
        QVERIFY(five);
        QCOMPARE(five->object(), window.Tenkeybase->Tenkey[5]);
        five->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(window.ArealengthV->text(), QStringLiteral("25"));
        QVERIFY(testsupport::accessible::find(&window, QAccessible::EditableText,
                                              QStringLiteral("横")));

        window.openmanual();
        frmManual *manual = window.manual();
        QCOMPARE(testsupport::accessible::unnamed(manual), QStringList());
        QAccessibleInterface *procedure =
            testsupport::accessible::find(manual, QAccessible::Button, QStringLiteral("操作手順"));
        QVERIFY(procedure);
        procedure->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(manual->Manualbase1->isVisible());
        QVERIFY(testsupport::accessible::find(manual, QAccessible::Graphic,
                                              QStringLiteral("操作手順")));
        manual->close();
    }

    // A left press shows the pressed face with the icon shifted; the action runs on the
    // release only over the button; other buttons run nothing; a double click runs it once.
    void picturebuttons_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("release"); // in the button; (-1, -1): a double click
        QTest::addColumn<int>("runs");
        QTest::newRow("left click") << Qt::LeftButton << QPoint(16, 16) << 1;
        QTest::newRow("released on the far corner") << Qt::LeftButton << QPoint(32, 32) << 1;
        QTest::newRow("moved off before the release") << Qt::LeftButton << QPoint(40, 16) << 0;
        QTest::newRow("right click") << Qt::RightButton << QPoint(16, 16) << 0;
        QTest::newRow("double click") << Qt::LeftButton << QPoint(-1, -1) << 1;
    }
    void picturebuttons()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, release);
        QFETCH(int, runs);
        int started = 0;
        countstarts(started);
        frmMain window;
        window.show();
        PictureButton *newwindow = window.Buttons[0];
        if (release == QPoint(-1, -1)) {
            doubleclick(newwindow, QPoint(16, 16));
        } else {
            QTest::mousePress(newwindow, button, {}, QPoint(16, 16));
            const bool left = button == Qt::LeftButton;
            QCOMPARE(newwindow->ispressed(), left);
            QCOMPARE(newwindow->iconposition(), left ? QPoint(90, 75) : QPoint(60, 60));
            QTest::mouseRelease(newwindow, button, {}, release);
        }
        QCOMPARE(started, runs);
        QVERIFY(!newwindow->ispressed());
        QCOMPARE(newwindow->iconposition(), QPoint(60, 60));
    }

    // Tab goes from the plan through the picture buttons and the top bar's buttons to the
    // lengths and the bottom bar's controls; Space presses a picture button as the left
    // button does, Enter runs its action.
    void keyboard()
    {
        int started = 0;
        countstarts(started);
        frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), window.Baseframe);
        QList<QWidget *> reached;
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.append(QApplication::focusWidget());
        }
        const QList<QWidget *> order = {window.Buttons[0],  window.Buttons[1], window.Buttons[2],
                                        window.Buttons[3],  window.Buttons[4], window.cmdManual,
                                        window.cmdAbout,    window.cmdExit,    window.ArealengthV,
                                        window.ArealengthH, window.CmdNew,     window.CmdStyle,
                                        window.CmdCopy,     window.CmdDelate,  window.jyougiswitch};
        qsizetype last = -1;
        for (QWidget *control : order) {
            const qsizetype at = reached.indexOf(control);
            QVERIFY2(at > last, qPrintable(control->objectName()));
            last = at;
        }

        PictureButton *newwindow = window.Buttons[0];
        newwindow->setFocus(Qt::TabFocusReason);
        QTest::keyPress(newwindow, Qt::Key_Space);
        QVERIFY(newwindow->ispressed());
        QCOMPARE(started, 0);
        QTest::keyRelease(newwindow, Qt::Key_Space);
        QVERIFY(!newwindow->ispressed());
        QCOMPARE(started, 1);
        QTest::keyClick(newwindow, Qt::Key_Return);
        QCOMPARE(started, 2);
    }

    // Each press of "新しい ｳｲﾝﾄﾞｳ" starts the program file from the program folder, with no
    // argument; when it cannot start, the user is told why and the window goes on.
    void newwindows()
    {
        QStringList started;
        bool starts = true;
        platform::setstarthook([&](const QString &program, const QStringList &arguments) {
            started << program + u'|' + arguments.join(u' ');
            return platform::LaunchResult{starts, QStringLiteral("floorplot が見つかりません。")};
        });
        frmMain window(QStringLiteral("/opt/household"));
        window.show();
        QTest::mouseClick(window.Buttons[0], Qt::LeftButton);
        QTest::mouseClick(window.Buttons[0], Qt::LeftButton);
        QCOMPARE(started, (QStringList{"/opt/household/floorplot|", "/opt/household/floorplot|"}));
        QVERIFY(messages::shown().isEmpty());

        starts = false;
        QTest::mouseClick(window.Buttons[0], Qt::LeftButton);
        QCOMPARE(messages::shown().size(), 1);
        QCOMPARE(messages::shown().first().title, QStringLiteral("Floorplot"));
        QVERIFY(messages::shown().first().text.contains(
            QStringLiteral("floorplot が見つかりません。")));
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        QCOMPARE(window.plan().shapecount(), 1);
    }

    // A shape copied in one window is pasted in another at its placement points, at that
    // window's scale, with its name, kind, colour, turn and sides; pasting twice gives two.
    void copyandpaste()
    {
        frmMain first;
        first.show();
        Plan &source = first.plan();
        QTest::mouseClick(first.CmdNew, Qt::LeftButton);
        source.applystyle(ShapeKind::Triangle, QStringLiteral("棚"), 0.6, 0.8, 1.0, 192);
        const QPointF handle = source.marker().handle.centre();
        source.rotatepress(handle);
        source.rotatemove(source.activecenter() + QPointF(400, 300));
        source.rotaterelease();
        source.setchanged(false);
        QTest::mouseClick(first.Buttons[3], Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboardtext(source.row(1)));
        QVERIFY(!source.changed());

        frmMain second;
        second.ArealengthV->setText(QStringLiteral("3"));
        second.ArealengthH->setText(QStringLiteral("4"));
        second.show();
        Plan &target = second.plan();
        target.setchanged(false);
        QTest::mouseClick(second.Buttons[4], Qt::LeftButton);
        QTest::mouseClick(second.Buttons[4], Qt::LeftButton);
        QCOMPARE(target.shapecount(), 2);
        QCOMPARE(target.activeshape(), 2);
        QVERIFY(target.changed());
        for (int row : {1, 2}) {
            QCOMPARE(target.row(row).name, QStringLiteral("棚"));
            QCOMPARE(target.row(row).kind, 4.0);
            QCOMPARE(target.row(row).color, 192);
            for (std::size_t k = 0; k < 9; ++k)
                QVERIFY(std::fabs(target.row(row).offsets[k] - source.row(1).offsets[k]) < 1e-13);
        }
        // The second lies a step on from the first, both in the frame's top-left corner.
        for (int row : {1, 2}) {
            const QPointF centre = target.drawncenter(row);
            QVERIFY(std::fabs(centre.x() - target.placementpoint(row, row - 1).x()) < 1e-2);
            QVERIFY(std::fabs(centre.y() - target.placementpoint(row, row - 1).y()) < 1e-2);
        }
        const Segment side = target.elements(2).lines[2];
        const double metres =
            std::hypot(double(side.x2) - side.x1, double(side.y2) - side.y1) / target.areascale();
        QVERIFY(std::fabs(metres - 1.0) < 1e-4);
        QVERIFY(second.scene()->shapename(2)->label().highlighted);

        // Copying with nothing selected leaves the clipboard as it was.
        QGuiApplication::clipboard()->setText(QStringLiteral("メモ"));
        QTest::mouseClick(first.CmdDelate, Qt::LeftButton);
        QTest::mouseClick(first.Buttons[3], Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("メモ"));
    }

    // Texts that hold no shape of ours leave the plan alone; one that breaks off, or holds a
    // word for a number, is refused with a word to the user that says what is wrong where.
    void pastingothertexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("told");
        QTest::newRow("nothing") << QString() << QString();
        QTest::newRow("ordinary text") << QStringLiteral("テーブル 1.2 x 0.8") << QString();
        QTest::newRow("marked, broken off")
            << QStringLiteral("FLOORPLOT  CLIPBOARDDATA\r\noneselectmode\r\n机\r\n 2\r\n")
            << QStringLiteral(
                   "クリップボードのシェイプは途中で切れているため、貼り付けられません。");
        QTest::newRow("marked, a word for a number")
            << QStringLiteral("FLOORPLOT  CLIPBOARDDATA\r\noneselectmode\r\n机\r\n 2\r\n 0\r\n") +
                   QStringLiteral("left\r\n").repeated(9) + QStringLiteral("end\r\n")
            << QStringLiteral("クリップボードのシェイプの 6 行目「left」が数値ではないため、"
                              "貼り付けられません。");
    }
    void pastingothertexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, told);
        frmMain window;
        window.show();
        QGuiApplication::clipboard()->setText(text);
        QTest::mouseClick(window.Buttons[4], Qt::LeftButton);
        QCOMPARE(window.plan().shapecount(), 0);
        QVERIFY(!window.plan().changed());
        QCOMPARE(messages::shown().size(), told.isEmpty() ? 0 : 1);
        if (!told.isEmpty())
            QCOMPARE(messages::shown().first().text, told);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    // The ruler measures on its pad over the surface; the labels stay above the pad, and a
    // press on one, like every edit of shapes, switches the ruler off.
    void ruler()
    {
        frmMain window;
        window.show();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        QTest::mouseClick(window.CmdDelate, Qt::LeftButton);
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        window.jyougiswitch->click();
        QVERIFY(window.scene()->jyougipad()->isVisible());
        QCOMPARE(window.scene()->jyougipad()->boundingRect(), window.scene()->sceneRect());

        QWidget *surface = surfaceof(window);
        const Plan &plan = window.plan();
        const Box frame = plan.areaframe();
        const QPoint start = onscreen(window, QPointF(frame.left + 100, frame.top + 100));
        QTest::mousePress(surface, Qt::LeftButton, {}, start);
        QCOMPARE(window.jyougivalue->text(), QStringLiteral("0"));
        QTest::mouseMove(surface, start + QPoint(30, 0));
        QTest::mouseMove(surface, start + QPoint(60, 80));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, start + QPoint(60, 80));
        const double metres = 100 * shared::twips::perpixel * 2 / frame.width;
        QCOMPARE(window.jyougivalue->text(), readingtext(metres));
        QVERIFY(window.scene()->jyougi()->isVisible());

        // A label lies above the pad: pressing it selects its shape and ends the measuring.
        QTest::mouseClick(surface, Qt::RightButton, {},
                          onscreen(window, plan.elements(2).label.box.centre()));
        QCOMPARE(plan.activeshape(), 2);
        QVERIFY(!window.jyougiswitch->isChecked());
        QCOMPARE(window.jyougivalue->text(), QStringLiteral("0"));
        QVERIFY(!window.scene()->jyougipad()->isVisible());
        QVERIFY(!window.scene()->jyougi()->isVisible());

        for (QPushButton *edit : {window.CmdNew, window.CmdDelate, window.CmdStyle}) {
            window.jyougiswitch->click();
            QVERIFY(plan.ruler().on);
            QTest::mouseClick(edit, Qt::LeftButton); // "■ 形状" with nothing selected, at last
            QVERIFY(!window.jyougiswitch->isChecked());
        }
    }

    // Dragging the rotate handle with the left button turns the shape; other buttons do
    // nothing.
    void turningwiththemouse()
    {
        frmMain window;
        window.show();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        Plan &plan = window.plan();
        const ShapeRow before = plan.row(1);
        QWidget *surface = surfaceof(window);
        const QPoint handle = onscreen(window, plan.marker().handle.centre());

        QTest::mousePress(surface, Qt::RightButton, {}, handle);
        QTest::mouseRelease(surface, Qt::RightButton, {}, handle + QPoint(0, 20));
        QVERIFY(!plan.rotating());
        QCOMPARE(vertices(plan.row(1)), vertices(before));

        window.jyougiswitch->click();
        QTest::mousePress(surface, Qt::LeftButton, {}, handle);
        QVERIFY(!window.jyougiswitch->isChecked());
        QVERIFY(window.scene()->whilemoverotate()->isVisible());
        QVERIFY(window.scene()->rotatehandle()->isconcealed());
        QTest::mouseMove(surface, handle + QPoint(0, 10));
        QTest::mouseMove(surface, handle + QPoint(0, 30));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, handle + QPoint(0, 30));
        QVERIFY(!plan.rotating());
        QVERIFY(!window.scene()->whilemoverotate()->isVisible());
        QVERIFY(!window.scene()->rotatehandle()->isconcealed());
        QVERIFY(vertices(plan.row(1)) != vertices(before));
        // Turned clockwise: the top-left corner has gone up and to the right.
        QVERIFY(plan.row(1).x(1) > before.x(1));
        QVERIFY(plan.row(1).y(1) < before.y(1));
    }

    // A move that brings the square onto the shape's centre tells the user; the drag goes on.
    void turnfailure()
    {
        frmMain window;
        window.show();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        Plan &plan = window.plan();
        QGraphicsScene *scene = window.scene();
        const QPointF handle = plan.marker().handle.centre();
        sendtoscene(scene, QEvent::GraphicsSceneMousePress, handle, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(plan.rotating());
        sendtoscene(scene, QEvent::GraphicsSceneMouseMove, plan.activecenter(), Qt::NoButton,
                    Qt::LeftButton);
        QTRY_COMPARE(messages::shown().size(), 1);
        QCOMPARE(messages::shown().first().title, QStringLiteral("シェイプ回転エラー"));
        QCOMPARE(messages::shown().first().text, QStringLiteral("シェイプの回転に失敗しました。"));
        QCOMPARE(messages::shown().first().buttons, messages::Buttons::OkCancel);
        QVERIFY(plan.rotating());
        sendtoscene(scene, QEvent::GraphicsSceneMouseMove, plan.activecenter() + QPointF(0, 500),
                    Qt::NoButton, Qt::LeftButton);
        sendtoscene(scene, QEvent::GraphicsSceneMouseRelease, plan.activecenter() + QPointF(0, 500),
                    Qt::LeftButton, Qt::NoButton);
        QVERIFY(!plan.rotating());
        QCOMPARE(messages::shown().size(), 1);
    }

    // "説明書" opens the manual beside the window on its overview; "操作手順" shows the
    // picture of the main window with its labels; Esc closes it.
    void manual()
    {
        frmMain window;
        window.move(100, 80);
        window.show();
        QTest::mouseClick(window.cmdManual, Qt::LeftButton);
        frmManual *manual = window.manual();
        QVERIFY(manual);
        QVERIFY(manual->isVisible());
        QCOMPARE(manual->windowTitle(), QStringLiteral("説明書"));
        QCOMPARE(manual->pos(), window.pos() + QPoint(40, 40));
        QCOMPARE(manual->size(), shared::clientsize(10980, 7995));
        QVERIFY(manual->manualjump[0]->islit() && !manual->manualjump[1]->islit());
        QVERIFY(manual->manualjump[1]->isVisible());
        QVERIFY(!manual->manualjump[2]->isVisible() && !manual->manualjump[3]->isVisible());
        QVERIFY(manual->Manualtext->isVisible() && !manual->Manualbase1->isVisible());
        QCOMPARE(manual->Manualtext->toPlainText(),
                 frmManual::overviewtext().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QCOMPARE(manual->Manualbase->geometry(),
                 QRect(6, 33, manual->width() - 12, manual->height() - 39));
        QCOMPARE(manual->Manualtext->size(), manual->Manualbase->size() - QSize(2, 6));

        QTest::mousePress(manual->manualjump[1], Qt::RightButton);
        QVERIFY(manual->manualjump[1]->islit() && !manual->manualjump[0]->islit());
        QVERIFY(manual->Manualbase1->isVisible());
        QCOMPARE(manual->Manualbase1->size(), manual->Manualbase->size());
        QCOMPARE(manual->Image1->pixmap().size(), QSize(873, 543));
        QCOMPARE(manual->Image1->geometry(), QRect(7, 18, 709, 475));
        QStringList labels;
        for (const QLabel *label : manual->Manualbase1->findChildren<QLabel *>()) {
            if (label != manual->Image1)
                labels << label->text();
        }
        QCOMPARE(labels.size(), 14);
        QVERIFY(labels.contains(QStringLiteral("④シェイプ編集")));
        QVERIFY(labels.contains(QStringLiteral("エリアフレーム→")));

        // A larger window grows the page area at once, and the text page when it is shown
        // again.
        const QSize textpage = manual->Manualtext->size();
        manual->resize(manual->size() + QSize(60, 40));
        QCOMPARE(manual->Manualbase->size(), manual->size() - QSize(12, 39));
        QCOMPARE(manual->cmdReSize->geometry().topRight(), QPoint(manual->width() - 1, 0));
        QTest::mousePress(manual->manualjump[0], Qt::LeftButton);
        QCOMPARE(manual->Manualtext->size(), textpage + QSize(60, 40));

        manual->Manualtext->setFocus();
        QTest::keyClick(manual->Manualtext, Qt::Key_Escape);
        QTRY_VERIFY(!window.manual());
        // Opened again, it starts on the overview.
        QTest::mouseClick(window.cmdManual, Qt::LeftButton);
        QVERIFY(window.manual()->manualjump[0]->islit());
        window.manual()->close();
    }

    // The picture is made from the program's own main window: its top bar is the window's.
    void manualpicturefromthewindow()
    {
        const QImage picture = manualpicture();
        QCOMPARE(picture.size(), QSize(873, 543));
        frmMain window;
        window.resize(873, 478);
        window.relayout();
        QImage rendered(873, 478, QImage::Format_RGB32);
        rendered.fill(Qt::white);
        window.render(&rendered);
        // The picture buttons and the manual, about and exit buttons, above any callout.
        const QRect topbar(0, 0, 873, 38);
        QCOMPARE(picture.copy(topbar), rendered.copy(topbar));
        // The callout lines are drawn on it.
        int callout = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                callout += picture.pixelColor(x, y) == QColor(0xd0, 0x40, 0x20);
        }
        QVERIFY(callout > 100);
    }

    // "⇔" restores a maximised manual and gives it the size that reads well.
    void readablesize()
    {
        frmMain window;
        window.show();
        window.openmanual();
        frmManual *manual = window.manual();
        const QPoint corner = manual->pos();
        manual->resize(500, 300);
        QTest::mouseClick(manual->cmdReSize, Qt::LeftButton);
        QCOMPARE(manual->size(), shared::clientsize(11100, 8400));
        QCOMPARE(manual->pos(), corner);
        manual->showMaximized();
        QTRY_VERIFY(manual->isMaximized());
        QTest::mouseClick(manual->cmdReSize, Qt::LeftButton);
        QTRY_VERIFY(!manual->isMaximized());
        QTRY_COMPARE(manual->size(), shared::clientsize(11100, 8400));
        manual->close();
    }

    // "ﾊﾞｰｼﾞｮﾝ情報": title and version, beside the window, closed by Esc.
    void aboutbox()
    {
        frmMain window;
        window.move(100, 80);
        window.show();
        bool seen = false;
        testsupport::whenmodalopens<frmAbout>([&](frmAbout *about) {
            seen = true;
            QCOMPARE(about->windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
            QStringList texts;
            for (const QLabel *label : about->findChildren<QLabel *>())
                texts << label->text();
            QCOMPARE(texts, (QStringList{"Floorplot", "ﾊﾞｰｼﾞｮﾝ 1.0.0"}));
            QCOMPARE(about->pos(), window.pos() + QPoint(80, 80));
            QVERIFY(!(about->windowFlags() &
                      (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            QCOMPARE(about->minimumSize(), about->maximumSize());
            QTest::keyClick(about, Qt::Key_Escape);
        });
        QTest::mouseClick(window.cmdAbout, Qt::LeftButton);
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

SUITE_TEST_MAIN(ToolsTest)
#include "tst_tools.moc"
