/*
 * Compares printed pages with the on-screen preview. printedfiles polls the folder named by
 * SUITE_PRINTER_OUTPUT until enough PDFs exist and lpstat lists no jobs. renderedpdf and pdfpages
 * use pdftoppm and pdfinfo to turn a PDF into a page image and a page count. pagedifferences first
 * checks each preview operation on its own (filled boxes by colour, lines by samples along them,
 * text by its own glyph pixels) and then compares all ink on both sides within a tolerance. It
 * returns one line per mismatch, so an empty list means the page agrees with the preview.
 */
#include "shared/testsupport/printedpage.h"

#include "shared/ui/printing.h"
#include "shared/ui/surface.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPalette>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <vector>

namespace testsupport {

namespace {

using Op = shared::Surface::Operation;

// The jobs the printing system has not finished.
bool jobspending()
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
    // An lpstat that does not finish within ten seconds counts as jobs still pending, so
    // printedfiles keeps waiting; any text on its standard output also counts as pending.
    if (!lpstat.waitForFinished(10000))
        return true;
    return !lpstat.readAllStandardOutput().trimmed().isEmpty();
}

QStringList pdfsin(const QString &folder)
{
    QStringList paths;
    // QDir::Time sorts newest first, and Reversed turns that around, so the oldest PDF, the one
    // printed first, comes first.
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files,
                                                           QDir::Time | QDir::Reversed);
    for (const QFileInfo &file : files)
        paths << file.absoluteFilePath();
    return paths;
}

bool inked(QRgb pixel)
{
    // A pixel counts as ink when any channel is below 235, so near-white counts as paper;
    // (240,240,234) is ink because of its blue.
    return qRed(pixel) < 235 || qGreen(pixel) < 235 || qBlue(pixel) < 235;
}

bool near(QRgb pixel, const QColor &colour, int allowed)
{
    // Each channel may differ by at most allowed. With 24, a fill of (200,0,0) accepts 176–224 red
    // and 0–24 green and blue.
    return std::abs(qRed(pixel) - colour.red()) <= allowed &&
           std::abs(qGreen(pixel) - colour.green()) <= allowed &&
           std::abs(qBlue(pixel) - colour.blue()) <= allowed;
}

// For each pixel, whether ink lies within radius of it.
std::vector<bool> nearink(const QImage &image, int radius)
{
    // The dilation runs in two passes: each ink pixel first marks its row neighbours within
    // radius, then each marked pixel marks its column neighbours. Together they mark a square of
    // side 2·radius+1 around every ink pixel, indexed y·w+x.
    const int w = image.width();
    const int h = image.height();
    std::vector<bool> rows(std::size_t(w) * std::size_t(h), false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!inked(image.pixel(x, y)))
                continue;
            for (int dx = std::max(0, x - radius); dx <= std::min(w - 1, x + radius); ++dx)
                rows[std::size_t(y) * std::size_t(w) + std::size_t(dx)] = true;
        }
    }
    std::vector<bool> result(rows.size(), false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!rows[std::size_t(y) * std::size_t(w) + std::size_t(x)])
                continue;
            for (int dy = std::max(0, y - radius); dy <= std::min(h - 1, y + radius); ++dy)
                result[std::size_t(dy) * std::size_t(w) + std::size_t(x)] = true;
        }
    }
    return result;
}

