#pragma once
// A month calendar that drops down under the day page's date box, to go to any date: it opens
// on the shown date, shows the days that have a page of their own in bold, and a day chosen
// (a click, or Enter on the day the arrow keys reached) is handed to the window, which opens
// it as "<<" and ">>" open theirs. Esc or a click elsewhere closes it, as it closes any popup.

#include <QDate>
#include <QFrame>
#include <QSet>
#include <functional>

class QCalendarWidget;

namespace hourboard {

class DatePicker : public QFrame
{
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent);

    // Opens under anchor on the date; pagedays: the days that have a page, as Julian day
    // numbers.
    void openunder(QWidget *anchor, QDate shown, QSet<qint64> pagedays);

    QCalendarWidget *calendar() const { return m_calendar; }

Q_SIGNALS:
    void chosen(QDate date);

private:
    void markpages(int year, int month);
    void choose(QDate date);

    QCalendarWidget *m_calendar;
    QSet<qint64> m_pagedays; // Julian day numbers
};

} // namespace hourboard
