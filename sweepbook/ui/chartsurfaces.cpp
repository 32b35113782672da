#include "sweepbook/ui/chartsurfaces.h"

#include "shared/ui/accessibility.h"
#include "shared/ui/appearance.h"

#include <QHash>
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
    // Ten years of days share a few dozen texts: each is measured once.
    const QFontMetrics metrics(font());
    QHash<QString, int> widths;
    const auto width = [&](const QString &text) {
        auto known = widths.constFind(text);
        if (known == widths.constEnd())
            known = widths.insert(text, metrics.horizontalAdvance(text));
        return *known;
    };
    m_texts = headertexts(chart()->firstdate(), chart()->dayspan(), sizes().dayhaba, width);
    for (const int w : std::as_const(widths))
        m_widest = std::max(m_widest, w);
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

void DateHeader::setinview(int left, int width)
{
    const QRect before(m_inviewleft, 0, m_inviewwidth, height());
    m_inviewleft = left;
    m_inviewwidth = width;
    // The text at the left edge moves with it: the part in view is painted again.
    update(before.united(QRect(left, 0, width, height())));
}

std::optional<std::pair<QString, QRect>> DateHeader::stickytext() const
{
    if (!chart() || chart()->dayspan() <= 0 || m_inviewwidth <= 0)
        return std::nullopt;
    const int w = sizes().dayhaba;
    const int first =
        std::clamp((m_inviewleft - Chartsizes::margin) / w, 0, chart()->dayspan() - 1);
    const auto isafter = [](int day, const Headertext &t) { return day < t.day; };
    // The month texts up to and after the first day in view.
    auto next = std::upper_bound(m_texts.begin(), m_texts.end(), first, isafter);
    auto own = next;
    while (own != m_texts.begin() && (own - 1)->line != 0)
        --own;
    if (own != m_texts.begin() && textrect(*(own - 1)).left() >= m_inviewleft)
        return std::nullopt; // the month's own text is in view
    while (next != m_texts.end() && next->line != 0)
        ++next;
    const QDate date = chart()->firstdate().addDays(first);
    const QString text = QStringLiteral("%1/%2").arg(date.year()).arg(date.month());
    const QFontMetrics metrics(font());
    QRect place(m_inviewleft + 2, 1, metrics.horizontalAdvance(text), metrics.height());
    if (next != m_texts.end())
        place.moveRight(std::min(place.right(), textrect(*next).left() - headergap - 1));
    if (place.left() < m_inviewleft)
        return std::nullopt; // the next month's text comes: no room left
    return std::pair{text, place};
}

void DateHeader::paintEvent(QPaintEvent *event)
{
    const Days days = daysmeeting(event->rect(), headerinset + m_widest);
    if (days.last < days.first)
        return;
    QPainter painter(this);
    painter.setPen(chartcolours::line);
    const std::optional<std::pair<QString, QRect>> sticky = stickytext();
    const auto from = std::lower_bound(m_texts.begin(), m_texts.end(), days.first,
                                       [](const Headertext &t, int day) { return t.day < day; });
    for (auto text = from; text != m_texts.end() && text->day <= days.last; ++text) {
        const QRect place = textrect(*text);
        // Where the text at the left edge stands, the month texts before it give way.
        if (sticky && text->line == 0 && place.intersects(sticky->second))
            continue;
        painter.drawText(place, Qt::AlignLeft | Qt::AlignTop, text->text);
    }
    if (sticky)
        painter.drawText(sticky->second, Qt::AlignLeft | Qt::AlignTop, sticky->first);
}

} // namespace sweepbook