QString recttext(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QPoint pixel(const shared::Surface &preview, QPointF units)
{
    // Units become preview pixels and are floored, so 3.7 falls on pixel 3 and -0.5 on pixel -1.
    return QPoint(int(std::floor(preview.topixels(units.x()))),
                  int(std::floor(preview.topixels(units.y()))));
}

struct TextCoverage
{
    int shown = 0;   // the text's pixels on the preview
    int printed = 0; // of them, those with printed ink near them
};

// A text's pixels, drawn by itself as the preview draws it, each looked for on the printed
// page. Glyphs on the screen are fitted to its pixels while on paper they keep their own
// widths, so the further a pixel lies from the text's start, the more it may drift sideways.
TextCoverage textcoverage(const Op &op, const shared::Surface &preview, const QImage &page,
                          QPoint shift, int tolerance)
{
    // The text is drawn alone on a white Surface, with a 4-pixel margin around its advance and
    // height, so that glyph parts overhanging the metrics still fall inside the image.
    constexpr int margin = 4;
    const QFontMetricsF metrics(op.font, &preview);
    shared::Surface alone(preview.unit());
    QPalette white = alone.palette();
    white.setColor(QPalette::Window, Qt::white);
    alone.setPalette(white);
    alone.resize(int(std::ceil(metrics.horizontalAdvance(op.text))) + 2 * margin,
                 int(std::ceil(metrics.height())) + 2 * margin);
    alone.text(QPointF(alone.fromunits(margin), alone.fromunits(margin)), op.text, Qt::black,
               op.font);
    QImage glyphs(alone.size(), QImage::Format_RGB32);
    glyphs.fill(Qt::white);
    alone.render(&glyphs);

    // The corner maps the glyph image's (0,0) onto the page: the text's first point in page
    // pixels, minus the margin the glyphs were drawn at.
    const QPoint corner = pixel(preview, op.points.first()) + shift - QPoint(margin, margin);
    TextCoverage coverage;
    for (int y = 0; y < glyphs.height(); ++y) {
        for (int x = 0; x < glyphs.width(); ++x) {
            if (!inked(glyphs.pixel(x, y)))
                continue;
            ++coverage.shown;
            // The sideways allowance grows by one pixel every 25 pixels past the margin. With
            // tolerance 2, a glyph pixel at x = 64 may be found up to 2 + 60/25 = 4 pixels left or
            // right, but only 2 up or down; positions off the page count as not printed.
            const int sideways = tolerance + std::max(0, x - margin) / 25;
            bool found = false;
            for (int dy = -tolerance; dy <= tolerance && !found; ++dy) {
                for (int dx = -sideways; dx <= sideways && !found; ++dx) {
                    const QPoint p = corner + QPoint(x + dx, y + dy);
                    found = page.rect().contains(p) && inked(page.pixel(p));
                }
            }
            coverage.printed += found;
        }
    }
    return coverage;
}

} // namespace

QString printeroutput()
{
    // Empty when the test was not started with a printer of its own.
    return qEnvironmentVariable("SUITE_PRINTER_OUTPUT");
}

QString ownprinterproblem()
{
    if (printeroutput().isEmpty())
        return QStringLiteral(
            "no printer of the test's own: run it through cmake/run-with-printer");
    const QString expected = qEnvironmentVariable("SUITE_PRINTER");
    const QString found = shared::printing::defaultprinter().name;
    if (found != expected)
        return QStringLiteral("the default printer is \"%1\", not the test's own \"%2\"")
            .arg(found, expected);
    return {};
}

QStringList printedfiles(int count, int timeoutms)
{
    const QDeadlineTimer deadline(timeoutms);
    QStringList files;
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents();
        files = pdfsin(printeroutput());
        // Files only count once no job is pending, and the folder is then read again so that a
        // file finished between the two checks is included. On timeout the last list is returned
        // and may hold fewer than count.
        if (files.size() >= count && !jobspending())
            return pdfsin(printeroutput());
        QThread::msleep(100);
    }
    return files;
}

QImage renderedpdf(const QString &pdf, int dpi, int page)
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    QProcess pdftoppm;
    // Renders a single page (-f and -l are the same number) with no anti-aliasing of text or
    // vectors, so edges stay solid colour. -singlefile names the output by the prefix plus .png,
    // without a page number.
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                    QString::number(page), QStringLiteral("-l"), QString::number(page),
                    QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                    QStringLiteral("no"), QStringLiteral("-singlefile"), QStringLiteral("-png"),
                    pdf, prefix});
    // A timeout, a nonzero exit or a PNG that fails to load all give a null image.
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

int pdfpages(const QString &pdf)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    if (!pdfinfo.waitForFinished(60000) || pdfinfo.exitCode() != 0)
        return 0;
    // The Pages line is found with multiline matching. No match gives an empty capture, which
    // toInt turns into 0, the same result as a failed pdfinfo.
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    return pages.match(QString::fromLocal8Bit(pdfinfo.readAllStandardOutput())).captured(1).toInt();
}

