#pragma once
// The picture of the manual's procedure page: the program's own main window with a few example
// shapes in a six-mat room, and callout lines from its parts to the labels that explain them.
// The labels themselves lie on the page over the picture; their places and the parts they
// point at are listed here together.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

namespace floorplot {

// Where the picture stands on the page, in twips, and its own size in pixels.
inline constexpr QRect manualpictureplace(105, 270, 10635, 7125);
inline constexpr QSize manualpicturesize(873, 543);

enum class CalloutStyle {
    Step,        // a numbered step: bold, large
    Heading,     // a heading of the mouse actions: bold
    Explanation, // the text under a heading: the window's own font
    Pointer,     // an arrow word: bold, blue
};

// What a label points at in the main window.
enum class CalloutTarget {
    None,
    AreaLengths,
    ShapeButtons,
    EditButtons,
    SaveButton,
    ShapeLabel,
    RotateHandle,
    Shape,
    AreaFrame,
};

struct ManualLabel
{
    QString text;
    QRect place; // twips on the page; a width of 0: as wide and high as its text
    CalloutStyle style;
    CalloutTarget target;
};

const std::vector<ManualLabel> &manuallabels();
QFont calloutfont(CalloutStyle style);
QColor calloutcolour(CalloutStyle style);

// The picture, made from a main window with example shapes, rendered off the screen.
QImage manualpicture();

} // namespace floorplot
