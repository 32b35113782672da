#pragma once
// Numbers as the suite's files and windows read and write them.

#include <QString>
#include <QStringView>
#include <optional>

namespace shared {

// The leading-number parse: blanks (space, tab, line feed) are skipped wherever they stand;
// an optional sign, digits with at most one ".", then an optional exponent (E or D, an
// optional sign, digits) are taken; the first other character ends the number. A text with
// no number at its start, or a number too large to hold, gives 0.
double leadingnumber(QStringView text);

// The number a text holds when the leading-number parse takes all of it but blanks ("12.5",
// " -.25", "1E+15"); nothing for a text that holds anything else ("2.5m", "", "1E", "a"), or
// a number too large to hold.
std::optional<double> wholenumber(QStringView text);

// Significant digits of a number text: 15 for double values, 7 for single-precision ones.
enum class Precision { Double = 15, Single = 7 };

// A number in its shortest decimal form: "." as the decimal point, no grouping, no trailing
// zeros, no "0" before the point below 1 (.5, -.25), exponent form with a sign and at least
// two exponent digits (1E+15, 1E-05) when the decimal exponent is below -4 or not below the
// digit count.
QString numbertext(double value, Precision precision = Precision::Double);

// The same text behind a sign place: a blank for values of 0 or more (" 12.5"), "-" for
// negative ones ("-.25").
QString signednumbertext(double value, Precision precision = Precision::Double);

} // namespace shared
