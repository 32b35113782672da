// binroster as a real program in processes of its own, on a private X server.

#include "binroster/core/settings.h"
#include "shared/testsupport/otherprograms.h"
#include "shared/testsupport/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

class ProcessesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A second start (the Tools menu of sweepbook, used twice, or a start from a desktop with
    // another temporary folder) brings the running calendar to the front instead of running a
    // second copy that would overwrite its file at exit.
    void secondstartbringsthefirsttofront()
    {
        testsupport::checksecondstartbringsfirsttofront(QStringLiteral(BINROSTER_PROGRAM),
                                                        QStringLiteral("Binroster"),
                                                        QStringLiteral("binroster.ini"));
    }

    // The disk fails the sync of the closing save (the real program under strace, which
    // injects EIO into its first fdatasync, the save's own): the file stays as it was, the user
    // is asked, and trying again saves.
    void failedsyncisafailedsave()
    {
        QTemporaryDir folder;
        const QString ini = binroster::settingspath(folder.path());
        const QByteArray old("0=1,a\r\n");
        testsupport::writebytes(ini, old);
        const QString log = folder.filePath(QStringLiteral("strace.log"));
        testsupport::OtherProgram program(QStringLiteral(BINROSTER_PROGRAM), folder.path(),
                                          {"strace", "-f", "-qq", "-y", "-o", log, "-e",
                                           "trace=fdatasync", "-e",
                                           "inject=fdatasync:error=EIO:when=1"});
        QVERIFY(program.start());
        const QList<quint32> windows = testsupport::windowstitled(QStringLiteral("Binroster"));
        QCOMPARE(windows.size(), 1);
        QVERIFY(testsupport::closewindow(windows.first()));

        // The question after the failed save: a second window under the program's title.
        QCOMPARE(testsupport::windowstitled(QStringLiteral("Binroster"), 2).size(), 2);
        QCOMPARE(testsupport::readbytes(ini), old);
        QVERIFY(testsupport::savingfiles(folder.path()).isEmpty());
        const QByteArray traced = testsupport::readbytes(log);
        QVERIFY2(traced.contains("binroster.ini.saving-") && traced.contains("EIO") &&
                     traced.contains("(INJECTED)"),
                 traced.constData());

        // Its default answer tries again; the disk syncs this time.
        QProcess key;
        key.start(QStringLiteral("xdotool"), {"key", "Return"});
        QVERIFY(key.waitForFinished());
        QVERIFY(program.waitforend());
        QCOMPARE(program.exitcode(), 0);
        QVERIFY(testsupport::readbytes(ini).contains("0=1,a\r\n1=-1,\r\n"));
        QVERIFY(testsupport::savingfiles(folder.path()).isEmpty());
    }
};

SUITE_TEST_MAIN(ProcessesTest)
#include "tst_processes.moc"
