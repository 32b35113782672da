#pragma once
// Text boxes in a window whose changes the program takes back as steps of its own undo stack
// leave the keys of undo and redo (Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z) to the program: what was
// typed is taken back with every other change, in their order, instead of keystroke by
// keystroke inside the box alone.

class QWidget;

namespace shared {

void leaveundokeys(QWidget *textbox);

} // namespace shared
