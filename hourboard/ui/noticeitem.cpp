/*
 * Builds the notification item at the end of the given menu and wires it up. Each toggle of the
 * item goes both to the StartNotifier and to keep. The DesktopNotifications object owned here
 * feeds the notifier, and its availability signal enables or disables the item and swaps its tip.
 */
#include "hourboard/ui/noticeitem.h"

#include "shared/ui/desktopnotifications.h"

#include <QAction>
#include <QMenu>

namespace hourboard {

NoticeItem::NoticeItem(QMenu *menu, StartNotifier::DayShows dayshows, bool checked,
                       std::function<void(bool)> keep, QObject *parent)
    : QObject(parent)
    , m_desktop(new shared::DesktopNotifications(this))
    , m_notifier(new StartNotifier(std::move(dayshows), *m_desktop, this))
{
    menu->addSeparator();
    mnuNotify = menu->addAction(QStringLiteral("開始を通知する"));
    mnuNotify->setObjectName(QStringLiteral("mnuNotify"));
    mnuNotify->setCheckable(true);
    mnuNotify->setChecked(checked);
    // The reason why it is unavailable shows in its tip.
    menu->setToolTipsVisible(true);
    // setchecked reaches this handler too whenever it actually changes the check, so keep hears
    // about changes made by another program as well as by the user.
    connect(mnuNotify, &QAction::toggled, this, [this, keep = std::move(keep)](bool on) {
        m_notifier->setenabled(on);
        keep(on);
    });
    connect(m_desktop, &shared::DesktopNotifications::availabilitychanged, this,
            &NoticeItem::showavailability);
    showavailability();
    // The check was set above before the toggled connection existed, so the notifier has to be
    // told the starting state here, once.
    m_notifier->setenabled(checked);
}

void NoticeItem::setchecked(bool checked)
{
    mnuNotify->setChecked(checked);
}

void NoticeItem::showavailability()
{
    // The enabled state and the tip both read available() afresh on each call, so they always
    // agree after an availability change.
    mnuNotify->setEnabled(m_desktop->available());
    mnuNotify->setToolTip(m_desktop->available()
                              ? QStringLiteral("今日の予定の開始時刻にデスクトップに通知します")
                              : m_desktop->unavailablereason());
}

} // namespace hourboard
