/*
 * Paints outline rectangles. PageSurface first draws its kept content through shared::Surface and
 * then, when the border is on, a WindowText border. FrameShape draws only a rectangle in its own
 * colour.
 */
#include "hourboard/ui/pagesurface.h"

#include "shared/ui/appearance.h"

#include <QPainter>

namespace hourboard {

PageSurface::PageSurface(const QColor &background, QWidget *parent)
    : shared::Surface(shared::Surface::Unit::Twips, parent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
}

void PageSurface::setborder(bool on)
{
    if (m_border == on)
        return;
    m_border = on;
    update();
}

void PageSurface::paintEvent(QPaintEvent *event)
{
    shared::Surface::paintEvent(event);
    if (!m_border)
        return;
    QPainter painter(this);
    painter.setPen(shared::appearance::systemcolour(shared::appearance::SystemColour::WindowText));
    // A one-pixel-pen rectangle covers width + 1 by height + 1 pixels, so shrinking it by one on
    // the right and bottom keeps the edge inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

FrameShape::FrameShape(const QColor &colour, QWidget *parent)
    : QWidget(parent)
    , m_colour(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FrameShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(m_colour);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace hourboard
