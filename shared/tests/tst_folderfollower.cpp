// Following a program folder's data files on a real file system: changes by other writers
// handed over once the file is still, the program's own writes and touches left alone, files
// that keep changing while read, holds, and conflict copies.

#include "shared/core/folderfollower.h"
#include "shared/testsupport/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <utime.h>

using shared::FolderFollower;
using shared::GuardedFile;

namespace {

constexpr int quiet = 60; // milliseconds

// A folder with the followed file "data.txt" (holding "base"), read by the program, and what
// the follower told, in order.
struct Fixture
{
    QTemporaryDir dir;
    QString path = dir.filePath("data.txt");
    std::unique_ptr<GuardedFile> file;
    std::unique_ptr<FolderFollower> follower;
    QStringList told;
    QList<shared::FileChange> changes;

    explicit Fixture(qint64 limit = shared::textfile::datafilelimit)
    {
        testsupport::writebytes(path, "base");
        file = std::make_unique<GuardedFile>(path, limit);
        file->read(QDateTime::currentDateTime());
        follower = std::make_unique<FolderFollower>(dir.path());
        follower->setquiettime(quiet);
        follower->follow(file.get());
        QObject::connect(
            follower.get(), &FolderFollower::changed, [this](const shared::FileChange &change) {
                changes.append(change);
                told.append(QStringLiteral("changed ") + QString::fromLatin1(change.now.bytes));
            });
        QObject::connect(follower.get(), &FolderFollower::keptchanging,
                         [this](const QString &) { told.append(QStringLiteral("kept changing")); });
        QObject::connect(follower.get(), &FolderFollower::conflictcopyfound,
                         [this](GuardedFile *, const shared::conflictcopies::Copy &copy) {
                             told.append(QStringLiteral("copy ") + QFileInfo(copy.path).fileName());
                         });
        follower->start();
    }

    // Waits long enough for anything still to come: several quiet times.
    void settle() { QTest::qWait(quiet * 6); }

    // Writes in place, as an editor that truncates and writes does.
    void writeinplace(const QByteArray &bytes)
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }
    // Writes a temporary file and renames it over the file, as sync engines do.
    void writeandrename(const QByteArray &bytes)
    {
        const QString temporary = dir.filePath(".syncthing.data.txt.tmp");
        testsupport::writebytes(temporary, bytes);
        QVERIFY(::rename(QFile::encodeName(temporary).constData(),
                         QFile::encodeName(path).constData()) == 0);
    }
};

} // namespace

class FolderFollowerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A change by another writer is handed over once, with its bytes and the base, after the
    // file has been still: a burst of writes is one change.
    void changeishandedoveronceitisstill_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::newRow("written in place") << false;
        QTest::newRow("temporary file renamed over it") << true;
    }
    void changeishandedoveronceitisstill()
    {
        QFETCH(bool, rename);
        Fixture f;
        for (const char *bytes : {"one", "two", "three"}) {
            if (rename)
                f.writeandrename(bytes);
            else
                f.writeinplace(bytes);
            QTest::qWait(quiet / 4);
        }
        QTRY_COMPARE(f.told, QStringList{"changed three"});
        QCOMPARE(f.changes[0].base, QByteArray("base"));
        QVERIFY(f.changes[0].baseknown);
        QVERIFY(f.changes[0].now.ok);
        QCOMPARE(f.changes[0].now.text, QStringLiteral("three"));

        // Taken in by the program, the file is followed on: the next change comes too (after
        // a rename, the new file is watched).
        f.file->adopt(f.changes[0].now);
        if (rename)
            f.writeandrename("four");
        else
            f.writeinplace("four");
        QTRY_COMPARE(f.told, (QStringList{"changed three", "changed four"}));
        QCOMPARE(f.changes[1].base, QByteArray("three"));
    }

    // What the program itself writes, a file touched or replaced by the same bytes, a file
    // removed and other files of the folder are no change.
    void nochange_data()
    {
        QTest::addColumn<int>("what");
        QTest::newRow("own save") << 0;
        QTest::newRow("touched") << 1;
        QTest::newRow("replaced by the same bytes") << 2;
        QTest::newRow("removed") << 3;
        QTest::newRow("another file of the folder") << 4;
    }
    void nochange()
    {
        QFETCH(int, what);
        Fixture f;
        switch (what) {
        case 0:
            QVERIFY(f.file->write(QStringLiteral("mine"), QDateTime::currentDateTime()).ok);
            break;
        case 1:
            QVERIFY(::utime(QFile::encodeName(f.path).constData(), nullptr) == 0);
            break;
        case 2:
            f.writeandrename("base");
            break;
        case 3:
            QVERIFY(QFile::remove(f.path));
            break;
        case 4:
            testsupport::writebytes(f.dir.filePath("other.txt"), "other");
            break;
        }
        f.settle();
        QCOMPARE(f.told, QStringList());
        // And the file is still followed.
        f.writeandrename("theirs");
        QTRY_COMPARE(f.told, QStringList{"changed theirs"});
    }

    // A file that changes while it is read is read again once it is still; one that changes
    // at every read is, after a few reads, reported as changing.
    void changeswhileread_data()
    {
        QTest::addColumn<int>("changes");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("once") << 1 << QStringList{"changed while read 1"};
        // The last change made while it was read is taken in once the file is still.
        QTest::newRow("every read")
            << FolderFollower::readattempts
            << QStringList{"kept changing",
                           "changed while read " + QString::number(FolderFollower::readattempts)};
    }
    void changeswhileread()
    {
        QFETCH(int, changes);
        Fixture f;
        int reads = 0;
        f.follower->setafterreadhook([&](const QString &) {
            if (reads < changes)
                f.writeandrename("while read " + QByteArray::number(++reads));
        });
        f.writeinplace("new");
        QTRY_VERIFY(!f.told.isEmpty());
        f.settle();
        QTEST(f.told, "told");
        QCOMPARE(reads, changes);
    }

    // While the program holds the follower (a dialog is open), nothing is handed over; once
    // it lets go, what came meanwhile is.
    void holdanddrelease()
    {
        Fixture f;
        f.follower->hold();
        f.writeandrename("theirs");
        f.settle();
        QCOMPARE(f.told, QStringList());
        f.follower->release();
        QCOMPARE(f.told, QStringList{"changed theirs"});
    }

    // Before the last save, a change is taken at once, without waiting for the quiet time.
    void checknowreadsatonce()
    {
        Fixture f;
        f.follower->setquiettime(60000);
        f.writeinplace("theirs");
        f.follower->checknow();
        QCOMPARE(f.told, QStringList{"changed theirs"});
        f.follower->checknow();
        QCOMPARE(f.told, QStringList{"changed theirs"});
    }

    // A file that cannot be read (here: past the reader's bound) is handed over as such, once.
    void unreadablechange()
    {
        Fixture f(16);
        f.writeandrename(QByteArray(100, 'x'));
        QTRY_COMPARE(f.changes.size(), 1);
        QVERIFY(f.changes[0].now.exists);
        QVERIFY(!f.changes[0].now.ok);
        QVERIFY(!f.changes[0].now.error.isEmpty());
        testsupport::writebytes(f.dir.filePath("other.txt"), "other");
        f.settle();
        QCOMPARE(f.changes.size(), 1);
    }

    // Conflict copies are reported once they are still, after the change of their data file
    // that came with them; a copy left as it is is not reported again, unless it changes.
    void conflictcopies()
    {
        Fixture f;
        const QString copy = f.dir.filePath("data.sync-conflict-20261213-121328-EFJ3XJ2.txt");
        f.writeandrename("theirs");
        testsupport::writebytes(copy, "mine");
        QTRY_COMPARE(f.told, (QStringList{"changed theirs",
                                          "copy data.sync-conflict-20261213-121328-EFJ3XJ2.txt"}));
        f.file->adopt(f.changes[0].now);
        testsupport::writebytes(f.dir.filePath("other.txt"), "other");
        f.settle();
        QCOMPARE(f.told.size(), 2);
        // Changed as a sync engine changes it: a temporary file renamed over it.
        testsupport::writebytes(f.dir.filePath(".copy.tmp"), "mine, changed");
        QVERIFY(QFile::remove(copy));
        QVERIFY(QFile::rename(f.dir.filePath(".copy.tmp"), copy));
        QTRY_COMPARE(f.told.size(), 3);
        QCOMPARE(f.told.last(), f.told[1]);
    }

    // Copies already there at start are reported by the first check, at once.
    void conflictcopiesatstart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("data.txt");
        testsupport::writebytes(path, "base");
        testsupport::writebytes(dir.filePath("data (Taro's conflicted copy 2026-12-13).txt"), "x");
        GuardedFile file(path);
        file.read(QDateTime::currentDateTime());
        FolderFollower follower(dir.path());
        follower.setquiettime(60000);
        follower.follow(&file);
        QStringList found;
        connect(&follower, &FolderFollower::conflictcopyfound,
                [&](GuardedFile *, const shared::conflictcopies::Copy &copy) {
                    found.append(QFileInfo(copy.path).fileName());
                });
        follower.start();
        follower.checknow();
        QCOMPARE(found, QStringList{"data (Taro's conflicted copy 2026-12-13).txt"});
    }
};

SUITE_TEST_MAIN(FolderFollowerTest)
#include "tst_folderfollower.moc"
