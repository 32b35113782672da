/*
 * Builds fonts with Japanese fallback families, and maps named system colours and stored colour
 * numbers onto the application palette, so colours follow the desktop's theme as it is when they
 * are asked for.
 */
#include "shared/ui/appearance.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace shared::appearance {

QFont face(const QString &name, double pointsize, bool bold)
{
    // Both the fullwidth Ｐ and the ASCII P count as proportional, so "ＭＳ Ｐゴシック" picks IPAPGothic,
    // as does any name containing a capital P.
    const bool proportional = name.contains(u'Ｐ') || name.contains(u'P');
    QFont font;
    // The named face comes first; IPAGothic follows even after IPAPGothic, so it backs both kinds.
    font.setFamilies({name,
                      proportional ? QStringLiteral("IPAPGothic") : QStringLiteral("IPAGothic"),
                      QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setStyleHint(proportional ? QFont::SansSerif : QFont::Monospace);
    font.setPointSizeF(pointsize);
    font.setBold(bold);
    return font;
}

QFont uifont()
{
    return face(QStringLiteral("ＭＳ Ｐゴシック"), 9);
}

QColor systemcolour(SystemColour colour)
{
    // Read at each call, so later calls see a changed palette but colours already returned do not
    // change.
    const QPalette palette = QApplication::palette();
    switch (colour) {
    case SystemColour::WindowText:
        return palette.color(QPalette::WindowText);
    case SystemColour::WindowBackground:
        return palette.color(QPalette::Base);
    case SystemColour::ButtonFace:
        return palette.color(QPalette::Button);
    case SystemColour::Highlight:
        return palette.color(QPalette::Highlight);
    case SystemColour::HighlightText:
        return palette.color(QPalette::HighlightedText);
    }
    return palette.color(QPalette::WindowText);
}

void fillbackground(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

QColor fromcolournumber(quint32 value)
{
    // Bit 31 marks a system colour indexed by the low byte: 0x8000000F gives button face, while
    // 0x80000008 and any unlisted index give window text.
    if (value & 0x80000000u) {
        switch (value & 0xFFu) {
        case 0x05:
            return systemcolour(SystemColour::WindowBackground);
        case 0x0F:
            return systemcolour(SystemColour::ButtonFace);
        case 0x0D:
            return systemcolour(SystemColour::Highlight);
        case 0x0E:
            return systemcolour(SystemColour::HighlightText);
        default:
            return systemcolour(SystemColour::WindowText);
        }
    }
    // Red is the low byte: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

} // namespace shared::appearance
