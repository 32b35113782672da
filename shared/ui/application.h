#pragma once
// What every program of the suite does first: the Japanese user-interface font, and Qt's own
// dialogs and buttons in Japanese.

class QApplication;

namespace shared {

void setupapplication(QApplication &app);

} // namespace shared
