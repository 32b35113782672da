#pragma once
// Follows a program's data files while it runs, so that a change another program made (the
// sync engine that brought the other PC's version, an editor, a second program) is taken in at
// once instead of being written over at the next save.
//
// It watches the folder and the files (QFileSystemWatcher: no polling). A file that changed is
// read once it has been still for the quiet time; a file that changes again while it is read
// is read again once it is still, a few times, and then the program is told that it keeps
// changing. Writers that write a temporary file and rename it over the file (as sync engines
// and the suite's own writer do) are followed like any other. What this process wrote itself
// is no change: the guarded file knows the stamp of what it last read or wrote.
//
// A change is handed over with its new bytes and the base: the file as this program last read,
// wrote or took it in. The program reloads or merges it and then adopts it on the guarded file
// (GuardedFile::adopt), or leaves it (a file it cannot read), in which case the guard keeps a
// copy of it before the next save writes over it.
//
// Conflict copies of the files (conflictcopies.h) are reported when they appear and have been
// still for the quiet time, after any change of their data file has been handed over; each
// copy once, unless it changes.

#include "shared/core/conflictcopies.h"
#include "shared/core/guardedfile.h"
#include "shared/core/textfile.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QFileSystemWatcher;
class QTimer;

namespace shared {

struct FileChange
{
    GuardedFile *file = nullptr;
    textfile::ReadResult now; // the file as read now; ok is false when it could not be read
    QByteArray base;          // the file as this program last read or wrote it
    bool baseknown = false;   // false: that is not known (the file could not be read before)
};

class FolderFollower : public QObject
{
    Q_OBJECT
public:
    explicit FolderFollower(QString folder, QObject *parent = nullptr);
    ~FolderFollower() override;

    // Follows a data file of the folder (read already) and its conflict copies.
    void follow(GuardedFile *file);

    // How long a changed file must be still before it is read, in milliseconds.
    static constexpr int defaultquiettime = 300;
    void setquiettime(int milliseconds);
    int quiettime() const { return m_quiettime; }

    // How often a file that changes while it is read is read again before the program is told.
    static constexpr int readattempts = 3;

    // Starts watching. A file that changed since it was read is read once it is still.
    void start();

    // While held (the program shows a dialog that edits what a change would be merged into),
    // nothing is handed over; what came meanwhile is handed over once the last hold ends.
    void hold();
    void release();

    // Reads every followed file that changed and reports every conflict copy not yet reported,
    // at once, without waiting for them to be still: at start, and before a save at the end.
    void checknow();

    // Test seam: called after each read of a followed file, before the file is checked for a
    // change made while it was read.
    void setafterreadhook(std::function<void(const QString &path)> hook);

Q_SIGNALS:
    void changed(const shared::FileChange &change);
    // The file changed each time it was read (told once until a read finds it still); it is
    // read again when it changes again.
    void keptchanging(const QString &path);
    void conflictcopyfound(shared::GuardedFile *file, const shared::conflictcopies::Copy &copy);

private:
    struct Followed;
    void watch(Followed &followed);
    void schedule(Followed &followed);
    void quiettimeover(Followed &followed);
    void check(Followed &followed, bool waitbetweenreads);
    void folderchanged();
    void findcopies();
    void copiesquiettimeover();
    void reportcopies(bool waitforstill);
    bool held() const { return m_holds > 0; }

    QString m_folder;
    int m_quiettime = defaultquiettime;
    int m_holds = 0;
    bool m_started = false;
    QFileSystemWatcher *m_watcher = nullptr;
    std::vector<std::unique_ptr<Followed>> m_followed;
    // Conflict copies waiting to be still, and those reported, with their stamps then.
    QTimer *m_copytimer = nullptr;
    QHash<QString, textfile::FileStamp> m_copieswaiting;
    QHash<QString, textfile::FileStamp> m_copiesreported;
    bool m_copiespending = false;
    std::function<void(const QString &)> m_afterread;
};

} // namespace shared
