#pragma once
// LibreOffice Calc for tests that hand files to the real spreadsheet program: headless, with a
// profile of its own in a temporary folder, driven through its own scripting bridge (the
// system's Python with the python3-uno package), so that a test takes the very paths a user's
// commands take.

#include <QString>

namespace testsupport {

// Why Calc cannot be driven here (no "soffice", no Python with its bridge); empty when it can.
QString calcproblem();

// Opens the file in Calc with the filter ("Text - txt - csv (StarCalc):44,…", as Calc's
// --infilter takes it) and saves it as Calc's "keep current format" save does: in the format
// and with the options it was opened with. Empty when done, else what went wrong.
QString calcsavekeepingformat(const QString &path, const QString &filter);

} // namespace testsupport