QStringList pagedifferences(const QImage &printed, QPoint origin, shared::Surface &preview,
                            int tolerance)
{
    QStringList differences;
    // The preview is rendered onto white so that its background counts as paper in the ink checks.
    QImage expected(preview.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    preview.render(&expected);
    // The part of the preview that lies on the page, in the preview's pixels.
    const QRect area =
        QRect(origin, expected.size()).intersected(printed.rect()).translated(-origin);
    if (area.isEmpty())
        return {QStringLiteral("the preview lies outside the printed page")};
    const QImage page = printed.copy(QRect(area.topLeft() + origin, area.size()));
    const QImage shown = expected.copy(area);
    const QPoint shift = -area.topLeft();

    for (const Op &op : preview.operations()) {
        const QPoint from = pixel(preview, op.points.first()) + shift;
        // Only filled boxes are checked. Two pixels are trimmed from each edge, and at least 90%
        // of what remains must lie within 24 of the fill. A box at most 4 pixels across leaves
        // nothing to check and passes.
        if (op.kind == Op::Kind::Box && op.fill.isValid()) {
            const QPoint to = pixel(preview, op.points.last()) + shift;
            const QRect inside = QRect(from, to).normalized().adjusted(2, 2, -2, -2) & page.rect();
            int matching = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    matching += near(page.pixel(x, y), op.fill, 24);
            const int all = inside.isValid() ? inside.width() * inside.height() : 0;
            if (matching < all * 9 / 10) {
                differences << QStringLiteral("box at %1: %2 of %3 pixels in %4")
                                   .arg(recttext(inside))
                                   .arg(matching)
                                   .arg(all)
                                   .arg(op.fill.name());
            }
        } else if (op.kind == Op::Kind::Line) {
            const QPoint to = pixel(preview, op.points.last()) + shift;
            int samples = 0;
            int matching = 0;
            // A line is sampled at 21 evenly spaced points, and points off the page are skipped. A
            // sample passes if a pixel near the pen colour lies within tolerance of it. 80% must
            // pass: with all 21 on the page, 21*8/10 is 16, so 16 passing samples are enough.
            for (int i = 0; i <= 20; ++i) {
                const QPoint p = from + (to - from) * i / 20;
                if (!page.rect().contains(p))
                    continue;
                ++samples;
                bool found = false;
                for (int dy = -tolerance; dy <= tolerance && !found; ++dy)
                    for (int dx = -tolerance; dx <= tolerance && !found; ++dx)
                        found = page.rect().contains(p + QPoint(dx, dy)) &&
                                near(page.pixel(p + QPoint(dx, dy)), op.pen, 24);
                matching += found;
            }
            if (matching < samples * 8 / 10) {
                differences << QStringLiteral("line from %1,%2 to %3,%4 in %5: %6 of %7 points")
                                   .arg(from.x())
                                   .arg(from.y())
                                   .arg(to.x())
                                   .arg(to.y())
                                   .arg(op.pen.name())
                                   .arg(matching)
                                   .arg(samples);
            }
        } else if (op.kind == Op::Kind::Text && !op.text.trimmed().isEmpty()) {
            // At least 90% of the text's glyph pixels must be found on the page, with the growing
            // sideways drift allowed by textcoverage.
            const TextCoverage coverage = textcoverage(op, preview, page, shift, tolerance);
            if (coverage.printed < coverage.shown * 9 / 10) {
                differences << QStringLiteral("text \"%1\" at %2,%3: %4 of its %5 pixels printed")
                                   .arg(op.text)
                                   .arg(from.x())
                                   .arg(from.y())
                                   .arg(coverage.printed)
                                   .arg(coverage.shown);
            }
        }
    }

    // Ink on either side with none near it on the other: something missing, moved or extra.
    const std::vector<bool> nearshown = nearink(shown, tolerance);
    const std::vector<bool> nearprinted = nearink(page, tolerance);
    int shownink = 0;
    int printedink = 0;
    int missing = 0;
    int extra = 0;
    // page, shown and both masks have the same size, so one index addresses the same position in
    // all four.
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const std::size_t at = std::size_t(y) * std::size_t(page.width()) + std::size_t(x);
            if (inked(shown.pixel(x, y))) {
                ++shownink;
                missing += !nearprinted[at];
            }
            if (inked(page.pixel(x, y))) {
                ++printedink;
                extra += !nearshown[at];
            }
        }
    }
    // Up to 1% of each side's ink may lack a partner, using integer division: with 250 shown ink
    // pixels, 2 missing pass and 3 fail.
    if (missing > shownink / 100 || extra > printedink / 100) {
        differences << QStringLiteral("ink: %1 of %2 shown pixels not printed, %3 of %4 printed "
                                      "pixels not shown")
                           .arg(missing)
                           .arg(shownink)
                           .arg(extra)
                           .arg(printedink);
    }
    return differences;
}

} // namespace testsupport
