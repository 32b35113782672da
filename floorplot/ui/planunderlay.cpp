/*
 * Keeps the plan's optional underlay and the scene's underlay item in step. It reads the picture
 * at a capped size, places the item from the plan's area frame and scale, and records each user
 * change as one history step. apply takes a whole underlay and reads the picture again only when
 * its path differs from the one loaded. The editing methods change m_underlay, call place, emit
 * changed and then call step with the state from before. place also runs whenever the scene
 * reports a new frame. A Shift drag runs beginmove, moveto and endmove, and only endmove makes a
 * history step.
 */
#include "floorplot/ui/planunderlay.h"

#include "floorplot/core/plan.h"
#include "floorplot/ui/planhistory.h"
#include "floorplot/ui/planscene.h"
#include "shared/core/quoted.h"
#include "shared/ui/filedialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/picturefile.h"
#include "shared/ui/waitpointer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace floorplot {

namespace {

namespace messages = shared::messages;

const QString programtitle = QStringLiteral("Floorplot");

// A path as the user is told it: whole, unless it is longer than any path a person uses.
QString shownpath(const QString &path)
{
    return path.size() <= 400 ? path : shared::quoted(path);
}

// Twice the screen's larger side in device pixels, and no more than 4,096: a picture of
// 20,000 × 20,000 pixels takes 64 MB at most, not 1.6 GB.
constexpr int mostpixels = 4096;

} // namespace

// Without a primary screen a side of 1,920 is assumed. A 2,560 × 1,440 screen at ratio 1 gives
// 5,120, cut to 4,096. An 800 × 600 screen gives 1,600. A side of 400 gives 800, raised to 1,024.
int PlanUnderlay::readlimit()
{
    int side = 1920;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size() * screen->devicePixelRatio();
        side = std::max(size.width(), size.height());
    }
    return std::clamp(2 * side, 1024, mostpixels);
}

PlanUnderlay::PlanUnderlay(Plan &plan, PlanScene *scene, PlanHistory *history, QWidget *window)
    : QObject(window)
    , m_plan(plan)
    , m_scene(scene)
    , m_history(history)
    , m_window(window)
{
    connect(m_scene, &PlanScene::frameupdated, this, &PlanUnderlay::place);
}

// tell decides only whether a failed read is shown to the user. Undo and redo can return to the
// same path, and then the image already decoded is reused.
void PlanUnderlay::apply(const std::optional<Underlay> &underlay, bool tell)
{
    m_underlay = underlay;
    if (!m_underlay) {
        m_picture = QImage();
        m_picturesize = QSize();
        m_loaded.clear();
        m_problem.clear();
    } else if (m_underlay->picture != m_loaded) {
        const shared::WaitPointer waiting;
        m_loaded = m_underlay->picture;
        const int limit = readlimit();
        const shared::picturefile::Picture read =
            shared::picturefile::read(m_loaded, QSize(limit, limit));
        m_picture = read.image;
        m_problem = read.error;
        m_picturesize = read.fullsize;
        // The error and full size are kept even when nothing is shown; place hides the item if the
        // image is null.
        if (!read.ok() && tell) {
            messages::show(m_window, programtitle,
                           QStringLiteral("下絵の絵を読めません。\r\n%1\r\n%2")
                               .arg(shownpath(m_loaded), read.error),
                           messages::Icon::Warning, messages::Buttons::Ok);
        }
    }
    m_scene->underlay()->setpicture(m_picture);
    place();
    Q_EMIT changed();
}

void PlanUnderlay::place()
{
    UnderlayItem *item = m_scene->underlay();
    // The item is hidden when there is no underlay, no image, or the plan's lengths are not valid.
    if (!m_underlay || m_picture.isNull() || !m_plan.lengthsvalid()) {
        item->setVisible(false);
        return;
    }
    const double scale = m_plan.areascale();
    const Box &frame = m_plan.areaframe();
    // left and top are multiplied by the same areascale that moveto divides by. With the frame at
    // x 1,000, left 2 and scale 1,440, the item's left edge is at 3,880.
    const QPointF topleft =
        QPointF(frame.left, frame.top) + QPointF(m_underlay->left, m_underlay->top) * scale;
    // The full size is used, not the read image's, so a picture shrunk to the read limit still
    // covers its whole extent. 8,000 pixels at 0.01 per pixel and scale 1,440 give 115,200 twips.
    const QSizeF size = QSizeF(m_picturesize) * (m_underlay->metresperpixel * scale);
    item->setplace(QRectF(topleft, size));
    // A strength of 50 gives opacity 0.5.
    item->setOpacity(m_underlay->strength / 100.0);
    item->setVisible(true);
}

void PlanUnderlay::step(const QString &text, const std::optional<Underlay> &before)
{
    const std::optional<Underlay> after = m_underlay;
    // An unchanged underlay makes no history entry. Undo and redo go through apply with tell on,
    // so a picture that can no longer be read is reported then.
    if (after == before)
        return;
    m_history->pushdone(
        text, [this, before] { apply(before, true); }, [this, after] { apply(after, true); });
}

