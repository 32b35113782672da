// Rows copied in another program reach the day page through the desktop's real clipboard: the
// test runs on an X server of its own, and another process (xclip) puts the rows on its
// clipboard, ended by LF alone as spreadsheets on this desktop end them.

#include "hourboard/tests/timewindow.h"
#include "shared/core/dates.h"
#include "shared/testsupport/otherclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace hourboard;
using namespace hourboard::testing;

class ClipboardPasteTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pastesrowscopiedinanotherprogram()
    {
        shared::clock::setfixedtoday(thursday);
        QTemporaryDir dir;
        Window w(dir.path());
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        const QString copied = QStringLiteral("朝食\t7:00\t7:30\n通勤\t800\t9:00\n昼寝\n");
        QVERIFY(testsupport::putonclipboardfromanotherprocess(copied));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied);
        w.trigger("mnuExcelpaste");
        QCOMPARE(w.entries(),
                 (std::vector<Entry>{
                     {"朝食", "7:00", "7:30"}, {"通勤", "8:00", "9:00"}, {"昼寝", "", ""}}));
        QCOMPARE(w.m().selectedrow, 3);
    }
};

SUITE_TEST_MAIN(ClipboardPasteTest)
#include "tst_clipboardpaste.moc"
