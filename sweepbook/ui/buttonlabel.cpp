/*
 * Styles the label as a button, painting the given colour behind it through autofill; every mouse
 * press, of any button, is accepted so it goes no further, and emits pressed().
 */
#include "sweepbook/ui/buttonlabel.h"

#include "shared/ui/accessibility.h"

#include <QMouseEvent>

namespace sweepbook {

ButtonLabel::ButtonLabel(const QString &text, const QColor &background, QWidget *parent)
    : QLabel(text, parent)
{
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    shared::accessibility::setrole(this, QAccessible::Button);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
}

void ButtonLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed();
}

} // namespace sweepbook
