// Notifications on the desktop, on a session bus of the test's own: a notification service
// registered there by the test (on a connection of its own, so that every call goes through
// the bus) answers as it is told to, with an error or not at all, and the client follows the
// service's coming and going.

#include "shared/testsupport/testsupport.h"
#include "shared/ui/desktopnotifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QImage>
#include <QSignalSpy>

using shared::DesktopNotifications;

namespace {

const QString servicename = QStringLiteral("org.freedesktop.Notifications");
const QString objectpath = QStringLiteral("/org/freedesktop/Notifications");

// Warnings logged while it lives.
class LoggedWarnings
{
public:
    LoggedWarnings() { m_previous = qInstallMessageHandler(&LoggedWarnings::handle); }
    ~LoggedWarnings() { qInstallMessageHandler(m_previous); }
    static QStringList &logged()
    {
        static QStringList all;
        return all;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg)
            logged() << message;
    }
    QtMessageHandler m_previous = nullptr;
};

} // namespace

// The notification service as the test plays it.
class FakeService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    enum class Answer { Reply, Error, Never };
    Answer answer = Answer::Reply;
    QStringList capabilities{QStringLiteral("body"), QStringLiteral("body-markup")};
    struct Call
    {
        QString appname, icon, summary, body;
        QVariantMap hints;
    };
    QList<Call> calls;

public Q_SLOTS:
    QStringList GetCapabilities() { return capabilities; }
    uint Notify(const QString &appname, uint, const QString &icon, const QString &summary,
                const QString &body, const QStringList &, const QVariantMap &hints, int)
    {
        calls << Call{appname, icon, summary, body, hints};
        if (answer == Answer::Error)
            sendErrorReply(QStringLiteral("org.freedesktop.Notifications.Error.Full"),
                           QStringLiteral("too many"));
        else if (answer == Answer::Never)
            setDelayedReply(true); // and never answers
        return uint(calls.size());
    }
};

class DesktopNotificationsTest : public QObject
{
    Q_OBJECT
    FakeService m_service;
    QDBusConnection m_serviceconnection{QString()};

    bool registerservice()
    {
        if (!m_serviceconnection.objectRegisteredAt(objectpath) &&
            !m_serviceconnection.registerObject(objectpath, &m_service,
                                                QDBusConnection::ExportAllSlots))
            return false;
        return m_serviceconnection.registerService(servicename);
    }

    shared::Notification notification(const QString &body)
    {
        QImage icon(64, 64, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        return {QStringLiteral("Hourboard"),           QStringLiteral("household-hourboard"), icon,
                QStringLiteral("household-hourboard"), QStringLiteral("9:00 朝会"),           body};
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus of the test's own: run it through cmake/run-on-session-bus");
        DesktopNotifications::setrecording(false);
        m_serviceconnection =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("service"));
        QVERIFY(m_serviceconnection.isConnected());
    }

    void init()
    {
        if (!m_serviceconnection.interface()->isServiceRegistered(servicename).value())
            QVERIFY(registerservice());
    }

    // No service: unavailable, and why; one registered later is found through the bus's own
    // signal, and one that goes away is missed.
    void followstheservice()
    {
        QVERIFY(m_serviceconnection.unregisterService(servicename));
        m_serviceconnection.unregisterObject(objectpath);
        DesktopNotifications client;
        QVERIFY(!client.available());
        QVERIFY2(client.unavailablereason().contains(servicename),
                 qPrintable(client.unavailablereason()));
        QSignalSpy changes(&client, &DesktopNotifications::availabilitychanged);
        QVERIFY(registerservice());
        QTRY_VERIFY(client.available());
        QCOMPARE(changes.size(), 1);
        QVERIFY(m_serviceconnection.unregisterService(servicename));
        QTRY_VERIFY(!client.available());
        QVERIFY(registerservice());
        QTRY_VERIFY(client.available());
    }

    // What the service receives: the program's name and icon (by name, and the picture
    // itself), the summary, and the body escaped where the service reads markup.
    void whattheservicereceives_data()
    {
        QTest::addColumn<bool>("markup");
        QTest::addColumn<QString>("body");
        QTest::newRow("markup read") << true << "9:30 まで\n&lt;メモ&gt; A &amp; B";
        QTest::newRow("plain text") << false << "9:30 まで\n<メモ> A & B";
    }
    void whattheservicereceives()
    {
        QFETCH(bool, markup);
        QFETCH(QString, body);
        m_service.calls.clear();
        m_service.answer = FakeService::Answer::Reply;
        m_service.capabilities = markup ? QStringList{"body", "body-markup"} : QStringList{"body"};
        DesktopNotifications client;
        QVERIFY(client.available());
        // The service's capabilities are asked once it is found.
        QTest::qWait(200);
        client.send(notification(QStringLiteral("9:30 まで\n<メモ> A & B")));
        QTRY_COMPARE(m_service.calls.size(), 1);
        const FakeService::Call &call = m_service.calls.first();
        QCOMPARE(call.appname, QStringLiteral("Hourboard"));
        QCOMPARE(call.icon, QStringLiteral("household-hourboard"));
        QCOMPARE(call.summary, QStringLiteral("9:00 朝会"));
        QCOMPARE(call.body, body);
        QCOMPARE(call.hints.value("desktop-entry").toString(),
                 QStringLiteral("household-hourboard"));
        // The picture: 48 pixels square, four bytes each.
        const QDBusArgument image = call.hints.value("image-data").value<QDBusArgument>();
        int width = 0, height = 0, rowstride = 0, bits = 0, channels = 0;
        bool alpha = false;
        QByteArray data;
        image.beginStructure();
        image >> width >> height >> rowstride >> alpha >> bits >> channels >> data;
        image.endStructure();
        QCOMPARE(width, 48);
        QCOMPARE(height, 48);
        QCOMPARE(channels, 4);
        QCOMPARE(data.size(), qsizetype(rowstride) * height);
        QCOMPARE(data.left(4), QByteArray("\xff\x00\x00\xff", 4)); // red, opaque
    }

    // A service that answers with an error, or not at all within a second: logged once, not
    // for every notification, and again only after one went through.
    void failuresareloggedonce_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("an error") << int(FakeService::Answer::Error);
        QTest::newRow("no answer") << int(FakeService::Answer::Never);
    }
    void failuresareloggedonce()
    {
        QFETCH(int, answer);
        DesktopNotifications client;
        LoggedWarnings warnings;
        LoggedWarnings::logged().clear();
        m_service.calls.clear();
        m_service.answer = FakeService::Answer(answer);
        client.send(notification(QStringLiteral("1")));
        client.send(notification(QStringLiteral("2")));
        QTRY_COMPARE(m_service.calls.size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(LoggedWarnings::logged().size(), 1, 3000);
        QTest::qWait(1500);
        QCOMPARE(LoggedWarnings::logged().size(), 1);
        QVERIFY(LoggedWarnings::logged().first().contains(servicename));

        m_service.answer = FakeService::Answer::Reply;
        client.send(notification(QStringLiteral("3")));
        QTRY_COMPARE(m_service.calls.size(), 3);
        QTest::qWait(200);
        m_service.answer = FakeService::Answer(answer);
        client.send(notification(QStringLiteral("4")));
        QTRY_COMPARE_WITH_TIMEOUT(LoggedWarnings::logged().size(), 2, 3000);
    }
};

SUITE_TEST_MAIN(DesktopNotificationsTest)
#include "tst_desktopnotifications.moc"
