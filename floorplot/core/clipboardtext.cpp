#include "floorplot/core/clipboardtext.h"

#include "shared/core/numbers.h"

#include <QStringList>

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
    return lines.join(lineend) + lineend;
}

std::variant<ShapeRow, ClipboardRefusal> parseclipboardtext(QStringView text)
{
    if (!text.startsWith(QStringView(clipboardmarker)))
        return ClipboardRefusal::Unmarked;
    const QList<QStringView> lines = firstlines(text, rowlines);
    if (lines.size() < rowlines)
        return ClipboardRefusal::Short;
    ShapeRow row;
    row.name = lines[2].toString();
    row.kind = shared::leadingnumber(lines[3]);
    row.color = colourfromnumber(shared::leadingnumber(lines[4]));
    for (std::size_t k = 0; k < row.offsets.size(); ++k)
        row.offsets[k] = shared::leadingnumber(lines[qsizetype(5 + k)]);
    return row;
}

} // namespace floorplot
