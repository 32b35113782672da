#pragma once
// The timetable's caption: the title of its main window and of the message boxes it shows.

#include <QString>

namespace hourboard {

inline QString caption()
{
    return QStringLiteral("Hourboard");
}

} // namespace hourboard
