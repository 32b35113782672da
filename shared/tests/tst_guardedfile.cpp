#include "shared/core/guardedfile.h"
#include "shared/testsupport/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using shared::GuardedFile;

namespace {
const QDateTime now(QDate(2026, 12, 13), QTime(9, 30, 0));

QStringList copiesin(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList({QStringLiteral("data.csv.backup-*")}, QDir::Files);
}
} // namespace

class GuardedFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void completefileiswrittenwithoutcopy()
    {
        QTemporaryDir dir;
        testsupport::writebytes(dir.filePath("data.csv"), "a,b\r\n");
        GuardedFile file(dir.filePath("data.csv"));
        QCOMPARE(file.read(now), QStringLiteral("a,b\r\n"));
        QCOMPARE(file.status(), GuardedFile::Status::Complete);
        QVERIFY(file.problemreport().isEmpty());
        QVERIFY(file.write(QStringLiteral("c\r\n"), now).ok);
        QCOMPARE(testsupport::readbytes(dir.filePath("data.csv")), QByteArray("c\r\n"));
        QVERIFY(copiesin(dir).isEmpty());
    }

    // What the reader stops at is copied once, at once, and the report names the copy.
    void partialreadiscopiedonce()
    {
        QTemporaryDir dir;
        const QByteArray asread("x\x81\r\nbad line\r\n");
        testsupport::writebytes(dir.filePath("data.csv"), asread);
        GuardedFile file(dir.filePath("data.csv"));
        file.read(now);
        QCOMPARE(file.status(), GuardedFile::Status::Partial);
        file.markpartial(QStringLiteral("2 行目を読めませんでした"), now);
        QCOMPARE(copiesin(dir), QStringList{"data.csv.backup-20261213-093000"});
        const QString report = file.problemreport();
        QVERIFY(report.contains(dir.filePath("data.csv")));
        QVERIFY(report.contains(QStringLiteral("2 行目")));
        QVERIFY(report.contains(file.backuppath()));

        QVERIFY(file.write(QStringLiteral("new\r\n"), now.addSecs(5)).ok);
        QCOMPARE(copiesin(dir).size(), 1);
        QCOMPARE(testsupport::readbytes(file.backuppath()), asread);
    }

    // A file that cannot be read is not written over; once it can be read, it is copied first.
    void unreadablefileiswrittenonlyaftercopy()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("data.csv"));
        GuardedFile file(dir.filePath("data.csv"));
        QCOMPARE(file.read(now), QString());
        QCOMPARE(file.status(), GuardedFile::Status::Unreadable);
        QVERIFY(file.problemreport().contains(dir.filePath("data.csv")));
        QVERIFY(!file.write(QStringLiteral("new"), now).ok);
        QVERIFY(QFileInfo(dir.filePath("data.csv")).isDir());

        QVERIFY(QDir(dir.path()).rmdir("data.csv"));
        testsupport::writebytes(dir.filePath("data.csv"), "kept\r\n");
        QVERIFY(file.write(QStringLiteral("new"), now).ok);
        QCOMPARE(copiesin(dir).size(), 1);
        QCOMPARE(testsupport::readbytes(file.backuppath()), QByteArray("kept\r\n"));
        QCOMPARE(testsupport::readbytes(dir.filePath("data.csv")), QByteArray("new"));
    }

    // A file changed on disk since it was read or last written is copied before it is
    // written over, and the write says where the copy is; once only for each change.
    void filechangedondiskiscopied_data()
    {
        QTest::addColumn<QByteArray>("atread"); // empty: no file when it was read
        QTest::addColumn<QByteArray>("ondisk"); // empty: removed since
        QTest::addColumn<bool>("copied");
        QTest::newRow("changed") << QByteArray("mine\r\n") << QByteArray("theirs\r\n") << true;
        QTest::newRow("made since") << QByteArray() << QByteArray("theirs\r\n") << true;
        QTest::newRow("same bytes again")
            << QByteArray("mine\r\n") << QByteArray("mine\r\n") << false;
        QTest::newRow("removed") << QByteArray("mine\r\n") << QByteArray() << false;
    }
    void filechangedondiskiscopied()
    {
        QFETCH(QByteArray, atread);
        QFETCH(QByteArray, ondisk);
        QFETCH(bool, copied);
        QTemporaryDir dir;
        const QString path = dir.filePath("data.csv");
        if (!atread.isEmpty())
            testsupport::writebytes(path, atread);
        GuardedFile file(path);
        file.read(now);
        QFile::remove(path);
        if (!ondisk.isEmpty())
            testsupport::writebytes(path, ondisk);

        const auto written = file.write(QStringLiteral("new\r\n"), now);
        QVERIFY(written.ok);
        QCOMPARE(testsupport::readbytes(path), QByteArray("new\r\n"));
        QCOMPARE(copiesin(dir).size(), copied ? 1 : 0);
        QCOMPARE(written.notice.isEmpty(), !copied);
        if (copied) {
            QCOMPARE(testsupport::readbytes(dir.filePath(copiesin(dir)[0])), ondisk);
            QVERIFY(written.notice.contains(path));
            QVERIFY(written.notice.contains(dir.filePath(copiesin(dir)[0])));
        }
        // What this process wrote itself is no change by another.
        QVERIFY(file.write(QStringLiteral("again\r\n"), now).notice.isEmpty());
        QCOMPARE(copiesin(dir).size(), copied ? 1 : 0);
    }

    // A change on disk that the program took in (reloaded or merged) is the new base: the next
    // save writes over it without a copy, and a file read only in part before is now read in
    // full. One the program did not take in is still kept as a copy.
    void changetakeninisthenewbase_data()
    {
        QTest::addColumn<bool>("adopted");
        QTest::newRow("taken in") << true;
        QTest::newRow("not taken in") << false;
    }
    void changetakeninisthenewbase()
    {
        QFETCH(bool, adopted);
        QTemporaryDir dir;
        const QString path = dir.filePath("data.csv");
        testsupport::writebytes(path, "mine\r\n");
        GuardedFile file(path);
        file.read(now);
        file.markpartial(QStringLiteral("a line"), now);
        QCOMPARE(copiesin(dir).size(), 1);
        testsupport::writebytes(path, "theirs\r\n");
        const shared::textfile::ReadResult theirs = shared::textfile::read(path);
        QVERIFY(!file.takesame(theirs));
        if (adopted) {
            file.adopt(theirs);
            QCOMPARE(file.status(), GuardedFile::Status::Complete);
            QCOMPARE(file.knownbytes(), QByteArray("theirs\r\n"));
            QCOMPARE(file.knownstamp(), theirs.stamp);
        }
        const auto written = file.write(QStringLiteral("merged\r\n"), now);
        QVERIFY(written.ok);
        QCOMPARE(written.notice.isEmpty(), adopted);
        QCOMPARE(copiesin(dir).size(), adopted ? 1 : 2);
        QCOMPARE(file.knownbytes(), QByteArray("merged\r\n"));
    }

    // Another version of the file is kept beside it on request, never over an earlier copy.
    void keepsanotherversion()
    {
        QTemporaryDir dir;
        GuardedFile file(dir.filePath("data.csv"));
        QString error;
        const QString first = file.keepversion("one", now, &error);
        const QString second = file.keepversion("two", now, &error);
        QVERIFY(error.isEmpty());
        QCOMPARE(copiesin(dir).size(), 2);
        QCOMPARE(testsupport::readbytes(first), QByteArray("one"));
        QCOMPARE(testsupport::readbytes(second), QByteArray("two"));
    }

    // What stands in the file's place without being a file that can be read is reported
    // (which file, why) and never written over; nothing on disk changes.
    void oddfileisreportedandkept_data() { testsupport::addoddfiles(); }
    void oddfileisreportedandkept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("data.csv");
        testsupport::makeoddfile(path);
        const QStringList before = testsupport::folderstate(dir.path());
        testsupport::HangGuard guard;
        GuardedFile file(path);
        QCOMPARE(file.read(now), QString());
        QCOMPARE(file.status(), GuardedFile::Status::Unreadable);
        QVERIFY(file.problemreport().contains(path));
        QVERIFY(file.problemreport().contains(file.problem()));
        QVERIFY(!file.problem().isEmpty());
        const auto written = file.write(QStringLiteral("new\r\n"), now);
        QVERIFY(!written.ok);
        QCOMPARE(written.failedpath, path);
        QCOMPARE(testsupport::folderstate(dir.path()), before);
    }

    // A file the user marked read-only: the write says so and changes nothing, until the user
    // allows it; then it is written, for the rest of the run.
    void readonlyfilewaitsfortheuser()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("data.csv");
        testsupport::writebytes(path, "mine\r\n");
        testsupport::markreadonly(path);
        GuardedFile file(path);
        file.read(now);
        const auto refused = file.write(QStringLiteral("new\r\n"), now);
        QVERIFY(!refused.ok);
        QVERIFY(refused.readonly);
        QCOMPARE(refused.failedpath, path);
        QCOMPARE(testsupport::readbytes(path), QByteArray("mine\r\n"));
        file.allowreadonly();
        QVERIFY(file.write(QStringLiteral("new\r\n"), now).ok);
        QVERIFY(file.write(QStringLiteral("again\r\n"), now).ok);
        QCOMPARE(testsupport::readbytes(path), QByteArray("again\r\n"));
        QVERIFY(copiesin(dir).isEmpty());
    }

    // What this process wrote stays its own, also when the save stopped half-way (the first
    // file replaced, the second waiting beside its file) or the disk did not confirm it: the
    // next save completes the first, and calls nothing "changed by another program".
    void ownwritesarenochangebyanother_data()
    {
        QTest::addColumn<bool>("halfway");
        QTest::newRow("stopped half-way") << true;
        QTest::newRow("folder not confirmed") << false;
    }
    void ownwritesarenochangebyanother()
    {
        QFETCH(bool, halfway);
        QTemporaryDir dir;
        testsupport::writebytes(dir.filePath("data.csv"), "a\r\n");
        testsupport::writebytes(dir.filePath("other.csv"), "b\r\n");
        GuardedFile first(dir.filePath("data.csv"));
        GuardedFile second(dir.filePath("other.csv"));
        first.read(now);
        second.read(now);
        shared::textfile::setfaulthook([&](shared::textfile::SaveStep at, int n, const QString &) {
            using shared::textfile::SaveStep;
            if (halfway)
                return at == SaveStep::Link ? EPERM : at == SaveStep::Rename && n == 1 ? EIO : 0;
            return at == SaveStep::SyncFolder ? EIO : 0;
        });
        const auto written = GuardedFile::writeall(
            {{&first, QStringLiteral("c\r\n")}, {&second, QStringLiteral("d\r\n")}}, now);
        shared::textfile::setfaulthook({});
        QCOMPARE(written.ok, !halfway);
        QVERIFY(!written.notice.isEmpty() || halfway);

        const auto again = GuardedFile::writeall(
            {{&first, QStringLiteral("e\r\n")}, {&second, QStringLiteral("f\r\n")}}, now);
        QVERIFY(again.ok);
        QVERIFY2(again.notice.isEmpty(), qPrintable(again.notice));
        QVERIFY(copiesin(dir).isEmpty());
        QCOMPARE(testsupport::readbytes(dir.filePath("other.csv")), QByteArray("f\r\n"));
    }

    // Several guarded files are written all or none: when one must not be written, none is.
    void severalfilesallornone()
    {
        QTemporaryDir dir;
        testsupport::writebytes(dir.filePath("data.csv"), "a\r\n");
        QVERIFY(QDir(dir.path()).mkdir("other.csv"));
        GuardedFile first(dir.filePath("data.csv"));
        GuardedFile second(dir.filePath("other.csv"));
        first.read(now);
        second.read(now);
        QCOMPARE(second.status(), GuardedFile::Status::Unreadable);
        const auto written = GuardedFile::writeall(
            {{&first, QStringLiteral("b\r\n")}, {&second, QStringLiteral("c")}}, now);
        QVERIFY(!written.ok);
        QCOMPARE(written.failedpath, dir.filePath("other.csv"));
        QCOMPARE(testsupport::readbytes(dir.filePath("data.csv")), QByteArray("a\r\n"));
    }
};

SUITE_TEST_MAIN(GuardedFileTest)
#include "tst_guardedfile.moc"
