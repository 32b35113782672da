#include "sweepbook/ui/chartsurfaces.h"

#include "shared/ui/appearance.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace sweepbook {

namespace {

void fillbackground(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

// value / step rounded down, also for negative values.
int floordiv(int value, int step)
{
    return value >= 0 ? value / step : -((-value + step - 1) / step);
}

} // namespace

ChartSurface::ChartSurface(QWidget *parent)
    : QWidget(parent)
{
    fillbackground(
        this, shared::appearance::systemcolour(shared::appearance::SystemColour::WindowBackground));
}

void ChartSurface::setchart(const Logchart *chart, Chartsizes sizes)
{
    m_chart = chart;
    m_sizes = sizes;
    update();
}

void ChartSurface::paintEvent(QPaintEvent *event)
{
    if (!m_chart || m_chart->dayspan() == 0)
        return;
    const int g = m_sizes.gyouhaba;
    const int w = m_sizes.dayhaba;
    const QRect exposed = event->rect();
    // Every day and row whose drawing reaches into the exposed rectangle, drawn in the order
    // of the whole chart, so that where drawings overlap the later one shows as it would.
    const int firstday =
        std::max(0, floordiv(exposed.left() - Chartsizes::margin - Chartsizes::rowline, w));
    const int lastday =
        std::min(m_chart->dayspan() - 1, floordiv(exposed.right() - Chartsizes::margin, w));
    const int firstrow = std::max(0, floordiv(exposed.top(), g) - 2);
    const int lastrow = std::min(listrows - 1, floordiv(exposed.bottom(), g));

    QPainter painter(this);
    for (int d = firstday; d <= lastday; ++d) {
        const int x = m_sizes.dayleft(d);
        for (int i = firstrow; i <= lastrow; ++i) {
            const Chartmark mark = m_chart->mark(d, i);
            if (mark != nomark)
                painter.fillRect(x, (i + 1) * g, w + 1, g + 1,
                                 mark == donemark ? chartcolours::done : chartcolours::withincycle);
            painter.fillRect(x, i * g, 1, g + 1, chartcolours::separator);
            painter.fillRect(x, (i + 1) * g, Chartsizes::rowline + 1, 1, chartcolours::line);
        }
    }
}

DateHeader::DateHeader(QWidget *parent)
    : QWidget(parent)
{
    fillbackground(this, chartcolours::header);
}

void DateHeader::setchart(const Logchart *chart, Chartsizes sizes)
{
    m_chart = chart;
    m_sizes = sizes;
    // Texts as small as the day columns are narrow, so that two digits fit in one.
    const int pixels = std::clamp(sizes.dayhaba - 2, 6, 10);
    if (pixels != font().pixelSize() || m_days.empty()) {
        QFont small = font();
        small.setPixelSize(pixels);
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
    update();
}

void DateHeader::paintEvent(QPaintEvent *event)
{
    if (!m_chart || m_chart->dayspan() == 0)
        return;
    constexpr int inset = 5;
    constexpr int daytop = 10;
    const QRect exposed = event->rect();
    const int w = m_sizes.dayhaba;
    const int firstday =
        std::max(0, floordiv(exposed.left() - Chartsizes::margin - inset - m_widest, w));
    const int lastday =
        std::min(m_chart->dayspan() - 1, floordiv(exposed.right() - Chartsizes::margin, w));
    QPainter painter(this);
    painter.setPen(chartcolours::line);
    for (int d = firstday; d <= lastday; ++d) {
        const QDate date = m_chart->firstdate().addDays(d);
        const int x = m_sizes.dayleft(d) + inset;
        // The month where it begins and on the first day: on every day, no column is wide
        // enough for it, and the months would run into one another.
        if (d == 0 || date.day() == 1)
            painter.drawStaticText(x, 0, m_months[std::size_t(date.month() - 1)]);
        painter.drawStaticText(x, daytop, m_days[std::size_t(date.day() - 1)]);
    }
}

} // namespace sweepbook
