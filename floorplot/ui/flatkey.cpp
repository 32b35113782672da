/*
 * Implements a self-painted key that fills itself with its lit colour or the system button face,
 * outlines itself and centres its caption. A mouse press or a double click emits pressed. Because
 * mouse tracking is on, every mouse move over the key emits hovered. setlit repaints only when the
 * lit state actually changes.
 */
#include "floorplot/ui/flatkey.h"

#include "shared/ui/appearance.h"

#include <QMouseEvent>
#include <QPainter>

namespace floorplot {

namespace {
using shared::appearance::SystemColour;
using shared::appearance::systemcolour;
} // namespace

FlatKey::FlatKey(const QString &caption, const QColor &litcolour, QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
    , m_litcolour(litcolour)
{
    setAccessibleName(caption);
    // With no focus policy, clicking the key leaves keyboard focus on whatever widget held it.
    setFocusPolicy(Qt::NoFocus);
    // Tracking delivers moves even with no button held, so plain hovering emits hovered.
    setMouseTracking(true);
}

void FlatKey::setlit(bool lit)
{
    // Skips a needless repaint when the state is unchanged.
    if (lit == m_lit)
        return;
    m_lit = lit;
    update();
}

void FlatKey::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_lit ? m_litcolour : systemcolour(SystemColour::ButtonFace));
    painter.setPen(systemcolour(SystemColour::WindowText));
    // Shrinking by one keeps the border's right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, m_caption);
}

void FlatKey::mousePressEvent(QMouseEvent *event)
{
    // Accepting stops the press from reaching the parent widget.
    event->accept();
    Q_EMIT pressed();
}

void FlatKey::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click counts as one more press.
    event->accept();
    Q_EMIT pressed();
}

void FlatKey::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    Q_EMIT hovered();
}

} // namespace floorplot
