#include "shared/core/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace shared {

namespace {

bool isblank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isdigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Walks the text, skipping blanks, and hands out the next significant character.
class BlankSkippingReader
{
public:
    explicit BlankSkippingReader(QStringView text)
        : m_text(text)
    {}

    QChar peek()
    {
        while (m_pos < m_text.size() && isblank(m_text[m_pos]))
            ++m_pos;
        return m_pos < m_text.size() ? m_text[m_pos] : QChar();
    }
    void take() { ++m_pos; }
    bool atend() const { return m_pos >= m_text.size(); }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// The leading-number parse of the text; whole: whether the number, and nothing but blanks,
// makes up the whole text.
struct LeadingNumber
{
    double value = 0.0;
    bool whole = false;
};

LeadingNumber parseleadingnumber(QStringView text)
{
    BlankSkippingReader reader(text);
    std::string number;

    const QChar sign = reader.peek();
    if (sign == u'+' || sign == u'-') {
        number += char(sign.unicode());
        reader.take();
    }

    bool havedigits = false;
    bool havepoint = false;
    for (QChar c = reader.peek(); isdigit(c) || (c == u'.' && !havepoint); c = reader.peek()) {
        if (c == u'.')
            havepoint = true;
        else
            havedigits = true;
        number += char(c.unicode());
        reader.take();
    }
    if (!havedigits)
        return {};

    bool whole = true;
    const QChar e = reader.peek();
    if (e == u'E' || e == u'e' || e == u'D' || e == u'd') {
        reader.take();
        std::string exponent = "e";
        const QChar expsign = reader.peek();
        if (expsign == u'+' || expsign == u'-') {
            exponent += char(expsign.unicode());
            reader.take();
        }
        bool haveexpdigits = false;
        for (QChar c = reader.peek(); isdigit(c); c = reader.peek()) {
            exponent += char(c.unicode());
            haveexpdigits = true;
            reader.take();
        }
        if (haveexpdigits)
            number += exponent;
        else
            whole = false;
    }
    reader.peek(); // past the blanks after the number
    whole = whole && reader.atend();

    // from_chars ignores the process locale, so "." is the decimal point everywhere.
    double value = 0.0;
    const char *first = number.data();
    if (*first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
    if (error != std::errc() || !std::isfinite(value))
        return {};
    return {value == 0.0 ? 0.0 : value, whole}; // no negative zero
}

} // namespace

double leadingnumber(QStringView text)
{
    return parseleadingnumber(text).value;
}

std::optional<double> wholenumber(QStringView text)
{
    const LeadingNumber number = parseleadingnumber(text);
    if (!number.whole)
        return std::nullopt;
    return number.value;
}

QString numbertext(double value, Precision precision)
{
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral("0");

    const int digitcount = int(precision);
    // Scientific form rounds to the wanted significant digits and gives the decimal exponent;
    // to_chars ignores the process locale.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, digitcount - 1);
    const std::string formatted(buffer, result.ptr);
    const auto epos = formatted.find('e');
    std::string digits = formatted.substr(0, 1);
    if (epos > 2)
        digits += formatted.substr(2, epos - 2);
    const int exponent = std::atoi(formatted.c_str() + epos + 1);
    double readback = 0;
    if (std::from_chars(buffer, result.ptr, readback).ec == std::errc::result_out_of_range) {
        // Within a rounding step of the largest double: rounding up would give a text too
        // large to read back, so the last digit is rounded toward zero instead.
        digits = std::to_string(std::stoll(digits) - 1);
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const QString significant = QString::fromStdString(digits);
    QString text = value < 0 ? QStringLiteral("-") : QString();
    if (exponent < -4 || exponent >= digitcount) {
        text += significant.front();
        if (significant.size() > 1) {
            text += u'.';
            text += significant.mid(1);
        }
        text += u'E';
        text += exponent < 0 ? u'-' : u'+';
        text += QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    } else if (exponent >= 0) {
        const qsizetype integerdigits = exponent + 1;
        if (significant.size() <= integerdigits) {
            text += significant;
            text += QString(integerdigits - significant.size(), u'0');
        } else {
            text += significant.left(integerdigits);
            text += u'.';
            text += significant.mid(integerdigits);
        }
    } else {
        text += u'.';
        text += QString(-exponent - 1, u'0');
        text += significant;
    }
    return text;
}

QString signednumbertext(double value, Precision precision)
{
    const QString text = numbertext(value, precision);
    return text.startsWith(u'-') ? text : u' ' + text;
}

} // namespace shared
