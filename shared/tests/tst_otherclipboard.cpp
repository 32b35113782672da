// The desktop clipboard shared with another process, on a private X server: what the tests of
// the programs' copy and paste stand on.

#include "shared/testsupport/otherclipboard.h"
#include "shared/testsupport/testsupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

class tst_OtherClipboard : public QObject
{
    Q_OBJECT

private slots:
    void textFromAnotherProcessReachesThisOne_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QStringLiteral("FLOORPLOT");
        QTest::newRow("japanese with CR LF") << QStringLiteral("台所\t9:00\t10:30\r\n掃除\r\n");
        QTest::newRow("LF rows") << QStringLiteral("a\tb\nc\td\n");
    }
    void textFromAnotherProcessReachesThisOne()
    {
        QFETCH(QString, text);
        QVERIFY(testsupport::putonclipboardfromanotherprocess(text));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), text);
    }

    void textOfThisProcessReachesAnotherOne()
    {
        // X takes a new clipboard owner only with a time later than the last change, and this
        // process knows the server's time from the events of its windows, as a program that a
        // user works with does.
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);

        const QString text = QStringLiteral("机\r\n 1.5\r\n");
        QGuiApplication::clipboard()->setText(text);
        QCOMPARE(testsupport::clipboardasanotherprocessreadsit(), std::optional<QString>(text));
    }
};

SUITE_TEST_MAIN(tst_OtherClipboard)
#include "tst_otherclipboard.moc"
