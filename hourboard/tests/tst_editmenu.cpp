// The menu "編集(&E)" of the day page: every change of the shown page undone and redone on its
// page's own history, and the rest of the day shifted by minutes or to the current minute.

#include "hourboard/tests/timewindow.h"
#include "hourboard/ui/shiftdialog.h"
#include "shared/core/dates.h"
#include "shared/ui/messages.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace hourboard;
using namespace hourboard::testing;
namespace messages = shared::messages;

namespace {

const QString abcrecord =
    QStringLiteral("2004/3/11,A,9:00,10:00,B,10:00,10:30,C,13:00,14:00,memo=\"傘\",end");
const std::vector<Entry> abc{
    {"A", "9:00", "10:00"}, {"B", "10:00", "10:30"}, {"C", "13:00", "14:00"}};

// What the page shows: its rows and its memo.
struct Shown
{
    std::vector<Entry> entries;
    QString memo;
    friend bool operator==(const Shown &, const Shown &) = default;
};

Shown shown(Window &w)
{
    return {w.entries(), w.window.findChild<QPlainTextEdit *>("memotext")->toPlainText()};
}

char *describe(const Shown &page)
{
    QStringList rows;
    for (const Entry &entry : page.entries)
        rows << entry.name + u' ' + entry.start + u' ' + entry.end;
    return qstrdup(qPrintable(rows.join(QStringLiteral("; ")) + QStringLiteral(" | ") + page.memo));
}

// Answers the shift dialog once it opens: the minutes and the check box, then OK.
void answershift(int minutes, bool chainonly, bool *focused = nullptr)
{
    testsupport::whenmodalopens<ShiftDialog>([=](ShiftDialog *dialog) {
        auto *box = dialog->findChild<QSpinBox *>("minutes");
        // The platform's window may count as active before the application has moved the
        // keyboard focus into it: wait for the application.
        if (focused)
            *focused =
                QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }) &&
                box->hasFocus() && box->findChild<QLineEdit *>()->selectedText() == box->text();
        box->setValue(minutes);
        dialog->findChild<QCheckBox *>("chainonly")->setChecked(chainonly);
        QTest::mouseClick(dialog->findChild<QPushButton *>("ok"), Qt::LeftButton);
    });
}

// The widget that has the focus, where the keys go. A dialog closed on the offscreen platform
// leaves no window active, where a desktop makes its parent active again.
QWidget *focused(Window &w)
{
    if (!QApplication::activeWindow())
        QApplication::setActiveWindow(&w.window);
    QWidget *widget = QApplication::focusWidget();
    return widget ? widget : &w.window;
}

void undo(Window &w)
{
    QTest::keyClick(focused(w), Qt::Key_Z, Qt::ControlModifier);
}

void redo(Window &w, bool shifted)
{
    if (shifted)
        QTest::keyClick(focused(w), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    else
        QTest::keyClick(focused(w), Qt::Key_Y, Qt::ControlModifier);
}

} // namespace

namespace QTest {
template <> char *toString(const Shown &page)
{
    return describe(page);
}
} // namespace QTest

class EditMenuTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        shared::clock::setfixedtoday(thursday);
        shared::clock::setnow({});
        messages::clearshown();
    }

    // Each kind of change is one step: undone, the page is as it was and no longer changed;
    // redone, it is as the change left it. The keys work from the box that has the focus.
    void undoandredo_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("after"); // the rows after the change, "name start end; …"
        QTest::addColumn<QString>("memo");
        QTest::newRow("a name typed") << "name"
                                      << "A歯医者 9:00 10:00"
                                      << "傘";
        QTest::newRow("a typed number made a time") << "start"
                                                    << "A 9:30 10:00"
                                                    << "傘";
        QTest::newRow("the memo typed") << "memo"
                                        << ""
                                        << "傘\n牛乳";
        QTest::newRow("a row added") << "add"
                                     << "A 9:00 10:00; Name 0:00 0:00; B 10:00 10:30"
                                     << "傘";
        QTest::newRow("a row deleted") << "delete"
                                       << "A 9:00 10:00; C 13:00 14:00"
                                       << "傘";
        QTest::newRow("a row moved up") << "up"
                                        << "B 10:00 10:30; A 9:00 10:00"
                                        << "傘";
        QTest::newRow("a row moved down") << "down"
                                          << "A 9:00 10:00; C 13:00 14:00; B 10:00 10:30"
                                          << "傘";
        QTest::newRow("a row appended by Enter") << "enter"
                                                 << "C 13:00 14:00; Name 0:00 0:00"
                                                 << "傘";
        QTest::newRow("rows pasted") << "paste"
                                     << "C 13:00 14:00; 朝食 7:00 7:30; 通勤 8:00 9:00"
                                     << "傘";
        QTest::newRow("the rest shifted") << "shift"
                                          << "B 10:20 10:50; C 13:20 14:20"
                                          << "傘";
        QTest::newRow("shifted to now") << "now"
                                        << "B 10:05 10:35; C 13:05 14:05"
                                        << "傘";
    }
    void undoandredo()
    {
        QFETCH(QString, change);
        QFETCH(QString, after);
        QFETCH(QString, memo);
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {abcrecord});
        Window w(dir.path());
        const Shown before = shown(w);
        w.box(2, Column::Name)->setFocus();
        auto *memobox = w.window.findChild<QPlainTextEdit *>("memotext");

        if (change == "name") {
            w.box(1, Column::Name)->setFocus();
            w.box(1, Column::Name)->end(false);
            testsupport::type(w.box(1, Column::Name), QStringLiteral("歯医者"));
        } else if (change == "start") {
            w.box(1, Column::Start)->setFocus();
            QTest::keyClicks(w.box(1, Column::Start), "930");
        } else if (change == "memo") {
            memobox->setFocus();
            memobox->moveCursor(QTextCursor::End);
            QTest::keyClick(memobox, Qt::Key_Return);
            testsupport::type(memobox, QStringLiteral("牛乳"));
        } else if (change == "add") {
            w.click("cmdAppend");
        } else if (change == "delete") {
            w.click("cmdDel");
        } else if (change == "up") {
            w.click("cmdMoveUp");
        } else if (change == "down") {
            w.click("cmdMovedown");
        } else if (change == "enter") {
            w.box(3, Column::End)->setFocus();
            w.key(w.box(3, Column::End), Qt::Key_Return);
        } else if (change == "paste") {
            QGuiApplication::clipboard()->setText(
                QStringLiteral("朝食\t7:00\t7:30\r\n通勤\t800\t9:00\r\n"));
            w.trigger("mnuExcelpaste");
        } else if (change == "shift") {
            answershift(20, false);
            QTest::keyClick(w.box(2, Column::Name), Qt::Key_Right,
                            Qt::ControlModifier | Qt::ShiftModifier);
        } else if (change == "now") {
            shared::clock::setnow(QDateTime(thursday, QTime(10, 5, 30)));
            w.trigger("mnuShiftnow");
        }
        QVERIFY(messages::shown().isEmpty());
        QVERIFY(w.m().pagechanged);
        // Compare only what the change touched: the rows named, the memo as given.
        Shown changed = shown(w);
        const auto contains = [&](const Shown &page) {
            if (page.memo != memo)
                return false;
            if (after.isEmpty())
                return page.entries == before.entries;
            const QStringList rows = after.split(QStringLiteral("; "));
            QString all;
            for (const Entry &entry : page.entries)
                all += entry.name + u' ' + entry.start + u' ' + entry.end + u';';
            QString wanted;
            for (const QString &row : rows)
                wanted += row + u';';
            return all.contains(wanted);
        };
        QVERIFY2(contains(changed), describe(changed));
        QCOMPARE(w.window.history().count(), 1);

        undo(w);
        QCOMPARE(shown(w), before);
        QVERIFY(!w.m().pagechanged);
        QVERIFY(!w.window.findChild<QAction *>("mnuUndo")->isEnabled());
        redo(w, false);
        QCOMPARE(shown(w), changed);
        QVERIFY(w.m().pagechanged);
        undo(w);
        redo(w, true);
        QCOMPARE(shown(w), changed);
    }

    // Undoing every change of every page, on dated pages, on a date that shows its weekday's
    // template and on a template in week mode, leaves both data files byte for byte as they
    // were.
    void undoingeverythingkeepsthefiles()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv",
                  {QStringLiteral("2004/3/10,会議,9:00,10:00,memo=\"\",end"), abcrecord});
        writefile(dir.path(), "weeksche.csv",
                  {QStringLiteral("6,ゴミ出し,7:30,7:45,memo=\"燃える日\",end")});
        const QByteArray schedule = testsupport::readbytes(dir.filePath("schedule.csv"));
        const QByteArray week = testsupport::readbytes(dir.filePath("weeksche.csv"));
        {
            Window w(dir.path());
            const auto changeall = [&w] {
                w.click("cmdAppend");
                testsupport::type(w.box(1, Column::Name), QStringLiteral("散歩"));
                w.box(1, Column::Start)->setFocus();
                QTest::keyClicks(w.box(1, Column::Start), "630");
                w.click("cmdMovedown");
                auto *memobox = w.window.findChild<QPlainTextEdit *>("memotext");
                memobox->setFocus();
                testsupport::type(memobox, QStringLiteral("メモ"));
                w.box(1, Column::Name)->setFocus();
                answershift(30, false);
                w.trigger("mnuShift");
                QApplication::setActiveWindow(&w.window); // as the desktop does after a dialog
                w.click("cmdDel");
                QGuiApplication::clipboard()->setText(QStringLiteral("朝食\t7:00\t7:30\r\n"));
                w.trigger("mnuExcelpaste");
                w.click("cmdMoveUp");
            };
            const auto undoall = [&w] {
                while (w.window.findChild<QAction *>("mnuUndo")->isEnabled())
                    w.trigger("mnuUndo");
            };
            changeall(); // today's page
            w.click("cmdDatenext");
            changeall(); // Friday: no record, the template's entry
            w.click("cmdDatebefore");
            undoall();
            w.click("cmdDatenext");
            undoall();
            w.click("cmdweekmode");
            w.trigger("mnuWeekday6");
            changeall(); // Friday's template
            undoall();
            w.window.close();
            QVERIFY(!w.window.isVisible());
        }
        QVERIFY2(messages::shown().isEmpty(), qPrintable(messages::shown().value(0).text));
        QCOMPARE(testsupport::readbytes(dir.filePath("schedule.csv")), schedule);
        QCOMPARE(testsupport::readbytes(dir.filePath("weeksche.csv")), week);
    }

    // Each page keeps its history while others are shown; undo after a save marks the page
    // changed again, and a redo back to what was saved leaves it unchanged.
    void eachpagekeepsitshistory()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {abcrecord});
        Window w(dir.path());
        w.click("cmdAppend");
        w.click("cmdDatenext");
        QVERIFY(!w.window.findChild<QAction *>("mnuUndo")->isEnabled());
        w.click("cmdAppend");
        w.click("cmdAppend");
        QCOMPARE(w.window.history().count(), 2);
        w.click("cmdDatebefore");
        QCOMPARE(w.entries().size(), std::size_t(4));
        QCOMPARE(w.window.history().count(), 1);
        w.trigger("mnuUndo");
        QCOMPARE(w.entries(), abc);
        w.trigger("mnuRedo");
        w.trigger("mnuSave");
        QCOMPARE(w.m().schedulelines.size(), 2);
        w.trigger("mnuUndo");
        QCOMPARE(w.entries(), abc);
        QVERIFY(w.m().pagechanged);
        w.click("cmdDatenext");
        QCOMPARE(w.m().schedulelines.first(), abcrecord); // the undo was stored
        QCOMPARE(w.entries().size(), std::size_t(2));
        w.trigger("mnuUndo");
        QCOMPARE(w.entries().size(), std::size_t(1));
        w.click("cmdDatebefore");
        w.trigger("mnuRedo");
        QCOMPARE(w.entries().size(), std::size_t(4));
        w.trigger("mnuSave");
        w.trigger("mnuUndo");
        w.trigger("mnuRedo");
        QVERIFY(!w.m().pagechanged);
    }

    // A page that is not what it was when it was left starts a new history: after its only
    // entry is deleted and the page is left, it shows its weekday's template again.
    void achangedpagestartsanewhistory()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv",
                  {QStringLiteral("2004/3/11,A,9:00,10:00,memo=\"\",end")});
        writefile(dir.path(), "weeksche.csv",
                  {QStringLiteral("5,ゴミ出し,7:30,7:45,memo=\"\",end")});
        Window w(dir.path());
        w.click("cmdDel");
        w.click("cmdDatenext");
        w.click("cmdDatebefore");
        QCOMPARE(w.entries(), (std::vector<Entry>{{"ゴミ出し", "7:30", "7:45"}}));
        QVERIFY(!w.window.findChild<QAction *>("mnuUndo")->isEnabled());
        QCOMPARE(w.window.history().count(), 0);
    }

    // Typing into one box is one step until another box takes the focus.
    void typingisonestepperbox()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {abcrecord});
        Window w(dir.path());
        w.box(1, Column::Name)->setFocus();
        QTest::keyClicks(w.box(1, Column::Name), "xyz");
        w.box(1, Column::End)->setFocus();
        QTest::keyClicks(w.box(1, Column::End), "1130");
        w.box(1, Column::Name)->setFocus();
        w.box(1, Column::Name)->end(false);
        QTest::keyClicks(w.box(1, Column::Name), "w");
        QCOMPARE(w.window.history().count(), 3);
        QCOMPARE(w.entry(1), (Entry{"xyzw", "9:00", "11:30"}));
        undo(w);
        QCOMPARE(w.entry(1), (Entry{"xyz", "9:00", "11:30"}));
        QCOMPARE(w.focusedbox(), w.box(1, Column::Name));
        undo(w);
        QCOMPARE(w.entry(1), (Entry{"xyz", "9:00", "10:00"}));
        QCOMPARE(w.focusedbox(), w.box(1, Column::End));
        undo(w);
        QCOMPARE(w.entry(1), abc[0]);
        // Typed back to what it was is no step.
        w.box(1, Column::Name)->end(false);
        QTest::keyClicks(w.box(1, Column::Name), "q");
        QTest::keyClick(w.box(1, Column::Name), Qt::Key_Backspace);
        QCOMPARE(w.entry(1), abc[0]);
        QVERIFY(!w.m().pagechanged);
    }

    // The dialog opens with its number box focused and its text selected; OK shifts the
    // selected entry and those below it, or only the chain, and Cancel changes nothing.
    void shiftdialog_data()
    {
        QTest::addColumn<bool>("chainonly");
        QTest::addColumn<std::vector<Entry>>("after");
        QTest::newRow("the rest of the day")
            << false
            << std::vector<Entry>{abc[0], {"B", "10:20", "10:50"}, {"C", "13:20", "14:20"}};
        QTest::newRow("only the chain")
            << true << std::vector<Entry>{abc[0], {"B", "10:20", "10:50"}, abc[2]};
    }
    void shiftdialog()
    {
        QFETCH(bool, chainonly);
        QFETCH(std::vector<Entry>, after);
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {abcrecord});
        Window w(dir.path());
        w.box(2, Column::End)->setFocus();
        bool ready = false;
        answershift(20, chainonly, &ready);
        QTest::keyClick(w.box(2, Column::End), Qt::Key_Right,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(ready);
        QCOMPARE(w.entries(), after);
        QCOMPARE(w.m().selectedrow, 2);
        QVERIFY(w.m().pagechanged);

        // The dialog opens on what was asked last; Cancel changes nothing.
        int minutes = 0;
        bool chain = !chainonly;
        testsupport::whenmodalopens<ShiftDialog>([&](ShiftDialog *dialog) {
            minutes = dialog->minutes();
            chain = dialog->chainonly();
            dialog->reject();
        });
        w.trigger("mnuShift");
        QCOMPARE(minutes, 20);
        QCOMPARE(chain, chainonly);
        QCOMPARE(w.entries(), after);
        QCOMPARE(w.window.history().count(), 1);
    }

    // A shift that would take a time out of 0:00 to 27:59 is refused with a message and
    // changes nothing; so is one with nothing that reads as a time to move.
    void shiftrefused_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("said");
        QTest::newRow("past 27:59") << "2004/3/11,A,9:00,10:00,夜更かし,26:30,27:30,memo=\"\",end"
                                    << 45 << "2行目「夜更かし」の 27:30 が 28:15 になり";
        QTest::newRow("before 0:00") << "2004/3/11,早起き,0:30,1:00,memo=\"\",end" << -45
                                     << "1行目「早起き」の 0:30 が -0:15 になり";
        QTest::newRow("no time to move")
            << "2004/3/11,未定,朝,昼,memo=\"\",end" << 30 << "ずらせる予定がありません";
    }
    void shiftrefused()
    {
        QFETCH(QString, record);
        QFETCH(int, minutes);
        QFETCH(QString, said);
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {record});
        Window w(dir.path());
        const std::vector<Entry> before = w.entries();
        answershift(minutes, false);
        w.trigger("mnuShift");
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY2(messages::shown().first().text.contains(said),
                 qPrintable(messages::shown().first().text));
        QCOMPARE(w.entries(), before);
        QVERIFY(!w.m().pagechanged);
        QCOMPARE(w.window.history().count(), 0);
    }

    // In week mode the template's rows shift, and the template keeps them.
    void shiftsatemplate()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "weeksche.csv",
                  {QStringLiteral("2,出勤,8:00,9:00,会議,9:00,10:00,memo=\"\",end")});
        Window w(dir.path());
        w.click("cmdweekmode");
        shared::clock::setnow(QDateTime(thursday, QTime(8, 15)));
        w.trigger("mnuShiftnow");
        QCOMPARE(w.entries(),
                 (std::vector<Entry>{{"出勤", "8:15", "9:15"}, {"会議", "9:15", "10:15"}}));
        w.click("cmdweekmodeend");
        QCOMPARE(w.m().weeklines, QStringList{"2,出勤,8:15,9:15,会議,9:15,10:15,memo=\"\",end"});
    }

    void nothingtoshiftonanemptypage()
    {
        QTemporaryDir dir;
        Window w(dir.path());
        QVERIFY(!w.window.findChild<QAction *>("mnuShift")->isEnabled());
        QVERIFY(!w.window.findChild<QAction *>("mnuShiftnow")->isEnabled());
        w.click("cmdAppend");
        QVERIFY(w.window.findChild<QAction *>("mnuShift")->isEnabled());
    }
};

SUITE_TEST_MAIN(EditMenuTest)
#include "tst_editmenu.moc"
