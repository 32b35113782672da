/*
 * Drops a month calendar down under an anchor widget as a popup frame and reports the day the user
 * picks. openunder stores the set of days that have a page, selects and shows the given date's
 * month, marks those days in bold, and shows the frame. Turning to another month re-runs the bold
 * marking for that month's grid. A click or activation calls choose, which hides the popup and
 * emits chosen exactly once.
 */
#include "hourboard/ui/datepicker.h"

#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace hourboard {

DatePicker::DatePicker(QWidget *parent)
    : QFrame(parent, Qt::Popup)
    , m_calendar(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("datepicker"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_calendar);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setAccessibleName(QStringLiteral("日付を選ぶ"));
    m_calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(m_calendar, &QCalendarWidget::clicked, this, &DatePicker::choose);
    connect(m_calendar, &QCalendarWidget::activated, this, &DatePicker::choose);
    // Each month the user turns to must be marked again, because the bold formats are set per
    // date.
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &DatePicker::markpages);
}

void DatePicker::openunder(QWidget *anchor, QDate shown, QSet<qint64> pagedays)
{
    // This set must be stored before markpages runs, because markpages reads it.
    m_pagedays = std::move(pagedays);
    m_calendar->setSelectedDate(shown);
    m_calendar->setCurrentPage(shown.year(), shown.month());
    // This call is explicit because setCurrentPage may not emit currentPageChanged when the month
    // is already shown, yet the stored day set has just changed.
    markpages(shown.year(), shown.month());
    adjustSize();
    move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

// Bold for the days of the month shown, and of the days of the months before and after that
// the month's grid shows, that have a page.
void DatePicker::markpages(int year, int month)
{
    // Passing a null date clears every date format, so the bold marks of an earlier page set are
    // removed.
    m_calendar->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const QDate first(year, month, 1);
    // The range runs from 7 days before the 1st to 45 days after it, which covers the six-week
    // grid. For example, a month starting on Saturday has its grid begin 6 days before the 1st and
    // end 35 days after it.
    for (QDate day = first.addDays(-7); day <= first.addDays(31 + 14); day = day.addDays(1)) {
        if (m_pagedays.contains(day.toJulianDay()))
            m_calendar->setDateTextFormat(day, bold);
    }
}

void DatePicker::choose(QDate date)
{
    if (!isVisible())
        return; // a double click: chosen with its first click
    // The popup is hidden before the signal is emitted, so a second signal from the same gesture
    // finds it hidden and is ignored.
    hide();
    Q_EMIT chosen(date);
}

} // namespace hourboard
