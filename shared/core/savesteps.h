#pragma once
// What the writer of shared/core/textfile.h and its record of pending saves share: the steps of
// a save through the fault seam, why a step failed in words for the user, native paths and the
// names of temporary files. Not for the programs: they use textfile.h.

#include "shared/core/textfile.h"

#include <QByteArray>
#include <QString>

namespace shared::textfile::savesteps {

// Temporary files of a save are "<name>.saving-" and randomcount letters or digits.
extern const QString savingmark;
inline constexpr int randomcount = 6;
QString randomletters();

QByteArray native(const QString &path);

// The fault seam's hook, as setfaulthook set it.
FaultHook &faulthook();

// Why a system call failed, in words, with the errno's name: "ディスクの空きが足りません (ENOSPC)".
QString reasonof(int error);
// Why a step of a save failed, for the user: what could not be done and the reason.
QString failure(SaveStep step, int error);

// Runs the steps of one save: the fault seam first, then the system call, retried when a
// signal interrupted it. Returns 0 or the errno of the failure.
class Steps
{
public:
    template <typename Call> int run(SaveStep step, const QString &path, Call call)
    {
        if (const int injected = fault(step, path))
            return injected;
        for (;;) {
            if (call() >= 0)
                return 0;
            if (errno != EINTR)
                return errno;
        }
    }

    // Only the fault seam, for a step that is more than one system call: 0 or an errno.
    int fault(SaveStep step, const QString &path);

private:
    int m_counts[8] = {};
};

// Asks the disk to confirm the names in a folder. Returns 0 or the errno of the failure; a
// file system that cannot sync folders has nothing to confirm.
int syncfolder(Steps &steps, const QString &folder);

// The file a save replaces: a symbolic link is followed, so that the link stays.
QString targetof(const QString &path);

// Renames source to target, retried when a signal interrupted it: 0 or the errno.
int renamefile(const QString &source, const QString &target);

} // namespace shared::textfile::savesteps
