#pragma once
// Checks of a laid-out sheet of the printed page: everything inside the printable area, and
// no text running into another text, a bar or a tick of the scale.

#include "hourboard/core/printpage.h"

#include <QRectF>
#include <QSizeF>
#include <QStringList>

namespace hourboard::testing {

// Where an item's ink can lie, in twips: a text from after its leading blanks to its end, a
// line or a box from corner to corner.
inline QRectF extent(const shared::drawing::Item &item, const PageMeasure &measure)
{
    using Kind = shared::drawing::Item::Kind;
    if (item.kind != Kind::Text)
        return QRectF(item.from, item.to).normalized();
    qsizetype blanks = 0;
    while (blanks < item.text.size() && item.text[blanks] == u' ')
        ++blanks;
    const double left = item.from.x() + measure.width(item.text.left(blanks), item.pointsize);
    const double right = item.from.x() + measure.width(item.text, item.pointsize);
    return QRectF(QPointF(left, item.from.y()),
                  QPointF(right, item.from.y() + measure.lineheight(item.pointsize)));
}

// What is wrong with the sheet; empty when nothing.
inline QStringList sheetproblems(const shared::drawing::Page &sheet, QSizeF area,
                                 const PageMeasure &measure)
{
    using Kind = shared::drawing::Item::Kind;
    const auto name = [](const shared::drawing::Item &item) {
        return item.kind == Kind::Text ? QStringLiteral("\"%1\"").arg(item.text)
                                       : QStringLiteral("%1 at %2,%3")
                                             .arg(item.kind == Kind::Box ? "box" : "line")
                                             .arg(item.from.x())
                                             .arg(item.from.y());
    };
    // Grey ruled lines lie under the bars and the lengths by design; a black line is a tick.
    const auto solid = [](const shared::drawing::Item &item) {
        return item.kind != Kind::Line || item.pen == shared::drawing::black;
    };
    QStringList problems;
    // Leeway for rounding, and for the metrics of a face at a scaled size, which are not
    // quite those of its designed size scaled.
    constexpr double allowed = 5;
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        const QRectF a = extent(sheet[i], measure);
        if (a.left() < -allowed || a.top() < -allowed || a.right() > area.width() + allowed ||
            a.bottom() > area.height() + allowed)
            problems << name(sheet[i]) + QStringLiteral(" outside the printable area");
        if (sheet[i].kind != Kind::Text)
            continue;
        for (std::size_t j = 0; j < sheet.size(); ++j) {
            if (j == i || !solid(sheet[j]) || (sheet[j].kind == Kind::Text && j < i))
                continue;
            const QRectF b = extent(sheet[j], measure);
            const QRectF common = a.intersected(b);
            if (common.width() > allowed && common.height() > allowed)
                problems << name(sheet[i]) + QStringLiteral(" runs into ") + name(sheet[j]);
        }
    }
    return problems;
}

} // namespace hourboard::testing
