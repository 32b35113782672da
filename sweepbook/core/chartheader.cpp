#include "sweepbook/core/chartheader.h"

#include <algorithm>
#include <array>
#include <limits>

namespace sweepbook {

namespace {

struct Numbering
{
    Daynumbers numbers;
    int closest; // the fewest days between two numbered days, in any month
};

// From the densest on. Numbers after 25 (and after 20 or 15) are left out, so that none
// stands too close to the next month's 1st, even after 28 February.
constexpr std::array<Numbering, 5> numberings = {{
    {Daynumbers::Everyday, 1},
    {Daynumbers::Fifths, 4},  // 1 5 10 15 20 25: 1 to 5, and 25 February to 1 March
    {Daynumbers::Tenths, 9},  // 1 10 20
    {Daynumbers::Halves, 14}, // 1 15
    {Daynumbers::Firsts, 28},
}};

QString monthtext(QDate date, bool withyear)
{
    return withyear ? QStringLiteral("%1/%2").arg(date.year()).arg(date.month())
                    : QStringLiteral("%1/").arg(date.month());
}

} // namespace

bool shows(Daynumbers numbers, int day)
{
    switch (numbers) {
    case Daynumbers::Everyday:
        return true;
    case Daynumbers::Fifths:
        return day == 1 || (day % 5 == 0 && day <= 25);
    case Daynumbers::Tenths:
        return day == 1 || day == 10 || day == 20;
    case Daynumbers::Halves:
        return day == 1 || day == 15;
    case Daynumbers::Firsts:
        return day == 1;
    }
    return false;
}

Daynumbers daynumbers(int dayhaba, const Textwidth &width)
{
    for (const Numbering &numbering : numberings) {
        int widest = 0;
        for (int day = 1; day <= 31; ++day) {
            if (shows(numbering.numbers, day))
                widest = std::max(widest, width(QString::number(day)));
        }
        if (widest + headergap <= numbering.closest * dayhaba)
            return numbering.numbers;
    }
    return Daynumbers::Firsts;
}

QList<Headertext> headertexts(QDate firstdate, int dayspan, int dayhaba, const Textwidth &width)
{
    QList<Headertext> texts;
    if (!firstdate.isValid() || dayspan <= 0)
        return texts;
    const Daynumbers numbers = daynumbers(dayhaba, width);
    // The first month's text carries the year. Where the next month begins too soon for it,
    // the first day has its month alone, or nothing, and the next month's text the year.
    bool yearowed = false;
    int monthright = std::numeric_limits<int>::min() / 2; // where the last month's text ends
    QDate date = firstdate;
    for (int day = 0; day < dayspan; ++day, date = date.addDays(1)) {
        if (day == 0 && date.day() != 1) {
            const int nextmonth = date.daysInMonth() - date.day() + 1;
            const auto fits = [&](const QString &text) {
                return nextmonth >= dayspan || width(text) + headergap <= nextmonth * dayhaba;
            };
            QString text = monthtext(date, true);
            if (!fits(text)) {
                yearowed = true;
                text = monthtext(date, false);
            }
            if (fits(text)) {
                texts.append({day, 0, text});
                monthright = width(text);
            }
        } else if (date.day() == 1) {
            const bool withyear = day == 0 || yearowed || date.month() == 1;
            const QString text = monthtext(date, withyear);
            // Only in columns far narrower than the chart's sizes would a month run into
            // the one before it: it is left out then, and its year goes on to the next.
            if (monthright + headergap > day * dayhaba) {
                yearowed = withyear;
            } else {
                texts.append({day, 0, text});
                monthright = day * dayhaba + width(text);
                yearowed = false;
            }
        }
        if (shows(numbers, date.day()))
            texts.append({day, 1, QString::number(date.day())});
    }
    return texts;
}

} // namespace sweepbook
