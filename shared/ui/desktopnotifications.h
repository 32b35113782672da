#pragma once
// Notifications on the desktop through its notification service on the session bus
// (org.freedesktop.Notifications), as every desktop of the free systems offers one.
//
// Whether a service is there is asked once when this starts and then followed by the bus's
// own signals: nothing is asked again in a loop. A notification is handed over without
// waiting for the answer; a service that answers with an error, or not at all within a
// second, is logged to standard error once (and again only after a notification has gone
// through since), never shown in a message box.
//
// Test seam: in recording mode (set by test programs) nothing goes to the bus: the service
// counts as there and every notification is recorded instead of sent.

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace shared {

struct Notification
{
    QString appname;      // the program's name, as the desktop shows it
    QString icon;         // the icon's name in the desktop's icon theme
    QImage image;         // the icon itself, for desktops whose theme does not have it
    QString desktopentry; // the program's menu entry, without ".desktop"
    QString summary;      // one line, plain text
    QString body;         // plain text, lines broken by "\n"
};

class DesktopNotifications : public QObject
{
    Q_OBJECT
public:
    explicit DesktopNotifications(QObject *parent = nullptr);
    ~DesktopNotifications() override;

    // Whether a notification service is on the session bus (or is started by the bus on the
    // first notification), and why not, for the user, when it is not.
    bool available() const { return m_available; }
    const QString &unavailablereason() const { return m_reason; }

    void send(const Notification &notification);

    // The text of a body as the service shows it: with markup escaped where the service reads
    // markup in bodies, as most do.
    static QString bodytext(const QString &plain, bool servicereadsmarkup);

    static void setrecording(bool recording);
    static QList<Notification> recorded();
    static void clearrecorded();

Q_SIGNALS:
    void availabilitychanged(bool available);

private:
    void checkservice();
    void setavailable(bool available, const QString &reason);
    void askcapabilities();
    void failed(const QString &error);

    bool m_available = false;
    QString m_reason;
    bool m_readsmarkup = true; // until the service says otherwise
    bool m_failurelogged = false;
    QDBusServiceWatcher *m_watcher = nullptr;
};

} // namespace shared
