#pragma once
// The program folder: the folder of the running program file, where every program keeps its
// files and finds its companions.

#include <QString>

namespace shared {

// The folder of the running program, without a trailing "/". Needs a QCoreApplication.
QString programfolder();

// folder + "/" + name, for a name such as "cleaning.dat" or "logfiles/20090503.lgf".
QString infolder(const QString &folder, const QString &name);

} // namespace shared
