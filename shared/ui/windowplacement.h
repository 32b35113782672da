#pragma once
// A main window's place and size in twips, as the settings files keep them: the outer edges
// of the window, frame included.
//
// The real frame of a window is known only some time after the window manager has framed it,
// so the frame is taken as a fixed nominal one (4 pixels at the sides and bottom, 26 for the
// caption). Reading and writing use the same frame, so a placement written and read back gives
// the same window, run after run, whatever the real frame is.

#include "shared/core/settingslines.h"

#include <QMargins>
#include <QSize>
#include <QWidget>

namespace shared {

struct Placement
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

inline constexpr QMargins nominalframe(4, 26, 4, 4);

// The client size of a window whose outer size in twips is given.
QSize clientsize(double widthtwips, double heighttwips);

// Keeps a window (or the central area of a main window) from being made smaller than its
// layout's controls need, in twips: below that its bars would run into each other.
void setminimumclient(QWidget *window, double widthtwips, double heighttwips);

// The window's place (frame's top-left) and outer size, in twips.
Placement placementof(const QWidget *window);

// Moves and sizes the window to the placement. Returns false, and leaves the window as it
// was, when the placement is not one a window can take (no room left for the client area, or
// beyond any screen).
bool applyplacement(QWidget *window, const Placement &placement);

// The window's placement and its state (0 normal, 1 minimised, 2 maximised) as the settings
// files keep them.
settingslines::WindowKeys windowkeysof(const QWidget *window);

} // namespace shared
