#pragma once
// Where the columns of the day page's entry rows stand, in twips of the page surface: the name
// box, the start and end time boxes, and the bar surface after them, with the header's
// captions above them.
//
// The time boxes are as wide as the design has them (450 twips) unless their font needs more
// to show every time from "0:00" to "27:59" whole, at whatever scale the screen has; the
// columns after them then move only as much as that needs.

#include <QFont>

namespace hourboard {

struct RowColumns
{
    static constexpr double nameleft = 120;
    static constexpr double namewidth = 1455;
    static constexpr double startleft = 1680;
    static constexpr double designtimewidth = 450;
    static constexpr double timegap = 150; // between a time box and what follows it

    double timewidth = designtimewidth;

    double endleft() const { return startleft + timewidth + timegap; }
    // The left of the bar surface: 2880 in the design.
    double barsleft() const { return endleft() + timewidth + timegap; }
    // The frame that marks the selected row, from 60 to short of the bar surface.
    double selectionwidth() const { return barsleft() - 105; }
    // The x of the first hour in the header strip.
    double scaleorigin() const { return barsleft() + 60; }
};

// The font of the time boxes: the face with the designs' half-width digits, a little smaller
// than the window's text.
QFont timeboxfont();

// The width in pixels a frameless time box needs to show the text whole: its text's width and
// the line edit's room for the caret.
int timeboxpixels(const QFont &font, const QString &text);

// The columns for time boxes in the font.
RowColumns rowcolumns(const QFont &timefont);

} // namespace hourboard
