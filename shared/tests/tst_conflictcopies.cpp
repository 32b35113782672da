// Conflict copies of sync engines: their three name forms, finding them beside a data file, and
// keeping a merged one under a name of its own, never replacing a file.

#include "shared/core/conflictcopies.h"
#include "shared/testsupport/testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace shared::conflictcopies;

// Lets Engine be the type of a test data column and be compared by QTEST.
Q_DECLARE_METATYPE(Engine)

class ConflictCopiesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("datafile");
        QTest::addColumn<QString>("name");
        // Rows with copy false leave engine and who unchecked, so their values there are filler.
        QTest::addColumn<bool>("copy");
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("who");

        const QString ini = QStringLiteral("binroster.ini");
        QTest::newRow("Syncthing") << ini << "binroster.sync-conflict-20261213-121328-EFJ3XJ2.ini"
                                   << true << Engine::Syncthing << "EFJ3XJ2";
        // The conflict part goes before the last extension only, not after the first dot.
        QTest::newRow("Syncthing, two dots")
            << "plan.shp.underlay"
            << "plan.shp.sync-conflict-20261213-121328-EFJ3XJ2.underlay" << true
            << Engine::Syncthing << "EFJ3XJ2";
        QTest::newRow("Syncthing, no extension") << "notes"
                                                 << "notes.sync-conflict-20261213-121328-EFJ3XJ2"
                                                 << true << Engine::Syncthing << "EFJ3XJ2";
        // A Nextcloud copy with no user name gives an empty who.
        QTest::newRow("Nextcloud") << "cleaning.dat"
                                   << "cleaning (conflicted copy 2026-12-13 121328).dat" << true
                                   << Engine::Nextcloud << "";
        QTest::newRow("Nextcloud, with the user")
            << "cleaning.dat"
            << "cleaning (conflicted copy hanako 2026-12-13 121328).dat" << true
            << Engine::Nextcloud << "hanako";
        QTest::newRow("Dropbox") << ini << "binroster (Taro's conflicted copy 2026-12-13).ini"
                                 << true << Engine::Dropbox << "Taro";
        // A trailing number for a second copy of the day still parses, and who keeps non-Latin
        // characters.
        QTest::newRow("Dropbox, a second copy of the day")
            << ini << "binroster (居間のPC's conflicted copy 2026-12-13 (1)).ini" << true
            << Engine::Dropbox << "居間のPC";
        QTest::newRow("Dropbox, typographic apostrophe")
            << ini << "binroster (Taro’s conflicted copy 2026-12-13).ini" << true << Engine::Dropbox
            << "Taro";

        // Adds a row that must not be taken as a conflict copy of the data file.
        const auto none = [&](const char *row, const QString &datafile, const char *name) {
            QTest::newRow(row) << datafile << QString::fromUtf8(name) << false << Engine::Syncthing
                               << QString();
        };
        none("the file itself", ini, "binroster.ini");
        // Names the program makes itself, merged copies and save files, are never taken as copies.
        none("a merged copy", ini, "binroster.merged-20261213-121328.ini");
        none("a copy kept before a save", ini, "binroster.ini.backup-20261213-121328");
        none("a save's temporary file", ini, "binroster.ini.saving-Ab12Cd");
        none("the engine's temporary file", ini, ".syncthing.binroster.ini.tmp");
        none("another extension", ini, "binroster.sync-conflict-20261213-121328-EFJ3XJ2.dat");
        // The copy's stem has to match the data file's stem from its first character, so a longer
        // name with the same ending is rejected.
        none("another file's copy", ini, "xbinroster.sync-conflict-20261213-121328-EFJ3XJ2.ini");
        none("a conflict copy of a merged copy", ini,
             "binroster.merged-20261213-121328.sync-conflict-20261213-121400-EFJ3XJ2.ini");
        // Each form is matched in full: a Nextcloud copy needs the time, a Dropbox copy needs
        // whose copy it is, and a Syncthing date needs all eight digits.
        none("Nextcloud without the time", "cleaning.dat",
             "cleaning (conflicted copy 2026-12-13).dat");
        none("Dropbox without whose", ini, "binroster (conflicted copy 2026-12-13).ini");
        none("Syncthing, short date", ini, "binroster.sync-conflict-2026121-121328-EFJ3XJ2.ini");
    }
    void parse()
    {
        QFETCH(QString, datafile);
        QFETCH(QString, name);
        QFETCH(bool, copy);
        const std::optional<Copy> found = shared::conflictcopies::parse(datafile, name);
        QCOMPARE(found.has_value(), copy);
        if (copy) {
            // QTEST compares against the column of the same name in the current row.
            QTEST(found->engine, "engine");
            QTEST(found->who, "who");
        }
    }

    void findsthecopiesbesidethefile()
    {
        QTemporaryDir dir;
        // Of these, only names[1] and names[2] are copies of binroster.ini: the merged file is the
        // program's own, and the last belongs to another data file.
        const QStringList names{"binroster.ini",
                                "binroster.sync-conflict-20261213-121328-EFJ3XJ2.ini",
                                "binroster (Taro's conflicted copy 2026-12-13).ini",
                                "binroster.merged-20261201-080000.ini",
                                "schedule.sync-conflict-20261213-121328-EFJ3XJ2.ini"};
        for (const QString &name : names)
            testsupport::writebytes(dir.filePath(name), "0=1,a\r\n");
        // A folder with a copy's name must not be reported, since only files count.
        QDir(dir.path()).mkdir("binroster.sync-conflict-20261213-121329-EFJ3XJ2.ini");
        const QList<Copy> copies = find(dir.filePath("binroster.ini"));
        QCOMPARE(copies.size(), 2);
        // The expected order matches comparing the names character by character, where the space
        // after the stem sorts before the dot.
        QCOMPARE(copies[0].path, dir.filePath(names[2]));
        QCOMPARE(copies[0].engine, Engine::Dropbox);
        QCOMPARE(copies[1].path, dir.filePath(names[1]));
        // A Dropbox origin names who made the copy in parentheses; a Syncthing one shows no device
        // code.
        QCOMPARE(origin(copies[0]), QStringLiteral("Dropbox (Taro)"));
        QCOMPARE(origin(copies[1]), QStringLiteral("Syncthing"));
    }

    // A merged copy is renamed, never copied over another file: a second one in the same second
    // takes the next number, and a file already under the name stays as it is.
    void keepsamergedcopyunderitsownname()
    {
        QTemporaryDir dir;
        const QString datafile = dir.filePath("binroster.ini");
        // One fixed moment for all three calls, so every merged name gets the same time part and
        // the numbering alone tells them apart.
        const QDateTime now(QDate(2026, 12, 13), QTime(12, 13, 28));
        const QString first = dir.filePath("binroster.sync-conflict-20261213-121328-EFJ3XJ2.ini");
        const QString second = dir.filePath("binroster (Taro's conflicted copy 2026-12-13).ini");
        const QString third = dir.filePath("binroster.sync-conflict-20261213-121329-AAAAAAA.ini");
        testsupport::writebytes(first, "first");
        testsupport::writebytes(second, "second");
        testsupport::writebytes(third, "third");
        // A file already holding the -3 name, not made by keepasmerged.
        testsupport::writebytes(dir.filePath("binroster.merged-20261213-121328-3.ini"), "kept");

        QString error;
        // The merged name is the data file's stem, merged and the moment, then its extension; the
        // first one needs no number.
        QCOMPARE(keepasmerged(first, datafile, now, &error),
                 dir.filePath("binroster.merged-20261213-121328.ini"));
        QCOMPARE(keepasmerged(second, datafile, now, &error),
                 dir.filePath("binroster.merged-20261213-121328-2.ini"));
        // Number 3 is taken by the existing file, so the third copy gets 4 and that file keeps its
        // content.
        QCOMPARE(keepasmerged(third, datafile, now, &error),
                 dir.filePath("binroster.merged-20261213-121328-4.ini"));
        QVERIFY(error.isEmpty());
        QCOMPARE(testsupport::readbytes(dir.filePath("binroster.merged-20261213-121328.ini")),
                 QByteArray("first"));
        QCOMPARE(testsupport::readbytes(dir.filePath("binroster.merged-20261213-121328-2.ini")),
                 QByteArray("second"));
        QCOMPARE(testsupport::readbytes(dir.filePath("binroster.merged-20261213-121328-3.ini")),
                 QByteArray("kept"));
        QCOMPARE(testsupport::readbytes(dir.filePath("binroster.merged-20261213-121328-4.ini")),
                 QByteArray("third"));
        // The copies were renamed rather than copied, so none is left to find, and the merged
        // names are not taken as copies.
        QVERIFY(find(datafile).isEmpty());
    }

    // A folder the user may not change: the copy stays where it is, and the reason is given.
    void copythatcannotberenamedstays()
    {
        QTemporaryDir dir;
        // The folder is set writable by its owner only before the rename is attempted in a child
        // process.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const QString copy = dir.filePath("binroster.sync-conflict-20261213-121328-EFJ3XJ2.ini");
        testsupport::writebytes(copy, "copy");
        const int result = testsupport::inchildprocess(
            [&] {
                QString error;
                const QString kept = keepasmerged(copy, dir.filePath("binroster.ini"),
                                                  QDateTime::currentDateTime(), &error);
                // The child's exit code carries the outcome back: 0 when no path was returned and
                // a reason was given.
                return kept.isEmpty() && !error.isEmpty() ? 0 : 1;
            },
            true);
        QCOMPARE(result, 0);
        // The failed attempt left the copy untouched and created no other file.
        QCOMPARE(testsupport::readbytes(copy), QByteArray("copy"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }
};

SUITE_TEST_MAIN(ConflictCopiesTest)
#include "tst_conflictcopies.moc"
