#pragma once
// The settings file "binroster.ini": the collection rules and the main window's placement.
//
// It is read once when the main window loads and written once when it unloads. Reading is
// lenient in the ways hand-edited files need (window keys in any letter case and anywhere in
// a line, blank lines skipped, lines that are no key or rule passed over); what cannot be read
// in full (such lines included, since they are not written again) is reported, so that the
// caller can keep a copy of the file before writing over it.

#include "binroster/core/ruletable.h"
#include "shared/core/guardedfile.h"
#include "shared/core/settingslines.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace binroster {

QString settingspath(const QString &folder);

// The main window as the file keeps it: outer edges in twips, and on reading also the state
// (0 normal, 1 minimised, 2 maximised).
using WindowSettings = shared::settingslines::WindowKeys;

struct LoadResult
{
    // Missing: no file, defaults; Complete; Partial: read up to a bad line, or past lines that
    // are no key or rule, or holding bytes that are not code page 932; Unreadable: there is a
    // file, but it could not be read (or is no file, or is larger than a settings file).
    using Status = shared::GuardedFile::Status;
    Status status = Status::Missing;
    // The window settings to apply; empty when reading stopped early or found no file.
    std::optional<WindowSettings> window;
    QString problem; // what could not be read, for the user
};

// Reads the settings file into table. Entries the file does not name keep what they hold
// (the initial state: choice −1, empty text). A file that cannot be read in full is copied
// beside itself at once (see GuardedFile).
LoadResult loadsettings(shared::GuardedFile &file, RuleTable &table, const QDateTime &now);

// Reads settings from the text of the file.
LoadResult parsesettings(const QString &text, RuleTable &table);

// The whole text of the file, CR LF line ends included. A minimised window is written as
// 500, 500, 5000, 5000; a width or height of exactly 540 as an empty value. The state is
// never written.
QString settingstext(const RuleTable &table, const WindowSettings &window, bool minimised);

} // namespace binroster
