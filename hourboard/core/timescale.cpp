#include "hourboard/core/timescale.h"

#include "shared/core/numbers.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace hourboard {

namespace {

// A time of day: hours 0 to 23, a colon, minutes, and optionally seconds.
bool readtimeofday(const QString &text, int &hour, int &minute)
{
    static const QRegularExpression timeofday(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch match = timeofday.match(text);
    if (!match.hasMatch())
        return false;
    const int h = match.captured(1).toInt();
    const int m = match.captured(2).toInt();
    const int s = match.capturedLength(3) > 0 ? match.captured(3).toInt() : 0;
    if (h > 23 || m > 59 || s > 59)
        return false;
    hour = h;
    minute = m;
    return true;
}

// The text read as a time of day, or 0:00 when it is none.
ScaleTime timeofdayorzero(const QString &text)
{
    int hour = 0;
    int minute = 0;
    readtimeofday(text, hour, minute);
    return {double(hour), minute};
}

// The minute of a time text that stands at its leading number's hour: a time of day's own
// minute, or that of a time past midnight ("25:30" stands at 25.5 hours); otherwise the
// minute read so far.
int minuteathour(const QString &text, double hour, int minute)
{
    const std::optional<int> clock = clockminutes(text);
    if (clock && *clock / 60 == hour)
        return *clock % 60;
    return minute;
}

} // namespace

std::optional<int> clockminutes(const QString &text)
{
    // Blanks around it, one or two digits of hours, and where a colon follows two digits of
    // minutes (00 to 59) and perhaps a colon and two digits of seconds. Read by hand: the
    // totals read every entry of years of records.
    const auto blank = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
    };
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype at = 0;
    qsizetype end = text.size();
    while (at < end && blank(text[at]))
        ++at;
    while (end > at && blank(text[end - 1]))
        --end;
    int hours = 0;
    const qsizetype first = at;
    while (at < end && at - first < 2 && digit(text[at]))
        hours = hours * 10 + (text[at++].unicode() - u'0');
    if (at == first)
        return std::nullopt;
    // Two digits from 00 to 59 after a colon, as many times as given.
    const auto sixty = [&](int &value) {
        if (end - at < 3 || text[at] != u':' || !(text[at + 1] >= u'0' && text[at + 1] <= u'5') ||
            !digit(text[at + 2]))
            return false;
        value = (text[at + 1].unicode() - u'0') * 10 + (text[at + 2].unicode() - u'0');
        at += 3;
        return true;
    };
    int minutes = 0;
    int seconds = 0;
    if (at < end && (!sixty(minutes) || (at < end && !sixty(seconds))))
        return std::nullopt;
    if (at != end)
        return std::nullopt;
    return hours * 60 + minutes;
}

const QStringList &everytime()
{
    static const QStringList times = [] {
        QStringList all;
        for (int hour = 0; hour <= 27; ++hour)
            for (int minute = 0; minute < 60; ++minute)
                all << QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
        return all;
    }();
    return times;
}

QString timelength(const QString &start, const QString &end)
{
    const std::optional<int> from = clockminutes(start);
    std::optional<int> to = clockminutes(end);
    if (!from || !to)
        return {};
    // An end before the start is on the next day.
    while (*to < *from)
        *to += 24 * 60;
    const int minutes = *to - *from;
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

bool drawable(const HourRange &range)
{
    const auto onpage = [](double hour) { return hour >= 0 && hour <= 48; };
    return onpage(range.hourstart) && onpage(range.hourend);
}

HourRange shownrange(const HourRange &range)
{
    return drawable(range) ? range : HourRange{};
}

QString hournumber(double hour)
{
    return shared::signednumbertext(hour);
}

int numberstep(const HourRange &range, double r,
               const std::function<double(const QString &)> &width)
{
    if (r <= 0)
        return 1;
    double widest = 0;
    for (int k = 0; k <= range.span() - 1; ++k)
        widest = std::max(widest, width(hournumber(range.hourstart + k)));
    // A number exactly as wide as its hours still fits (the blank before the next one stays).
    constexpr double tolerance = 1e-9;
    return std::max(1, int(std::ceil(widest / r - tolerance)));
}

QString number_to_time(double n)
{
    const QString s = shared::numbertext(n);
    if (n >= 300 && n <= 999)
        return s.left(1) + u':' + s.right(2);
    if (n >= 1000 && n <= 2700)
        return s.left(2) + u':' + s.right(2);
    return {};
}

ScaleTime startonscale(const QString &text, const HourRange &range)
{
    ScaleTime time = timeofdayorzero(text);
    const double v = shared::leadingnumber(text);
    if (v <= range.hourend) {
        time.hour = v;
        time.minute = minuteathour(text, v, time.minute);
    }
    return time;
}

ScaleTime endonscale(const QString &text, const HourRange &range)
{
    ScaleTime time = timeofdayorzero(text);
    const double v = shared::leadingnumber(text);
    if (range.hourstart <= v && v <= range.hourend) {
        time.hour = v;
        time.minute = minuteathour(text, v, time.minute);
    }
    return time;
}

double scalex(const ScaleTime &time, const HourRange &range, double r)
{
    return (time.hour - range.hourstart) * r + time.minute / 60.0 * r;
}

Bar placebar(const Entry &entry, const HourRange &range, double r)
{
    const ScaleTime start = startonscale(entry.start, range);
    const ScaleTime end = endonscale(entry.end, range);
    const double xs = scalex(start, range, r);
    double xe = scalex(end, range, r);
    if (xe < xs)
        xe = (range.hourend + 1) * r + end.minute / 60.0 * r;
    return {xs, xe - xs, timelength(entry.start, entry.end)};
}

} // namespace hourboard
