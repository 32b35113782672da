#pragma once
// The texts of the history chart's date header, laid out so that they can be read at every
// size: on the upper line the month where it begins ("5/"), with the year at the chart's first
// day and at every 1 January ("2024/1"); on the lower line the day of the month, as often as
// the day columns leave room for it (every day, the 1st, 5th, 10th … 25th, the 1st, 10th and
// 20th, the 1st and 15th, or the 1st only). No two texts of a line run into each other.

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace sweepbook {

// A header text: over day (0 = the chart's first day), on line 0 (months and years) or line 1
// (days of the month), its left edge headerinset pixels right of the day column's left.
struct Headertext
{
    int day = 0;
    int line = 0;
    QString text;

    bool operator==(const Headertext &) const = default;
};

inline constexpr int headerinset = 5;
inline constexpr int headergap = 3; // at least this many pixels between two texts of a line

// The width of a text in pixels, in the header's font.
using Textwidth = std::function<int(const QString &text)>;

enum class Daynumbers { Everyday, Fifths, Tenths, Halves, Firsts };

// Whether a day of the month carries its number.
bool shows(Daynumbers numbers, int dayofmonth);

// The densest numbering whose texts stay apart in day columns dayhaba pixels wide.
Daynumbers daynumbers(int dayhaba, const Textwidth &width);

// The header texts of a chart of dayspan days from firstdate, in the order of their days.
QList<Headertext> headertexts(QDate firstdate, int dayspan, int dayhaba, const Textwidth &width);

} // namespace sweepbook
