/*
 * Shows either a loaded picture or a placeholder for one that could not be read. setpicture clears
 * the placeholder name and setplaceholder clears the picture, so at most one of the two is drawn,
 * and clear leaves an empty box. paintEvent draws the picture scaled and centred by drawnrect, or
 * else the dashed grey placeholder with the name.
 */
#include "sweepbook/ui/photobox.h"

#include "shared/ui/accessibility.h"

#include <QPainter>

namespace sweepbook {

void drawplaceholder(QPainter &painter, const QRect &box, const QString &name)
{
    painter.fillRect(box, QColor(242, 242, 242));
    painter.setPen(QPen(QColor(170, 170, 170), 1, Qt::DashLine));
    // Shrinking by one pixel keeps the dashed border inside the right and bottom edges of the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(QColor(110, 110, 110));
    painter.drawText(box.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWrapAnywhere, name);
}

PhotoBox::PhotoBox(QWidget *parent)
    : QWidget(parent)
{
    shared::accessibility::setrole(this, QAccessible::Graphic);
}

void PhotoBox::setpicture(const QImage &picture)
{
    m_picture = picture;
    m_name.clear();
    setToolTip({});
    update();
}

void PhotoBox::setplaceholder(const QString &name, const QString &reason)
{
    m_picture = QImage();
    m_name = name;
    setToolTip(name + u'\n' + reason);
    update();
}

void PhotoBox::clear()
{
    setpicture({});
}

QRect PhotoBox::drawnrect() const
{
    if (m_picture.isNull())
        return {};
    // Example: a 400×300 picture in a 200×200 box becomes 200×150 at (0, 25); a 1000×1 picture in
    // a 100×100 box scales to 100×0, which the next line raises to 100×1.
    QSize drawn = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    drawn = drawn.expandedTo(QSize(1, 1));
    return QRect(QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
}

void PhotoBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(drawnrect(), m_picture);
        return;
    }
    if (!m_name.isEmpty())
        drawplaceholder(painter, rect(), m_name);
}

} // namespace sweepbook
