/*
 * Draws a square push button from a face and a tool icon, and turns mouse and keyboard input into
 * one clicked signal. Every handler shares the m_pressed flag. A left press or a Space press sets
 * it, and paintEvent reads it through iconposition to choose the face and the icon's place. Only a
 * release that finds it set emits clicked.
 */
#include "floorplot/ui/picturebutton.h"

#include "shared/core/twips.h"
#include "shared/ui/accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace floorplot {

namespace {

// Sizes and places are in twips. The pressed icon sits 30 twips further right and 15 further down
// than the raised one, so it looks pushed in.
constexpr double facesize = 480;
constexpr double iconsize = 330;
const QPoint raisedicon(60, 60);
const QPoint pressedicon(90, 75);

} // namespace

PictureButton::PictureButton(ToolIcon icon, const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_caption(caption)
{
    shared::accessibility::setrole(this, QAccessible::Button);
    setAccessibleName(caption);
    setToolTip(caption);
    // The button takes focus by Tab only, so a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    resize(sizeHint());
}

QSize PictureButton::sizeHint() const
{
    const int side = shared::twips::topixelsrounded(facesize);
    return {side, side};
}

QPoint PictureButton::iconposition() const
{
    return m_pressed ? pressedicon : raisedicon;
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawbuttonface(painter, rect(), m_pressed, palette());
    const QPoint icon = iconposition();
    drawtoolicon(painter, m_icon,
                 QRectF(shared::twips::topixels(icon.x()), shared::twips::topixels(icon.y()),
                        shared::twips::topixels(iconsize), shared::twips::topixels(iconsize)));
    if (hasFocus()) {
        // A dotted frame inside the face, as push buttons of this look mark the focus.
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the one-pixel dotted pen on pixel centres, three pixels inside
        // each edge.
        painter.drawRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5));
    }
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    // Presses of every button are accepted, so none reaches the parent widget.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    update();
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    update();
    const QPointF at = event->position();
    // A release dragged off the button restores the raised face but emits nothing.
    if (at.x() >= 0 && at.x() <= width() && at.y() >= 0 && at.y() <= height())
        Q_EMIT clicked();
}

void PictureButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The press of a double click is no new press: its release runs nothing.
    event->accept();
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        if (!event->isAutoRepeat()) {
            m_pressed = true;
            update();
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT clicked();
        break;
    default:
        // Other keys go to QWidget and leave before the accept below, so the parent may still
        // handle them.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PictureButton::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (!m_pressed)
        return;
    m_pressed = false;
    update();
    Q_EMIT clicked();
}

void PictureButton::focusOutEvent(QFocusEvent *event)
{
    // A press by Space that loses the focus before its release runs nothing.
    if (m_pressed && event->reason() != Qt::PopupFocusReason) {
        // When focus moves to a popup, the press stays, and the later Space release can still run
        // the action.
        m_pressed = false;
        update();
    }
    QWidget::focusOutEvent(event);
}

} // namespace floorplot
