#include "shared/core/guardedfile.h"
#include "shared/testsupport/testsupport.h"

#include <QDir>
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
};

SUITE_TEST_MAIN(GuardedFileTest)
#include "tst_guardedfile.moc"
