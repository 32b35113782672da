#include "sweepbook/ui/chartsurfaces.h"

#include "shared/ui/appearance.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace sweepbook {

namespace {

// value / step rounded down, also for negative values.
int floordiv(int value, int step)
{
    return value >= 0 ? value / step : -((-value + step - 1) / step);
}

constexpr int headerinset = 5; // header texts stand this far right of their column's left
constexpr int daytop = 10;

} // namespace

DaysSurface::DaysSurface(const QColor &background, QWidget *parent)
    : QWidget(parent)
{
    shared::appearance::fillbackground(this, background);
}

void DaysSurface::setchart(const Logchart *chart, Chartsizes sizes)
{
    m_chart = chart;
    const bool changed = sizes.dayhaba != m_sizes.dayhaba || sizes.gyouhaba != m_sizes.gyouhaba;
    m_sizes = sizes;
    if (changed)
        sizeschanged();
    update();
}

DaysSurface::Days DaysSurface::daysmeeting(const QRect &exposed, int reach) const
{
    if (!m_chart)
        return {};
    const int w = m_sizes.dayhaba;
    return {std::max(0, floordiv(exposed.left() - Chartsizes::margin - reach, w)),
            std::min(m_chart->dayspan() - 1, floordiv(exposed.right() - Chartsizes::margin, w))};
}

ChartSurface::ChartSurface(QWidget *parent)
    : DaysSurface(
          shared::appearance::systemcolour(shared::appearance::SystemColour::WindowBackground),
          parent)
{}

void ChartSurface::paintEvent(QPaintEvent *event)
{
    const QRect exposed = event->rect();
    // Every day and row whose drawing reaches into the exposed rectangle, drawn in the order
    // of the whole chart, so that where drawings overlap the later one shows as it would.
    const Days days = daysmeeting(exposed, Chartsizes::rowline);
    const int g = sizes().gyouhaba;
    const int w = sizes().dayhaba;
    const int firstrow = std::max(0, floordiv(exposed.top(), g) - 2);
    const int lastrow = std::min(listrows - 1, floordiv(exposed.bottom(), g));

    QPainter painter(this);
    for (int d = days.first; d <= days.last; ++d) {
        const int x = sizes().dayleft(d);
        for (int i = firstrow; i <= lastrow; ++i) {
            const Chartmark mark = chart()->mark(d, i);
            if (mark != nomark)
                painter.fillRect(x, (i + 1) * g, w + 1, g + 1,
                                 mark == donemark ? chartcolours::done : chartcolours::withincycle);
            painter.fillRect(x, i * g, 1, g + 1, chartcolours::separator);
            painter.fillRect(x, (i + 1) * g, Chartsizes::rowline + 1, 1, chartcolours::line);
        }
    }
}

DateHeader::DateHeader(QWidget *parent)
    : DaysSurface(chartcolours::header, parent)
{
    sizeschanged();
}

void DateHeader::sizeschanged()
{
    // Texts as small as the day columns are narrow, so that two digits fit in one.
    QFont small = font();
    small.setPixelSize(std::clamp(sizes().dayhaba - 2, 6, 10));
    setFont(small);
    const QFontMetrics metrics(small);
    m_widest = 0;
    auto laidout = [&](const QString &text) {
        QStaticText layout(text);
        layout.setTextFormat(Qt::PlainText);
        layout.prepare(QTransform(), small);
        m_widest = std::max(m_widest, metrics.horizontalAdvance(text));
        return layout;
    };
    m_months.clear();
    m_days.clear();
    for (int month = 1; month <= 12; ++month)
        m_months.push_back(laidout(QString::number(month) + u'/'));
    for (int day = 1; day <= 31; ++day)
        m_days.push_back(laidout(QString::number(day)));
}

void DateHeader::paintEvent(QPaintEvent *event)
{
    const Days days = daysmeeting(event->rect(), headerinset + m_widest);
    QPainter painter(this);
    painter.setPen(chartcolours::line);
    for (int d = days.first; d <= days.last; ++d) {
        const QDate date = chart()->firstdate().addDays(d);
        const int x = sizes().dayleft(d) + headerinset;
        // The month where it begins and on the first day: on every day, no column is wide
        // enough for it, and the months would run into one another.
        if (d == 0 || date.day() == 1)
            painter.drawStaticText(x, 0, m_months[std::size_t(date.month() - 1)]);
        painter.drawStaticText(x, daytop, m_days[std::size_t(date.day() - 1)]);
    }
}

} // namespace sweepbook
