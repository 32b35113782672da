/*
 * Keeps one single-shot timer aimed at the earliest coming start on yesterday's or today's page,
 * or at the next midnight if that comes first. When it fires, wake tells the starts that have
 * come, moves the m_toldupto mark to now and aims the timer again. comingnotices drops every start
 * at or before that mark, so a told start is not told again. Switching on, or a change in the
 * desktop's availability, moves the mark to now, so starts that came meanwhile are skipped.
 */
#include "hourboard/ui/startnotifier.h"

#include "hourboard/ui/caption.h"
#include "shared/core/dates.h"
#include "shared/ui/application.h"
#include "shared/ui/desktopnotifications.h"

#include <QIcon>
#include <algorithm>

namespace hourboard {

namespace {

// A start found this much later than it came (the computer slept through it) is not told.
constexpr qint64 latestelling = 5 * 60; // seconds

} // namespace

StartNotifier::StartNotifier(DayShows dayshows, shared::DesktopNotifications &desktop,
                             QObject *parent)
    : QObject(parent)
    , m_dayshows(std::move(dayshows))
    , m_desktop(desktop)
    , m_icon(shared::programicon(QStringLiteral("hourboard")).pixmap(48).toImage())
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &StartNotifier::wake);
    connect(&m_desktop, &shared::DesktopNotifications::availabilitychanged, this, [this] {
        m_toldupto = shared::clock::now(); // no starts told that came while there was none
        reschedule();
    });
}

void StartNotifier::setenabled(bool enabled)
{
    if (enabled && !m_enabled)
        m_toldupto = shared::clock::now();
    m_enabled = enabled;
    reschedule();
}

std::vector<StartNotice> StartNotifier::comingnotices() const
{
    // Yesterday's page for its starts in the night after it, and today's.
    const QDate today = shared::clock::now().date();
    std::vector<StartNotice> notices =
        startnotices(m_dayshows(today.addDays(-1)), today.addDays(-1));
    const std::vector<StartNotice> todays = startnotices(m_dayshows(today), today);
    notices.insert(notices.end(), todays.begin(), todays.end());
    // wake relies on this ascending order to stop at the first start still ahead.
    std::stable_sort(notices.begin(), notices.end(),
                     [](const StartNotice &a, const StartNotice &b) { return a.at < b.at; });
    std::erase_if(notices, [this](const StartNotice &notice) { return notice.at <= m_toldupto; });
    return notices;
}

void StartNotifier::reschedule()
{
    m_timer.stop();
    if (!m_enabled || !m_desktop.available())
        return;
    const QDateTime now = shared::clock::now();
    if (!m_toldupto.isValid())
        m_toldupto = now;
    // The day changes at midnight: then the new day's page is read.
    m_next = QDateTime(now.date().addDays(1), QTime(0, 0));
    for (const StartNotice &notice : comingnotices())
        m_next = std::min(m_next, notice.at);
    // A start already due gives a negative wait, clamped to 0 so the timer fires at once; e.g. at
    // 23:50 with no start left the timer is aimed at midnight, 600000 ms away.
    m_timer.start(int(std::clamp<qint64>(now.msecsTo(m_next), 0, 24 * 60 * 60 * 1000)));
}

void StartNotifier::wake()
{
    if (!m_enabled || !m_desktop.available())
        return;
    const QDateTime now = shared::clock::now();
    for (const StartNotice &notice : comingnotices()) {
        if (notice.at > now)
            break;
        // A start missed by more than five minutes, e.g. 9:00 seen at 9:07, is not told, but the
        // mark set below still passes it.
        if (notice.at.secsTo(now) <= latestelling)
            tell(notice);
    }
    m_toldupto = std::max(m_toldupto, now);
    reschedule();
}

void StartNotifier::tell(const StartNotice &notice)
{
    shared::Notification notification;
    notification.appname = caption();
    notification.icon = QStringLiteral("household-hourboard");
    notification.image = m_icon;
    notification.desktopentry = QStringLiteral("household-hourboard");
    notification.summary = notice.summary;
    notification.body = notice.body;
    m_desktop.send(notification);
}

} // namespace hourboard
