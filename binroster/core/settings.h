#pragma once
// The settings file "binroster.ini": the collection rules and the main window's placement.
//
// It is read once when the main window loads and written once when it unloads. Reading is
// lenient in the ways hand-edited files need (window keys in any letter case and anywhere in
// a line, blank and unknown lines skipped); what cannot be read in full is reported, so that
// the caller can keep a copy of the file before writing over it.

#include "binroster/core/ruletable.h"
#include "shared/core/settingslines.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace binroster {

QString settingspath(const QString &folder);

// The main window as the file keeps it: outer edges in twips, and on reading also the state
// (0 normal, 1 minimised, 2 maximised).
using WindowSettings = shared::settingslines::WindowKeys;

struct LoadResult
{
    enum class Status {
        Missing,    // no file: defaults, nothing to report
        Complete,   // read in full
        Partial,    // read up to a bad line, or holding bytes that are not code page 932
        Unreadable, // there is a file, but it could not be opened or read
    };
    Status status = Status::Missing;
    // The window settings to apply; empty when reading stopped early or found no file.
    std::optional<WindowSettings> window;
    QString problem;  // what could not be read, for the user
    QByteArray bytes; // the file as it was read, for a backup copy
};

// Reads the file in folder into table. Entries the file does not name keep what they hold
// (the initial state: choice −1, empty text).
LoadResult loadsettings(const QString &folder, RuleTable &table);

// Reads settings from the text of the file.
LoadResult parsesettings(const QString &text, RuleTable &table);

// The whole text of the file, CR LF line ends included. A minimised window is written as
// 500, 500, 5000, 5000; a width or height of exactly 540 as an empty value. The state is
// never written.
QString settingstext(const RuleTable &table, const WindowSettings &window, bool minimised);

} // namespace binroster
