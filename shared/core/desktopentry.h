#pragma once
// The command line of a desktop's program, as its desktop entry file (".desktop") gives it:
// the key Exec of the group [Desktop Entry], split into a program and its arguments by the
// entry's quoting rules, with the file to open put in place of its field code.

#include <QString>
#include <QStringList>
#include <optional>

namespace shared::desktopentry {

// The value of Exec in the group [Desktop Entry] of a desktop entry file's text, or nothing.
std::optional<QString> execline(const QString &filetext);

// The program and its arguments for an Exec value, opening the files: %f and %u take the first
// file, %F and %U all of them; a command without such a code gets the files at its end. The
// other field codes are left out, and %% is a "%".
QStringList execarguments(const QString &exec, const QStringList &files);

} // namespace shared::desktopentry
