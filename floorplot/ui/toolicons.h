#pragma once
// The icons of the top bar's picture buttons and the faces they sit on, drawn as shapes (no
// bitmaps), so that they stay sharp at any screen scale.

#include <QRectF>

class QPainter;
class QPalette;

namespace floorplot {

enum class ToolIcon { NewWindow, Open, Save, Copy, Paste };

// Draws the icon into box (square).
void drawtoolicon(QPainter &painter, ToolIcon icon, const QRectF &box);

// Draws a button face over rect: raised (light upper and left edges, dark lower and right
// ones) or pressed (the other way round, on a darker face).
void drawbuttonface(QPainter &painter, const QRectF &rect, bool pressed, const QPalette &palette);

} // namespace floorplot
