/*
 * Paints a sample outline of one shape kind, with black size letters, at positions given as
 * fractions of the widget's current width and height, so the picture follows the widget's size.
 * The outline colour is kept in a member, and setoutline repaints with it; the letters stay black
 * whatever that colour is.
 */
#include "floorplot/ui/samplepicture.h"

#include "shared/ui/accessibility.h"

#include <QPainter>
#include <QPainterPath>

namespace floorplot {

SamplePicture::SamplePicture(ShapeKind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    // Reported to assistive tools as a graphic rather than a control.
    shared::accessibility::setrole(this, QAccessible::Graphic);
}

void SamplePicture::setoutline(const QColor &colour)
{
    m_outline = colour;
    update();
}

void SamplePicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().window());
    painter.setPen(QPen(m_outline, 2));
    const QFont letters = font();
    painter.setFont(letters);
    // Draws text centred in a 20 by 18 pixel box around at, in black; save and restore put the
    // outline pen back for the shape drawn after it.
    const auto letter = [&painter](QPointF at, const QString &text) {
        painter.save();
        painter.setPen(Qt::black);
        painter.drawText(QRectF(at.x() - 10, at.y() - 9, 20, 18), Qt::AlignCenter, text);
        painter.restore();
    };
    const double w = width();
    const double h = height();
    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    switch (m_kind) {
    case ShapeKind::Line: {
        // For a 100 by 60 widget, the line runs from x 20 to 80 at y 33, and A is centred at (50,
        // 19), just above it.
        const double y = h * 0.55;
        painter.drawLine(QPointF(w * 0.2, y), QPointF(w * 0.8, y));
        letter({w / 2, y - 14}, a);
        break;
    }
    case ShapeKind::Rectangle: {
        const QRectF box(w * 0.25, h * 0.25, w * 0.45, h * 0.6);
        painter.drawRect(box);
        letter({box.center().x(), box.top() - 10}, a);
        letter({box.right() + 14, box.center().y()}, b);
        break;
    }
    case ShapeKind::Circle: {
        const double d = h * 0.7;
        // The circle's diameter is 70% of the height, centred across the widget; the dashed line
        // through its middle is the diameter that A names.
        const QRectF box(w / 2 - d / 2, h * 0.2, d, d);
        painter.drawEllipse(box);
        painter.save();
        painter.setPen(QPen(m_outline, 1, Qt::DashLine));
        painter.drawLine(QPointF(box.left(), box.center().y()),
                         QPointF(box.right(), box.center().y()));
        painter.restore();
        letter({box.center().x(), box.center().y() - 10}, a);
        break;
    }
    case ShapeKind::Triangle: {
        // The base leaves room below it for the C field.
        const QPointF left(w * 0.2, h * 0.6);
        const QPointF right(w * 0.8, h * 0.6);
        const QPointF apex(w * 0.42, h * 0.1);
        QPainterPath path(left);
        path.lineTo(apex);
        path.lineTo(right);
        path.closeSubpath();
        painter.drawPath(path);
        letter((left + apex) / 2 + QPointF(-12, 0), a);
        letter((right + apex) / 2 + QPointF(12, 0), b);
        break;
    }
    }
}

} // namespace floorplot
