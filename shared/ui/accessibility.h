#pragma once
// Controls the programs draw themselves, made known to screen readers and desktop automation
// (which reach them through the desktop's accessibility bus, AT-SPI) as what they are to the
// user, as Qt's own controls are: a picture button is a button named by its caption, a tool's
// name that marks it is a check box, a drawn surface a picture whose texts can be read.
//
// The control keeps its looks and its mouse handling; what it tells assistive technology is
// its role, its accessible name (the widget's accessibleName(), or else its "text" property,
// as a label's caption) and, for a check box, its "checked" property. Assistive technology
// presses it as the mouse does: a left press and release at its middle.

#include <QAccessible>

class QComboBox;
class QWidget;

namespace shared::accessibility {

// Marks a control drawn by the program with the role it has for the user. Call it before the
// control is first shown.
void setrole(QWidget *control, QAccessible::Role role);

// Tells assistive technology that a check box's "checked" property changed.
void checkedchanged(QWidget *control);

// Names a drop-down list by its caption. Qt on this desktop reports a list's current entry as
// its name (the caption is meant to come from a label beside it), so the caption is its
// description as well, and the box to type in of an editable list is named by it too.
void namelist(QComboBox *list, const QString &caption);

} // namespace shared::accessibility
