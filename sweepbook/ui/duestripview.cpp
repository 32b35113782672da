/*
 * Draws the due strip and keeps it in step with the strip it is given. setstrip() stores the days,
 * rebuilds the accessible description from describe(), and repaints only the columns whose date,
 * minutes or budget changed, or everything when scale() moves. column() splits the width into
 * daysperweek equal columns, barsarea() leaves text lines above and below inside each, and
 * barrect() sizes a bar against scale(). paintEvent() and the tool tip both work from the same
 * column() rectangles.
 */
#include "sweepbook/ui/duestripview.h"

#include "shared/core/dates.h"
#include "shared/ui/accessibility.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace sweepbook {

namespace {

// Half of this is left free at the left edge of the strip, and the whole of it insets each bar
// area on both sides.
constexpr int gap = 8;

} // namespace

Duestripview::Duestripview(QWidget *parent)
    : QWidget(parent)
{
    // It paints all of itself: what lies under it needs no painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("この先 7 日"));
    shared::accessibility::setrole(this, QAccessible::Chart);
}

QString Duestripview::describe(const Dueday &day)
{
    return QStringLiteral("%1月%2日（%3）: %4 分（予算 %5 分）")
        .arg(day.date.month())
        .arg(day.date.day())
        .arg(weekdaycaption(shared::weekdayfromsunday0(day.date)))
        .arg(day.minutes)
        .arg(day.budget);
}

void Duestripview::setstrip(const Duestrip &strip)
{
    // Taken before m_strip is overwritten, so that the comparison below sees the old scale.
    const int before = scale();
    const Duestrip old = m_strip;
    m_strip = strip;
    QStringList days;
    for (const Dueday &day : m_strip)
        days << describe(day);
    setAccessibleDescription(days.join(u'\n'));
    // Only the days that changed are painted again, unless the scale did.
    if (scale() != before) {
        update();
        return;
    }
    for (int d = 0; d < daysperweek; ++d) {
        const Dueday &now = m_strip[std::size_t(d)];
        const Dueday &was = old[std::size_t(d)];
        // For example, with budgets up to 30 and minutes up to 40 the scale is 40; if only day 3
        // goes from 20 to 35 minutes, the scale stays 40 and only column(3) is repainted.
        if (now.date != was.date || now.minutes != was.minutes || now.budget != was.budget)
            update(column(d));
    }
}

QSize Duestripview::sizeHint() const
{
    return {daysperweek * 84, 150};
}

QSize Duestripview::minimumSizeHint() const
{
    return {daysperweek * 64, 120};
}

QRect Duestripview::column(int day) const
{
    // Integer division leaves the spare pixels at the right: a width of 600 over seven days gives
    // (600 − 8) / 7 = 84 per column.
    const int width = (this->width() - gap) / daysperweek;
    return {gap / 2 + day * width, 0, width, height()};
}

QRect Duestripview::barsarea(int day) const
{
    // The top keeps one text line plus 4 pixels for "minutes / budget"; the bottom keeps two lines
    // plus 4 for the date and the weekday, which paintEvent() draws from area.bottom() + 4.
    const QFontMetrics metrics(font());
    const QRect c = column(day);
    // A line of text over the bars, two under them.
    return c.adjusted(gap, metrics.height() + 4, -gap, -(2 * metrics.height() + 4));
}

int Duestripview::scale() const
{
    // Up to three times the largest budget, so that the budgets stay in sight next to a pile
    // of years; a bar beyond that fills its area, its number says how far.
    int budget = 1;
    // Starting the budget at 1 keeps the scale at least 1, so the divisions in barrect() and
    // paintEvent() never divide by zero.
    int minutes = 0;
    for (const Dueday &day : m_strip) {
        budget = std::max(budget, day.budget);
        minutes = std::max(minutes, day.minutes);
    }
    // For example, budgets 30 and 20 with minutes 45 and 120 give max(30, min(120, 90)) = 90, so
    // the 120-minute bar is cut off at full height; with at most 10 minutes the scale is 30, the
    // largest budget.
    return std::max(budget, std::min(minutes, 3 * budget));
}

QRect Duestripview::barrect(int day) const
{
    const QRect area = barsarea(day);
    const Dueday &due = m_strip[std::size_t(day)];
    // Rounded to the nearest pixel and capped at the area: an 80-pixel area at 45 of 90 minutes
    // gives 40. The bar rises from area.bottom().
    const int height =
        std::min(area.height(), int(double(area.height()) * due.minutes / scale() + 0.5));
    return {area.left(), area.bottom() + 1 - height, area.width(), height};
}

void Duestripview::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    const QFontMetrics metrics(font());
    const QColor text = palette().color(QPalette::WindowText);
    for (int d = 0; d < daysperweek; ++d) {
        const Dueday &day = m_strip[std::size_t(d)];
        const QRect area = barsarea(d);
        const QRect c = column(d);
        painter.fillRect(area, palette().color(QPalette::Base));
        const QRect bar = barrect(d);
        // The colour comes from the day's own budget, not from the scale.
        painter.fillRect(bar, day.minutes > day.budget ? overbudget : withinbudget);
        // The break is painted in the area's own colour, half a text line below the top of the
        // cut-off bar.
        if (day.minutes > scale()) {
            // Cut short: a break across the top of the bar.
            const int y = bar.top() + metrics.height() / 2;
            painter.fillRect(QRect(bar.left(), y, bar.width(), 3), palette().color(QPalette::Base));
        }
        // The budget: a line across the day's area.
        const int budgety = area.bottom() - int(double(area.height()) * day.budget / scale() + 0.5);
        painter.setPen(QPen(text, 2));
        painter.drawLine(area.left() - 3, budgety, area.right() + 3, budgety);
        painter.setPen(text);
        painter.drawText(QRect(c.left(), 0, c.width(), metrics.height()), Qt::AlignCenter,
                         QStringLiteral("%1 / %2").arg(day.minutes).arg(day.budget));
        QFont dayfont = font();
        dayfont.setBold(d == 0);
        painter.setFont(dayfont);
        const QString date =
            d == 0 ? QStringLiteral("今日")
                   : QStringLiteral("%1/%2").arg(day.date.month()).arg(day.date.day());
        painter.drawText(QRect(c.left(), area.bottom() + 4, c.width(), metrics.height()),
                         Qt::AlignCenter, date);
        painter.drawText(
            QRect(c.left(), area.bottom() + 4 + metrics.height(), c.width(), metrics.height()),
            Qt::AlignCenter,
            QStringLiteral("（%1）").arg(weekdaycaption(shared::weekdayfromsunday0(day.date))));
        // Put back so that today's bold does not carry over into the next column's minutes text.
        painter.setFont(font());
    }
}

bool Duestripview::event(QEvent *event)
{
    // The tip is bound to the column's rectangle, so it goes when the pointer leaves that day.
    // Over the margins between columns any tip is hidden, and the event is still taken.
    if (event->type() == QEvent::ToolTip) {
        const QPoint at = static_cast<QHelpEvent *>(event)->pos();
        for (int d = 0; d < daysperweek; ++d) {
            if (column(d).contains(at)) {
                QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                                   describe(m_strip[std::size_t(d)]), this, column(d));
                return true;
            }
        }
        QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

} // namespace sweepbook
