#pragma once
// What every program of the suite does first: the Japanese user-interface font, Qt's own
// dialogs and buttons in Japanese, and the program's icon on its windows.

#include <QIcon>
#include <QString>

class QApplication;

namespace shared {

// Sets up the running program. Its icon is the one compiled in for its program file's name
// (":/icons/sweepbook.svg" for sweepbook); the desktop pairs its windows with the menu entry
// of that name ("household-sweepbook").
void setupapplication(QApplication &app);

// The icon of a program, drawn from its SVG at the sizes desktops ask for; a null icon for a
// name that has none.
QIcon programicon(const QString &program);

} // namespace shared
