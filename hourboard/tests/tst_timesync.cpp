// The timetable's files changed on disk while it runs, and conflict copies of them: what the
// lists and settings in memory, the files and the copies become, and what the user is told.
// Real files in a folder of their own; records written short as "date:name".

#include "hourboard/core/datafiles.h"
#include "hourboard/core/timesettings.h"
#include "hourboard/core/timesync.h"
#include "shared/testsupport/testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <utime.h>

using namespace hourboard;

namespace {

const QDateTime now(QDate(2004, 3, 11), QTime(12, 13, 28));

// "3/11:Meeting 3/12:Dentist" as record lines of 2004.
QStringList records(const QString &shorttext)
{
    QStringList lines;
    for (const QString &item : shorttext.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u':');
        lines.append(QStringLiteral("2004/%1,%2,9:00,10:00,memo=\"\",end").arg(parts[0], parts[1]));
    }
    return lines;
}

QByteArray bytesof(const QStringList &lines)
{
    return testsupport::cp932(datafiletext(lines));
}

// "schedule.ini" as the window writes it, placed at left.
QString ini(double timeend, bool keisen, double left = 1200)
{
    return settingstext({left, 900, 9000, 5900, 0}, {0, timeend}, {false, keisen, false});
}

// A folder with a file as the timetable read it at start (none for a null atstart).
struct Folder
{
    QTemporaryDir dir;
    QString path;
    shared::GuardedFile file;

    Folder(const QString &name, const QByteArray &atstart)
        : path(dir.filePath(name))
        , file(path)
    {
        if (!atstart.isNull())
            testsupport::writebytes(path, atstart);
        file.read(now);
    }

    // Another program writes the file: the change as the follower hands it over.
    shared::FileChange changeto(const QByteArray &bytes)
    {
        testsupport::writebytes(path, bytes);
        return {&file, shared::textfile::read(path, file.limit()), file.knownbytes(),
                file.isknown()};
    }

    QStringList named(const QString &pattern) const
    {
        return QDir(dir.path()).entryList({pattern}, QDir::Files);
    }

    static void age(const QString &path, int seconds)
    {
        const time_t when = QDateTime::currentSecsSinceEpoch() + seconds;
        const utimbuf times{when, when};
        QVERIFY(::utime(QFile::encodeName(path).constData(), &times) == 0);
    }
};

const QString reread = QStringLiteral("ほかのプログラムが変更した %1 を読み直しました。");
const QString merged =
    QStringLiteral("ほかのプログラムが変更した %1 を、この画面の変更とまとめました。");

} // namespace

class TimeSyncTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A change of "schedule.csv" made by another program, with the list in memory as it
    // stands.
    void recordschange_data()
    {
        QTest::addColumn<QString>("base");   // the file as read at start
        QTest::addColumn<QString>("here");   // the list in memory
        QTest::addColumn<QString>("theirs"); // the file as the other program wrote it
        QTest::addColumn<QString>("result"); // the list afterwards
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("copykept"); // the changed file kept beside, for a value dropped

        QTest::newRow("nothing here: read again") << "3/11:Meeting"
                                                  << "3/11:Meeting"
                                                  << "3/11:Board 3/12:Dentist"
                                                  << "3/11:Board 3/12:Dentist" << reread << false;
        QTest::newRow("a page added on each side")
            << "3/11:Meeting"
            << "3/11:Meeting 3/13:Gym"
            << "3/11:Meeting 3/12:Dentist"
            << "3/11:Meeting 3/12:Dentist 3/13:Gym" << merged << false;
        QTest::newRow("deleted there, left as it was here")
            << "3/11:Meeting 3/12:Dentist"
            << "3/11:Meeting 3/12:Dentist 3/13:Gym"
            << "3/11:Meeting"
            << "3/11:Meeting 3/13:Gym" << merged << false;
        QTest::newRow("deleted there, changed here")
            << "3/11:Meeting 3/12:Dentist"
            << "3/11:Meeting 3/12:Doctor"
            << "3/11:Meeting"
            << "3/11:Meeting 3/12:Doctor" << merged << false;
        QTest::newRow("the same page changed on both") << "3/11:Meeting"
                                                       << "3/11:Ours"
                                                       << "3/11:Theirs"
                                                       << "3/11:Ours" << merged << true;
    }
    void recordschange()
    {
        QFETCH(QString, base);
        QFETCH(QString, here);
        QFETCH(QString, theirs);
        Folder folder(QStringLiteral("schedule.csv"), bytesof(records(base)));
        const QByteArray theirbytes = bytesof(records(theirs));
        const shared::FileChange change = folder.changeto(theirbytes);
        QStringList lines = records(here);
        KnownRecords known;
        const RecordsOutcome outcome =
            takerecordschange(folder.file, change, lines, KeyKind::Date, now, known);
        QFETCH(QString, result);
        QCOMPARE(lines, records(result));
        QCOMPARE(outcome.changed, records(here) != records(result));
        QFETCH(QString, told);
        QCOMPARE(outcome.notice.text, told.arg(QStringLiteral("schedule.csv")));
        QFETCH(bool, copykept);
        QCOMPARE(!outcome.notice.keptcopy.isEmpty(), copykept);
        if (copykept) {
            QCOMPARE(testsupport::readbytes(outcome.notice.keptcopy), theirbytes);
            QVERIFY(outcome.notice.details.contains(outcome.notice.keptcopy));
        }
        // Taken in: the next save writes over the changed file without a copy of its own.
        QCOMPARE(folder.file.knownbytes(), theirbytes);
        QVERIFY(folder.file.write(datafiletext(lines), now).ok);
        QCOMPARE(folder.named(QStringLiteral("schedule.csv.backup-*")).size(), copykept ? 1 : 0);
    }

    // A change that cannot be read in full is not taken: the list stays, and the next save
    // keeps the changed file as a copy first.
    void unreadablechangenottaken()
    {
        Folder folder(QStringLiteral("schedule.csv"), bytesof(records("3/11:Meeting")));
        const QByteArray theirbytes("2004/3/12,\x81\x20,9:00,10:00,memo=\"\",end\r\n");
        const shared::FileChange change = folder.changeto(theirbytes);
        QStringList lines = records("3/11:Meeting");
        KnownRecords known;
        const RecordsOutcome outcome =
            takerecordschange(folder.file, change, lines, KeyKind::Date, now, known);
        QVERIFY(!outcome.changed);
        QCOMPARE(lines, records("3/11:Meeting"));
        QCOMPARE(outcome.notice.text,
                 QStringLiteral("ほかのプログラムが変更した schedule.csv を読めないため、"
                                "取り込んでいません。"));
        const shared::textfile::WriteResult written = folder.file.write(datafiletext(lines), now);
        QVERIFY(written.ok);
        const QStringList copies = folder.named(QStringLiteral("schedule.csv.backup-*"));
        QCOMPARE(copies.size(), 1);
        QCOMPARE(testsupport::readbytes(folder.dir.filePath(copies[0])), theirbytes);
    }

    // "schedule.ini" changed by another program: what the window is to hold. A default the
    // window holds because the file did not name it is no choice made here.
    void settingschange_data()
    {
        QTest::addColumn<bool>("missing"); // no file at start
        QTest::addColumn<QString>("here"); // the window's text now
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("copykept");
        QTest::newRow("no file at start, nothing chosen here")
            << true << ini(24, false) << ini(20, true, 3000) << ini(20, true) << reread << false;
        QTest::newRow("placement moved here, range changed there")
            << false << ini(24, false, 600) << ini(20, false, 3000) << ini(20, false, 600) << reread
            << false;
        QTest::newRow("a mark here, the range there")
            << false << ini(24, true) << ini(20, false) << ini(20, true) << merged << false;
        QTest::newRow("the range on both")
            << false << ini(22, false) << ini(20, false) << ini(22, false) << merged << true;
    }
    void settingschange()
    {
        QFETCH(bool, missing);
        QFETCH(QString, here);
        QFETCH(QString, theirs);
        Folder folder(QStringLiteral("schedule.ini"),
                      missing ? QByteArray() : testsupport::cp932(ini(24, false)));
        const SettingsOutcome outcome =
            takesettingschange(folder.file, folder.changeto(testsupport::cp932(theirs)),
                               {here, &scheduleiniasread}, now);
        QVERIFY(outcome.text.has_value());
        QFETCH(QString, result);
        QCOMPARE(scheduleiniasread(*outcome.text), result);
        QFETCH(QString, told);
        QCOMPARE(outcome.notice.text, told.arg(QStringLiteral("schedule.ini")));
        QFETCH(bool, copykept);
        QCOMPARE(!outcome.notice.keptcopy.isEmpty(), copykept);
    }

    // A conflict copy merged into the file: the union of the pages, where both hold a date
    // differently the newer file's; the file written, the list in memory merged with it (a
    // page added here stays), the copy kept renamed.
    void recordscopy_data()
    {
        QTest::addColumn<bool>("copynewer");
        QTest::addColumn<QString>("file");
        QTest::newRow("copy newer") << true << "3/12:Theirs 3/11:Meeting 3/14:Ours";
        QTest::newRow("copy older") << false << "3/11:Meeting 3/14:Ours 3/12:Theirs";
    }
    void recordscopy()
    {
        QFETCH(bool, copynewer);
        Folder folder(QStringLiteral("schedule.csv"), bytesof(records("3/11:Meeting 3/14:Ours")));
        const QString copypath = folder.dir.filePath(
            QStringLiteral("schedule.sync-conflict-20040311-101500-EFJ3XJ2.csv"));
        const QByteArray copybytes = bytesof(records("3/12:Theirs 3/11:Meeting 3/14:Theirs"));
        testsupport::writebytes(copypath, copybytes);
        Folder::age(copypath, copynewer ? 60 : -60);
        QStringList lines = records("3/11:Meeting 3/14:Ours 3/20:Added");
        const auto copy = shared::conflictcopies::find(folder.path);
        QCOMPARE(copy.size(), 1);

        const RecordsOutcome outcome =
            mergerecordscopyinto(folder.file, copy[0], lines, KeyKind::Date, now);
        const QString fileshort = copynewer ? QStringLiteral("3/12:Theirs 3/11:Meeting 3/14:Theirs")
                                            : QStringLiteral("3/12:Theirs 3/11:Meeting 3/14:Ours");
        QCOMPARE(testsupport::readbytes(folder.path), bytesof(records(fileshort)));
        QCOMPARE(lines, records(fileshort + QStringLiteral(" 3/20:Added")));
        QVERIFY(outcome.changed);
        QVERIFY(!QFile::exists(copypath));
        const QStringList kept = folder.named(QStringLiteral("schedule.merged-*.csv"));
        QCOMPARE(kept.size(), 1);
        QCOMPARE(testsupport::readbytes(folder.dir.filePath(kept[0])), copybytes);
        QCOMPARE(outcome.notice.text, QStringLiteral("競合コピーを schedule.csv にまとめました。"));
        QVERIFY(outcome.notice.details.contains(kept[0]));
        QVERIFY(outcome.notice.details.contains(QStringLiteral("2004/3/14")));
    }

    // A conflict copy of a file the timetable could not read (here a folder in its place) is
    // left as it is.
    void copyofanunreadablefileleft()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("schedule.csv"));
        QVERIFY(QDir().mkdir(path));
        shared::GuardedFile file(path);
        file.read(now);
        QVERIFY(!file.isknown());
        const QString copypath =
            dir.filePath(QStringLiteral("schedule (conflicted copy 2004-03-11 101500).csv"));
        testsupport::writebytes(copypath, bytesof(records("3/12:Theirs")));
        QStringList lines;
        const RecordsOutcome outcome = mergerecordscopyinto(
            file, shared::conflictcopies::find(path).value(0), lines, KeyKind::Date, now);
        QVERIFY(!outcome.changed);
        QVERIFY(lines.isEmpty());
        QCOMPARE(testsupport::readbytes(copypath), bytesof(records("3/12:Theirs")));
        QVERIFY(outcome.notice.text.contains(QStringLiteral("そのまま残しました")));
    }
};

SUITE_TEST_MAIN(TimeSyncTest)
#include "tst_timesync.moc"
