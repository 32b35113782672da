/*
 * Builds the two widgets that show one tool. ToolPicture paints a loaded picture stretched over
 * its whole box, or a placeholder carrying the name when nothing could be loaded. ToolName is a
 * centred label whose palette switches between highlight and button colours as it is marked. Both
 * accept a press or a double-click and turn it into their own signal rather than passing it on to
 * the parent. maketoolpair creates one of each on the same parent, names them by index and wires
 * both press signals to one callback.
 */
#include "sweepbook/ui/toolpicture.h"

#include "shared/ui/accessibility.h"
#include "shared/ui/appearance.h"
#include "shared/ui/picturefile.h"
#include "sweepbook/ui/photobox.h"

#include <QMouseEvent>
#include <QPainter>

namespace sweepbook {

namespace appearance = shared::appearance;

ToolPicture::ToolPicture(QWidget *parent)
    : QWidget(parent)
{
    shared::accessibility::setrole(this, QAccessible::Button);
}

bool ToolPicture::load(const QString &folder, const QString &name)
{
    m_name = name;
    // A large picture is read at a size that still looks sharp in its box, not whole.
    const QSize wanted = size() * devicePixelRatioF() * 2;
    const shared::picturefile::Picture picture =
        shared::picturefile::readinfolder(folder, name, wanted);
    m_picture = QPixmap::fromImage(picture.image);
    // On success the tool tip is cleared; on failure it shows the name with the reader's error on
    // the next line.
    setToolTip(picture.ok() ? QString() : name + u'\n' + picture.error);
    update();
    // A failed read leaves m_picture null, which paintEvent and haspicture both take as no
    // picture.
    return !m_picture.isNull();
}

void ToolPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect box = rect();
    if (!m_picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Drawing into the full rect scales to the box without keeping the aspect ratio; the
        // smooth hint softens that scaling.
        painter.drawPixmap(box, m_picture);
        return;
    }
    drawplaceholder(painter, box, m_name);
}

void ToolPicture::mousePressEvent(QMouseEvent *event)
{
    // Accepting keeps the press from propagating to the parent widget.
    event->accept();
    emit pressed();
}

void ToolPicture::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    emit doubleclicked();
}

ToolName::ToolName(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    shared::accessibility::setrole(this, QAccessible::CheckBox);
    setmarked(false);
}

void ToolName::setmarked(bool marked)
{
    // checkedchanged goes out only on a real change, but the palette is rebuilt on every call, so
    // the constructor's call with false still sets the button colours.
    const bool changed = marked != m_marked;
    m_marked = marked;
    if (changed)
        shared::accessibility::checkedchanged(this);
    using appearance::SystemColour;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, appearance::systemcolour(marked ? SystemColour::Highlight
                                                                       : SystemColour::ButtonFace));
    colours.setColor(QPalette::WindowText,
                     marked ? appearance::systemcolour(SystemColour::HighlightText)
                            : palette().color(QPalette::ButtonText));
    setPalette(colours);
}

void ToolName::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed();
}

void ToolName::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    emit doubleclicked();
}

Toolpair maketoolpair(QWidget *parent, int i, std::function<void()> pressed)
{
    Toolpair pair{new ToolPicture(parent), new ToolName(parent)};
    pair.picture->setObjectName(QStringLiteral("bmpimage%1").arg(i));
    pair.name->setObjectName(QStringLiteral("bmplabel%1").arg(i));
    // The widget itself is the connection's context, so each connection ends when its widget is
    // destroyed.
    QObject::connect(pair.picture, &ToolPicture::pressed, pair.picture, pressed);
    QObject::connect(pair.name, &ToolName::pressed, pair.name, pressed);
    return pair;
}

} // namespace sweepbook
