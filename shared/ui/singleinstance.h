#pragma once
// One running instance per program folder: the lock is the program file itself, in its folder,
// so that it holds whoever starts the program and from wherever (another temporary folder, a
// link to the folder, a desktop entry). A later start either ends at once without a word
// (sweepbook), or first asks the running instance to bring its window to the front (hourboard,
// binroster, whose files a second copy would overwrite).
//
// The lock is an flock() on the opened program file: the kernel lets it go when the process
// ends, however it ends, and it holds on this machine only. A copy of the folder on another PC
// (a folder kept in sync by a sync engine) has its own program file there and is never locked
// out: what keeps both PCs' work is the programs' following and merging of their files. The
// folder's contents are not touched: no lock file is written, so no sync engine copies one.
//
// The running instance listens on a local socket in the abstract namespace named after the
// locked file (its device and inode) and the user, so that a later start finds it whatever
// its temporary folder is; it answers only processes of its own user.

#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

namespace shared {

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // programfile: the running program's file (applicationFilePath()). Where it cannot be
    // opened, its folder is locked instead.
    explicit SingleInstance(const QString &programfile);
    ~SingleInstance() override;

    // True when this is the only instance; the lock is held until this object is destroyed.
    // The lock of an instance that crashed is gone with it.
    bool acquire();

    // acquire(), and when another instance runs, asks it to bring its window to the front.
    // False then: the caller ends.
    bool acquireoractivaterunning();

    // The running instance: brings window to the front (restored, raised, active) whenever a
    // later start asks for it.
    void bringtofrontonlaterstarts(QWidget *window);

    // A later start: asks the running instance to come to the front, waiting up to timeout
    // milliseconds for it to listen. Returns whether it was asked.
    bool askrunningtoactivate(int timeout = 5000);

Q_SIGNALS:
    // A later start asked this instance to come to the front.
    void activationrequested();

private:
    int m_fd = -1; // the opened program file (or folder) that the lock is taken on
    bool m_held = false;
    QString m_socketname; // empty when the file could not be opened
    QLocalServer *m_server = nullptr;
};

// Shows a window restored from its minimised state, raised above the others and active.
void bringtofront(QWidget *window);

} // namespace shared
