/*
 * Tests for DataFiles, which loads the dated schedule file and the weekday file of one folder into
 * a Timetable and saves them back. Each test builds a temporary folder and calls datafileloader
 * with the fixed clock. It then checks each file's GuardedFile status, backup copy and problem
 * report, saves with datafilewriter and compares the bytes on disk. The cases cover byte-exact
 * round trips, hand-edited and spreadsheet-saved files, records that cannot be read, and missing,
 * read-only and over-full folders. They also cover a folder entry that is a directory, bytes
 * outside code page 932, kills during a save, and a file changed by another process.
 */
#include "hourboard/core/datafiles.h"
#include "hourboard/core/moduleschedule.h"
#include "hourboard/core/timesettings.h"
#include "shared/core/cp932.h"
#include "shared/testsupport/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace hourboard;
using testsupport::readbytes;

namespace {

// The fixed time passed to every load and save, so that backup names can be predicted:
// partlyreadablefileiscopiedfirst expects the stamp 20261213-093005 built from it.
const QDateTime now(QDate(2026, 12, 13), QTime(9, 30, 5));

// Paths of the two data files in a folder, under the names the tests expect DataFiles to read and
// write.
QString schedulepath(const QString &folder)
{
    return folder + QStringLiteral("/schedule.csv");
}
QString weekpath(const QString &folder)
{
    return folder + QStringLiteral("/weeksche.csv");
}

// Copies the fixture's bytes unchanged, so its encoding and line ends reach DataFiles exactly as
// stored.
void copyfixture(const QString &fixture, const QString &to)
{
    testsupport::writebytes(to, readbytes(fixture));
}

} // namespace

