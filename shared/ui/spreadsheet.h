#pragma once
// The spreadsheet program: LibreOffice Calc where it is found on the PATH, else the desktop's
// program for ".csv" files, else none (and the result says so). Programs are started from an
// argument list, never through a shell.
//
// Files handed to Calc are comma-separated text in code page 932: Calc is given the import
// options for them, so that they open with their Japanese text and in columns without the
// user having to choose a character set, and every field stays the text it is.

#include "shared/ui/platform.h"

#include <QString>

namespace shared::spreadsheet {

// Calc's import filter with its options: commas between the fields and nothing quoted, code
// page 932, from the first line, every column as text (no dates, times or numbers read into
// the fields). Calc saves a file it opened so with the same options.
QString calcimportfilter();

// Starts the spreadsheet program with no file.
platform::LaunchResult start();

// Opens a comma-separated file in code page 932 in the spreadsheet program.
platform::LaunchResult opencsv(const QString &path);

} // namespace shared::spreadsheet
