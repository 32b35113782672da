/*
 * Builds the status-line text and the tooltip for the plan's areas. selectedmeasure turns the
 * active row's outline into a length or an area. areainfotext and areainfotooltip put that
 * selection first and the floor, furniture and free figures after it, formatted by the private
 * helpers for m², 畳 and 坪. Without figures, both give the fixed line about the lengths in place of
 * the floor figures.
 */
#include "floorplot/core/areatext.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace floorplot {

namespace {

// Two decimals; a figure that rounds to nothing reads 0.00, never -0.00.
QString decimals(double value, int places = 2)
{
    const double scale = std::pow(10.0, places);
    double rounded = std::round(value * scale) / scale;
    // std::round can give -0.0 for a small negative value: -0.003 scales to -0.3 and rounds to -0.
    // The comparison holds for -0.0, and the assignment makes it +0 so it prints as 0.00.
    if (rounded == 0)
        rounded = 0;
    return QString::number(rounded, 'f', places);
}

QString squaremetres(double value)
{
    return decimals(value) + QStringLiteral(" m²");
}

QString mats(double value)
{
    return decimals(value / squaremetrespermat) + QStringLiteral(" 畳");
}

QString tsubo(double value)
{
    return decimals(value / squaremetrespertsubo) + QStringLiteral(" 坪");
}

const QString gap = QStringLiteral("　");

QString selectedtext(const SelectedMeasure &selected)
{
    switch (selected.kind) {
    case SelectedMeasure::Kind::Area:
        return QStringLiteral("選択 ") + squaremetres(selected.value) + u'（' +
               mats(selected.value) + u'）';
    case SelectedMeasure::Kind::Length:
        return QStringLiteral("選択 長さ ") + decimals(selected.value) + QStringLiteral(" m");
    case SelectedMeasure::Kind::None:
        break;
    }
    return {};
}

const QString nofloor =
    QStringLiteral("縦と横に 0 より大きい長さを入れると、床の面積を表示します。");

} // namespace

SelectedMeasure selectedmeasure(const Plan &plan)
{
    // planoutline gives the None form when the row is not live or the lengths are invalid, which
    // comes out here as Kind::None.
    const Outline outline = planoutline(plan, plan.activeshape());
    switch (outline.form) {
    case Outline::Form::Segment:
        return {SelectedMeasure::Kind::Length, outlinelength(outline)};
    case Outline::Form::Polygon:
    case Outline::Form::Circle:
        return {SelectedMeasure::Kind::Area, outlinearea(outline)};
    case Outline::Form::None:
        break;
    }
    return {};
}

QString areainfotext(const std::optional<AreaFigures> &figures, const SelectedMeasure &selected)
{
    QString text = selectedtext(selected);
    // An empty selection text gets no separator, so the line then starts directly with the floor
    // figures.
    if (!text.isEmpty())
        text += gap;
    if (!figures)
        return text + nofloor;
    // A free() below zero is shown as 0, and a zero floor gives 0 percent instead of dividing by
    // zero.
    const double free = std::max(0.0, figures->free());
    const double percent = figures->floor > 0 ? 100 * free / figures->floor : 0;
    text += QStringLiteral("床 ") + squaremetres(figures->floor) + u'（' + mats(figures->floor) +
            u'）' + gap;
    text += QStringLiteral("家具 ") + squaremetres(figures->furniture) + gap;
    text += QStringLiteral("空き ") + squaremetres(free) + u'（' + decimals(percent, 1) +
            QStringLiteral(" %）");
    return text;
}

QString areainfotooltip(const std::optional<AreaFigures> &figures, const SelectedMeasure &selected)
{
    QStringList lines;
    const auto line = [](const QString &name, double value) {
        return name + u' ' + squaremetres(value) + u'（' + mats(value) + u'・' + tsubo(value) +
               u'）';
    };
    if (selected.kind == SelectedMeasure::Kind::Area)
        lines << line(QStringLiteral("選択"), selected.value);
    else if (selected.kind == SelectedMeasure::Kind::Length)
        lines << selectedtext(selected);
    if (figures) {
        lines << line(QStringLiteral("床"), figures->floor);
        lines << line(QStringLiteral("家具"), figures->furniture);
        lines << line(QStringLiteral("空き"), std::max(0.0, figures->free()));
    } else {
        lines << nofloor;
    }
    lines << QStringLiteral("1 畳 = 1.62 m²、1 坪 = 400/121 m²（約 3.31 m²）");
    return lines.join(u'\n');
}

} // namespace floorplot