bool PlanUnderlay::choose()
{
    const QString start = m_underlay ? m_underlay->picture : QString();
    const QString path = shared::filedialogs::getopenfilename(
        m_window, QStringLiteral("下絵"), start,
        QStringLiteral("画像 (*.png *.jpg *.jpeg *.bmp);;すべてのファイル (*)"));
    if (path.isEmpty())
        return false;
    return usepicture(path);
}

// The file is read before any state changes, so on failure the current underlay stays. State is
// set directly rather than through apply, so the image just read is not read a second time.
bool PlanUnderlay::usepicture(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const shared::WaitPointer waiting;
    const int limit = readlimit();
    const shared::picturefile::Picture read =
        shared::picturefile::read(absolute, QSize(limit, limit));
    if (!read.ok()) {
        messages::show(m_window, programtitle,
                       QStringLiteral("下絵の絵を読めません。\r\n%1\r\n%2")
                           .arg(shownpath(absolute), read.error),
                       messages::Icon::Warning, messages::Buttons::Ok);
        return false;
    }
    const QSize size = read.fullsize;
    const std::optional<Underlay> before = m_underlay;
    Underlay chosen = placedpicture(absolute, size, m_plan.valuev(), m_plan.valueh());
    // The strength of the previous underlay carries over to the new picture.
    if (before)
        chosen.strength = before->strength;
    m_underlay = chosen;
    m_loaded = absolute;
    m_picture = read.image;
    m_picturesize = size;
    m_problem.clear();
    m_scene->underlay()->setpicture(m_picture);
    place();
    Q_EMIT changed();
    step(QStringLiteral("下絵"), before);
    return true;
}

void PlanUnderlay::setstrength(int percent)
{
    if (!m_underlay)
        return;
    const std::optional<Underlay> before = m_underlay;
    // Strength is kept between weakest and 100.
    m_underlay->strength = std::clamp(percent, weakest, 100);
    place();
    Q_EMIT changed();
    step(QStringLiteral("下絵の濃さ"), before);
}

bool PlanUnderlay::calibrate(QPointF frompixel, QPointF topixel, double metres)
{
    if (!m_underlay)
        return false;
    const std::optional<Underlay> scaled = calibrated(*m_underlay, frompixel, topixel, metres);
    // If calibrated gives no result, nothing changes and no step is made.
    if (!scaled)
        return false;
    const std::optional<Underlay> before = m_underlay;
    m_underlay = scaled;
    place();
    Q_EMIT changed();
    step(QStringLiteral("縮尺を合わせる"), before);
    return true;
}

void PlanUnderlay::remove()
{
    if (!m_underlay)
        return;
    const std::optional<Underlay> before = m_underlay;
    // Removal shows no message, since no picture is read.
    apply(std::nullopt, false);
    step(QStringLiteral("下絵を外す"), before);
}

// The move starts from a copy of the underlay, so each moveto offsets from that start. A scene
// distance of 2,880 twips at scale 1,440 moves left by 2.
void PlanUnderlay::beginmove(QPointF scenepoint)
{
    m_movestart = m_underlay;
    m_movefrom = scenepoint;
}

void PlanUnderlay::moveto(QPointF scenepoint)
{
    if (!m_movestart || !m_underlay || !m_plan.lengthsvalid())
        return;
    const QPointF moved = (scenepoint - m_movefrom) / m_plan.areascale();
    m_underlay->left = m_movestart->left + moved.x();
    m_underlay->top = m_movestart->top + moved.y();
    place();
}

void PlanUnderlay::endmove()
{
    if (!m_movestart)
        return;
    const std::optional<Underlay> before = m_movestart;
    m_movestart.reset();
    // changed is emitted here once, not on each move. A drag that ended where it began makes no
    // step.
    Q_EMIT changed();
    step(QStringLiteral("下絵の移動"), before);
}

std::optional<QPointF> PlanUnderlay::pixelat(QPointF scenepoint) const
{
    if (!m_underlay || !m_plan.lengthsvalid())
        return std::nullopt;
    const double scale = m_plan.areascale();
    const Box &frame = m_plan.areaframe();
    // This reverses place: subtract the frame's corner, then divide by the scale.
    const QPointF floor = (scenepoint - QPointF(frame.left, frame.top)) / scale;
    return floortopixel(*m_underlay, floor);
}

QPointF PlanUnderlay::sceneat(QPointF pixel) const
{
    // With no underlay or invalid lengths, the point returned is (0, 0).
    if (!m_underlay || !m_plan.lengthsvalid())
        return {};
    const Box &frame = m_plan.areaframe();
    return QPointF(frame.left, frame.top) + pixeltofloor(*m_underlay, pixel) * m_plan.areascale();
}

void PlanUnderlay::set(const std::optional<Underlay> &underlay)
{
    apply(underlay, true);
}

void PlanUnderlay::takein(const std::optional<Underlay> &underlay)
{
    const std::optional<Underlay> before = m_underlay;
    // Loaded silently, unlike set, and recorded as one undoable step.
    apply(underlay, false);
    step(QStringLiteral("下絵の取り込み"), before);
}

QString PlanUnderlay::filetext(const QString &planfolder) const
{
    return m_underlay ? underlaytext(*m_underlay, planfolder) : QString();
}

} // namespace floorplot
