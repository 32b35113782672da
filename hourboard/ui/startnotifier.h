#pragma once
// "開始を通知する": while the timetable runs, the desktop is told of each start of today's
// entries when it comes (shared::DesktopNotifications): one notification for each entry and
// start time, from the day's page as it stands then (an entry moved gets its new time, a
// deleted one none). Starts already past when it begins (the program starts, or the item is
// checked) get none.
//
// One timer waits for the next start (or for midnight, when the day changes); nothing polls.
// Today is the clock's day (shared::clock), and starts past 23:59 of yesterday's page come in
// the night.

#include "hourboard/core/records.h"
#include "hourboard/core/startnotices.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

namespace shared {
class DesktopNotifications;
}

namespace hourboard {

class StartNotifier : public QObject
{
    Q_OBJECT
public:
    // dayshows: the entries and memo a day shows now.
    using DayShows = std::function<Record(QDate)>;
    StartNotifier(DayShows dayshows, shared::DesktopNotifications &desktop,
                  QObject *parent = nullptr);

    // The menu item: off, nothing is told and no timer runs.
    void setenabled(bool enabled);
    bool enabled() const { return m_enabled; }

    // The pages changed: the timer is set anew for the next start.
    void reschedule();
    // When the timer fires next; invalid when it does not run.
    QDateTime nextwake() const { return m_timer.isActive() ? m_next : QDateTime(); }
    // The timer's work: tells the starts that came since the last time, and sets the timer.
    void wake();

private:
    std::vector<StartNotice> comingnotices() const;
    void tell(const StartNotice &notice);

    DayShows m_dayshows;
    shared::DesktopNotifications &m_desktop;
    QTimer m_timer;
    QDateTime m_next;
    QDateTime m_toldupto; // starts up to this moment are told (or were past)
    bool m_enabled = false;
    QImage m_icon;
};

} // namespace hourboard
