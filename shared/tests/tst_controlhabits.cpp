#include "shared/testsupport/testsupport.h"
#include "shared/ui/controlhabits.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <memory>

namespace {

const QString longname = QStringLiteral("町内会の資源ごみ回収と公園清掃の当番");

void activate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

class ControlHabitsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Enter presses the focused button once, in a main window as in a dialog (where the
    // button itself takes Enter), and Space still does.
    void enterpressesthefocusedbutton_data()
    {
        QTest::addColumn<bool>("indialog");
        QTest::newRow("window") << false;
        QTest::newRow("dialog") << true;
    }
    void enterpressesthefocusedbutton()
    {
        QFETCH(bool, indialog);
        std::unique_ptr<QWidget> window =
            indialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
        auto *first = new QPushButton(QStringLiteral("前へ"), window.get());
        auto *second = new QPushButton(QStringLiteral("次へ"), window.get());
        second->move(0, 40);
        activate(window.get());
        second->setFocus();
        QSignalSpy firstclicks(first, &QPushButton::clicked);
        QSignalSpy secondclicks(second, &QPushButton::clicked);

        QTest::keyClick(second, Qt::Key_Return);
        QCOMPARE(secondclicks.size(), 1);
        QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(secondclicks.size(), 2);
        QTest::keyClick(second, Qt::Key_Space);
        QCOMPARE(secondclicks.size(), 3);
        QCOMPARE(firstclicks.size(), 0);

        // A disabled button is not pressed.
        second->setEnabled(false);
        QTest::keyClick(second, Qt::Key_Return);
        QCOMPARE(secondclicks.size(), 3);
    }

    // A box shows the beginning of a long text set while the user is elsewhere, and goes back
    // to it when the user leaves; the box being edited keeps its caret.
    void longtextshowsitsbeginning()
    {
        QWidget window;
        auto *box = new QLineEdit(&window);
        box->setGeometry(0, 0, 60, 24);
        auto *other = new QLineEdit(&window);
        other->setGeometry(0, 40, 60, 24);
        activate(&window);
        other->setFocus();

        box->setText(longname);
        QCOMPARE(box->cursorPosition(), 0);
        box->grab(); // lays out the visible part
        QVERIFY2(box->inputMethodQuery(Qt::ImCursorRectangle).toRectF().left() < 8,
                 "the box does not show its first character");

        box->setFocus();
        box->end(false);
        QTest::keyClicks(box, QStringLiteral("A"));
        QCOMPARE(box->text(), longname + u'A');
        QCOMPARE(box->cursorPosition(), longname.size() + 1);
        box->setText(longname); // set while edited: the caret stays at the end
        QCOMPARE(box->cursorPosition(), longname.size());

        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->cursorPosition(), 0);
        QVERIFY(!box->hasSelectedText());

        // A box first shown with a long text shows its beginning too.
        auto *late = new QLineEdit(&window);
        late->setText(longname);
        late->show();
        QCOMPARE(late->cursorPosition(), 0);
    }

    // Selecting a whole text keeps its beginning in sight.
    void selectwhole()
    {
        QLineEdit box;
        box.resize(60, 24);
        box.setText(longname);
        shared::selectwhole(&box);
        QCOMPARE(box.selectedText(), longname);
        QCOMPARE(box.cursorPosition(), 0);
    }
};

SUITE_TEST_MAIN(ControlHabitsTest)
#include "tst_controlhabits.moc"
