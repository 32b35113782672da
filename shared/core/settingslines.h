#pragma once
// Lines of the programs' small settings files: "key=value" lines read whatever the letter case
// of the key, and the lines that keep a main window's placement in twips ("mainleft=",
// "maintop=", "mainwidth=", "mainheight=", "mainwindowstate=").

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace shared::settingslines {

// The text with the letters A to Z made small; Japanese and all other characters, full-width
// letters included, stay as they are.
QString asciilower(QStringView text);

// The value of key on line: when the line holds the key anywhere (the letters A to Z compared
// without regard to their case), the text after as many characters as the key has (the key is
// taken to begin the line). No value when the line does not hold the key.
std::optional<QString> keyvalue(const QString &line, QStringView key);

// A main window's outer edges in twips and its state: 0 normal, 1 minimised, 2 maximised.
struct WindowKeys
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double state = 0;

    // A placement is applied only when both the width and the height are non-zero.
    bool hasplacement() const { return width != 0 && height != 0; }
};

// Takes every window key that line holds into keys, each value by the leading-number parse
// (0 when it does not start with a number). Returns whether the line held a window key.
bool readwindowkey(const QString &line, WindowKeys &keys);

// The four lines "mainleft=" to "mainheight=" for the window. A minimised window is written
// as left 500, top 500, width 5000, height 5000; a width or height of exactly 540 twips is
// written with nothing after the "=".
QStringList placementlines(const WindowKeys &window);

// The line "mainwindowstate=" with the window's state.
QString stateline(const WindowKeys &window);

} // namespace shared::settingslines
