#pragma once
// A surface that keeps what was drawn on it.
//
// Drawing calls append operations to a list; paintEvent replays the list, skipping operations
// that lie wholly outside the exposed area. Coordinates are in the surface's unit (twips or
// pixels); pen widths are in pixels. Tests read operations() or render the widget.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPolygonF>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QWidget>
#include <vector>

namespace shared {

class Surface : public QWidget
{
    Q_OBJECT
public:
    enum class Unit { Pixels, Twips };

    struct Operation
    {
        enum class Kind { Line, Box, Polygon, Ellipse, Text };
        Kind kind = Kind::Line;
        QPolygonF points;    // Line: two points; Box, Ellipse: two corners; Polygon: its points;
                             // Text: the top-left corner
        QColor pen;          // line, outline or text colour; invalid: no outline
        QColor fill;         // invalid: not filled
        double penwidth = 1; // pixels
        QString text;
        QFont font;
    };

    explicit Surface(Unit unit, QWidget *parent = nullptr);

    Unit unit() const { return m_unit; }
    const std::vector<Operation> &operations() const { return m_operations; }

    void clear();
    void line(QPointF from, QPointF to, const QColor &colour, double widthpixels = 1);
    // A box from corner to corner, both included: an outline, a fill, or a fill with an
    // outline (pass an invalid colour for what is not wanted).
    void box(QPointF corner1, QPointF corner2, const QColor &outline, const QColor &fill = {});
    void polygon(const QPolygonF &points, const QColor &outline, const QColor &fill);
    void ellipse(QPointF corner1, QPointF corner2, const QColor &outline, const QColor &fill = {});
    // Text with its top-left corner at the point, transparent background, not clipped.
    void text(QPointF topleft, const QString &text, const QColor &colour, const QFont &font);
    void text(QPointF topleft, const QString &text, const QColor &colour);

    // Width and line height of a text in the surface's unit.
    double textwidth(const QString &text, const QFont &font) const;
    double textheight(const QFont &font) const;

    // Size and positions converted between the surface's unit and pixels.
    double topixels(double units) const;
    double fromunits(double pixels) const { return pixels * unitsperpixel(); }
    double unitsperpixel() const;
    double widthunits() const { return fromunits(width()); }
    double heightunits() const { return fromunits(height()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void append(Operation operation);
    // Asks for one repaint of the whole surface; further drawing before it adds nothing.
    void requestrepaint();
    QPointF topixels(QPointF point) const;
    // Line heights of the fonts met while painting; texts mostly share one font.
    class TextHeights
    {
    public:
        double height(const QFont &font);

    private:
        QFont m_font;
        double m_height = 0;
        bool m_valid = false;
    };
    QRectF pixelbounds(const Operation &operation, TextHeights &heights) const;
    // The laid-out form of a text in a font. Programs draw the same texts again after every
    // change, so layouts are kept across clear(); the cache is emptied when it grows large.
    const QStaticText &laidout(const QString &text, const QFont &font);

    Unit m_unit;
    std::vector<Operation> m_operations;
    QHash<QString, QStaticText> m_layouts;
    QFont m_layoutfont;
    QString m_layoutfontkey;
    bool m_repaintrequested = false;
};

} // namespace shared