// Qt Test case: each private slot is one test, and a slot with a matching _data slot runs once per
// row added there.
class DataFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Files as the program writes them are read and written back byte for byte.
    void roundtrip()
    {
        QTemporaryDir dir;
        copyfixture(SUITE_FIXTURE("schedule.csv"), schedulepath(dir.path()));
        copyfixture(SUITE_FIXTURE("weeksche.csv"), weekpath(dir.path()));
        DataFiles files(dir.path());
        Timetable timetable;
        // The fixtures hold three dated records and two weekday records; a file read without
        // problems reports Complete.
        files.datafileloader(timetable, now);
        QCOMPARE(timetable.schedulelines.size(), 3);
        QCOMPARE(timetable.weeklines.size(), 2);
        // The memo's stored line break comes back as a newline in the record found by its date.
        QCOMPARE(finddatedrecord(timetable.schedulelines, QDate(2004, 3, 11))->memo,
                 QStringLiteral("資料を持つ\n折り返し電話"));
        QCOMPARE(files.schedulefile().status(), shared::GuardedFile::Status::Complete);

        // Both files are removed first, so the byte comparisons below see only what the writer
        // produced.
        QVERIFY(QFile::remove(schedulepath(dir.path())));
        QVERIFY(QFile::remove(weekpath(dir.path())));
        QVERIFY(files.datafilewriter(timetable, now).ok());
        QCOMPARE(readbytes(schedulepath(dir.path())), readbytes(SUITE_FIXTURE("schedule.csv")));
        QCOMPARE(readbytes(weekpath(dir.path())), readbytes(SUITE_FIXTURE("weeksche.csv")));
    }

    // Empty lines and lone CR line ends are read; lines that are no record are kept, and the
    // file as it was is kept beside it.
    void handeditedfile()
    {
        QTemporaryDir dir;
        copyfixture(SUITE_FIXTURE("untidy.csv"), schedulepath(dir.path()));
        DataFiles files(dir.path());
        Timetable timetable;
        files.datafileloader(timetable, now);
        // All four lines survive the load, including lines that are no record, and those lines
        // make the status Partial.
        QCOMPARE(timetable.schedulelines.size(), 4);
        QCOMPARE(files.schedulefile().status(), shared::GuardedFile::Status::Partial);
        // The backup taken at load time holds the file's original bytes, not a reformatted copy.
        QCOMPARE(readbytes(files.schedulefile().backuppath()),
                 readbytes(SUITE_FIXTURE("untidy.csv")));
        QVERIFY(files.datafilewriter(timetable, now).ok());
        // The save writes the kept lines in the writer's own form, which must match the tidied
        // fixture byte for byte.
        QCOMPARE(readbytes(schedulepath(dir.path())), readbytes(SUITE_FIXTURE("tidied.csv")));
    }

    // Records a spreadsheet saved in its own way (quoted texts, rows padded with empty fields,
    // dates and times in its forms, LF line ends) are read as records and written in the
    // timetable's own form at the next save.
    void spreadsheetformsaretakenback()
    {
        QTemporaryDir dir;
        // Spreadsheet-style input: quoted fields with doubled inner quotes, a hyphenated date,
        // AM/PM times, trailing empty fields and LF line ends, all in code page 932.
        testsupport::writebytes(
            schedulepath(dir.path()),
            testsupport::cp932(QStringLiteral(
                "\"2004/03/11\",\"会議\",09:30:00,11:00:00,\"memo=\"\"資料<BR>電話\"\"\",\"end\"\n"
                "2004-01-01,初詣,9:00:00 AM,1:30:00 PM,memo=\"\",end,,,\n")));
        // The weekday file's memo is a quoted field whose doubled quotes reduce to an empty
        // memo="".
        testsupport::writebytes(
            weekpath(dir.path()),
            testsupport::cp932(QStringLiteral(
                "\"2\",\"ゴミ出し\",07:30:00,07:45:00,\"memo=\"\"\"\"\",\"end\"\n")));
        DataFiles files(dir.path());
        Timetable timetable;
        files.datafileloader(timetable, now);
        QCOMPARE(files.schedulefile().status(), shared::GuardedFile::Status::Complete);
        QCOMPARE(files.weekfile().status(), shared::GuardedFile::Status::Complete);
        // The <BR> inside the doubled quotes is read back as a newline in the memo.
        QCOMPARE(finddatedrecord(timetable.schedulelines, QDate(2004, 3, 11))->memo,
                 QStringLiteral("資料\n電話"));
        QVERIFY(files.datafilewriter(timetable, now).ok());
        // Expected output: quotes dropped, leading zeros removed from month, day and hour, 1:30:00
        // PM turned into 13:30, seconds and padding fields gone, CRLF ends and one closing empty
        // line.
        QCOMPARE(readbytes(schedulepath(dir.path())),
                 testsupport::cp932(
                     QStringLiteral("2004/3/11,会議,9:30,11:00,memo=\"資料<BR>電話\",end\r\n"
                                    "2004/1/1,初詣,9:00,13:30,memo=\"\",end\r\n\r\n")));
        QCOMPARE(readbytes(weekpath(dir.path())),
                 testsupport::cp932(QStringLiteral("2,ゴミ出し,7:30,7:45,memo=\"\",end\r\n\r\n")));
    }

    // A record whose key is no date (or weekday), or that is cut short, is never dropped: it
    // stays in the list and in the file, the file is copied beside itself before anything is
    // written, and the problem to tell says how many there are and where the copy is.
    void unreadablerecordsarekept_data()
    {
        // Columns: the file to write, its lines, the lines that must be reported as unreadable,
        // and a phrase with their count that the problem report must contain.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("unreadable");
        QTest::addColumn<QString>("count");
        // Dates written without a year cannot be read as dates, so two of the three lines are
        // counted.
        QTest::newRow("year lost")
            << "schedule.csv"
            << QStringList{"2004/3/11,A,9:00,10:00,memo=\"\",end",
                           "1月1日,B,7:00,8:00,memo=\"\",end", "1月2日,C,7:00,8:00,memo=\"\",end"}
            << QStringList{"1月1日,B,7:00,8:00,memo=\"\",end", "1月2日,C,7:00,8:00,memo=\"\",end"}
            << QStringLiteral("日付として読めない行が 2 件");
        // A memo whose quote never closes and with no end field counts as a broken record.
        QTest::newRow("cut short") << "schedule.csv"
                                   << QStringList{"2004/3/11,A,9:00,10:00,memo=\"\",end",
                                                  "2004/3/12,B,9:00,10:00,memo=\"x"}
                                   << QStringList{"2004/3/12,B,9:00,10:00,memo=\"x"}
                                   << QStringLiteral("記録の形が崩れた行が 1 件");
        // A weekday file line whose key is a weekday name rather than a number is counted as
        // unreadable.
        QTest::newRow("no weekday")
            << "weeksche.csv"
            << QStringList{"2,A,9:00,10:00,memo=\"\",end", "月曜,B,7:00,8:00,memo=\"\",end"}
            << QStringList{"月曜,B,7:00,8:00,memo=\"\",end"}
            << QStringLiteral("曜日として読めない行が 1 件");
    }
    void unreadablerecordsarekept()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, unreadable);
        QFETCH(QString, count);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // Lines are joined with CRLF and closed by a blank line, the same ending the writer
        // produces.
        const QByteArray bytes = testsupport::cp932(lines.join("\r\n") + "\r\n\r\n");
        testsupport::writebytes(path, bytes);
        DataFiles files(dir.path());
        Timetable timetable;
        files.datafileloader(timetable, now);
        // Picks the GuardedFile and the list that belong to the file under test, so one body
        // serves all rows.
        const shared::GuardedFile &file =
            name == "schedule.csv" ? files.schedulefile() : files.weekfile();
        const QStringList &read =
            name == "schedule.csv" ? timetable.schedulelines : timetable.weeklines;
        QCOMPARE(file.status(), shared::GuardedFile::Status::Partial);
        QCOMPARE(readbytes(file.backuppath()), bytes);
        const QString told = file.problemreport();
        QVERIFY2(told.contains(count), qPrintable(told));
        QVERIFY2(told.contains(file.backuppath()), qPrintable(told));
        // Only the first ten characters of the first unreadable line must appear, which leaves the
        // report free to shorten long lines.
        QVERIFY2(told.contains(unreadable.first().left(10)), qPrintable(told));
        // Every line, readable or not, is kept in its original order.
        QCOMPARE(read, lines);

        // Stored pages and the next save leave them where they are.
        timetable.pagedate = QDate(2004, 3, 13);
        timetable.templateday = 5;
        timetable.entrytable = {{"new", "1:00", "2:00"}};
        timetable.entrycount = 1;
        putdateline(timetable);
        putweekline(timetable);
        QVERIFY(files.datafilewriter(timetable, now).ok());
        const QString written = shared::cp932::decode(readbytes(path));
        for (const QString &line : unreadable)
            QVERIFY2(written.contains(line + "\r\n"), qPrintable(line));
        // Saving does not replace the backup taken at load time.
        QCOMPARE(readbytes(file.backuppath()), bytes);
    }

    void firststartcreatesbothfiles()
    {
        QTemporaryDir dir;
        DataFiles files(dir.path());
        Timetable timetable;
        // Content left over in memory must be cleared when there is no file to read.
        timetable.schedulelines = {"stale"};
        files.datafileloader(timetable, now);
        QVERIFY(timetable.schedulelines.isEmpty());
        QCOMPARE(files.schedulefile().status(), shared::GuardedFile::Status::Missing);
        QVERIFY(files.datafilewriter(timetable, now).ok());
        // A file with no records is written as the closing empty line alone.
        QCOMPARE(readbytes(schedulepath(dir.path())), QByteArray("\r\n"));
        QCOMPARE(readbytes(weekpath(dir.path())), QByteArray("\r\n"));
    }

    void templatesreadwithoutdatedfile()
    {
        QTemporaryDir dir;
        copyfixture(SUITE_FIXTURE("weeksche.csv"), weekpath(dir.path()));
        DataFiles files(dir.path());
        Timetable timetable;
        files.datafileloader(timetable, now);
        // A missing dated file does not stop the weekday file from being read.
        QVERIFY(timetable.schedulelines.isEmpty());
        QCOMPARE(timetable.weeklines.size(), 2);
    }

    // A folder the user may not write: the file that could not be written is named with the
    // reason; both files stay as they were; the lists in memory are not touched.
    void readonlyfolderisreported()
    {
        QTemporaryDir top;
        // The top folder keeps owner write permission, so the temporary directory can still be
        // cleaned up.
        QFile::setPermissions(top.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther);
        const QString folder = top.filePath("readonly");
        QVERIFY(QDir().mkdir(folder));
        copyfixture(SUITE_FIXTURE("schedule.csv"), schedulepath(folder));
        // The inner folder loses its write permission, so no file can be created or replaced in
        // it.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther);
        // The checks run in a child process whose exit code reports the result: 1 for a wrong
        // failure report, 2 for a changed list.
        const int code = testsupport::inchildprocess(
            [&] {
                DataFiles files(folder);
                Timetable timetable;
                files.datafileloader(timetable, now);
                timetable.schedulelines.append("2004/5/5,a,1,2,memo=\"\",end");
                const DataFiles::WriteReport report = files.datafilewriter(timetable, now);
                if (report.failures.size() != 1 ||
                    report.failures[0].path != schedulepath(folder) ||
                    report.failures[0].error.isEmpty())
                    return 1;
                // The fixture's three records plus the one appended make four: a failed save
                // leaves the list in memory as it was.
                return timetable.schedulelines.size() == 4 ? 0 : 2;
            },
            true);
        // Write permission is restored before the comparisons, so the folder can be removed even
        // if one of them fails.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(code, 0);
        QCOMPARE(readbytes(schedulepath(folder)), readbytes(SUITE_FIXTURE("schedule.csv")));
        // Because the dated file could not be written, the weekday file is never created.
        QVERIFY(!QFile::exists(weekpath(folder)));
    }

    // The two files are written together: when one cannot be written, neither is, so that
    // they never hold one old and one new state.
    void fulldiskleavesbothfilesastheywere()
    {
        QTemporaryDir dir;
        copyfixture(SUITE_FIXTURE("schedule.csv"), schedulepath(dir.path()));
        DataFiles files(dir.path());
        Timetable timetable;
        files.datafileloader(timetable, now);
        // A hundred extra records make the dated file larger than the 1000-byte limit set below.
        for (int i = 0; i < 100; ++i)
            timetable.schedulelines.append(QStringLiteral("2005/1/%1,x,1,2,memo=\"\",end").arg(i));
        DataFiles::WriteReport report;
        {
            // The limit applies only inside this scope, so the reads that follow are not
            // restricted by it.
            testsupport::FileSizeLimit limit(1000);
            report = files.datafilewriter(timetable, now);
        }
        QCOMPARE(report.failures.size(), 1);
        QCOMPARE(report.failures[0].path, schedulepath(dir.path()));
        QCOMPARE(readbytes(schedulepath(dir.path())), readbytes(SUITE_FIXTURE("schedule.csv")));
        // The weekday file is not created, because the write of the dated file failed.
        QVERIFY(!QFile::exists(weekpath(dir.path())));
        // Only the original file remains: no temporary or partial files are left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"schedule.csv"});
    }

    // A file that could not be read is never written over; the other file is read as usual,
    // and is not written without it.
    void unreadablefileisnotoverwritten()
    {
        QTemporaryDir dir;
        // A directory at the file's path makes the file unreadable as a file.
        QVERIFY(QDir().mkdir(schedulepath(dir.path()))); // cannot be read as a file
        copyfixture(SUITE_FIXTURE("weeksche.csv"), weekpath(dir.path()));
        DataFiles files(dir.path());
        Timetable timetable;
        files.datafileloader(timetable, now);
        QCOMPARE(files.schedulefile().status(), shared::GuardedFile::Status::Unreadable);
        QVERIFY(!files.schedulefile().problem().isEmpty());
        QCOMPARE(timetable.weeklines.size(), 2);
        timetable.schedulelines.append("2004/5/5,a,1,2,memo=\"\",end");
        // The weekday list is changed in memory, but the write fails on the dated file, so the
        // weekday file must keep its fixture bytes.
        timetable.weeklines.removeLast();
        const DataFiles::WriteReport report = files.datafilewriter(timetable, now);
        QCOMPARE(report.failures.size(), 1);
        QCOMPARE(report.failures[0].path, schedulepath(dir.path()));
        QVERIFY(QFileInfo(schedulepath(dir.path())).isDir());
        QCOMPARE(readbytes(weekpath(dir.path())), readbytes(SUITE_FIXTURE("weeksche.csv")));
    }

    // Bytes that are not code page 932: the file is copied as it was before it is written
    // over.
    void partlyreadablefileiscopiedfirst()
    {
        QTemporaryDir dir;
        // Appends to the fixture a record whose bytes are not valid code page 932, so the file can
        // only be read in part.
        const QByteArray bytes =
            readbytes(SUITE_FIXTURE("schedule.csv")) + "2004/6/1,\x81\x20,1,2,memo=\"\",end\r\n";
        testsupport::writebytes(schedulepath(dir.path()), bytes);
        DataFiles files(dir.path());
        Timetable timetable;
        files.datafileloader(timetable, now);
        QCOMPARE(files.schedulefile().status(), shared::GuardedFile::Status::Partial);
        const QString backup = files.schedulefile().backuppath();
        // The backup's name is the data file's path plus ".backup-" and the stamp built from the
        // fixed clock.
        QCOMPARE(backup, schedulepath(dir.path()) + ".backup-20261213-093005");
        QCOMPARE(readbytes(backup), bytes);
        // Three fixture records plus the appended one; the record that is only partly readable is
        // still kept.
        QCOMPARE(timetable.schedulelines.size(), 4);
        const DataFiles::WriteReport report = files.datafilewriter(timetable, now);
        QVERIFY(report.ok());
        QVERIFY(report.unmappable.isEmpty()); // already told when the file was read
        QCOMPARE(readbytes(backup), bytes);
    }

    void unmappabletypedcharactersarereported()
    {
        QTemporaryDir dir;
        DataFiles files(dir.path());
        Timetable timetable;
        // A character with no code page 932 form, typed in memory rather than read from a file.
        timetable.schedulelines = {"2004/6/1,\U0001F600,1,2,memo=\"\",end"};
        const DataFiles::WriteReport report = files.datafilewriter(timetable, now);
        QVERIFY(report.ok());
        // The save still succeeds, reports the character, and writes "?" in its place.
        QCOMPARE(report.unmappable, QStringLiteral("\U0001F600"));
        QCOMPARE(readbytes(schedulepath(dir.path())),
                 QByteArray("2004/6/1,?,1,2,memo=\"\",end\r\n\r\n"));
    }

    // A process killed at any moment of a save leaves each of the three files whole, old or
    // new: the two data files, written together, and the settings.
    void killedsaveleaveswholefiles()
    {
        QTemporaryDir dir;
        // Two complete states of both lists; the saves alternate between them.
        Timetable first;
        first.schedulelines = {QStringLiteral("2004/3/11,A,9:00,10:00,memo=\"\",end")};
        first.weeklines = {QStringLiteral("2,B,8:00,9:00,memo=\"\",end")};
        Timetable second = first;
        // A 3000-character memo makes the second dated file much larger than the first.
        second.schedulelines.append(
            QStringLiteral("2004/3/12,C,9:00,10:00,memo=\"%1\",end").arg(QString(3000, u'メ')));
        second.weeklines.append(QStringLiteral("3,D,8:00,9:00,memo=\"\",end"));
        const auto bytes = [](const QStringList &lines) {
            return testsupport::cp932(shared::textfile::crlfjoin(lines) + QStringLiteral("\r\n"));
        };
        const HourRange range{8, 20};
        const QString firstini = settingstext({1200, 1500, 8985, 5940, 0}, range, {});
        const QString secondini =
            settingstext({1300, 1600, 9000, 6000, 2}, range, {true, true, true});
        testsupport::writebytes(schedulepath(dir.path()), bytes(first.schedulelines));
        testsupport::writebytes(weekpath(dir.path()), bytes(first.weeklines));
        testsupport::writebytes(settingspath(dir.path()), testsupport::cp932(firstini));

        DataFiles files(dir.path());
        shared::GuardedFile ini(settingspath(dir.path()));
        Timetable read;
        files.datafileloader(read, now);
        ini.read(now);
        // Each of the three files is given with its old and new bytes, and the save loop
        // alternates between the two states until the process is killed.
        const testsupport::KilledSaves killed = testsupport::killduringsaves(
            {{schedulepath(dir.path()), bytes(first.schedulelines), bytes(second.schedulelines)},
             {weekpath(dir.path()), bytes(first.weeklines), bytes(second.weeklines)},
             {settingspath(dir.path()), testsupport::cp932(firstini),
              testsupport::cp932(secondini)}},
            [&] {
                for (;;) {
                    files.datafilewriter(second, now);
                    ini.write(secondini, now);
                    files.datafilewriter(first, now);
                    ini.write(firstini, now);
                }
            });
        // checknothinglost judges, from the files left after each kill, that each file holds one
        // of its two given states.
        testsupport::checknothinglost(killed);
    }

    // A data file that another process changed after it was read is kept as a copy before
    // it is written over, and the report says where.
    void filechangedbyanotherprocessiskept()
    {
        QTemporaryDir dir;
        copyfixture(SUITE_FIXTURE("schedule.csv"), schedulepath(dir.path()));
        DataFiles files(dir.path());
        Timetable timetable;
        files.datafileloader(timetable, now);
        // The bytes the other process leaves on disk: its one record followed by the closing empty
        // line.
        const QByteArray theirs("2004/5/5,theirs,1,2,memo=\"\",end\r\n\r\n");
        // A second DataFiles in a child process loads the same folder and saves its own record
        // after this instance has loaded.
        const int other = testsupport::inchildprocess(
            [&] {
                DataFiles second(dir.path());
                Timetable mine;
                second.datafileloader(mine, now);
                mine.schedulelines = {QStringLiteral("2004/5/5,theirs,1,2,memo=\"\",end")};
                return second.datafilewriter(mine, now).ok() ? 0 : 1;
            },
            false);
        QCOMPARE(other, 0);
        QCOMPARE(readbytes(schedulepath(dir.path())), theirs);

        // This instance still holds the state it loaded earlier, and saving it writes over the
        // other process's change.
        const DataFiles::WriteReport report = files.datafilewriter(timetable, now);
        QVERIFY(report.ok());
        const QStringList copies =
            QDir(dir.path()).entryList({QStringLiteral("schedule.csv.backup-*")}, QDir::Files);
        // Exactly one backup is made, and it holds the other process's bytes.
        QCOMPARE(copies.size(), 1);
        QCOMPARE(readbytes(dir.filePath(copies[0])), theirs);
        QVERIFY(report.notice.contains(dir.filePath(copies[0])));
        // After the save the file holds this instance's state, which is the fixture's content.
        QCOMPARE(readbytes(schedulepath(dir.path())), readbytes(SUITE_FIXTURE("schedule.csv")));
    }
};

SUITE_TEST_MAIN(DataFilesTest)
#include "tst_datafiles.moc"
