// "binroster.ini" changed on disk while the calendar runs, and conflict copies of it: what the
// rules in memory, the file and the copies become, and what the user is told. Real files in a
// folder of their own; the rules written short as "index=choice,text; …".

#include "binroster/core/settings.h"
#include "binroster/core/settingsmerge.h"
#include "binroster/core/settingssync.h"
#include "shared/core/conflictcopies.h"
#include "shared/testsupport/testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <utime.h>

using namespace binroster;

namespace {

const QDateTime now(QDate(2026, 12, 13), QTime(12, 13, 28));

RuleTable rules(const QString &text)
{
    RuleTable table;
    for (const QString &item : text.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(u'=');
        const qsizetype comma = item.indexOf(u',');
        table[std::size_t(item.left(equals).toInt())] = {
            item.mid(equals + 1, comma - equals - 1).toDouble(), item.mid(comma + 1)};
    }
    return table;
}

QString text(const RuleTable &table)
{
    QStringList items;
    for (int i = 0; i < rulecount; ++i) {
        const Rule &rule = table[std::size_t(i)];
        if (!(rule == Rule()))
            items.append(QStringLiteral("%1=%2,%3").arg(i).arg(rule.choice).arg(rule.text));
    }
    return items.join(QStringLiteral("; "));
}

// The file as binroster writes it, placed at left.
QByteArray inifile(const QString &rulestext, double left = 1200)
{
    return testsupport::cp932(settingstext(rules(rulestext), {left, 900, 9000, 5300, 0}, false));
}

// A folder with "binroster.ini" as the program read it at start, into the rules in memory.
struct Folder
{
    QTemporaryDir dir;
    QString path = settingspath(dir.path());
    shared::GuardedFile file{path, shared::textfile::settingsfilelimit};
    RuleTable table;

    explicit Folder(const QByteArray &atstart)
    {
        if (!atstart.isNull())
            testsupport::writebytes(path, atstart);
        loadsettings(file, table, now);
    }

    // Another program writes the file: the change as the follower hands it over.
    shared::FileChange changeto(const QByteArray &bytes)
    {
        testsupport::writebytes(path, bytes);
        return {&file, shared::textfile::read(path, file.limit()), file.knownbytes(),
                file.isknown()};
    }

    QStringList copies(const char *pattern) const
    {
        return QDir(dir.path()).entryList({QLatin1String(pattern)}, QDir::Files);
    }

    // Sets the modification time of a file, seconds from now.
    static void age(const QString &path, int seconds)
    {
        const time_t when = QDateTime::currentSecsSinceEpoch() + seconds;
        const utimbuf times{when, when};
        QVERIFY(::utime(QFile::encodeName(path).constData(), &times) == 0);
    }
};

} // namespace

class SettingsSyncTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rulenames()
    {
        QCOMPARE(rulename(0), QStringLiteral("毎月指定日 1"));
        QCOMPARE(rulename(11), QStringLiteral("毎週指定曜日 7"));
        QCOMPARE(rulename(12), QStringLiteral("第一週曜日 1"));
        QCOMPARE(rulename(16), QStringLiteral("第二週曜日 2"));
        QCOMPARE(rulename(23), QStringLiteral("第四週曜日 3"));
    }

    // A change made by another program while the calendar runs.
    void takechange_data()
    {
        QTest::addColumn<QString>("here");      // the rules in memory (read at start: "5=1,a")
        QTest::addColumn<QString>("theirs");    // the file as the other program wrote it
        QTest::addColumn<QString>("result");    // the rules in memory afterwards
        QTest::addColumn<QString>("told");      // the notice begins so
        QTest::addColumn<QStringList>("lines"); // its details
        QTest::addColumn<bool>("copykept");

        const QString read =
            QStringLiteral("ほかのプログラムが変更した binroster.ini を読み直しました。");
        const QString merged = QStringLiteral(
            "ほかのプログラムが変更した binroster.ini を、この画面の変更とまとめました。");
        QTest::newRow("unchanged here: read again")
            << "5=1,a"
            << "5=1,a; 7=3,b"
            << "5=1,a; 7=3,b" << read << QStringList() << false;
        QTest::newRow("unchanged here, a rule unset there") << "5=1,a"
                                                            << ""
                                                            << "" << read << QStringList() << false;
        QTest::newRow("changed here: merged")
            << "5=1,a; 12=2,c"
            << "5=1,a; 7=3,b"
            << "5=1,a; 7=3,b; 12=2,c" << merged
            << QStringList{"毎週指定曜日 3: ほかのプログラムから 毎週 水曜日「b」 を加えました"}
            << false;
        QTest::newRow("each changed another field of a rule")
            << "5=2,a; 12=2,c"
            << "5=1,x"
            << "5=2,x; 12=2,c" << merged
            << QStringList{"毎週指定曜日 1 の表示: ほかのプログラムの変更を取り込みました (「a」 → "
                           "「x」)"}
            << false;
        QTest::newRow("both changed a label: this PC's kept, theirs kept as a copy")
            << "5=1,mine"
            << "5=1,theirs"
            << "5=1,mine" << merged
            << QStringList{"毎週指定曜日 1 の表示: "
                           "両方で変更されていました。この画面の「mine」にしました "
                           "(ほかのプログラム: 「theirs」)"}
            << true;
        QTest::newRow("both changed a day: this PC's kept")
            << "5=2,a"
            << "5=4,a"
            << "5=2,a" << merged
            << QStringList{"毎週指定曜日 1 の収集日: 両方で変更されていました。この画面の「毎週 "
                           "火曜日」"
                           "にしました (ほかのプログラム: 「毎週 木曜日」)"}
            << true;
    }
    void takechange()
    {
        QFETCH(QString, here);
        QFETCH(QString, theirs);
        QFETCH(QStringList, lines);
        QFETCH(bool, copykept);
        Folder folder(inifile("5=1,a"));
        folder.table = rules(here);
        const QByteArray theirbytes = inifile(theirs, 4000);
        const SyncOutcome outcome =
            binroster::takechange(folder.file, folder.changeto(theirbytes), folder.table, now);
        QTEST(text(folder.table), "result");
        QCOMPARE(outcome.ruleschanged, !(rules(here) == folder.table));
        QFETCH(QString, told);
        QVERIFY2(outcome.notice.text.startsWith(told), qPrintable(outcome.notice.text));
        for (const QString &line : lines)
            QVERIFY2(outcome.notice.details.contains(line), qPrintable(outcome.notice.details));
        // Taken in: the file as changed is the new base, and the closing save writes over it
        // without a further copy.
        QCOMPARE(folder.file.knownbytes(), theirbytes);
        QCOMPARE(folder.copies("binroster.ini.backup-*").size(), copykept ? 1 : 0);
        QCOMPARE(outcome.notice.keptcopy.isEmpty(), !copykept);
        if (copykept) {
            QCOMPARE(testsupport::readbytes(outcome.notice.keptcopy), theirbytes);
            QVERIFY(outcome.notice.details.contains(outcome.notice.keptcopy));
        }
        QVERIFY(folder.file.write(settingstext(folder.table, {}, false), now).notice.isEmpty());
    }

    // A change that cannot be read in full is not taken: the rules stay, and the file as changed
    // is kept as a copy by the closing save.
    void unreadablechange_data()
    {
        QTest::addColumn<QByteArray>("theirs");
        QTest::newRow("a rule without its comma") << QByteArray("5=1,a\r\n7=3\r\n");
        QTest::newRow("not code page 932") << QByteArray("5=1,\x82\r\n");
        QTest::newRow("a line that is no setting") << QByteArray("5=1,a\r\nwhat is this\r\n");
    }
    void unreadablechange()
    {
        QFETCH(QByteArray, theirs);
        Folder folder(inifile("5=1,a"));
        folder.table = rules("5=1,a; 9=2,x");
        const SyncOutcome outcome =
            binroster::takechange(folder.file, folder.changeto(theirs), folder.table, now);
        QVERIFY(!outcome.ruleschanged);
        QCOMPARE(text(folder.table), QStringLiteral("5=1,a; 9=2,x"));
        QVERIFY(outcome.notice.text.contains(QStringLiteral("読めないため、取り込んでいません")));
        QVERIFY(!outcome.notice.details.isEmpty());
        const auto written = folder.file.write(settingstext(folder.table, {}, false), now);
        QVERIFY(written.ok);
        QCOMPARE(folder.copies("binroster.ini.backup-*").size(), 1);
        QCOMPARE(
            testsupport::readbytes(folder.dir.filePath(folder.copies("binroster.ini.backup-*")[0])),
            theirs);
    }

    // A conflict copy: merged into the file and into the rules in memory, and kept renamed.
    void mergecopy_data()
    {
        QTest::addColumn<QString>("file"); // the file, as read
        QTest::addColumn<QString>("copy"); // the conflict copy
        QTest::addColumn<bool>("copynewer");
        QTest::addColumn<QString>("here");    // the rules in memory before
        QTest::addColumn<QString>("written"); // the file afterwards
        QTest::addColumn<QString>("result");  // the rules in memory afterwards
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("a rule set on each PC")
            << "3=9,a"
            << "7=2,b" << false << "3=9,a"
            << "3=9,a; 7=2,b"
            << "3=9,a; 7=2,b"
            << QStringList{"毎週指定曜日 3: 競合コピーから 毎週 火曜日「b」 を加えました"};
        QTest::newRow("one rule set differently: the newer file's")
            << "5=1,mine"
            << "5=1,theirs" << true << "5=1,mine"
            << "5=1,theirs"
            << "5=1,theirs"
            << QStringList{"毎週指定曜日 1 の表示: 両方で変更されていました。競合コピーの「theirs」"
                           "にしました (binroster.ini: 「mine」)"};
        QTest::newRow("one rule set differently: the file newer")
            << "5=1,mine"
            << "5=1,theirs" << false << "5=1,mine"
            << "5=1,mine"
            << "5=1,mine"
            << QStringList{
                   "毎週指定曜日 1 の表示: 両方で変更されていました。binroster.iniの「mine」"
                   "にしました (競合コピー: 「theirs」)"};
        QTest::newRow("unsaved rules here stay, and are not written")
            << "3=9,a"
            << "7=2,b" << false << "3=9,a; 20=1,c"
            << "3=9,a; 7=2,b"
            << "3=9,a; 7=2,b; 20=1,c" << QStringList();
        QTest::newRow("nothing new in the copy") << "3=9,a; 7=2,b"
                                                 << "7=2,b" << true << "3=9,a; 7=2,b"
                                                 << "3=9,a; 7=2,b"
                                                 << "3=9,a; 7=2,b" << QStringList();
    }
    void mergecopy()
    {
        QFETCH(QString, file);
        QFETCH(QString, copy);
        QFETCH(bool, copynewer);
        QFETCH(QString, here);
        QFETCH(QStringList, lines);
        Folder folder(inifile(file));
        const QByteArray filebytes = testsupport::readbytes(folder.path);
        const QString copypath =
            folder.dir.filePath("binroster.sync-conflict-20261213-121328-EFJ3XJ2.ini");
        const QByteArray copybytes = inifile(copy, 5555);
        testsupport::writebytes(copypath, copybytes);
        Folder::age(copypath, copynewer ? 60 : -60);
        folder.table = rules(here);

        const auto found = shared::conflictcopies::find(folder.path);
        QCOMPARE(found.size(), 1);
        const SyncOutcome outcome = binroster::mergecopy(folder.file, found[0], folder.table, now);

        QTEST(text(folder.table), "result");
        QFETCH(QString, written);
        RuleTable ondisk;
        QCOMPARE(parsesettings(shared::textfile::read(folder.path).text, ondisk).status,
                 LoadResult::Status::Complete);
        QCOMPARE(text(ondisk), written);
        if (written == file)
            QCOMPARE(testsupport::readbytes(folder.path), filebytes);
        // The file keeps its own placement.
        QVERIFY(testsupport::readbytes(folder.path).contains("mainleft=1200\r\n"));
        QCOMPARE(folder.file.knownbytes(), testsupport::readbytes(folder.path));

        // The copy is kept, renamed, byte for byte.
        QVERIFY(!QFile::exists(copypath));
        const QStringList merged = folder.copies("binroster.merged-*.ini");
        QCOMPARE(merged, QStringList{"binroster.merged-20261213-121328.ini"});
        QCOMPARE(testsupport::readbytes(folder.dir.filePath(merged[0])), copybytes);
        QCOMPARE(outcome.notice.text,
                 QStringLiteral("競合コピーを binroster.ini にまとめました。"));
        QVERIFY2(outcome.notice.details.startsWith(QStringLiteral(
                     "競合コピー binroster.sync-conflict-20261213-121328-EFJ3XJ2.ini "
                     "(Syncthing) をまとめ、"
                     "binroster.merged-20261213-121328.ini として残しました。")),
                 qPrintable(outcome.notice.details));
        for (const QString &line : lines)
            QVERIFY2(outcome.notice.details.contains(line), qPrintable(outcome.notice.details));
    }

    // A copy that cannot be read in full, or a file the merge cannot be written to, leaves the
    // copy as it is, named in the notice, and the file and the rules as they were.
    void copyleftasitis_data()
    {
        QTest::addColumn<QByteArray>("copy");
        QTest::addColumn<bool>("filereadonly");
        QTest::newRow("malformed copy") << QByteArray("7=2\r\n") << false;
        QTest::newRow("copy not code page 932") << QByteArray("7=2,\x82\r\n") << false;
        QTest::newRow("copy too large")
            << QByteArray(int(shared::textfile::settingsfilelimit) + 1, ' ') << false;
        QTest::newRow("file marked read-only") << inifile("7=2,b") << true;
    }
    void copyleftasitis()
    {
        QFETCH(QByteArray, copy);
        QFETCH(bool, filereadonly);
        Folder folder(inifile("3=9,a"));
        const QByteArray filebytes = testsupport::readbytes(folder.path);
        const QString copypath =
            folder.dir.filePath("binroster (Taro's conflicted copy 2026-12-13).ini");
        testsupport::writebytes(copypath, copy);
        if (filereadonly)
            testsupport::markreadonly(folder.path);
        const auto found = shared::conflictcopies::find(folder.path);
        QCOMPARE(found.size(), 1);
        const SyncOutcome outcome = binroster::mergecopy(folder.file, found[0], folder.table, now);
        QVERIFY(!outcome.ruleschanged);
        QCOMPARE(text(folder.table), QStringLiteral("3=9,a"));
        QCOMPARE(testsupport::readbytes(folder.path), filebytes);
        QCOMPARE(testsupport::readbytes(copypath), copy);
        QVERIFY(outcome.notice.text.contains(
            QStringLiteral("競合コピー binroster (Taro's conflicted copy 2026-12-13).ini")));
        QVERIFY(outcome.notice.text.contains(QStringLiteral("そのまま残しました")));
        QVERIFY(!outcome.notice.details.isEmpty());
    }

    // A folder whose file is gone: the copy becomes the file.
    void copywithoutthefile()
    {
        Folder folder{QByteArray()};
        const QString copypath =
            folder.dir.filePath("binroster.sync-conflict-20261213-121328-EFJ3XJ2.ini");
        testsupport::writebytes(copypath, inifile("7=2,b"));
        const auto found = shared::conflictcopies::find(folder.path);
        const SyncOutcome outcome = binroster::mergecopy(folder.file, found[0], folder.table, now);
        QVERIFY(outcome.ruleschanged);
        QCOMPARE(text(folder.table), QStringLiteral("7=2,b"));
        RuleTable ondisk;
        parsesettings(shared::textfile::read(folder.path).text, ondisk);
        QCOMPARE(text(ondisk), QStringLiteral("7=2,b"));
    }
};

SUITE_TEST_MAIN(SettingsSyncTest)
#include "tst_settingssync.moc"
