#pragma once
// Week mode: the day page showing and editing the template of one weekday, with the week
// toolbar laid over the date controls. Entering it stores the dated page and writes both data
// files; switching the weekday stores the template being left; leaving it stores the
// template and opens the dated page again. Reads and writes weekcommander, templateday and
// weeklines, and pagechanged when it leaves.

#include "hourboard/core/timetable.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace hourboard {

class DayPages;
class TimeSession;
class WeekToolbar;

class WeekMode : public QObject
{
    Q_OBJECT
public:
    // datecontrols: the controls the week toolbar covers while it shows; datedonly: the menu
    // items that work on dated pages only, inactive in week mode. layoutandredraw: lays out
    // the window and redraws the graph once a page is open.
    WeekMode(Timetable &timetable, DayPages &pages, TimeSession &session, WeekToolbar *weektoolbar,
             const QList<QWidget *> &datecontrols, const QList<QAction *> &datedonly,
             std::function<void()> layoutandredraw);

    // "週間": enters week mode on the weekday last chosen, Monday at first.
    void weekload();
    // "日程": leaves week mode.
    void weeksave();
    // A weekday label or menu item (1 Sunday … 7 Saturday), entering week mode first when it
    // is off. Choosing the weekday shown changes nothing.
    void switchweekday(int weekday);

private:
    void setweekdayvalue(const QString &value);
    void weekdayvaluechanged();
    void showweektoolbar(bool shown);

    Timetable &m;
    DayPages &m_pages;
    TimeSession &m_session;
    WeekToolbar *weektoolbar;
    QList<QWidget *> m_datecontrols;
    QList<QAction *> m_datedonly;
    std::function<void()> layoutandredraw;
    QString m_weekdayvalue = QStringLiteral("2"); // the weekday last chosen, as a number text
};

} // namespace hourboard
