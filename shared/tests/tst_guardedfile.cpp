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
