#pragma once
// What the controls of every window of the suite do as users of any desktop program expect,
// set up once for the whole program:
//
// - Enter presses the push button that has the focus, as Space does. (Qt's buttons take Enter
//   only inside dialogs, where it presses the focused or the default button; that stays so.)
// - A single-line box that is not being edited shows the beginning of its text. Setting a text
//   leaves the caret, and with it the visible part, at the text's end, so that a name longer
//   than its box showed only its last characters; the box now shows its first ones, and when
//   the user leaves a box it scrolls back to the beginning too. The box that has the focus of
//   its window keeps its caret where the user put it.

class QApplication;
class QLineEdit;

namespace shared {

void installcontrolhabits(QApplication &app);

// Selects the whole text of a box with the caret at its beginning, so that the box goes on
// showing its first characters; typing replaces the text as after any select-all.
void selectwhole(QLineEdit *box);

} // namespace shared
