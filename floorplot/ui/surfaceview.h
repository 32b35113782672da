#pragma once
// Baseframe: the drawing surface, white, showing the plan scene (twips) at 1/15, one twip in
// fifteen to a pixel. It takes files dropped from the desktop.

#include <QGraphicsView>
#include <QStringList>

class QMimeData;

namespace floorplot {

class SurfaceView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit SurfaceView(QGraphicsScene *scene, QWidget *parent = nullptr);

    // The surface's size in twips.
    QSizeF sizetwips() const;
    // Sizes the surface, in whole pixels, and the scene with it.
    void place(const QRect &pixels);

Q_SIGNALS:
    void filesdropped(const QStringList &paths);
    // The context menu was asked for at a point of the screen, off the labels and the rotate
    // handle (which take the right button for dragging).
    void contextmenuasked(QPoint global);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};

// The local files a drag carries; empty when it carries anything else.
QStringList droppedfiles(const QMimeData *data);

} // namespace floorplot
