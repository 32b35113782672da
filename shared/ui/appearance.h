#pragma once
// Fonts that show Japanese text, and the desktop's system colours.

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace shared::appearance {

// A font for a face named by the programs' designs ("ＭＳ ゴシック", "ＭＳ Ｐゴシック"), with
// the Japanese faces installed here as fallbacks: IPAGothic stands in for the fixed-pitch
// face, IPAPGothic for the proportional one.
QFont face(const QString &name, double pointsize, bool bold = false);

// The programs' default user-interface font: proportional Japanese, 9 point.
QFont uifont();

// The desktop's system colours, as the designs name them.
enum class SystemColour {
    WindowText,
    WindowBackground,
    ButtonFace,
    Highlight,
    HighlightText,
};
QColor systemcolour(SystemColour colour);

// Fills the widget's background with the colour.
void fillbackground(QWidget *widget, const QColor &colour);

// A colour stored as one number: 0x00BBGGRR, or a system colour 0x800000nn
// (0x80000008 window text, 0x80000005 window background, 0x8000000F button face,
// 0x8000000D highlight, 0x8000000E highlight text). Other system colours give window text.
QColor fromcolournumber(quint32 value);

} // namespace shared::appearance
