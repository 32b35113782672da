/*
 * Builds two syncthing processes, A and B, from settings files it writes itself, and then drives
 * them over their local REST interface. start makes each side's keys and device ID and picks free
 * ports. It then writes a config.xml that names the peer at its listen port, launches serve with
 * output into log.txt, and waits until both report the connection. Every later call goes through
 * rest, which refuses when the process is not running. waituntil is the polling loop behind start,
 * pause, resume, waitinsync and makeconflict. Failures set m_error through fail, which appends the
 * tails of both logs.
 */
#include "shared/testsupport/syncthingpair.h"

#include "shared/core/conflictcopies.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QTimer>
#include <utime.h>

namespace testsupport {

namespace {

// Transfer timeout of each REST request; a reply that stalls longer ends with an error, and rest
// then returns nothing.
constexpr int requesttimeout = 15000; // milliseconds
// How long waituntil handles events between two checks of its condition.
constexpr int pollinterval = 250;     // milliseconds
constexpr int scaninterval = 2000;    // milliseconds, while waiting for something to arrive
// Written as maxConflicts of every shared folder in both settings files.
constexpr int maxconflicts = 10;

// Index 0 is Side::A and index 1 is Side::B, matching instance().
const char *const sidenames[2] = {"A", "B"};

// A port of 127.0.0.1 that nothing listens on now.
quint16 freeport()
{
    // Port 0 lets the system choose an unused port; the server closes when it goes out of scope,
    // so the port is free again for syncthing. A failed listen gives 0.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    return server.serverPort();
}

// Handles events of this process for a while.
void handleevents(int milliseconds)
{
    // A local loop rather than a sleep, so timers, network replies and widgets of this process
    // keep working during the wait.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The environment of both runengine and serve: the inherited one, with HOME at the instance's
// private home and the two STNO variables set.
QProcessEnvironment engineenvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("STNODEFAULTFOLDER"), QStringLiteral("1"));
    environment.insert(QStringLiteral("STNOUPGRADE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home);
    return environment;
}

// Runs syncthing to its end; its standard output, or nothing when it failed.
std::optional<QByteArray> runengine(const QString &home, const QStringList &arguments)
{
    // Waits up to 60 s; a timeout, a crash or a nonzero exit code all give nullopt, and standard
    // error is not part of the result.
    QProcess process;
    process.setProcessEnvironment(engineenvironment(home));
    process.start(QStringLiteral("syncthing"), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

} // namespace

// One side's state: the paths under m_root, the device ID read in start, the two ports from
// freeport, the key put into its GUI settings, and the serve process.
struct SyncthingPair::Instance
{
    QString name;
    QString home;
    QString folders; // where its copies of the shared folders are
    QString deviceid;
    quint16 listenport = 0;
    quint16 guiport = 0;
    QString apikey;
    // Runs from start until the destructor; rest checks its state before every request.
    QProcess process;
};

// Only names paths and keys; nothing is made on disk or started until start(). With m_root as the
// temporary folder, the homes are m_root/home-A and m_root/home-B, and the folder copies sit under
// m_root/A and m_root/B.
SyncthingPair::SyncthingPair(const QStringList &folders)
    : m_folders(folders)
{
    for (int i = 0; i < 2; ++i) {
        auto instance = std::make_unique<Instance>();
        instance->name = QLatin1String(sidenames[i]);
        instance->home = m_root.filePath(QStringLiteral("home-") + instance->name);
        instance->folders = m_root.filePath(instance->name);
        // Fixed per side, so that rest can send it as X-API-Key without reading it back from the
        // settings.
        instance->apikey = QStringLiteral("household-test-key-") + instance->name;
        m_instances[std::size_t(i)] = std::move(instance);
    }
}

// Each running instance gets terminate and 15 s to end, then kill; instances that never started
// are skipped. m_root is removed only after this body, once the processes are gone.
SyncthingPair::~SyncthingPair()
{
    for (const auto &instance : m_instances) {
        if (instance->process.state() == QProcess::NotRunning)
            continue;
        instance->process.terminate();
        if (!instance->process.waitForFinished(15000)) {
            instance->process.kill();
            instance->process.waitForFinished();
        }
    }
}

// Side::A maps to index 0 and Side::B to index 1; the method can be const and still hand out a
// mutable Instance because the array holds pointers.
SyncthingPair::Instance &SyncthingPair::instance(Side side) const
{
    return *m_instances[side == Side::A ? 0 : 1];
}

// Always returns false, so callers can write return fail(...); before serve has run there are no
// logs, and only the reason is kept.
bool SyncthingPair::fail(const QString &why)
{
    m_error = why + QStringLiteral("\n") + logs();
    return false;
}

QString SyncthingPair::folder(Side side, const QString &id) const
{
    // There is no check that id was one of the folders given to the constructor.
    return instance(side).folders + u'/' + id;
}

QString SyncthingPair::path(Side side, const QString &id, const QString &name) const
{
    return folder(side, id) + u'/' + name;
}

QString SyncthingPair::deviceid(Side side) const
{
    return instance(side).deviceid;
}

QString SyncthingPair::shortid(Side side) const
{
    // The first seven characters of the device ID; for example, an ID beginning ABCDEFG- gives
    // ABCDEFG.
    return instance(side).deviceid.left(7);
}

bool SyncthingPair::start(int timeout)
{
    // QTemporaryDir does not report a failure to create itself; isValid catches it before anything
    // is written.
    if (!m_root.isValid())
        return fail(QStringLiteral("no temporary folder"));
    for (const auto &instance : m_instances) {
        if (!QDir().mkpath(instance->home))
            return fail(QStringLiteral("cannot make ") + instance->home);
        // Each instance gets its own keys from generate, run with both --home and HOME set to its
        // home.
        if (!runengine(instance->home,
                       {QStringLiteral("generate"), QStringLiteral("--home=") + instance->home}))
            return fail(QStringLiteral("syncthing generate failed (is syncthing installed? "
                                       "scripts/setup installs it)"));
        const auto id = runengine(instance->home, {QStringLiteral("--home=") + instance->home,
                                                   QStringLiteral("--device-id")});
        if (!id)
            return fail(QStringLiteral("syncthing --device-id failed"));
        // trimmed drops the line end around the printed ID.
        instance->deviceid = QString::fromLatin1(*id).trimmed();
        // Both ports are chosen in this first pass because the second pass writes the peer's
        // listen port into each settings file.
        instance->listenport = freeport();
        instance->guiport = freeport();
        for (const QString &id : std::as_const(m_folders)) {
            // The folder marker tells the instance that the folder is there on purpose.
            if (!QDir().mkpath(instance->folders + u'/' + id + QStringLiteral("/.stfolder")))
                return fail(QStringLiteral("cannot make the shared folders"));
        }
    }
    // Second pass, once both device IDs and ports exist: each settings file names its own device
    // and the peer, and only the peer gets a fixed address.
    for (Side side : {Side::A, Side::B}) {
        const Instance &self = instance(side);
        const Instance &peer = instance(other(side));
        QString folders;
        for (const QString &id : std::as_const(m_folders)) {
            // %1 serves as both id and label; every folder lists both devices, so it is shared in
            // both directions.
            folders +=
                QStringLiteral(
                    "    <folder id=\"%1\" label=\"%1\" path=\"%2\" type=\"sendreceive\" "
                    "rescanIntervalS=\"10\" fsWatcherEnabled=\"true\" fsWatcherDelayS=\"1\">\n"
                    "        <device id=\"%3\"></device>\n"
                    "        <device id=\"%4\"></device>\n"
                    "        <maxConflicts>%5</maxConflicts>\n"
                    "    </folder>\n")
                    .arg(id, folder(side, id), self.deviceid, peer.deviceid)
                    .arg(maxconflicts);
        }
        // Everything that would reach beyond this machine is off: discovery, relays, NAT
        // traversal and its STUN servers, usage and crash reports, upgrades, release checks.
        const QString config =
            QStringLiteral("<configuration version=\"36\">\n%1"
                           "    <device id=\"%2\" name=\"%3\" compression=\"metadata\">"
                           "<address>dynamic</address></device>\n"
                           "    <device id=\"%4\" name=\"%5\" compression=\"metadata\">"
                           "<address>tcp://127.0.0.1:%6</address></device>\n"
                           "    <gui enabled=\"true\" tls=\"false\"><address>127.0.0.1:%7</address>"
                           "<apikey>%8</apikey></gui>\n"
                           "    <options>\n"
                           "        <listenAddress>tcp://127.0.0.1:%9</listenAddress>\n"
                           "        <globalAnnounceServer></globalAnnounceServer>\n"
                           "        <globalAnnounceEnabled>false</globalAnnounceEnabled>\n"
                           "        <localAnnounceEnabled>false</localAnnounceEnabled>\n"
                           "        <relaysEnabled>false</relaysEnabled>\n"
                           "        <natEnabled>false</natEnabled>\n"
                           "        <urAccepted>-1</urAccepted>\n"
                           "        <urSeen>3</urSeen>\n"
                           "        <crashReportingEnabled>false</crashReportingEnabled>\n"
                           "        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>\n"
                           "        <startBrowser>false</startBrowser>\n"
                           "        <announceLANAddresses>false</announceLANAddresses>\n"
                           "        <reconnectionIntervalS>1</reconnectionIntervalS>\n"
                           "        <releasesURL></releasesURL>\n"
                           "        <stunServer></stunServer>\n"
                           "    </options>\n"
                           "</configuration>\n")
                .arg(folders, self.deviceid, self.name, peer.deviceid, peer.name)
                .arg(peer.listenport)
                .arg(self.guiport)
                .arg(self.apikey)
                .arg(self.listenport);
        // This replaces the config.xml that generate made. In the text above, the first arg with
        // five strings fills only %1 to %5, so each later arg takes the lowest marker left, %6 to
        // %9 in turn.
        QFile file(self.home + QStringLiteral("/config.xml"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(config.toUtf8()) < 0)
            return fail(QStringLiteral("cannot write the settings of ") + self.name);
    }
    // Started only after both settings files are written, so neither instance reads a half-made
    // peer entry.
    for (const auto &instance : m_instances) {
        instance->process.setProcessEnvironment(engineenvironment(instance->home));
        // Standard output and standard error both go to log.txt, which logs() reads back.
        instance->process.setProcessChannelMode(QProcess::MergedChannels);
        instance->process.setStandardOutputFile(instance->home + QStringLiteral("/log.txt"));
        instance->process.start(QStringLiteral("syncthing"),
                                {QStringLiteral("serve"),
                                 QStringLiteral("--home=") + instance->home,
                                 QStringLiteral("--no-browser"), QStringLiteral("--no-restart"),
                                 QStringLiteral("--no-upgrade"), QStringLiteral("--logflags=0")});
        // This only checks that the process was launched; readiness is judged by connected()
        // below.
        if (!instance->process.waitForStarted())
            return fail(QStringLiteral("syncthing did not start"));
    }
    // Until a GUI is listening, the REST requests fail, and connected() counts that as not
    // connected.
    if (!waituntil([this] { return connected(); }, timeout))
        return fail(QStringLiteral("the two instances did not connect"));
    return true;
}

// Blocks in a local event loop until the reply finishes or the transfer timeout ends it; any
// network or HTTP error gives nullopt. A body that is not JSON gives a null document rather than
// nullopt, so callers like scan only learn that the request went through.
std::optional<QJsonDocument> SyncthingPair::rest(Side side, const QByteArray &verb,
                                                 const QString &path)
{
    const Instance &self = instance(side);
    if (self.process.state() != QProcess::Running)
        return std::nullopt;
    QNetworkAccessManager manager;
    // No proxy, so a proxy set in the environment never handles these requests to 127.0.0.1.
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(self.guiport).arg(path)));
    request.setRawHeader("X-API-Key", self.apikey.toUtf8());
    request.setTransferTimeout(requesttimeout);
    QNetworkReply *reply = manager.sendCustomRequest(request, verb);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Deleted only later because the reply is still read below.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    return QJsonDocument::fromJson(reply->readAll());
}

// True only when each side lists the other's device ID with connected true; a missing entry or a
// failed request on either side counts as not connected.
bool SyncthingPair::connected()
{
    for (Side side : {Side::A, Side::B}) {
        const auto answer = rest(side, "GET", QStringLiteral("/rest/system/connections"));
        if (!answer || !answer->object()
                            .value(QStringLiteral("connections"))
                            .toObject()
                            .value(deviceid(other(side)))
                            .toObject()
                            .value(QStringLiteral("connected"))
                            .toBool())
            return false;
    }
    return true;
}

// One address per entry of the connections object, with empty ones skipped; a failed request gives
// an empty list.
QStringList SyncthingPair::connectionaddresses(Side side)
{
    QStringList addresses;
    const auto answer = rest(side, "GET", QStringLiteral("/rest/system/connections"));
    if (!answer)
        return addresses;
    const QJsonObject connections =
        answer->object().value(QStringLiteral("connections")).toObject();
    for (auto connection = connections.begin(); connection != connections.end(); ++connection) {
        const QString address =
            connection.value().toObject().value(QStringLiteral("address")).toString();
        if (!address.isEmpty())
            addresses.append(address);
    }
    return addresses;
}

// Each side pauses its peer, and the first failed request ends the call with false. Afterwards it
// waits up to 30 s.
bool SyncthingPair::pause()
{
    for (Side side : {Side::A, Side::B}) {
        if (!rest(side, "POST",
                  QStringLiteral("/rest/system/pause?device=") + deviceid(other(side))))
            return false;
    }
    // !connected() holds as soon as either side stops reporting the link.
    return waituntil([this] { return !connected(); }, 30000);
}

bool SyncthingPair::resume(int timeout)
{
    for (Side side : {Side::A, Side::B}) {
        if (!rest(side, "POST",
                  QStringLiteral("/rest/system/resume?device=") + deviceid(other(side))))
            return false;
    }
    return waituntil([this] { return connected(); }, timeout);
}

bool SyncthingPair::scan(Side side, const QString &id)
{
    return rest(side, "POST", QStringLiteral("/rest/db/scan?folder=") + id).has_value();
}

// For every folder on both sides, the instance's own state must be idle with nothing needed, and
// its completion for the peer must reach 100 with no items needed. Any failed request counts as
// not idle. For example, while B still lacks a file, A reports B's completion below 100.
bool SyncthingPair::idle()
{
    for (Side side : {Side::A, Side::B}) {
        for (const QString &id : std::as_const(m_folders)) {
            const auto status = rest(side, "GET", QStringLiteral("/rest/db/status?folder=") + id);
            const auto completion = rest(side, "GET",
                                         QStringLiteral("/rest/db/completion?folder=%1&device=%2")
                                             .arg(id, deviceid(other(side))));
            if (!status || !completion)
                return false;
            const QJsonObject state = status->object();
            if (state.value(QStringLiteral("state")).toString() != QStringLiteral("idle") ||
                state.value(QStringLiteral("needTotalItems")).toInt() != 0 ||
                completion->object().value(QStringLiteral("completion")).toDouble() < 100 ||
                completion->object().value(QStringLiteral("needItems")).toInt() != 0)
                return false;
        }
    }
    return true;
}

bool SyncthingPair::waitinsync(int timeout)
{
    // Scanning first makes changes written just now known to the instances before idle is judged.
    for (const QString &id : std::as_const(m_folders)) {
        if (!scan(Side::A, id) || !scan(Side::B, id))
            return false;
    }
    // Idle twice in a row: an index just sent may not have been taken yet the first time.
    int idleinarow = 0;
    return waituntil(
        [&] {
            idleinarow = idle() ? idleinarow + 1 : 0;
            return idleinarow >= 2;
        },
        timeout);
}

// The condition is checked before each wait, so one that already holds returns at once. The
// timeout is tested only after a false check. Between checks it handles events for pollinterval.
// At most once every scaninterval, and only while connected, it also scans every folder on both
// sides, which costs REST round trips of its own.
bool SyncthingPair::waituntil(const std::function<bool()> &condition, int timeout)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // Starting from 0 makes the first round of scans due once scaninterval has passed since the
    // start.
    qint64 lastscan = 0;
    while (!condition()) {
        if (elapsed.elapsed() > timeout)
            return false;
        handleevents(pollinterval);
        if (elapsed.elapsed() - lastscan >= scaninterval && connected()) {
            lastscan = elapsed.elapsed();
            for (const QString &id : std::as_const(m_folders)) {
                scan(Side::A, id);
                scan(Side::B, id);
            }
        }
    }
    return true;
}

void SyncthingPair::write(Side side, const QString &id, const QString &name,
                          const QByteArray &bytes, const QDateTime &modified)
{
    // Failures end the test run with qFatal instead of returning.
    const QString file = path(side, id, name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file));
    out.close();
    // utime takes whole seconds, so any part of modified below a second is dropped; the access and
    // modification times both get the same value.
    const time_t when = time_t(modified.toSecsSinceEpoch());
    const utimbuf times{when, when};
    if (::utime(QFile::encodeName(file).constData(), &times) != 0)
        qFatal("cannot set the time of %s", qPrintable(file));
}

bool SyncthingPair::makeconflict(const QString &id, const QString &name, const QByteArray &bytesa,
                                 const QByteArray &bytesb, Side newer)
{
    // Pausing first keeps either change from reaching the other side before both exist; the scans
    // while paused make each instance record its own version.
    if (!pause())
        return fail(QStringLiteral("could not pause the connection"));
    const QDateTime now = QDateTime::currentDateTime();
    // The side not named newer gets a time 60 s earlier; for example, newer A gives A now and B
    // one minute before.
    write(Side::A, id, name, bytesa, newer == Side::A ? now : now.addSecs(-60));
    write(Side::B, id, name, bytesb, newer == Side::B ? now : now.addSecs(-60));
    if (!scan(Side::A, id) || !scan(Side::B, id))
        return fail(QStringLiteral("could not scan"));
    if (!resume())
        return fail(QStringLiteral("the two instances did not connect again"));
    // Done when each side has at least one conflict copy beside the file and both copies of the
    // file itself hold the same bytes; gives up after 60 s.
    const bool arrived = waituntil(
        [&] {
            for (Side side : {Side::A, Side::B}) {
                if (shared::conflictcopies::find(path(side, id, name)).isEmpty())
                    return false;
            }
            QFile a(path(Side::A, id, name));
            QFile b(path(Side::B, id, name));
            return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) &&
                   a.readAll() == b.readAll();
        },
        60000);
    if (!arrived)
        return fail(QStringLiteral("no conflict copy arrived on both sides"));
    return true;
}

// Only the last 20000 bytes of each log, each under a line naming the side; logs that cannot be
// opened are skipped, so before serve runs the text is empty.
QString SyncthingPair::logs() const
{
    QString text;
    for (const auto &instance : m_instances) {
        QFile log(instance->home + QStringLiteral("/log.txt"));
        if (log.open(QIODevice::ReadOnly))
            text += QStringLiteral("--- syncthing %1:\n").arg(instance->name) +
                    QString::fromUtf8(log.readAll().right(20000));
    }
    return text;
}

} // namespace testsupport
