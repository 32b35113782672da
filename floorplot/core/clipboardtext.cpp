/*
 * Writes a shape row as the marked clipboard text and reads one back. clipboardtext emits fourteen
 * lines, each ended by CR LF. parseclipboardtext checks the marker, splits off the first fourteen
 * lines with firstlines, and reads the name and the eleven numbers by their position. It returns a
 * ClipboardRefusal at the first problem it meets.
 */
#include "floorplot/core/clipboardtext.h"

#include "shared/core/numbers.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace floorplot {

namespace {

const QString modeline = QStringLiteral("oneselectmode");
const QString endline = QStringLiteral("end");
const QString lineend = QStringLiteral("\r\n");

// The marker line, the mode line, the name and eleven numbers.
constexpr int rowlines = 14;

// The text's lines, at most count of them; a last line without a line end counts.
QList<QStringView> firstlines(QStringView text, int count)
{
    QList<QStringView> lines;
    while (lines.size() < count && !text.isEmpty()) {
        qsizetype end = 0;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines.append(text.first(end));
        // A CR LF pair counts as one line end, and a lone CR or LF counts as one too: "a\r\nb\nc"
        // gives a, b, c.
        if (end < text.size() && text[end] == u'\r')
            ++end;
        if (end < text.size() && text[end] == u'\n')
            ++end;
        text = text.sliced(end);
    }
    return lines;
}

} // namespace

QString clipboardtext(const ShapeRow &row)
{
    QStringList lines{QString::fromUtf16(clipboardmarker), modeline, row.name,
                      shared::signednumbertext(row.kind), shared::signednumbertext(row.color)};
    for (double offset : row.offsets)
        lines.append(shared::signednumbertext(offset));
    lines.append(endline);
    // The trailing lineend makes the end line finish with CR LF like every other line.
    return lines.join(lineend) + lineend;
}

std::variant<ShapeRow, ClipboardRefusal> parseclipboardtext(QStringView text)
{
    if (!text.startsWith(QStringView(clipboardmarker)))
        return ClipboardRefusal{ClipboardRefusal::Unmarked, 0, {}};
    const QList<QStringView> lines = firstlines(text, rowlines);
    if (lines.size() < rowlines)
        return ClipboardRefusal{ClipboardRefusal::Short, 0, {}};
    if (lines[2].contains(u','))
        return ClipboardRefusal{ClipboardRefusal::Comma, 3, lines[2].toString()};
    std::array<double, 11> numbers{};
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const qsizetype at = qsizetype(3 + k);
        const std::optional<double> number = shared::wholenumber(lines[at]);
        if (!number)
            return ClipboardRefusal{ClipboardRefusal::NoNumber, int(at) + 1, lines[at].toString()};
        numbers[k] = *number;
    }
    ShapeRow row;
    row.name = lines[2].toString();
    row.kind = numbers[0];
    row.color = colourfromnumber(numbers[1]);
    // numbers[2] onward are the nine offsets, copied in order.
    std::copy(numbers.begin() + 2, numbers.end(), row.offsets.begin());
    return row;
}

} // namespace floorplot
