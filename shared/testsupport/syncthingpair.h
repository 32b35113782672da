#pragma once
// Two real Syncthing instances on this machine, for tests of the programs on a folder kept in
// sync between two PCs ("A" and "B"). Each has a private home (keys, settings, database) in a
// temporary folder, listens and connects on 127.0.0.1 only, and has global and local discovery,
// relays, NAT traversal, usage and crash reporting and upgrades off, so that it sends nothing to
// any other address (tests run it in a network of its own besides: cmake/run-offline). They
// are configured through their settings files, driven through their REST interface, and share
// the folders named when the pair starts: folder(Side::A, "household") is A's copy.
//
// A conflict is made on purpose by pausing the connection on both sides, changing a file on
// both, letting both instances see their change (scan), and resuming: the older version is
// kept beside the file as "<name>.sync-conflict-<date>-<time>-<device>.<ext>", on both sides.
// (Each folder keeps up to ten conflict copies: without that setting, the instances keep none
// and the losing change is lost.)

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <functional>
#include <memory>

namespace testsupport {

class SyncthingPair
{
public:
    enum class Side { A, B };

    explicit SyncthingPair(const QStringList &folders);
    ~SyncthingPair(); // ends both instances
    SyncthingPair(const SyncthingPair &) = delete;
    SyncthingPair &operator=(const SyncthingPair &) = delete;

    // Makes the keys and settings, starts both and waits until they are connected. False, with
    // the reason in error(), when that did not happen within timeout milliseconds.
    bool start(int timeout = 60000);
    const QString &error() const { return m_error; }

    // A side's copy of a shared folder, and a file in it.
    QString folder(Side side, const QString &id) const;
    QString path(Side side, const QString &id, const QString &name) const;
    // A side's device ID, and the short form that conflict copies carry.
    QString deviceid(Side side) const;
    QString shortid(Side side) const;

    // Pauses or resumes the connection between the two, on both sides; resume waits until they
    // are connected again.
    bool pause();
    bool resume(int timeout = 60000);
    // Makes the side's instance look at its copy of the folder now.
    bool scan(Side side, const QString &id);
    // Waits until both copies of every folder hold the same files and neither instance has
    // anything left to do, looking at both copies first. Events of this process are handled
    // meanwhile (a program in it may react to what arrives).
    bool waitinsync(int timeout = 60000);
    // Waits, handling events and looking at both copies now and then, until condition holds.
    bool waituntil(const std::function<bool()> &condition, int timeout = 60000);

    // Writes a file into a side's copy, with its modification time.
    void write(Side side, const QString &id, const QString &name, const QByteArray &bytes,
               const QDateTime &modified);
    // A conflict on purpose: while the two are paused, A's copy of the file gets bytesa and
    // B's bytesb (the side named newer with the later time, so its version is the one kept
    // under the file's name); then both see their change and the connection resumes. Returns
    // once both sides hold the file and its conflict copy.
    bool makeconflict(const QString &id, const QString &name, const QByteArray &bytesa,
                      const QByteArray &bytesb, Side newer);

    // The addresses each side is connected to (for checking that all are 127.0.0.1).
    QStringList connectionaddresses(Side side);

    // What the instances wrote to their logs, for a failing test's message.
    QString logs() const;

private:
    struct Instance;
    Instance &instance(Side side) const;
    Side other(Side side) const { return side == Side::A ? Side::B : Side::A; }
    std::optional<QJsonDocument> rest(Side side, const QByteArray &verb, const QString &path);
    bool connected();
    bool idle();
    bool fail(const QString &why);

    QStringList m_folders;
    QTemporaryDir m_root;
    std::array<std::unique_ptr<Instance>, 2> m_instances;
    QString m_error;
};

// Two PCs in a test: a pair sharing one folder, and a window of the program on each side's
// copy of it (made by the test's own open()).
template <typename Window> struct TwoPCs
{
    using Side = SyncthingPair::Side;

    explicit TwoPCs(const QString &folderid)
        : id(folderid)
        , pair({folderid})
    {}

    QString id;
    SyncthingPair pair;
    std::unique_ptr<Window> a;
    std::unique_ptr<Window> b;

    std::unique_ptr<Window> &window(Side side) { return side == Side::A ? a : b; }
    QString folder(Side side) const { return pair.folder(side, id); }
    // The files of a side's copy whose names match pattern.
    QStringList named(Side side, const char *pattern) const
    {
        return QDir(folder(side)).entryList({QLatin1String(pattern)}, QDir::Files);
    }
    // Starts the pair with files (name and bytes) written on A, and waits until arrived holds
    // on B and both are in sync.
    void start(const QList<std::pair<QString, QByteArray>> &files,
               const std::function<bool()> &arrived)
    {
        QVERIFY2(pair.start(), qPrintable(pair.error()));
        const QDateTime now = QDateTime::currentDateTime();
        for (const auto &[name, bytes] : files)
            pair.write(Side::A, id, name, bytes, now);
        QVERIFY2(pair.waituntil(arrived), qPrintable(pair.logs()));
        QVERIFY2(pair.waitinsync(), qPrintable(pair.logs()));
    }
    // Closes a side's window as the user does (it saves) and lets it go.
    void close(Side side)
    {
        QVERIFY(window(side)->close());
        window(side).reset();
    }
};

} // namespace testsupport
