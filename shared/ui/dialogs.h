#pragma once
// The window of a dialog: a title bar with a close box and nothing else, no minimise and no
// maximise box (the window manager learns so from the flags), at the fixed size its layout
// places every control in.

#include <Qt>

namespace shared {

inline constexpr Qt::WindowFlags dialogflags = Qt::Dialog | Qt::CustomizeWindowHint |
                                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                               Qt::MSWindowsFixedSizeDialogHint;

} // namespace shared
