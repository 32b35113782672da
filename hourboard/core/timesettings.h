#pragma once
// The settings file "schedule.ini": the main window's placement, the shown hour range and the
// three display check marks, read when the window loads and written at the normal exit.

#include "hourboard/core/timescale.h"
#include "shared/core/settingslines.h"

#include <QString>
#include <optional>

namespace hourboard {

QString settingspath(const QString &folder);

// The check marks "総合グラフを表示", "罫線を表示" and "時間数を表示".
struct DisplayOptions
{
    bool totalgraph = false;
    bool keisengraph = false;
    bool timelong = false;
};

struct TimeSettings
{
    shared::settingslines::WindowKeys window;
    // The texts of the hour lists, when the file names the hours: the number read, in decimal.
    std::optional<QString> timestart;
    std::optional<QString> timeend;
    DisplayOptions options;
    // Non-empty lines that hold no key (the section line "[window]" aside): the next write of
    // the file leaves them out.
    QStringList unread;
};

// Reads the text of the file. Keys are found anywhere in a line, in any letter case; a key
// met on several lines takes its value from the last one.
TimeSettings readsettings(const QString &text);

// What the user is told about lines of the file that hold no key; empty when there are none.
QString unreadsettings(const QStringList &unread);

// The whole text of the file, CR LF line ends included.
QString settingstext(const shared::settingslines::WindowKeys &window, const HourRange &range,
                     const DisplayOptions &options);

} // namespace hourboard
