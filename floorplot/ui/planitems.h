#pragma once
// The element kinds of the plan scene, one item class each. The scene is in twips; the view
// shows it at 1/15, so line widths are given in pixels and texts are drawn in pixels. Straight
// lines are drawn in whole device pixels at every scale of the screen: one solid line, as
// wide as its pixels times the scale, never thinner lines side by side with gaps between.

#include "floorplot/core/elements.h"
#include "floorplot/ui/outlinelayer.h"

#include <QGraphicsItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <functional>

namespace floorplot {

// A straight line of a width in pixels and a colour, drawn by drawsolidline; it takes no
// mouse input.
class SolidLineItem : public QGraphicsLineItem
{
public:
    SolidLineItem(double widthpixels, const QColor &colour);
    void setlinecolour(const QColor &colour);
    // The line's box and two pixels around it: no stroked outline is computed, which matters
    // for plans of thousands of shapes.
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    double m_width;
    QColor m_colour;
};

// A label as drawn: window-background fill and black text, or the highlight colours.
class LabelItem : public QGraphicsItem
{
public:
    LabelItem();
    void setlabel(const Label &label);
    const Label &label() const { return m_label; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

    // The font of labels, and the size in twips of a label with a caption.
    static QFont font(bool bold);
    static QSizeF measure(const QString &caption, bool bold);
    // What a label shows of its caption: a name of more than shownlength characters (a name
    // no one types, but a damaged file may hold) ends in "…" there, so that it neither takes
    // seconds to lay out nor runs across the plan. The name itself stays whole.
    static constexpr qsizetype shownlength = 80;
    static QString shown(const QString &caption);

private:
    Label m_label;
    QString m_shown;
};

// What happens to a shape's name label under the mouse.
class LabelHandler
{
public:
    virtual ~LabelHandler() = default;
    virtual void labelpressed(int row, QPointF position) = 0;
    virtual void labelmoved(int row, QPointF position, int buttons) = 0;
    virtual void labelreleased(int row) = 0;
    virtual void labeldoubleclicked(int row) = 0;
};

// Shapename: the shape's name; the only element that picks and moves a shape.
class NameLabelItem : public LabelItem
{
public:
    NameLabelItem(int row, LabelHandler *handler);
    int row() const { return m_row; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int m_row;
    LabelHandler *m_handler;
};

// WhilemoveShapename: the ghost that follows the mouse while a label is dragged.
class GhostLabelItem : public LabelItem
{
public:
    GhostLabelItem();
};

// Activeline: 1 pixel in the window-text colour from the selected shape's centre.
class MarkerLineItem : public SolidLineItem
{
public:
    MarkerLineItem();
};

// What an element that is dragged reports, in scene positions; buttons are a bit set (1 left,
// 2 right, 4 middle), button the one that went down or up.
struct DragCallbacks
{
    std::function<void(QPointF position, int button)> pressed;
    std::function<void(QPointF position, int buttons)> moved;
    std::function<void(int button)> released;
};

// An element that takes every mouse button and reports its presses, moves and releases.
template <typename Item> class DraggedItem : public Item
{
public:
    explicit DraggedItem(DragCallbacks callbacks)
        : m_callbacks(std::move(callbacks))
    {
        this->setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        event->accept();
        m_callbacks.pressed(event->scenePos(), int(event->button()));
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override
    {
        m_callbacks.moved(event->scenePos(), int(event->buttons()));
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override
    {
        event->accept();
        m_callbacks.released(int(event->button()));
    }

private:
    DragCallbacks m_callbacks;
};

// Rotatehandle: a black square without border at the end of the marker line. While it is
// dragged it is concealed, not hidden, so that it keeps the mouse.
class HandleItem : public DraggedItem<QGraphicsRectItem>
{
public:
    explicit HandleItem(DragCallbacks callbacks);
    void setconcealed(bool concealed);
    bool isconcealed() const { return m_concealed; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    bool m_concealed = false;
};

// Whilemoverotate: the opaque black square that follows the mouse while the handle is dragged.
class GhostSquareItem : public QGraphicsRectItem
{
public:
    GhostSquareItem();
};

// jyougipad: the ruler's transparent pad over the whole surface, with its grey caption in the
// middle and a cross-hair cursor; every press on the surface that misses a label or the
// rotate handle lands on it.
class RulerPadItem : public DraggedItem<QGraphicsItem>
{
public:
    explicit RulerPadItem(DragCallbacks callbacks);
    void setrect(const QRectF &rect);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

    static QString caption();

private:
    QRectF m_rect;
};

// jyougi: the ruler's measuring line, grey and 2 pixels wide.
class RulerLineItem : public SolidLineItem
{
public:
    RulerLineItem();
};

// Areaframe: the room, a 1-pixel black border, transparent inside; a press on it is reported.
class AreaFrameItem : public QGraphicsRectItem
{
public:
    explicit AreaFrameItem(std::function<void()> pressed);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    std::function<void()> m_pressed;
};

// The underlay: a picture stretched over its place on the surface, under the area frame and
// everything else, at the strength the user chose. It takes no mouse input of its own: the
// scene moves it by a drag with Shift held.
class UnderlayItem : public QGraphicsItem
{
public:
    UnderlayItem();
    void setpicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    // Its place on the surface, twips.
    void setplace(const QRectF &place);
    const QRectF &place() const { return m_place; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    QImage m_picture;
    QRectF m_place;
};

} // namespace floorplot
