#pragma once
// Starting other programs and handing files to the desktop.
//
// Programs are started from an argument list, never through a shell, so no text from a file
// or from the user can change what is run. Tests replace the launcher to see what would be
// started without starting it.

#include <QString>
#include <QStringList>
#include <functional>

namespace shared::platform {

struct LaunchResult
{
    bool ok = false;
    QString error; // for the user, when the program could not be started
};

// Starts program with arguments and does not wait for it.
LaunchResult startdetached(const QString &program, const QStringList &arguments = {});

// Opens a file or folder with the program the desktop has for it (a text viewer for .txt).
LaunchResult opendesktop(const QString &path);

// Test seam: while set, startdetached and opendesktop call these instead of the system.
using StartHook = std::function<LaunchResult(const QString &program, const QStringList &args)>;
using OpenHook = std::function<LaunchResult(const QString &path)>;
void setstarthook(StartHook hook);
void setopenhook(OpenHook hook);

} // namespace shared::platform
