#pragma once
// The outlines of every shape (Line1 to Line4 and Circle1 of each row) drawn by one item of
// the scene: a plan of thousands of shapes is painted in one pass, its straight lines in one
// call for each colour, instead of by thousands of items one after another. A changed row
// repaints only where it was and where it is; a paint draws only the rows in the exposed part.
// Outlines take no mouse input; they lie above the area frame and below every label.

#include "floorplot/core/elements.h"

#include <QColor>
#include <QGraphicsItem>
#include <QLineF>
#include <array>
#include <vector>

namespace floorplot {

// Draws straight lines widthpixels (logical pixels) wide, all in one colour: for each, as many
// lines one device pixel wide as the width takes at the painter's scale (2 at scale 1, 3 at
// 1.5, 4 at 2), side by side on the centres of device pixels, with square ends so that
// outlines close at their corners. Lines one device pixel wide are the painter's fast path.
void drawsolidlines(QPainter *painter, const std::vector<QLineF> &lines, double widthpixels,
                    const QColor &colour);
void drawsolidline(QPainter *painter, const QLineF &line, double widthpixels, const QColor &colour);


// One of a row's segments as drawn.
class DrawnSegment
{
public:
    QLineF line() const { return m_line; }
    bool isVisible() const { return m_visible; }

private:
    friend class OutlineLayer;
    QLineF m_line;
    bool m_visible = false;
};

// A row's circle as drawn: the largest circle centred in its box.
class DrawnCircle
{
public:
    bool isVisible() const { return m_visible; }
    QRectF circlerect() const;
    // The circle and its pen's two pixels around it.
    QRectF boundingRect() const;

private:
    friend class OutlineLayer;
    QRectF m_box;
    bool m_visible = false;
};

class OutlineLayer : public QGraphicsItem
{
public:
    OutlineLayer();

    // Rows are numbered as in the plan; row 0 is never drawn.
    void setrow(int row, const ShapeElements &elements);
    // The last row goes (an undone new shape).
    void removelastrow();
    void clear();

    const DrawnSegment *line(int row, int k) const
    {
        return &m_rows[std::size_t(row)].lines[std::size_t(k)];
    }
    const DrawnCircle *circle(int row) const { return &m_rows[std::size_t(row)].circle; }
    QColor colour(int row) const { return m_rows[std::size_t(row)].colour; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *) override;

private:
    struct Row
    {
        std::array<DrawnSegment, 4> lines;
        DrawnCircle circle;
        QColor colour;
        QRectF bounds; // what it covers, with its pen; empty when nothing of it shows
    };
    static QRectF boundsof(const Row &row);

    std::vector<Row> m_rows;
};

} // namespace floorplot
