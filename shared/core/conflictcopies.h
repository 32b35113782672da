#pragma once
// Conflict copies: the second version of a data file that a file-sync engine keeps beside the
// file when two PCs changed it before they could sync, in the engines' own name forms:
//
//   Syncthing  "<name>.sync-conflict-<yyyymmdd>-<hhmmss>-<device>.<ext>"
//   Nextcloud  "<name> (conflicted copy <yyyy-mm-dd> <hhmmss>).<ext>" (a user name may stand
//              before the date)
//   Dropbox    "<name> (<who>'s conflicted copy <yyyy-mm-dd>).<ext>"
//
// A program merges such a copy into its file and then keeps it under the name
// "<name>.merged-<yyyymmdd>-<hhmmss>.<ext>", which no engine's form matches, so that it is not
// merged twice. Nothing is ever deleted.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace shared::conflictcopies {

enum class Engine { Syncthing, Nextcloud, Dropbox };

struct Copy
{
    QString path;
    Engine engine = Engine::Syncthing;
    QString who; // the device (Syncthing: the one whose version replaced the copy's), the
                 // user (Nextcloud, may be empty) or the PC's name (Dropbox, the copy's own)
};

// Whether the file name (without its folder) is a conflict copy of the data file named
// datafile, and whose. path is left empty.
std::optional<Copy> parse(const QString &datafile, const QString &name);

// The conflict copies of the data file at path, in its folder, by name.
QList<Copy> find(const QString &path);

// Keeps a conflict copy that was merged into the data file at datafile under the name
// "<name>.merged-<yyyymmdd>-<hhmmss><ext>" beside that file, with "-2", "-3" … before the
// extension when the name is taken: renamed, never replacing a file. The new path, or an empty
// text with the reason in *error.
QString keepasmerged(const QString &copy, const QString &datafile, const QDateTime &now,
                     QString *error);

// Where the copy comes from, for the user's notice: "Dropbox (居間のPC)", "Syncthing".
QString origin(const Copy &copy);

} // namespace shared::conflictcopies
