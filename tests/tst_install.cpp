// The installed suite: the programs and the files they ship in one program folder, a menu
// entry and an icon for each program on the user's desktop; the user's data files untouched by
// installing again and by uninstalling; menu entries that a desktop launcher starts.
// Installs this build into a folder whose path needs quoting on a command line.

#include "shared/testsupport/testsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

using testsupport::readbytes;

namespace {

const QStringList programs{"sweepbook", "floorplot", "hourboard", "binroster"};
const QStringList shipped{"sweepbook/resources/cleaninghelp.txt", "hourboard/resources/help.txt"};

// Data files of every program, as they lie in the program folder of a household.
const QList<std::pair<QString, QByteArray>> datafiles{
    {"cleaning.dat", "[sweepbook]\r\n\x8c\xba\x8a\xd6,\x8f\xb0,0.5,7,2024/01/01\r\n"},
    {"cleaning.dat.backup-20240101-120000", "older workbook\r\n"},
    {"logfiles/20240101.lgf", "[sweepbook]\r\n"},
    {"toolsbmp/broom.bmp", QByteArray("BM\x36\0\0\0", 6)},
    {"roomphotosbmp/kitchen.bmp", QByteArray("BM\x46\0\0\0", 6)},
    {"schedule.csv", "2024/01/01,1\r\n"},
    {"weeksche.csv", "1,0\r\n"},
    {"schedule.ini", "[window]\r\n"},
    {"daysche.csv", "name,9:00,10:00\r\n"},
    {"binroster.ini", "[rules]\r\n"},
    {"living room.shp", "10,8\r\n"},
};

struct Ran
{
    int exitcode = -1;
    QString output;
};

Ran run(const QString &program, const QStringList &arguments, const QString &datahome,
        int milliseconds = 120000)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", datahome);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(milliseconds)) {
        process.kill();
        process.waitForFinished();
        return {-1, QString::fromUtf8(process.readAll()) + "\n(did not finish)"};
    }
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {code, QString::fromUtf8(process.readAll())};
}

bool isrunning(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray fields = stat.readAll();
    const qsizetype state = fields.lastIndexOf(')') + 2; // after "pid (name) "
    return state < fields.size() && fields[state] != 'Z';
}

} // namespace

class InstallTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QString m_datahome;
    QString m_folder;

    QString entry(const QString &program, const QString &datahome = {}) const
    {
        return (datahome.isEmpty() ? m_datahome : datahome) +
               QStringLiteral("/applications/household-%1.desktop").arg(program);
    }
    QString icon(const QString &program) const
    {
        return m_datahome +
               QStringLiteral("/icons/hicolor/scalable/apps/household-%1.svg").arg(program);
    }
    Ran install(const QString &folder, const QString &datahome = {}) const
    {
        return run(SUITE_CMAKE, {"--install", SUITE_BUILD_DIR, "--prefix", folder},
                   datahome.isEmpty() ? m_datahome : datahome);
    }
    Ran uninstall(const QString &folder, const QString &datahome = {}) const
    {
        return run(SUITE_SOURCE_DIR "/scripts/uninstall", {folder},
                   datahome.isEmpty() ? m_datahome : datahome);
    }
    void writedata(const QString &folder) const
    {
        for (const auto &[name, bytes] : datafiles) {
            QVERIFY(QDir(folder).mkpath(QFileInfo(name).path()));
            testsupport::writebytes(folder + u'/' + name, bytes);
        }
    }
    void verifydata(const QString &folder) const
    {
        for (const auto &[name, bytes] : datafiles)
            QVERIFY2(readbytes(folder + u'/' + name) == bytes, qPrintable(name));
    }

    // Starts the program as a desktop launcher does from its menu entry and returns the
    // program's process id once it shows a window, after checking that window's icon.
    qint64 launch(const QString &program)
    {
        // The program outlives the launcher: it must not write into a pipe that closes.
        QProcess launcher;
        launcher.setStandardOutputFile(QProcess::nullDevice());
        launcher.setStandardErrorFile(QProcess::nullDevice());
        launcher.start("gio", {"launch", entry(program)});
        if (!launcher.waitForFinished(30000) || launcher.exitCode() != 0) {
            qWarning("gio launch did not start %s", qPrintable(program));
            return -1;
        }
        const Ran found = run(
            "xdotool", {"search", "--sync", "--onlyvisible", "--classname", '^' + program + '$'},
            m_datahome, 30000);
        const QString window = found.output.split(u'\n').value(0).trimmed();
        if (found.exitcode != 0 || window.isEmpty()) {
            qWarning("no window of %s: %s", qPrintable(program), qPrintable(found.output));
            return -1;
        }
        const Ran icon =
            run("xprop", {"-len", "100000000", "-id", window, "_NET_WM_ICON"}, m_datahome, 30000);
        if (!icon.output.contains("Icon (16 x 16)") || !icon.output.contains("Icon (256 x 256)")) {
            qWarning("the window of %s shows no icon of its own: %s", qPrintable(program),
                     qPrintable(icon.output.left(300)));
            return -1;
        }
        const Ran pid = run("xdotool", {"getwindowpid", window}, m_datahome, 30000);
        return pid.output.trimmed().toLongLong();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        m_datahome = m_home.filePath("share");
        m_folder = m_home.filePath("家計 $HOME (1)");
        const Ran installed = install(m_folder);
        QVERIFY2(installed.exitcode == 0, qPrintable(installed.output));
    }

    // The programs, what they ship, menu entries that pass the desktop's validator, and icons.
    void installsprogramsentriesandicons()
    {
        for (const QString &program : programs) {
            const QFileInfo installed(m_folder + u'/' + program);
            QVERIFY2(installed.isFile() && installed.isExecutable(), qPrintable(program));
            QCOMPARE(readbytes(installed.filePath()), readbytes(SUITE_BUILD_DIR "/bin/" + program));
            const Ran validated = run("desktop-file-validate", {entry(program)}, m_datahome);
            QVERIFY2(validated.exitcode == 0 && validated.output.isEmpty(),
                     qPrintable(validated.output));
            QVERIFY2(QFileInfo::exists(icon(program)) && QSvgRenderer(icon(program)).isValid(),
                     qPrintable(program));
        }
        for (const QString &file : shipped) {
            const QString name = QFileInfo(file).fileName();
            QCOMPARE(readbytes(m_folder + u'/' + name), readbytes(SUITE_SOURCE_DIR "/" + file));
        }
    }

    // Installing again replaces the programs and drops what is no longer shipped; every data
    // file stays byte for byte.
    void reinstallingkeepsthedata()
    {
        writedata(m_folder);
        testsupport::writebytes(m_folder + "/hourboard", "damaged");
        testsupport::writebytes(m_folder + "/oldguide.txt", "shipped by an older version");
        QFile manifest(m_folder + "/.installed-files");
        QVERIFY(manifest.open(QIODevice::Append));
        manifest.write((m_folder + "/oldguide.txt\n").toUtf8());
        manifest.close();

        const Ran installed = install(m_folder);
        QVERIFY2(installed.exitcode == 0, qPrintable(installed.output));
        verifydata(m_folder);
        QCOMPARE(readbytes(m_folder + "/hourboard"), readbytes(SUITE_BUILD_DIR "/bin/hourboard"));
        QVERIFY(!QFileInfo::exists(m_folder + "/oldguide.txt"));
    }

    // Each menu entry's command starts the installed program, which keeps its files in the
    // installed folder and shows its icon on its window.
    void menuentriesstarttheinstalledprograms_data()
    {
        QTest::addColumn<QString>("program");
        for (const QString &program : programs)
            QTest::newRow(qPrintable(program)) << program;
    }
    void menuentriesstarttheinstalledprograms()
    {
        QFETCH(QString, program);
        const qint64 pid = launch(program);
        QVERIFY(pid > 0);
        const QString executable = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
        ::kill(pid_t(pid), SIGTERM);
        QCOMPARE(executable, m_folder + u'/' + program);
        const QDeadlineTimer deadline(30000);
        while (isrunning(pid) && !deadline.hasExpired())
            QThread::msleep(50);
        QVERIFY(!isrunning(pid));
    }

    // Uninstalling removes the programs, what they ship, the entries and the icons; the data
    // files and the folder holding them stay.
    void uninstallingkeepsthedata()
    {
        const Ran removed = uninstall(m_folder);
        QVERIFY2(removed.exitcode == 0, qPrintable(removed.output));
        for (const QString &program : programs) {
            QVERIFY(!QFileInfo::exists(m_folder + u'/' + program));
            QVERIFY(!QFileInfo::exists(entry(program)));
            QVERIFY(!QFileInfo::exists(icon(program)));
        }
        QVERIFY(!QFileInfo::exists(m_folder + "/cleaninghelp.txt"));
        QVERIFY(!QFileInfo::exists(m_folder + "/.installed-files"));
        verifydata(m_folder);

        const Ran again = uninstall(m_folder);
        QVERIFY(again.exitcode != 0);
        QVERIFY2(again.output.contains("not installed"), qPrintable(again.output));
        verifydata(m_folder);
    }

    // Two program folders: the menu entries start the last one installed, and uninstalling the
    // other leaves them (and their icons) alone. An empty folder goes with the uninstall.
    void uninstallingoneoftwofolders()
    {
        const QString first = m_home.filePath("first");
        const QString second = m_home.filePath("second");
        QCOMPARE(install(first).exitcode, 0);
        QCOMPARE(install(second).exitcode, 0);
        const Ran removed = uninstall(first);
        QVERIFY2(removed.exitcode == 0, qPrintable(removed.output));
        QVERIFY(!QFileInfo::exists(first));
        QVERIFY(QFileInfo::exists(entry("binroster")));
        QVERIFY(QFileInfo::exists(icon("binroster")));
        QCOMPARE(uninstall(second).exitcode, 0);
        QVERIFY(!QFileInfo::exists(second));
        QVERIFY(!QFileInfo::exists(entry("binroster")));
        QVERIFY(!QFileInfo::exists(icon("binroster")));
    }

    // A folder that no menu entry could start a program from stops the install before
    // anything is written.
    void refusesafolderthatamenuentrycannotname()
    {
        const QString datahome = m_home.filePath("elsewhere");
        const Ran installed = install(m_home.filePath("100% mine"), datahome);
        QVERIFY(installed.exitcode != 0);
        QVERIFY2(installed.output.contains("percent"), qPrintable(installed.output));
        QVERIFY(!QFileInfo::exists(m_home.filePath("100% mine")));
        QVERIFY(!QFileInfo::exists(datahome));
    }
};

SUITE_TEST_MAIN(InstallTest)
#include "tst_install.moc"
