/*
 * Drives the shape-style dialog through its widgets and checks what reaches the plan, the scene
 * and the recorded messages. Each test builds an Opened fixture. The fixture shows a main window,
 * adds one shape with CmdNew, and then fills and shows a dialog on that shape. enter then picks a
 * kind and types the name and three sizes, and a click on CmdOK or CmdCancel ends the step.
 * Results are read back from Plan rows, scene items and messages::shown(), which init empties
 * before every test so each count starts at zero.
 */
#include "floorplot/ui/frmMain.h"
#include "floorplot/ui/frmStyle.h"
#include "floorplot/ui/planscene.h"
#include "floorplot/ui/samplepicture.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/messages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

using namespace floorplot;
namespace messages = shared::messages;

namespace {

// A window with one new shape, selected, and the dialog open on it (not modal, for the test).
struct Opened
{
    // Declared before dialog, so it is built first and plan() already exists when dialog's
    // initialiser reads it; members are destroyed in reverse order, so the dialog goes before its
    // parent window.
    frmMain window;
    frmStyle dialog{window.plan(), &window};

    Opened()
    {
        window.show();
        // Adds the shape that every test edits as row 1; fill must come after this click, since it
        // reads that shape into the fields.
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        dialog.fill();
        // show returns at once, so the test can press OK itself and afterwards read the dialog's
        // visibility to learn whether it closed.
        dialog.show();
    }

    void enter(int kind, const QString &name, const QString &a, const QString &b, const QString &c)
    {
        // kind indexes ShapeStyle as given, so the data rows use the values 1 to 4; the click at
        // (5, 5) stays inside the button whatever its width.
        QTest::mouseClick(dialog.ShapeStyle[std::size_t(kind)], Qt::LeftButton, {}, QPoint(5, 5));
        // setText puts the texts in place directly, so no key typing, keypad or focus handling
        // takes part in these tests.
        dialog.ShapeNametitle->setText(name);
        dialog.SizeTextA->setText(a);
        dialog.SizeTextB->setText(b);
        dialog.SizeTextC->setText(c);
    }
};

} // namespace

class StyleTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { messages::clearshown(); }

    // Opening fills the fields from the shape: its name, kind, colour and sizes.
    void opening_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("c");
        QTest::addColumn<bool>("bshown");
        // B is hidden for a line, yet its value still has to come back: 0.75 is half of A's 1.5
        // and is expected unchanged in the second dialog.
        QTest::newRow("line: B is half of A") << 1 << 1 << "1.5"
                                              << "0.75"
                                              << "0" << false;
        QTest::newRow("rectangle") << 2 << 2 << "1.25"
                                   << "0.5"
                                   << "1.25" << true;
        // B stays hidden for a circle even though its 0.8 round-trips; C is shown only for a
        // triangle, which opening checks as kind == 4.
        QTest::newRow("circle") << 3 << 3 << "0.8"
                                << "0.8"
                                << "0.8" << false;
        // Sides 0.6, 0.8 and 1 pass the triangle check, since 0.6 + 0.8 = 1.4 is more than 1;
        // colour index 0 is used here, so each row picks a different colour.
        QTest::newRow("triangle: the sides") << 4 << 0 << "0.6"
                                             << "0.8"
                                             << "1" << true;
    }
    void opening()
    {
        QFETCH(int, kind);
        QFETCH(int, colour);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, c);
        QFETCH(bool, bshown);
        Opened opened;
        opened.enter(kind, QStringLiteral("棚"), a, b, c);
        QTest::mouseClick(opened.dialog.Shapecolor[std::size_t(colour)], Qt::LeftButton, {},
                          QPoint(5, 5));
        QTest::mouseClick(opened.dialog.CmdOK, Qt::LeftButton);
        // An empty message list shows every check passed; Accepted shows the dialog closed through
        // OK.
        QVERIFY(messages::shown().isEmpty());
        QCOMPARE(opened.dialog.result(), int(QDialog::Accepted));

        // A second dialog on the same plan sees only what OK stored, so its fields show whether
        // the values survived the round trip.
        frmStyle again(opened.window.plan(), &opened.window);
        again.fill();
        // A child widget's isVisible is true only while its window is shown, so the visibility
        // checks below need this call.
        again.show();
        QCOMPARE(again.ShapeNametitle->text(), QStringLiteral("棚"));
        QVERIFY(again.ShapeStyle[std::size_t(kind)]->isChecked());
        QVERIFY(again.Shapecolor[std::size_t(colour)]->isChecked());
        QCOMPARE(again.SizeTextA->text(), a);
        QCOMPARE(again.SizeTextB->text(), b);
        QCOMPARE(again.SizeTextC->text(), c);
        QCOMPARE(again.SizeTextB->isVisible(), bshown);
        QCOMPARE(again.SizeTextC->isVisible(), kind == 4);
        // Exactly one sample picture may be visible, the one whose kind matches; pictures is
        // indexed from 0, hence kind - 1 below.
        for (const SamplePicture *picture : again.pictures)
            QCOMPARE(picture->isVisible(), int(picture->kind()) == kind);
        // For the circle row, kind 3, this reads pictures[2] and expects it at (10, 184).
        QCOMPARE(again.pictures[std::size_t(kind - 1)]->pos(), QPoint(10, 184));
    }

    // The checks run in order and the last one that fails decides the one message; a size
    // out of range is named, when its field is shown, with the range.
    void checks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString numbers = QStringLiteral("数値読み取りエラー");
        // The bounds are exclusive: the rows below refuse 0.02 and 200 but accept 0.021 and 199.9.
        const QString range =
            QStringLiteral("0.02 ｍより大きく 200 ｍより小さい値にしてください。");
        const QString small = QStringLiteral(" 数値が小さすぎます。\r\n");
        const QString big = QStringLiteral(" 数値が大きすぎます。\r\n");
        const QString zero =
            QStringLiteral(" 数値に大きさがありません。\r\n0以上の値を指定してください。");
        const QString tri = QStringLiteral(" ２辺の合計が他の一辺より小さい値になっています。\r\n"
                                           "数値を再度入力してください。");
        QTest::newRow("a hundredth is too small") << 2 << "x"
                                                  << "0.02"
                                                  << "1"
                                                  << "0" << numbers << small + "A は " + range;
        QTest::newRow("just above a hundredth") << 2 << "x"
                                                << "0.021"
                                                << "1"
                                                << "0"
                                                << ""
                                                << "";
        QTest::newRow("a hundred times is too big") << 2 << "x"
                                                    << "200"
                                                    << "1"
                                                    << "0" << numbers << big + "A は " + range;
        QTest::newRow("just below a hundred times") << 2 << "x"
                                                    << "199.9"
                                                    << "1"
                                                    << "0"
                                                    << ""
                                                    << "";
        // 0 is also below 0.02, but the zero check runs later, so its message, which has no range,
        // replaces the small one.
        QTest::newRow("zero: ZERO comes after SMALL") << 2 << "x"
                                                      << "0"
                                                      << "1"
                                                      << "0" << numbers << zero;
        QTest::newRow("rectangle without height") << 2 << "x"
                                                  << "1"
                                                  << "0"
                                                  << "0" << numbers << zero;
        QTest::newRow("no name") << 2 << ""
                                 << "1"
                                 << "1"
                                 << "0" << QStringLiteral("タイトル読み取りエラー")
                                 << QStringLiteral(" 名前が入力されていません。\r\n");
        // The name check fails first and the size check after it, so the size message is the one
        // shown.
        QTest::newRow("no name and too big: the size decides")
            << 2 << ""
            << "500"
            << "1"
            << "0" << numbers << big + "A は " + range;
        // B = 0.015 is below 0.02; because B's field is hidden for a line, the message gives the
        // range without naming a field.
        QTest::newRow("line too small through the hidden B") << 1 << "x"
                                                             << "0.03"
                                                             << "0.015"
                                                             << "0" << numbers << small + range;
        QTest::newRow("circle: C is not checked") << 3 << "x"
                                                  << "1"
                                                  << "1"
                                                  << "0"
                                                  << ""
                                                  << "";
        // 1 + 1 = 2 is less than 3, so these sides are refused; in the next row 1 + 1 equals 2 and
        // passes, so only a strictly smaller sum is refused.
        QTest::newRow("triangle breaks the inequality") << 4 << "x"
                                                        << "1"
                                                        << "1"
                                                        << "3" << numbers << tri;
        QTest::newRow("flat triangle passes") << 4 << "x"
                                              << "1"
                                              << "1"
                                              << "2"
                                              << ""
                                              << "";
        // A base of 0 gets the small message naming C, not the zero message that A = 0 gets in the
        // triangle side zero row.
        QTest::newRow("triangle without base") << 4 << "x"
                                               << "1"
                                               << "1"
                                               << "0" << numbers << small + "C は " + range;
        QTest::newRow("rectangle's height too small") << 2 << "x"
                                                      << "1"
                                                      << "0.01"
                                                      << "0" << numbers << small + "B は " + range;
        QTest::newRow("a comma in the name")
            << 2 << "机,大"
            << "1"
            << "1"
            << "0" << QStringLiteral("タイトル読み取りエラー")
            << QStringLiteral(" 名前に「,」や改行は使えません。\r\n");
        QTest::newRow("triangle side zero") << 4 << "x"
                                            << "0"
                                            << "1"
                                            << "1" << numbers << zero;
        // A unit written after the number is not refused; this row passes every check.
        QTest::newRow("unit typed after the number") << 2 << "x"
                                                     << "1.5m"
                                                     << "1m"
                                                     << "0"
                                                     << ""
                                                     << "";
    }
    void checks()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, c);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Opened opened;
        Plan &plan = opened.window.plan();
        const ShapeRow before = plan.row(1);
        const Segment drawn = plan.elements(1).lines[1];
        // Cleared so that the check after OK sees only what this click did.
        plan.setchanged(false);
        opened.enter(kind, name, a, b, c);
        QTest::mouseClick(opened.dialog.CmdOK, Qt::LeftButton);
        // Every row, refused or not, expects OK to mark the plan changed.
        QVERIFY(plan.changed());
        // An empty title marks a row that passes every check.
        if (title.isEmpty()) {
            QVERIFY(messages::shown().isEmpty());
            QVERIFY(!opened.dialog.isVisible());
            // The row stores the kind as a double, so the int column is converted before
            // comparing.
            QCOMPARE(plan.row(1).kind, double(kind));
            return;
        }
        // Exactly one message, however many checks fail, and it offers only an Ok button.
        QCOMPARE(messages::shown().size(), 1);
        QCOMPARE(messages::shown().first().title, title);
        QCOMPARE(messages::shown().first().text, text);
        QCOMPARE(messages::shown().first().buttons, messages::Buttons::Ok);
        QVERIFY(opened.dialog.isVisible());
        QCOMPARE(plan.row(1).kind, before.kind);
        QCOMPARE(plan.row(1).offsets, before.offsets);
        QCOMPARE(plan.row(1).name, before.name);
        // The drawn line and its scene item are unchanged as well, so a refusal leaves the outline
        // as it was drawn.
        QCOMPARE(plan.elements(1).lines[1].x1, drawn.x1);
        QVERIFY(opened.window.scene()->line(1, 1)->isVisible());
    }

    // OK rebuilds the outline about the shape's centre and shows the new name.
    void okrebuilds()
    {
        Opened opened;
        Plan &plan = opened.window.plan();
        // Taken before the edit, because the new outline must be built about this same point.
        const QPointF centre = plan.drawncenter(1);
        opened.enter(3, QStringLiteral("丸テーブル"), QStringLiteral("0.9"), QStringLiteral("0.9"),
                     QString());
        // Colour index 1 is expected to be stored in the row as the value 192.
        QTest::mouseClick(opened.dialog.Shapecolor[1], Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(opened.dialog.CmdOK, Qt::LeftButton);
        QVERIFY(messages::shown().isEmpty());
        QCOMPARE(plan.row(1).color, 192);
        // Field 4 of offsets holds 0.45, half of the 0.9 typed for A and B.
        QCOMPARE(plan.row(1).offsets[4], 0.45);
        QCOMPARE(plan.drawncenter(1), centre);
        const PlanScene *scene = opened.window.scene();
        QVERIFY(scene->circle(1)->isVisible());
        // Turning the shape into a circle hides the first outline line and shows the circle item
        // instead.
        QVERIFY(!scene->line(1, 0)->isVisible());
        QCOMPARE(scene->shapename(1)->label().caption, QStringLiteral("丸テーブル"));
        QCOMPARE(scene->circle(1)->boundingRect().center(), centre);
    }

    void cancelchangesnothing()
    {
        Opened opened;
        Plan &plan = opened.window.plan();
        const ShapeRow before = plan.row(1);
        // Cleared so that changed() after Cancel reflects only the dialog; in checks, OK sets the
        // flag even when the input is refused.
        plan.setchanged(false);
        opened.enter(4, QStringLiteral("y"), QStringLiteral("1"), QStringLiteral("1"),
                     QStringLiteral("1"));
        QTest::mouseClick(opened.dialog.CmdCancel, Qt::LeftButton);
        QVERIFY(!opened.dialog.isVisible());
        QVERIFY(!plan.changed());
        QCOMPARE(plan.row(1).kind, before.kind);
        QCOMPARE(plan.row(1).name, before.name);
    }

    // A failure the checks do not foresee is reported and keeps the dialog open.
    void unexpectedfailure()
    {
        Opened opened;
        // Removing the shape under the open dialog makes OK fail in a way that none of the input
        // checks catch.
        opened.window.plan().deleteshape();
        QTest::mouseClick(opened.dialog.CmdOK, Qt::LeftButton);
        QCOMPARE(messages::shown().size(), 1);
        QCOMPARE(messages::shown().first().title, QStringLiteral("形状設定エラー"));
        QCOMPARE(messages::shown().first().text,
                 QStringLiteral("設定が正しくありません。\r\n設定しなおしてください。"));
        // Unlike the input-check messages, this one offers both Ok and Cancel.
        QCOMPARE(messages::shown().first().buttons, messages::Buttons::OkCancel);
        QVERIFY(opened.dialog.isVisible());
    }

    // The dialog sits at the main window's lower right, above the bottom bar.
    // A dialog of fixed size without minimise and maximise boxes; assistive technology finds
    // every control by name, the options' signs with their meaning.
    void windowandnames()
    {
        Opened opened;
        const Qt::WindowFlags flags = opened.dialog.windowFlags();
        // Masking with WindowType_Mask separates the window type from the hint bits tested next.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(opened.dialog.minimumSize(), opened.dialog.maximumSize());

        // An empty list means no control in the dialog lacks an accessible name.
        QCOMPARE(testsupport::accessible::unnamed(&opened.dialog), QStringList());
        QVERIFY(testsupport::accessible::find(&opened.dialog, QAccessible::RadioButton,
                                              QStringLiteral("□ 長方形")));
        QVERIFY(testsupport::accessible::find(&opened.dialog, QAccessible::RadioButton,
                                              QStringLiteral("■ 赤")));
        QAccessibleInterface *a = testsupport::accessible::find(
            &opened.dialog, QAccessible::EditableText, QStringLiteral("A"));
        QVERIFY(a);
        QCOMPARE(a->object(), opened.dialog.SizeTextA);
    }

    void placement()
    {
        Opened opened;
        opened.window.move(300, 200);
        opened.dialog.placeat(&opened.window, 780);
        const QRect main = opened.window.geometry();
        // Worked example: an 800 by 600 main window gives x = 300 + 800 + 8 - 203 = 905, and y
        // below gives 200 + 600 + 30 - 52 - 332 = 446.
        QCOMPARE(opened.dialog.x(), 300 + main.width() + 8 - 203);
        QCOMPARE(opened.dialog.y(), 200 + main.height() + 30 - 52 - 332);
    }
};

// StyleTest is declared in this .cpp with Q_OBJECT, so its moc output is included at the end of
// the file.
SUITE_TEST_MAIN(StyleTest)
#include "tst_style.moc"
