/*
 * Formats page texts and fits them to widths measured through PageMeasure. datetitle joins the
 * date and the weekday suffix; fitted shortens a text with "…" through a binary search; memolines
 * wraps each "<BR>" part of a memo character by character.
 */
#include "hourboard/core/pagetexts.h"

#include "hourboard/core/daytexts.h"

#include <QHash>

namespace hourboard {

QString datetitle(QDate date)
{
    // For 2004-03-11 this gives "2004年3月11日 (木)".
    return QStringLiteral("%1年%2月%3日 ").arg(date.year()).arg(date.month()).arg(date.day()) +
           weekdaysuffix(date);
}

QString fitted(const QString &text, double room, double size, const PageMeasure &measure)
{
    // A text that fits comes back unchanged, without "…".
    if (measure.width(text, size) <= room)
        return text;
    const QString ellipsis = QStringLiteral("…");
    qsizetype low = 0;
    qsizetype high = text.size();
    // The search finds the longest prefix whose width with "…" still fits. mid rounds up so that
    // low always moves, and a low of 0 leaves "…" alone.
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (measure.width(text.left(mid) + ellipsis, size) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    // If the cut would end after a high surrogate, the cut moves back one so the pair stays whole.
    if (low > 0 && text[low - 1].isHighSurrogate())
        --low; // a character is never cut in two
    return text.left(low) + ellipsis;
}

QStringList memolines(const QString &memo, double room, double size, const PageMeasure &measure)
{
    // Widths are cached per character because each character is measured on its own, and a memo
    // repeats characters.
    QHash<QString, double> widths;
    const auto widthof = [&](const QString &character) {
        auto found = widths.constFind(character);
        if (found == widths.constEnd())
            found = widths.insert(character, measure.width(character, size));
        return *found;
    };
    QStringList lines;
    // Each "<BR>" part starts a new line, and an empty part gives an empty line.
    for (const QString &part : memo.split(QStringLiteral("<BR>"))) {
        QString line;
        double width = 0;
        for (qsizetype i = 0; i < part.size(); ++i) {
            // A surrogate pair is measured and added as one character; the loop's step skips its
            // second half.
            const qsizetype length = part[i].isHighSurrogate() && i + 1 < part.size() ? 2 : 1;
            const QString character = part.mid(i, length);
            const double w = widthof(character);
            // A line breaks before a character that would overflow, but an empty line always takes
            // one character, even one wider than the room.
            if (!line.isEmpty() && width + w > room) {
                lines << line;
                line.clear();
                width = 0;
            }
            line += character;
            width += w;
            i += length - 1;
        }
        lines << line;
    }
    return lines;
}

} // namespace hourboard
