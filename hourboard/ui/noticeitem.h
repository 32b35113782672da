#pragma once
// The item "開始を通知する" at the end of the View menu: checked, StartNotifier tells the
// desktop of the starts of today's entries. Whether it is checked is handed to keep (the
// window keeps it in "hourboard.ini"). While the desktop has no notification service the item
// is unavailable, and its tip says why; it becomes available when a service comes, followed
// by the bus's signals.

#include "hourboard/ui/startnotifier.h"

#include <QObject>
#include <functional>

class QAction;
class QMenu;

namespace shared {
class DesktopNotifications;
}

namespace hourboard {

class NoticeItem : public QObject
{
    Q_OBJECT
public:
    NoticeItem(QMenu *menu, StartNotifier::DayShows dayshows, bool checked,
               std::function<void(bool)> keep, QObject *parent);

    StartNotifier &notifier() { return *m_notifier; }
    // The option as another program changed it.
    void setchecked(bool checked);

private:
    void showavailability();

    shared::DesktopNotifications *m_desktop;
    StartNotifier *m_notifier;
    QAction *mnuNotify;
};

} // namespace hourboard
