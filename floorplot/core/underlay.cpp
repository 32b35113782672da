/*
 * Reads and writes the underlay file's key=value lines and converts between picture pixels and
 * floor metres. underlaytext and parseunderlay are paired: the path goes out relative to the plan
 * folder and comes back absolute, and numbers go out through shared::numbertext and are read back
 * through shared::wholenumber. placedpicture gives a new picture its first placement and
 * calibrated rescales one about a fixed pixel. Both rest on pixeltofloor and floortopixel, the
 * linear map between the two spaces.
 */
#include "floorplot/core/underlay.h"

#include "shared/core/numbers.h"
#include "shared/core/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace floorplot {

namespace {

const QString picturekey = QStringLiteral("picture=");
const QString scalekey = QStringLiteral("metresperpixel=");
const QString leftkey = QStringLiteral("left=");
const QString topkey = QStringLiteral("top=");
const QString strengthkey = QStringLiteral("strength=");

// Turns away NaN, the infinities and any magnitude of 1e9 or more, so that a parsed scale, left or
// top stays finite.
bool usable(double value)
{
    return std::isfinite(value) && std::abs(value) < 1e9;
}

} // namespace

QString underlaypath(const QString &planpath)
{
    return planpath + QStringLiteral(".underlay");
}

QString underlaytext(const Underlay &underlay, const QString &planfolder)
{
    const QString relative = QDir(planfolder).relativeFilePath(underlay.picture);
    const QStringList lines = {
        picturekey + relative,
        scalekey + shared::numbertext(underlay.metresperpixel),
        leftkey + shared::numbertext(underlay.left),
        topkey + shared::numbertext(underlay.top),
        strengthkey + shared::numbertext(underlay.strength),
    };
    return shared::textfile::crlfjoin(lines);
}

ParsedUnderlay parseunderlay(const QString &text, const QString &planfolder)
{
    ParsedUnderlay parsed;
    Underlay underlay;
    bool scaled = false;
    for (const QString &line : shared::textfile::splitlines(text)) {
        if (line.trimmed().isEmpty())
            continue;
        // Reads what follows the key as a whole number. A line that does not parse, or is not
        // usable, is named once among the problems and gives nothing, so the field keeps its
        // default.
        const auto number = [&](const QString &key) -> std::optional<double> {
            const auto read = shared::wholenumber(QStringView(line).mid(key.size()));
            if (!read || !usable(*read)) {
                parsed.problems << line;
                return std::nullopt;
            }
            return read;
        };
        // Keys match without regard to case. Each accepted line replaces the value before it, so
        // the last acceptable line for a key wins.
        if (line.startsWith(picturekey, Qt::CaseInsensitive)) {
            QString path = line.mid(picturekey.size());
            path.replace(u'\\', u'/');
            // An empty path is skipped. absoluteFilePath leaves an absolute path as it stands, and
            // cleanPath removes "." and ".." parts.
            if (!path.isEmpty())
                underlay.picture = QDir::cleanPath(QDir(planfolder).absoluteFilePath(path));
        } else if (line.startsWith(scalekey, Qt::CaseInsensitive)) {
            if (const auto value = number(scalekey); value && *value > 0) {
                underlay.metresperpixel = *value;
                scaled = true;
            } else if (value) {
                parsed.problems << line;
            }
        } else if (line.startsWith(leftkey, Qt::CaseInsensitive)) {
            if (const auto value = number(leftkey))
                underlay.left = *value;
        } else if (line.startsWith(topkey, Qt::CaseInsensitive)) {
            if (const auto value = number(topkey))
                underlay.top = *value;
        } else if (line.startsWith(strengthkey, Qt::CaseInsensitive)) {
            if (const auto value = number(strengthkey))
                underlay.strength = int(std::clamp(std::round(*value), double(weakest), 100.0));
        } else {
            parsed.problems << line;
        }
    }
    // With no picture the result carries the problems but no underlay, whatever else was read.
    if (underlay.picture.isEmpty())
        return parsed;
    if (!scaled) {
        // Without a scale the picture is taken as a centimetre a pixel until it is set.
        underlay.metresperpixel = 0.01;
        // The bare key is added only when no line starting with it is already named, so a rejected
        // scale is not reported twice.
        if (!std::any_of(parsed.problems.begin(), parsed.problems.end(),
                         [](const QString &p) { return p.startsWith(scalekey); }))
            parsed.problems << scalekey;
    }
    parsed.underlay = underlay;
    return parsed;
}

Underlay placedpicture(const QString &picture, QSize pixels, double lengthv, double lengthh)
{
    Underlay underlay;
    underlay.picture = picture;
    if (pixels.width() > 0 && pixels.height() > 0 && lengthv > 0 && lengthh > 0)
        underlay.metresperpixel = std::min(lengthh / pixels.width(), lengthv / pixels.height());
    else
        underlay.metresperpixel = 0.01;
    return underlay;
}

std::optional<Underlay> calibrated(const Underlay &underlay, QPointF from, QPointF to,
                                   double metres)
{
    const double pixels = std::hypot(to.x() - from.x(), to.y() - from.y());
    // The negated comparisons also turn away NaN.
    if (!(pixels > 0) || !(metres > 0) || !std::isfinite(metres) || !std::isfinite(pixels))
        return std::nullopt;
    // from keeps its floor place under the old scale, and left and top are solved so that
    // pixeltofloor on the result returns that place. Example: scale 0.01, left 0, from (100, 0),
    // to (300, 0) and 4 m give a scale of 0.02 and left = 1 − 100 × 0.02 = −1.
    const QPointF fixed = pixeltofloor(underlay, from);
    Underlay scaled = underlay;
    scaled.metresperpixel = metres / pixels;
    scaled.left = fixed.x() - from.x() * scaled.metresperpixel;
    scaled.top = fixed.y() - from.y() * scaled.metresperpixel;
    return scaled;
}

QPointF pixeltofloor(const Underlay &underlay, QPointF pixel)
{
    return QPointF(underlay.left, underlay.top) + pixel * underlay.metresperpixel;
}

QPointF floortopixel(const Underlay &underlay, QPointF floor)
{
    // The inverse of pixeltofloor. It divides by the scale, so it needs an underlay whose scale is
    // not zero.
    return (floor - QPointF(underlay.left, underlay.top)) / underlay.metresperpixel;
}

} // namespace floorplot
