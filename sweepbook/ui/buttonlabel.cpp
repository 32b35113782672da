#include "sweepbook/ui/buttonlabel.h"

#include <QMouseEvent>

namespace sweepbook {

ButtonLabel::ButtonLabel(const QString &text, const QColor &background, QWidget *parent)
    : QLabel(text, parent)
{
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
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
