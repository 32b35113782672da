/*
 * Shows the scene at a fixed scale of twips to pixels from its top-left corner, with no scroll
 * bars, and keeps the scene rectangle equal to the widget's own size in twips. A drag is offered a
 * copy only when every URL it carries is a local file, and a drop passes those paths on by signal.
 * A right click on a name label or a handle is passed back up; any other context menu request is
 * signalled with a screen position.
 */
#include "floorplot/ui/surfaceview.h"

#include "floorplot/ui/planitems.h"
#include "shared/core/twips.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace floorplot {

QStringList droppedfiles(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    // A single non-local URL makes the whole drag count as empty, so a mixed drag is refused
    // rather than partly taken.
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        paths.append(url.toLocalFile());
    }
    return paths;
}

SurfaceView::SurfaceView(QGraphicsScene *scene, QWidget *parent)
    : QGraphicsView(scene, parent)
{
    setObjectName(QStringLiteral("Baseframe"));
    setAccessibleName(QStringLiteral("平面図"));
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Scene units are twips; scaling by the inverse of twips per pixel makes that many twips fill
    // one screen pixel.
    setTransform(QTransform::fromScale(1 / shared::twips::perpixel, 1 / shared::twips::perpixel));
    setBackgroundBrush(Qt::white);
    setRenderHint(QPainter::Antialiasing, false);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setAcceptDrops(true);
    setFocusPolicy(Qt::ClickFocus);
}

QSizeF SurfaceView::sizetwips() const
{
    return {shared::twips::frompixels(width()), shared::twips::frompixels(height())};
}

void SurfaceView::place(const QRect &pixels)
{
    setGeometry(pixels);
    // Setting the rectangle on both the scene and the view pins what is shown to the surface size,
    // so items lying outside it neither scroll nor move the view.
    const QRectF scenerect(0, 0, shared::twips::frompixels(pixels.width()),
                           shared::twips::frompixels(pixels.height()));
    if (scene())
        scene()->setSceneRect(scenerect);
    setSceneRect(scenerect);
}

namespace {

// Offers a drag holding files a copy and refuses anything else.
void offercopy(QDropEvent *event)
{
    if (droppedfiles(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace

void SurfaceView::dragEnterEvent(QDragEnterEvent *event)
{
    offercopy(event);
}

void SurfaceView::dragMoveEvent(QDragMoveEvent *event)
{
    offercopy(event);
}

void SurfaceView::dropEvent(QDropEvent *event)
{
    const QStringList paths = droppedfiles(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    Q_EMIT filesdropped(paths);
}

} // namespace floorplot

namespace floorplot {

void SurfaceView::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Mouse) {
        // Ignoring the event lets it go on to the parent widget, which leaves the right button to
        // these items.
        for (QGraphicsItem *item : items(event->pos())) {
            if (dynamic_cast<NameLabelItem *>(item) || dynamic_cast<HandleItem *>(item)) {
                event->ignore();
                return;
            }
        }
    }
    event->accept();
    // A keyboard request carries no mouse point, so the menu is placed at the centre of the
    // visible surface.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : viewport()->mapToGlobal(viewport()->rect().center());
    Q_EMIT contextmenuasked(at);
}

} // namespace floorplot
