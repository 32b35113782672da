// Finding and starting the spreadsheet program: Calc on the PATH, else the desktop's program
// for ".csv" files, else a clear "none"; and the command line of a desktop entry.

#include "shared/core/desktopentry.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/platform.h"
#include "shared/ui/spreadsheet.h"

#include <QDir>
#include <QTemporaryDir>

namespace platform = shared::platform;

namespace {

// One recorded launch: the program path and the arguments the start hook received in place of
// running anything.
struct Started
{
    QString program;
    QStringList arguments;
};

// Writes a shell script behind a "#!/bin/sh" line and adds the owner's execute bit, so it can be
// run and counts as an executable program in the test's bin folder.
void writeprogram(const QString &path, const QByteArray &script)
{
    testsupport::writebytes(path, "#!/bin/sh\n" + script);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

// A PATH of its own and a desktop data folder of its own, and what would have been started.
struct Desktop
{
    // Saves PATH and XDG_DATA_HOME for the destructor. It then points PATH at the temporary bin
    // folder alone, so the only programs found there are the ones a test writes. XDG_DATA_HOME is
    // pointed at the temporary share folder, which holds the desktop entries the test writes.
    Desktop()
    {
        oldpath = qgetenv("PATH");
        olddatahome = qgetenv("XDG_DATA_HOME");
        QDir(folder.path()).mkpath("bin");
        QDir(folder.path()).mkpath("share/applications");
        qputenv("PATH", QFile::encodeName(bin()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath("share")));
        // Each start is recorded and reported as successful, so a test checks what would have run
        // without running it.
        platform::setstarthook([this](const QString &program, const QStringList &arguments) {
            started.push_back({program, arguments});
            return platform::LaunchResult{true, {}};
        });
        // Each open is recorded and fails with a message that names the path.
        // withoutthequerythedesktopopensthefile expects this message back unchanged.
        platform::setopenhook([this](const QString &path) {
            opened << path;
            return platform::LaunchResult{false, QStringLiteral("no program for %1").arg(path)};
        });
    }
    // Restores the environment and clears both hooks. Both lambdas capture this, so they must not
    // outlive the Desktop.
    ~Desktop()
    {
        qputenv("PATH", oldpath);
        qputenv("XDG_DATA_HOME", olddatahome);
        platform::setstarthook({});
        platform::setopenhook({});
    }
    QString bin() const { return folder.filePath("bin"); }
    // Installs a script under the given name that only exits with status 0, enough to be found on
    // PATH.
    void program(const char *name) { writeprogram(bin() + u'/' + QLatin1String(name), "exit 0\n"); }
    // The desktop opens ".csv" files with the entry, as xdg-mime answers.
    void csvassociation(const QByteArray &id, const QByteArray &entry)
    {
        // The script prints the id only when its arguments are exactly "query default text/csv".
        // For example, csvassociation("sheets.desktop", …) answers "sheets.desktop"; an empty id
        // makes it print an empty line.
        writeprogram(bin() + QStringLiteral("/xdg-mime"),
                     "[ \"$*\" = 'query default text/csv' ] && echo " + id + "\n");
        // An empty id writes no entry file, which leaves the desktop naming no usable program.
        if (!id.isEmpty()) {
            testsupport::writebytes(
                folder.filePath("share/applications/") + QString::fromLatin1(id), entry);
        }
    }

    // Holds bin and share/applications and is removed with the Desktop.
    QTemporaryDir folder;
    QByteArray oldpath;
    QByteArray olddatahome;
    std::vector<Started> started;
    QStringList opened;
};

// The options themselves are proven with Calc (the timetable's round trip through it).
const QString importoption =
    QStringLiteral("--infilter=") + shared::spreadsheet::calcimportfilter();

} // namespace

class SpreadsheetTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the programs installed, the one expected to be started, and the arguments put
    // before the file. With localc and soffice both present, localc wins and needs no "--calc".
    // libreoffice and soffice each get "--calc".
    void calconthepath_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("leading");
        QTest::newRow("localc") << QStringList{"localc", "soffice"} << "localc" << QStringList();
        QTest::newRow("libreoffice")
            << QStringList{"libreoffice"} << "libreoffice" << QStringList{"--calc"};
        QTest::newRow("soffice") << QStringList{"soffice"} << "soffice" << QStringList{"--calc"};
    }
    // start() and opencsv() must each record exactly one launch of the same program found in bin.
    // The first launch gets only the leading arguments. The second adds the import option and the
    // file. The file's space and non-ASCII characters must arrive as one unchanged argument.
    void calconthepath()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, program);
        QFETCH(QStringList, leading);
        Desktop desktop;
        for (const QString &name : installed)
            desktop.program(name.toLatin1().constData());
        const QString file = QStringLiteral("/home/user/予定 表/daysche.csv");
        QVERIFY(shared::spreadsheet::start().ok);
        QVERIFY(shared::spreadsheet::opencsv(file).ok);
        QCOMPARE(desktop.started.size(), std::size_t(2));
        QCOMPARE(desktop.started[0].program, desktop.bin() + u'/' + program);
        QCOMPARE(desktop.started[0].arguments, leading);
        QCOMPARE(desktop.started[1].program, desktop.bin() + u'/' + program);
        QCOMPARE(desktop.started[1].arguments, (leading + QStringList{importoption, file}));
    }

    // Only "sheets" is installed and xdg-mime names sheets.desktop. The Exec of the [Desktop
    // Entry] group ("sheets --view %U") must be used, not the action's "--new", and the program is
    // resolved through PATH to bin/sheets. %U vanishes for start() and becomes the file for
    // opencsv().
    void desktopsprogramforcsv()
    {
        Desktop desktop;
        desktop.program("sheets");
        desktop.csvassociation("sheets.desktop", "[Desktop Entry]\n"
                                                 "Name=Sheets\n"
                                                 "Exec=sheets --view %U\n"
                                                 "[Desktop Action new]\n"
                                                 "Exec=sheets --new\n");
        QVERIFY(shared::spreadsheet::start().ok);
        QVERIFY(shared::spreadsheet::opencsv(QStringLiteral("/tmp/daysche.csv")).ok);
        QCOMPARE(desktop.started.size(), std::size_t(2));
        QCOMPARE(desktop.started[0].program, desktop.bin() + QStringLiteral("/sheets"));
        QCOMPARE(desktop.started[0].arguments, QStringList{"--view"});
        QCOMPARE(desktop.started[1].arguments, (QStringList{"--view", "/tmp/daysche.csv"}));
    }

    // xdg-mime answers an empty line and no entry exists. Neither hook may be called, and both
    // calls fail with the same message.
    void noprogramissaidso()
    {
        Desktop desktop;
        desktop.csvassociation("", "");
        const platform::LaunchResult started = shared::spreadsheet::start();
        const platform::LaunchResult opened =
            shared::spreadsheet::opencsv(QStringLiteral("/tmp/daysche.csv"));
        QVERIFY(!started.ok);
        QVERIFY(!opened.ok);
        QVERIFY2(started.error.contains(QStringLiteral("表計算ソフトが見つかりません")),
                 qPrintable(started.error));
        QCOMPARE(opened.error, started.error);
        QVERIFY(desktop.started.empty());
        QVERIFY(desktop.opened.isEmpty());
    }

    // Without the desktop's query, the file is handed to the desktop to open.
    void withoutthequerythedesktopopensthefile()
    {
        // No xdg-mime is on PATH here. opencsv() falls back to the open hook and passes its error
        // through, while start() has nothing to run.
        Desktop desktop;
        const platform::LaunchResult opened =
            shared::spreadsheet::opencsv(QStringLiteral("/tmp/daysche.csv"));
        QCOMPARE(desktop.opened, QStringList{"/tmp/daysche.csv"});
        QCOMPARE(opened.error, QStringLiteral("no program for /tmp/daysche.csv"));
        QVERIFY(!shared::spreadsheet::start().ok);
    }

    // Only the Exec of [Desktop Entry] counts. Comment lines and other groups are skipped, and
    // spaces around "=" and at the end are trimmed. In the escapes row, the file's "\s" becomes a
    // space and "\\" becomes "\", while quotes are kept for execarguments. No Exec in the entry
    // group gives no value, shown as "(none)".
    void execline_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("exec");
        QTest::newRow("entry group only")
            << "[Desktop Action x]\nExec=other\n[Desktop Entry]\n# Exec=comment\nExec = calc %U \n"
            << "calc %U";
        QTest::newRow("escapes") << "[Desktop Entry]\nExec=a\\sb \\\\x \"c\\\\\"d\"\n"
                                 << "a b \\x \"c\\\"d\"";
        QTest::newRow("none") << "[Desktop Entry]\nName=x\n[Other]\nExec=y\n"
                              << "(none)";
    }
    void execline()
    {
        QFETCH(QString, file);
        QFETCH(QString, exec);
        QCOMPARE(shared::desktopentry::execline(file).value_or(QStringLiteral("(none)")), exec);
    }

    // %U, %u, %f and %F are replaced by the files. %f with no file drops the argument, and %F with
    // two files gives two arguments. Without any code, the file is appended at the end. A quoted
    // program keeps its spaces, "%%" becomes "%" and \" inside quotes becomes ". %i and %c leave
    // nothing. A code inside an argument is replaced in place, giving "--file=" plus the path as
    // one argument.
    void execarguments_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("arguments");
        const QStringList file{"/a b/予定.csv"};
        QTest::newRow("%U") << "calc --view %U" << file << QStringList{"calc", "--view", file[0]};
        QTest::newRow("%f without a file") << "calc %f" << QStringList() << QStringList{"calc"};
        QTest::newRow("%F with two")
            << "calc %F" << QStringList{"x", "y"} << QStringList{"calc", "x", "y"};
        QTest::newRow("no code: the file at the end")
            << "calc -n" << file << QStringList{"calc", "-n", file[0]};
        QTest::newRow("quoted program and %%")
            << "\"/opt/my calc/bin\" --w=100%% \"say \\\"hi\\\"\" %i %c %u" << file
            << QStringList{"/opt/my calc/bin", "--w=100%", "say \"hi\"", file[0]};
        QTest::newRow("code inside an argument")
            << "calc --file=%u" << file << QStringList{"calc", "--file=" + file[0]};
    }
    void execarguments()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, files);
        QFETCH(QStringList, arguments);
        QCOMPARE(shared::desktopentry::execarguments(exec, files), arguments);
    }
};

SUITE_TEST_MAIN(SpreadsheetTest)
#include "tst_spreadsheet.moc"
