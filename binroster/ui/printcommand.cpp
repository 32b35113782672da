/*
 * Lays out and prints the shown month, and measures its texts in twips as they come out on paper.
 * A 1×1 image set to 1200 dots per inch is the device that texts are measured on. printmeasure
 * turns those measures into twips and adds a small allowance. printmonth hands printedmonth's
 * layout, the print face and a title to the shared print routine, and shows a warning when
 * printing fails.
 */
#include "binroster/ui/printcommand.h"

#include "shared/ui/appearance.h"
#include "shared/ui/messages.h"
#include "shared/ui/printing.h"

#include <QFontMetricsF>
#include <QImage>

namespace binroster {

namespace {

// Texts are measured at a printer's resolution, where glyphs keep their own widths rather
// than the whole pixels of a screen.
constexpr double measuringdpi = 1200;
constexpr double twipsperinch = 1440;
// Room for the small differences between one printer's font handling and another's.
constexpr double widthallowance = 1.02;

const QImage &measuringdevice()
{
    // Built once, on the first call, and shared by every later measure.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 1200 / 0.0254 ≈ 47244.09 dots per metre; the +0.5 rounds it to 47244 rather than
        // truncating.
        const int dotspermetre = int(measuringdpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotspermetre);
        image.setDotsPerMeterY(dotspermetre);
        return image;
    }();
    return device;
}

QFontMetricsF metricsat(double pointsize)
{
    QFont font = printface();
    font.setPointSizeF(pointsize);
    return QFontMetricsF(font, &measuringdevice());
}

} // namespace

QFont printface()
{
    return shared::appearance::face(QStringLiteral("ＭＳ Ｐゴシック"), 10, true);
}

TextMeasure printmeasure()
{
    // 1440 / 1200 = 1.2 twips for each measured dot.
    const double twipsperdot = twipsperinch / measuringdpi;
    return {
        [twipsperdot](const QString &text, double pointsize) {
            // For example, an advance of 100 dots becomes 100 × 1.2 × 1.02 = 122.4 twips.
            return metricsat(pointsize).horizontalAdvance(text) * twipsperdot * widthallowance;
        },
        [twipsperdot](double pointsize) { return metricsat(pointsize).height() * twipsperdot; }};
}

void printmonth(QWidget *window, int year, int month, const RuleTable &table)
{
    const shared::printing::Paper paper{QPageSize::A4, QPageLayout::Landscape, {10, 10, 10, 10}};
    const TextMeasure measure = printmeasure();
    const shared::printing::PrintResult result = shared::printing::printpage(
        paper, [&](QSizeF area) { return printedmonth(year, month, table, area, measure); },
        printface(), QStringLiteral("Binroster %1/%2").arg(year).arg(month));
    if (!result.ok) {
        shared::messages::show(window, QStringLiteral("Binroster"), result.error,
                               shared::messages::Icon::Warning);
    }
}

} // namespace binroster
