#include "shared/ui/wheelscroll.h"

#include <QApplication>
#include <QWheelEvent>
#include <cmath>

namespace shared {

namespace {
// One notch of a wheel, in the eighths of a degree that wheel events count.
constexpr double notch = 120;
} // namespace

WheelScroll::WheelScroll(QWidget *area, QScrollBar *vertical, int verticalline,
                         QScrollBar *horizontal, int horizontalline)
    : QObject(area)
{
    m_vertical.bar = vertical;
    m_horizontal.bar = horizontal;
    setlines(verticalline, horizontalline);
    area->installEventFilter(this);
    // The bars themselves move by the same steps as the area, not by their own.
    for (QScrollBar *bar : {vertical, horizontal}) {
        if (bar)
            bar->installEventFilter(this);
    }
}

void WheelScroll::setlines(int verticalline, int horizontalline)
{
    m_vertical.line = verticalline;
    m_horizontal.line = horizontalline;
}

bool WheelScroll::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && turn(static_cast<QWheelEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

bool WheelScroll::turn(QWheelEvent *event)
{
    int vertical = event->angleDelta().y();
    int horizontal = event->angleDelta().x();
    if ((event->modifiers() & Qt::ShiftModifier) && horizontal == 0)
        std::swap(vertical, horizontal);
    const bool movedvertically = move(m_vertical, vertical);
    const bool movedhorizontally = move(m_horizontal, horizontal);
    const bool moved = movedvertically || movedhorizontally;
    if (moved)
        event->accept();
    return moved;
}

bool WheelScroll::move(Axis &axis, int delta)
{
    if (delta == 0 || !axis.bar || axis.bar->isHidden() || axis.line <= 0)
        return false;
    // Turning the wheel away from the user (a positive delta) goes back up or left.
    axis.rest -= delta / notch * QApplication::wheelScrollLines() * axis.line;
    const double steps = std::trunc(axis.rest);
    axis.rest -= steps;
    axis.bar->setValue(axis.bar->value() + int(steps));
    return true;
}

} // namespace shared
