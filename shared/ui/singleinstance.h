#pragma once
// One running instance per program file: a lock file keyed by the program file's path. A
// later start either ends at once without a word (sweepbook), or first asks the running
// instance to bring its window to the front (hourboard, binroster, whose files a second
// copy would overwrite), through a local socket beside the lock.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QWidget;

namespace shared {

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // key: usually the program file's path; the lock lives in the temporary folder.
    explicit SingleInstance(const QString &key);
    ~SingleInstance() override;

    // True when this is the only instance; the lock is held until this object is destroyed.
    // A lock left behind by an instance that crashed is taken over.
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

    static QString lockpath(const QString &key);
    static QString socketpath(const QString &key);

Q_SIGNALS:
    // A later start asked this instance to come to the front.
    void activationrequested();

private:
    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

// Shows a window restored from its minimised state, raised above the others and active.
void bringtofront(QWidget *window);

} // namespace shared
