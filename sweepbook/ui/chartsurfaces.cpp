#include "sweepbook/ui/chartsurfaces.h"

#include "shared/ui/accessibility.h"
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

} // namespace

DaysSurface::DaysSurface(const QColor &background, QWidget *parent)
    : QWidget(parent)
{
    shared::appearance::fillbackground(this, background);
    shared::accessibility::setrole(this, QAccessible::Graphic);
}

void DaysSurface::setchart(const Logchart *chart, Chartsizes sizes)
{
    m_chart = chart;
    m_sizes = sizes;
    chartset();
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
    setFont(shared::appearance::numberfont());
}

void DateHeader::chartset()
{
    m_texts.clear();
    m_widest = 0;
    if (!chart())
        return;
    const QFontMetrics metrics(font());
    const auto width = [&](const QString &text) { return metrics.horizontalAdvance(text); };
    m_texts = headertexts(chart()->firstdate(), chart()->dayspan(), sizes().dayhaba, width);
    for (const Headertext &text : std::as_const(m_texts))
        m_widest = std::max(m_widest, width(text.text));
}

int DateHeader::neededheight() const
{
    return 2 * QFontMetrics(font()).height() + 2;
}

QRect DateHeader::textrect(const Headertext &text) const
{
    const QFontMetrics metrics(font());
    return QRect(sizes().dayleft(text.day) + headerinset, 1 + text.line * metrics.height(),
                 metrics.horizontalAdvance(text.text), metrics.height());
}

void DateHeader::paintEvent(QPaintEvent *event)
{
    const Days days = daysmeeting(event->rect(), headerinset + m_widest);
    if (days.last < days.first)
        return;
    QPainter painter(this);
    painter.setPen(chartcolours::line);
    const auto from = std::lower_bound(m_texts.begin(), m_texts.end(), days.first,
                                       [](const Headertext &t, int day) { return t.day < day; });
    for (auto text = from; text != m_texts.end() && text->day <= days.last; ++text)
        painter.drawText(textrect(*text), Qt::AlignLeft | Qt::AlignTop, text->text);
}

} // namespace sweepbook
