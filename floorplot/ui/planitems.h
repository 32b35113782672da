#pragma once
// The element kinds of the plan scene, one item class each. The scene is in twips; the view
// shows it at 1/15, so pens are cosmetic (widths in pixels) and texts are drawn in pixels.

#include "floorplot/core/elements.h"

#include <QGraphicsItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QStaticText>

namespace floorplot {

// Line1 to Line4 of a shape: 2 pixels wide in the shape's colour; they take no mouse input.
class SegmentItem : public QGraphicsLineItem
{
public:
    SegmentItem();
    void setcolour(qint32 colour);
    // The line's box and two pixels around it: no stroked outline is computed, which matters
    // for plans of thousands of shapes.
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    qint32 m_colour = -1;
    QColor m_pencolour;
};

// Circle1: the largest circle centred in its box, 2 pixels wide, not filled.
class EllipseItem : public QGraphicsItem
{
public:
    EllipseItem();
    void setbox(const Box &box);
    void setcolour(qint32 colour);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    QRectF circlerect() const;
    QRectF m_box;
    QColor m_pen;
    qint32 m_colour = -1;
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

private:
    Label m_label;
    QStaticText m_text; // the caption laid out once, for fast repaints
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
class MarkerLineItem : public QGraphicsLineItem
{
public:
    MarkerLineItem();
};

// Rotatehandle: a black square without border at the end of the marker line.
class HandleItem : public QGraphicsRectItem
{
public:
    HandleItem();
};

// Whilemoverotate: the opaque black square that follows the mouse while the handle is dragged.
class GhostSquareItem : public QGraphicsRectItem
{
public:
    GhostSquareItem();
};

// Areaframe: the room, a 1-pixel black border, transparent inside; a press on it is reported.
class AreaFrameItem : public QGraphicsRectItem
{
public:
    explicit AreaFrameItem(std::function<void()> pressed);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    std::function<void()> m_pressed;
};

} // namespace floorplot
