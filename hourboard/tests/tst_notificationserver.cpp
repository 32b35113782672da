// The starts of today's entries told to a real notification server: dunst, started by the test
// on its own session bus and X server, prints every notification it receives, and the test
// reads what it printed. Before it runs, the timetable's item "開始を通知する" is unavailable and
// says why; once it runs, the item is available without a restart.

#include "hourboard/tests/timewindow.h"
#include "hourboard/ui/startnotifier.h"
#include "shared/core/dates.h"
#include "shared/ui/desktopnotifications.h"

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace hourboard;
using namespace hourboard::testing;

class NotificationServerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus of the test's own: run it through cmake/run-on-session-bus");
        QVERIFY2(!QStandardPaths::findExecutable("dunst").isEmpty(),
                 "dunst is missing (scripts/setup installs it)");
        shared::DesktopNotifications::setrecording(false);
    }
    void cleanupTestCase() { shared::clock::setnow({}); }

    void startstoldtoarealserver()
    {
        QTemporaryDir dir;
        writefile(
            dir.path(), "schedule.csv",
            {QStringLiteral(
                "2004/3/11,朝会,9:00,9:30,昼食,12:00,13:00,memo=\"保険証を持つ<BR>傘\",end")});
        shared::clock::setnow(QDateTime(thursday, QTime(8, 0)));
        Window w(dir.path());
        QAction *item = w.window.findChild<QAction *>("mnuNotify");
        QVERIFY(!item->isEnabled());
        QVERIFY2(item->toolTip().contains("org.freedesktop.Notifications"),
                 qPrintable(item->toolTip()));
        QVERIFY(!w.window.notifier().nextwake().isValid());

        // dunst prints what it receives; line by line, so that it can be read as it comes.
        QProcess server;
        server.setProcessChannelMode(QProcess::SeparateChannels);
        server.start("stdbuf", {"-oL", "dunst", "-config", "/dev/null", "-print"});
        QVERIFY2(server.waitForStarted(), qPrintable(server.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(item->isEnabled(), 10000);
        QVERIFY(item->isChecked());

        // A second before the start.
        shared::clock::setnow(QDateTime(thursday, QTime(8, 59, 59)));
        w.window.notifier().reschedule();
        QCOMPARE(w.window.notifier().nextwake(), QDateTime(thursday, QTime(9, 0)));
        QString received;
        QTRY_VERIFY_WITH_TIMEOUT(
            (received += QString::fromUtf8(server.readAllStandardOutput())).contains("id:"), 10000);
        QVERIFY2(received.contains("appname: 'Hourboard'"), qPrintable(received));
        QVERIFY2(received.contains("summary: '9:00 朝会'"), qPrintable(received));
        QVERIFY2(received.contains("body: '9:30 まで\n保険証を持つ'"), qPrintable(received));
        QVERIFY2(received.contains("icon: 'household-hourboard'"), qPrintable(received));
        QVERIFY2(received.contains("raw_icon set: true"), qPrintable(received));
        QVERIFY2(received.contains("desktop_entry: 'household-hourboard'"), qPrintable(received));
        // One notification, and the timer set for the next start.
        QCOMPARE(received.count("summary:"), 1);
        QCOMPARE(w.window.notifier().nextwake(), QDateTime(thursday, QTime(12, 0)));

        // The server gone: the item is unavailable again, and no timer runs.
        server.terminate();
        QVERIFY(server.waitForFinished());
        QTRY_VERIFY_WITH_TIMEOUT(!item->isEnabled(), 10000);
        QVERIFY(!w.window.notifier().nextwake().isValid());
    }
};

SUITE_TEST_MAIN(NotificationServerTest)
#include "tst_notificationserver.moc"
