/*
 * Sends desktop notifications as asynchronous Notify calls on the session bus, and tracks whether
 * a service can take them. In recording mode, send only appends to a process-wide list. Otherwise
 * a service watcher re-runs checkservice on each owner change, and checkservice sets the
 * availability and asks the service's capabilities, which decide through bodytext whether bodies
 * are escaped. Each reply arrives in a QDBusPendingCallWatcher that deletes itself after its
 * handler.
 */
#include "shared/ui/desktopnotifications.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QVariantMap>

namespace shared {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString objectpath = QStringLiteral("/org/freedesktop/Notifications");
const QString interfacename = QStringLiteral("org.freedesktop.Notifications");
// How long the service has to answer before the notification counts as not delivered.
constexpr int answertimeout = 1000; // milliseconds
// The icon handed over with each notification, in pixels.
constexpr int imagesize = 48;

// Process-wide state shared by every DesktopNotifications. on is read in the constructor and again
// in each send, so switching it after an instance exists changes where that instance's
// notifications go, but not whether it watches the bus.
struct Recording
{
    bool on = false;
    QList<Notification> notifications;
};
Recording &recording()
{
    static Recording recorded;
    return recorded;
}

} // namespace

// An image as the notification service takes it in the hint "image-data": width, height,
// bytes per row, whether it has alpha, bits per sample, samples per pixel, the bytes.
struct NotificationImage
{
    int width = 0;
    int height = 0;
    int rowstride = 0;
    bool hasalpha = true;
    int bitspersample = 8;
    int channels = 4;
    QByteArray data;
};

// Writes the image as one D-Bus structure: three ints, a bool, two ints and a byte array, in the
// order the "image-data" hint takes them. The >> operator reads the same order back, and
// qDBusRegisterMetaType needs both.
QDBusArgument &operator<<(QDBusArgument &argument, const NotificationImage &image)
{
    argument.beginStructure();
    argument << image.width << image.height << image.rowstride << image.hasalpha
             << image.bitspersample << image.channels << image.data;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, NotificationImage &image)
{
    argument.beginStructure();
    argument >> image.width >> image.height >> image.rowstride >> image.hasalpha >>
        image.bitspersample >> image.channels >> image.data;
    argument.endStructure();
    return argument;
}

} // namespace shared

Q_DECLARE_METATYPE(shared::NotificationImage)

namespace shared {

namespace {

NotificationImage imagedata(const QImage &source)
{
    // Scaling keeps the aspect ratio inside 48 by 48, so a 96 by 64 image becomes 48 by 32.
    // RGBA8888 gives four bytes per pixel in R, G, B, A order, which matches the struct's defaults
    // of alpha, eight bits per sample and four channels.
    const QImage image =
        source.scaled(imagesize, imagesize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGBA8888);
    NotificationImage data;
    data.width = image.width();
    data.height = image.height();
    data.rowstride = int(image.bytesPerLine());
    data.data = QByteArray(reinterpret_cast<const char *>(image.constBits()),
                           qsizetype(image.sizeInBytes()));
    return data;
}

} // namespace

DesktopNotifications::DesktopNotifications(QObject *parent)
    : QObject(parent)
{
    // In recording mode the bus is never touched: no metatype is registered and no watcher is
    // created.
    if (recording().on) {
        m_available = true;
        return;
    }
    // Registered before any send, so that a QVariant holding a NotificationImage can be marshalled
    // inside the hints map.
    qDBusRegisterMetaType<NotificationImage>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        const QString error = bus.lastError().message();
        setavailable(false, QStringLiteral("デスクトップのセッションバスに接続できません。") +
                                (error.isEmpty() ? QString() : u'\n' + error));
        return;
    }
    m_watcher =
        new QDBusServiceWatcher(service, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { checkservice(); });
    // Called once directly, because the watcher only reports later changes of owner.
    checkservice();
}

DesktopNotifications::~DesktopNotifications() = default;

void DesktopNotifications::checkservice()
{
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    const bool running = bus && bus->isServiceRegistered(service).value();
    // A service that is not running but is activatable counts as available, because the bus starts
    // it on the first call.
    const bool startable =
        !running && bus && bus->activatableServiceNames().value().contains(service);
    if (running || startable) {
        setavailable(true, {});
        askcapabilities();
    } else {
        setavailable(false, QStringLiteral("デスクトップに通知を表示するサービス (%1) が"
                                           "セッションバスにありません。")
                                .arg(service));
    }
}

void DesktopNotifications::setavailable(bool available, const QString &reason)
{
    // A change of reason alone also emits, with the same availability.
    const bool changed = available != m_available || reason != m_reason;
    m_available = available;
    m_reason = reason;
    if (changed)
        Q_EMIT availabilitychanged(available);
}

void DesktopNotifications::askcapabilities()
{
    const QDBusMessage call = QDBusMessage::createMethodCall(service, objectpath, interfacename,
                                                             QStringLiteral("GetCapabilities"));
    auto *watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(call, answertimeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *finished) {
                const QDBusPendingReply<QStringList> reply = *finished;
                // On an error or a timeout, m_readsmarkup keeps its last value, which is true
                // until a service has answered.
                if (!reply.isError())
                    m_readsmarkup = reply.value().contains(QStringLiteral("body-markup"));
                finished->deleteLater();
            });
}

QString DesktopNotifications::bodytext(const QString &plain, bool servicereadsmarkup)
{
    // For example "a<b & c" becomes "a&lt;b &amp; c", so the text stays literal on a service that
    // would read it as tags.
    return servicereadsmarkup ? plain.toHtmlEscaped() : plain;
}

void DesktopNotifications::send(const Notification &notification)
{
    if (recording().on) {
        recording().notifications << notification;
        return;
    }
    if (!m_available)
        return;
    QVariantMap hints;
    if (!notification.desktopentry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), notification.desktopentry);
    if (!notification.image.isNull())
        hints.insert(QStringLiteral("image-data"),
                     QVariant::fromValue(imagedata(notification.image)));
    QDBusMessage call = QDBusMessage::createMethodCall(service, objectpath, interfacename,
                                                       QStringLiteral("Notify"));
    // Notify's arguments in order: application name, id to replace (0 asks for a new
    // notification), icon name, summary, body, actions (none), hints, and expiry (-1 leaves the
    // time to the service).
    call << notification.appname << uint(0) << notification.icon << notification.summary
         << bodytext(notification.body, m_readsmarkup) << QStringList() << hints << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(call, answertimeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *finished) {
                if (finished->isError())
                    failed(finished->error().name() + QStringLiteral(": ") +
                           finished->error().message());
                else
                    m_failurelogged = false;
                finished->deleteLater();
            });
}

void DesktopNotifications::failed(const QString &error)
{
    // Only the first failure in a row is logged. The reply handler in send clears the flag when a
    // Notify succeeds.
    if (m_failurelogged)
        return;
    m_failurelogged = true;
    qWarning("%s",
             qPrintable(QStringLiteral("通知を送れませんでした (%1): %2").arg(service, error)));
}

void DesktopNotifications::setrecording(bool on)
{
    recording().on = on;
}

QList<Notification> DesktopNotifications::recorded()
{
    return recording().notifications;
}

void DesktopNotifications::clearrecorded()
{
    recording().notifications.clear();
}

} // namespace shared
