#pragma once
// Drop-down lists as users expect them to open: the whole list at once (as far as the screen
// allows), written in the list's own font, and dropped down by a press anywhere on the arrow
// at the right, its edge included. (Qt shows ten entries and scrolls the rest, writes them in
// the program's font, and a list one can also type into opens only on the inner part of its
// arrow.)

class QComboBox;

namespace shared {

void opensasexpected(QComboBox *chooser);

} // namespace shared
