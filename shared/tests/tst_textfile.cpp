#include "shared/core/backupguard.h"
#include "shared/core/cp932.h"
#include "shared/core/textfile.h"
#include "shared/testsupport/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/file.h>
#include <sys/stat.h>

namespace textfile = shared::textfile;
namespace cp932 = shared::cp932;

namespace {

// A folder the unprivileged test user may enter and read but not write, holding one file.
struct ReadOnlyFolder
{
    QTemporaryDir top;
    QString folder;
    QString file;

    explicit ReadOnlyFolder(const QByteArray &content)
    {
        QFile::setPermissions(top.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther);
        folder = top.filePath(QStringLiteral("readonly"));
        QDir().mkdir(folder);
        file = folder + QStringLiteral("/data.ini");
        testsupport::writebytes(file, content);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther);
    }
    ~ReadOnlyFolder()
    {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

QByteArray sixteenkib()
{
    return QByteArray(16 * 1024, 'x');
}

// Two files that are saved together, each holding its old version, and the save of their new
// versions.
struct TwoFiles
{
    QTemporaryDir dir;
    QString first = dir.filePath("schedule.csv");
    QString second = dir.filePath("weeksche.csv");

    TwoFiles()
    {
        testsupport::writebytes(first, "old first\r\n");
        testsupport::writebytes(second, "old second\r\n");
    }
    textfile::WriteResult save(const QByteArray &version = "new") const
    {
        return textfile::writeall(
            {{first, version + " first\r\n"}, {second, version + " second\r\n"}});
    }
    // After the next start (which removes what a save left, and completes or undoes a save
    // that stopped half-way): both files of one save, and nothing else beside them.
    void checkafterstart(bool saved) const
    {
        textfile::removeleftovers(first);
        textfile::removeleftovers(second);
        const QByteArray version = saved ? "new" : "old";
        QCOMPARE(testsupport::readbytes(first), version + " first\r\n");
        QCOMPARE(testsupport::readbytes(second), version + " second\r\n");
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"schedule.csv", "weeksche.csv"}));
    }
};

} // namespace

class TextFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The texts the programs write come back unchanged, as the bytes of the code page.
    void roundtrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii with backslash")
            << QStringLiteral("a,b\\c\r\n") << QByteArray("a,b\\c\r\n");
        QTest::newRow("kanji and kana") << QStringLiteral("台所の換気扇")
                                        << QByteArray("\x91\xe4\x8f\x8a\x82\xcc\x8a\xb7\x8b"
                                                      "\x43\x90\xee");
        QTest::newRow("full-width tilde and minus") << QStringLiteral("9:00～10:00－")
                                                    << QByteArray("9:00\x81\x60"
                                                                  "10:00\x81\x7c");
        QTest::newRow("circled one") << QStringLiteral("①") << QByteArray("\x87\x40");
        QTest::newRow("half-width kana")
            << QStringLiteral("ﾊﾞｰｼﾞｮﾝ") << QByteArray("\xca\xde\xb0\xbc\xde\xae\xdd");
        QTest::newRow("date and comma-replacement") << QStringLiteral("2009/05/03、本日")
                                                    << QByteArray("2009/05/03\x81\x41\x96\x7b"
                                                                  "\x93\xfa");
    }
    void roundtrip()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QString unmappable;
        QCOMPARE(cp932::encode(text, &unmappable), bytes);
        QVERIFY(unmappable.isEmpty());
        bool lossy = true;
        QCOMPARE(cp932::decode(bytes, &lossy), text);
        QVERIFY(!lossy);
    }

    // What a Linux input method types for the wave dash and the minus is stored as the
    // code page's own characters.
    void inputmethodcharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("readback");
        QTest::newRow("wave dash U+301C")
            << QStringLiteral("\u301c") << QByteArray("\x81\x60") << QStringLiteral("～");
        QTest::newRow("minus U+2212")
            << QStringLiteral("\u2212") << QByteArray("\x81\x7c") << QStringLiteral("－");
    }
    void inputmethodcharacters()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, readback);
        QString unmappable;
        QCOMPARE(cp932::encode(typed, &unmappable), bytes);
        QVERIFY(unmappable.isEmpty());
        QCOMPARE(cp932::decode(bytes), readback);
    }

    void unmappablecharactersbecomequestionmarks()
    {
        QString unmappable;
        const QByteArray bytes = cp932::encode(QStringLiteral("a\U0001F600b한c"), &unmappable);
        QCOMPARE(bytes, QByteArray("a?b?c"));
        QCOMPARE(unmappable, QStringLiteral("\U0001F600한"));
    }

    void undecodablebytesaremarked_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("bad trail byte") << QByteArray("a\x81 b") << QStringLiteral("a\ufffd b");
        QTest::newRow("lead byte at end") << QByteArray("ab\x82") << QStringLiteral("ab\ufffd");
    }
    void undecodablebytesaremarked()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        bool lossy = false;
        QCOMPARE(cp932::decode(bytes, &lossy), text);
        QVERIFY(lossy);
    }

    void splitlines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("crlf") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("final line end") << "a\r\n" << QStringList{"a"};
        QTest::newRow("empty last line") << "a\r\n\r\n" << QStringList{"a", ""};
        QTest::newRow("lf and lone cr") << "a\nb\rc" << QStringList{"a", "b", "c"};
        QTest::newRow("blank lines kept") << "\r\n\r\nx" << QStringList{"", "", "x"};
    }
    void splitlines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(textfile::splitlines(text), lines);
    }

    void crlfjoinendseveryline()
    {
        QCOMPARE(textfile::crlfjoin({"a", "", "b"}), QStringLiteral("a\r\n\r\nb\r\n"));
    }

    void readmissingandunreadable()
    {
        QTemporaryDir dir;
        const textfile::ReadResult missing = textfile::read(dir.filePath("none.dat"));
        QVERIFY(!missing.exists);
        QVERIFY(!missing.ok);

        const textfile::ReadResult folder = textfile::read(dir.path());
        QVERIFY(folder.exists);
        QVERIFY(!folder.ok);
        QVERIFY(!folder.error.isEmpty());
    }

    // Nothing but a regular file within the bound is read: no wait on a pipe, no endless
    // device, no folder, no file past the bound; the error says why, and nothing changes.
    void oddfilesarenotread_data() { testsupport::addoddfiles(); }
    void oddfilesarenotread()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("cleaning.dat");
        testsupport::makeoddfile(path);
        const QStringList before = testsupport::folderstate(dir.path());
        textfile::ReadResult read;
        {
            testsupport::HangGuard guard;
            read = textfile::read(path);
        }
        QVERIFY(read.exists);
        QVERIFY(!read.ok);
        QVERIFY(read.bytes.isEmpty());
        QFETCH(testsupport::OddFile, oddfile);
        const char *const why[] = {"名前付きパイプ", "デバイス", "フォルダ", "大きすぎる",
                                   "大きすぎる"};
        QVERIFY2(read.error.contains(QString::fromUtf8(why[int(oddfile)])), qPrintable(read.error));
        QCOMPARE(testsupport::folderstate(dir.path()), before);
    }

    // The bound is the format's: a file of exactly the bound is read, one byte more is not.
    void readsuptothebound()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("schedule.ini");
        testsupport::writebytes(path, QByteArray(1000, 'x'));
        QVERIFY(textfile::read(path, 1000).ok);
        QCOMPARE(textfile::read(path, 1000).bytes.size(), 1000);
        const textfile::ReadResult over = textfile::read(path, 999);
        QVERIFY(over.exists && !over.ok);
        QVERIFY(over.error.contains(QStringLiteral("大きすぎる")));
    }

    // A save never puts a file in place of what is no regular file, nor where a link
    // points at one: the save is refused and the thing stays as it was.
    void oddtargetsarenotreplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("link to a named pipe") << "link";
        QTest::newRow("folder") << "folder";
    }
    void oddtargetsarenotreplaced()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("daysche.csv");
        const QString pipe = dir.filePath("pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
        if (kind == "fifo")
            QVERIFY(QFile::rename(pipe, path));
        else if (kind == "link")
            QVERIFY(QFile::link(pipe, path));
        else
            QVERIFY(QDir().mkdir(path));
        const QStringList before = testsupport::folderstate(dir.path());
        testsupport::HangGuard guard;
        const textfile::WriteResult result = textfile::write(path, QStringLiteral("new"));
        QVERIFY(!result.ok);
        QCOMPARE(result.failedpath, path);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(testsupport::folderstate(dir.path()), before);
    }

    // A leftover's name on something that is no file of a save: it is neither removed nor
    // waited on.
    void leftovernamedpipeisleftalone()
    {
        QTemporaryDir dir;
        const QString pipe = dir.filePath("binroster.ini.saving-Ab12Cd");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
        testsupport::HangGuard guard;
        QVERIFY(textfile::removeleftovers(dir.filePath("binroster.ini")).isEmpty());
        QVERIFY(QFileInfo(pipe).exists());
    }

    void writeandreadback()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.dat");
        const QString text = QStringLiteral("掃除機①\r\nｱｲｳ～\r\n\r\n");
        const textfile::WriteResult written = textfile::write(path, text);
        QVERIFY(written.ok);
        QVERIFY(written.unmappable.isEmpty());
        QCOMPARE(testsupport::readbytes(path), cp932::encode(text));
        const textfile::ReadResult read = textfile::read(path);
        QVERIFY(read.ok);
        QCOMPARE(read.text, text);
        QCOMPARE(read.bytes, cp932::encode(text));
    }

    void writereportsunmappable()
    {
        QTemporaryDir dir;
        const textfile::WriteResult written =
            textfile::write(dir.filePath("t.dat"), QStringLiteral("ゴミ\U0001F5D1"));
        QVERIFY(written.ok);
        QCOMPARE(written.unmappable, QStringLiteral("\U0001F5D1"));
        QCOMPARE(testsupport::readbytes(dir.filePath("t.dat")), QByteArray("\x83\x53\x83\x7e?"));
    }

    // Root ignores file modes, so the write runs as an unprivileged user in a child process.
    void writeintoreadonlyfolderfailsandkeepsfile()
    {
        const QByteArray old("old content\r\n");
        ReadOnlyFolder readonly(old);
        const QString path = readonly.file;
        const int code = testsupport::inchildprocess(
            [&] {
                const textfile::WriteResult result = textfile::write(path, QStringLiteral("new"));
                if (result.ok)
                    return 1;
                return result.error.isEmpty() ? 2 : 0;
            },
            true);
        QCOMPARE(code, 0);
        QCOMPARE(testsupport::readbytes(path), old);
        QCOMPARE(QDir(readonly.folder).entryList(QDir::Files), QStringList{"data.ini"});
    }

    // A disk that fills up part-way: the previous file stays byte for byte.
    void writethatfailspartwaykeepsfile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("big.dat");
        const QByteArray old(20000, 'o');
        testsupport::writebytes(path, old);
        textfile::WriteResult result;
        {
            testsupport::FileSizeLimit limit(4096);
            result = textfile::writebytes(path, sixteenkib());
        }
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(testsupport::readbytes(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"big.dat"});
    }

    // A fault at any step of a save: the old file stays byte for byte, no temporary file is
    // left, the reason is given, and the same save succeeds once the fault is gone.
    void faultsleavetheoldfile_data() { testsupport::addsavefaults(); }
    void faultsleavetheoldfile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("data.csv");
        const QByteArray old(20000, 'o');
        testsupport::writebytes(path, old);
        const QByteArray fresh = sixteenkib();
        {
            testsupport::SaveFault fault;
            const textfile::WriteResult result = textfile::writebytes(path, fresh);
            QVERIFY(fault.met());
            QVERIFY(!result.ok);
            QCOMPARE(result.failedpath, path);
            QFETCH(int, error);
            QVERIFY2(result.error.contains(QString::fromLatin1(strerrorname_np(error))),
                     qPrintable(result.error));
        }
        QCOMPARE(testsupport::readbytes(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"data.csv"});
        QVERIFY(textfile::writebytes(path, fresh).ok);
        QCOMPARE(testsupport::readbytes(path), fresh);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"data.csv"});
    }

    // Several files are written all or none: a fault on the second file, even at its rename
    // after the first has replaced its target, leaves both as they were.
    void severalfilesallornone_data()
    {
        QTest::addColumn<textfile::SaveStep>("step");
        QTest::addColumn<int>("count");
        QTest::newRow("second file's write") << textfile::SaveStep::Write << 1;
        QTest::newRow("second file's sync") << textfile::SaveStep::Sync << 1;
        QTest::newRow("second file's rename") << textfile::SaveStep::Rename << 1;
    }
    void severalfilesallornone()
    {
        QFETCH(textfile::SaveStep, step);
        QFETCH(int, count);
        QTemporaryDir dir;
        const QString first = dir.filePath("schedule.csv");
        const QString second = dir.filePath("weeksche.csv");
        testsupport::writebytes(first, "old first\r\n");
        const QList<textfile::FileWrite> files{{first, "new first\r\n"},
                                               {second, "new second\r\n"}};
        bool met = false;
        textfile::setfaulthook([&](textfile::SaveStep at, int n, const QString &) {
            met = met || (at == step && n == count);
            return at == step && n == count ? EIO : 0;
        });
        const textfile::WriteResult result = textfile::writeall(files);
        textfile::setfaulthook({});
        QVERIFY(met);
        QVERIFY(!result.ok);
        QCOMPARE(result.failedpath, second);
        QCOMPARE(testsupport::readbytes(first), QByteArray("old first\r\n"));
        QVERIFY(!QFile::exists(second));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"schedule.csv"});

        const textfile::WriteResult again = textfile::writeall(files);
        QVERIFY(again.ok);
        QCOMPARE(again.stamps.size(), 2);
        QCOMPARE(again.stamps[0], textfile::stampof(first));
        QCOMPARE(testsupport::readbytes(second), QByteArray("new second\r\n"));
    }

    // A save of two files killed at each moment of its replacements: after the next start
    // (which removes what the save left) the two files are of one save, whole, and nothing
    // of the save is left beside them. Killed once its record is written, the save is
    // completed; killed while it puts back the first file after the second failed, it is
    // undone.
    void severalfileskilledbetweenreplacements_data()
    {
        QTest::addColumn<textfile::SaveStep>("killat");
        QTest::addColumn<int>("killcount");
        QTest::addColumn<int>("failrename"); // the rename that fails before, or −1
        QTest::addColumn<bool>("linkrefused");
        QTest::addColumn<bool>("saved");
        QTest::newRow("while the record is written")
            << textfile::SaveStep::Journal << 0 << -1 << false << false;
        QTest::newRow("before the first replacement")
            << textfile::SaveStep::Rename << 0 << -1 << false << true;
        QTest::newRow("between the replacements")
            << textfile::SaveStep::Rename << 1 << -1 << false << true;
        QTest::newRow("between the replacements, no links")
            << textfile::SaveStep::Rename << 1 << -1 << true << true;
        QTest::newRow("before the folder is synced")
            << textfile::SaveStep::SyncFolder << 0 << -1 << false << true;
        QTest::newRow("while the undo is recorded")
            << textfile::SaveStep::Journal << 1 << 1 << false << true;
        QTest::newRow("while the first file is put back")
            << textfile::SaveStep::Rename << 2 << 1 << false << false;
    }
    void severalfileskilledbetweenreplacements()
    {
        QFETCH(textfile::SaveStep, killat);
        QFETCH(int, killcount);
        QFETCH(int, failrename);
        QFETCH(bool, linkrefused);
        QFETCH(bool, saved);
        const TwoFiles files;
        const int code = testsupport::inchildprocess(
            [&] {
                textfile::setfaulthook([&](textfile::SaveStep at, int n, const QString &) {
                    if (at == killat && n == killcount)
                        ::raise(SIGKILL);
                    if (at == textfile::SaveStep::Rename && n == failrename)
                        return EIO;
                    return at == textfile::SaveStep::Link && linkrefused ? EPERM : 0;
                });
                files.save();
                return 0;
            },
            false);
        QCOMPARE(code, -1); // killed
        files.checkafterstart(saved);
    }

    // A record of an unfinished save is followed only as the writer writes it: the names of
    // files in its own folder, each source one of the writer's temporary files of its target.
    // One put there by someone else (a synced folder, a plan folder from elsewhere) that names
    // other files moves nothing.
    void recordisfollowedonlyasthewriterwritesit_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<bool>("followed");
        QTest::newRow("the writer's own")
            << QByteArray("weeksche.csv.saving-Ab12Cd") << QByteArray("weeksche.csv") << true;
        QTest::newRow("another file as the source")
            << QByteArray("other.txt") << QByteArray("weeksche.csv") << false;
        QTest::newRow("a source of another target")
            << QByteArray("schedule.csv.saving-Ab12Cd") << QByteArray("weeksche.csv") << false;
        QTest::newRow("a path outside the folder")
            << QByteArray("weeksche.csv.saving-Ab12Cd") << QByteArray("../weeksche.csv") << false;
        QTest::newRow("an absolute path")
            << QByteArray("weeksche.csv.saving-Ab12Cd") << QByteArray("/tmp/weeksche.csv") << false;
    }
    void recordisfollowedonlyasthewriterwritesit()
    {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, target);
        QFETCH(bool, followed);
        QTemporaryDir top;
        const QString folder = top.filePath("program");
        QVERIFY(QDir().mkdir(folder));
        const QString week = folder + "/weeksche.csv";
        testsupport::writebytes(week, "old");
        testsupport::writebytes(folder + "/schedule.csv", "old");
        const QStringList sources{"weeksche.csv.saving-Ab12Cd", "schedule.csv.saving-Ab12Cd",
                                  "other.txt"};
        for (const QString &name : sources)
            testsupport::writebytes(folder + u'/' + name, "planted");
        testsupport::writebytes(folder + "/schedule.csv.saving-pending",
                                "household suite: pending save 1\n" + source + '\0' + target +
                                    '\0' + "end\n");
        textfile::finishpendingsaves(folder);
        QCOMPARE(testsupport::readbytes(week), QByteArray(followed ? "planted" : "old"));
        QCOMPARE(testsupport::readbytes(folder + "/schedule.csv"), QByteArray("old"));
        QVERIFY(!QFile::exists(top.filePath("weeksche.csv")));
        for (const QString &name : sources) // nothing else was moved anywhere
            QCOMPARE(QFile::exists(folder + u'/' + name), !followed || name != sources[0]);
        QCOMPARE(QFile::exists(folder + "/schedule.csv.saving-pending"), !followed);
    }

    // The same with kills at random moments of many saves.
    void severalfileskilledatrandom()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath("schedule.csv");
        const QString second = dir.filePath("weeksche.csv");
        const QByteArray a(6000, 'a'), b(5000, 'b'), c(7000, 'c'), d(100, 'd');
        const testsupport::KilledSaves killed =
            testsupport::killduringsaves({{first, a, b, true}, {second, c, d, true}}, [&] {
                for (;;) {
                    textfile::writeall({{first, b}, {second, d}});
                    textfile::writeall({{first, a}, {second, c}});
                }
            });
        testsupport::checknothinglost(killed);
    }

    // When the second file cannot replace its target, the first is put back where it was
    // kept under a second name; where it could not be kept (no links, as on FAT) or cannot
    // be put back, the result says which file holds what, and the next read completes the
    // save (or its undoing), so that the two are of one save again.
    void severalfilesoutcome_data()
    {
        QTest::addColumn<bool>("linkrefused");
        QTest::addColumn<bool>("restorefails");
        QTest::addColumn<QList<textfile::Holds>>("holds");
        QTest::addColumn<QStringList>("told"); // texts the outcome holds
        QTest::addColumn<bool>("saved");       // what the two files are after the next start
        using H = textfile::Holds;
        QTest::newRow("put back") << false << false << QList<H>{H::Previous, H::Previous}
                                  << QStringList{"どちらも前回の保存のまま"} << false;
        QTest::newRow("no links") << true << false << QList<H>{H::Saved, H::Pending}
                                  << QStringList{"schedule.csv: 今回の内容で保存しました",
                                                 "weeksche.csv: 前回の保存のままです",
                                                 "weeksche.csv.saving-"}
                                  << true;
        QTest::newRow("cannot put back")
            << false << true << QList<H>{H::Reverting, H::Previous}
            << QStringList{"schedule.csv: 今回の内容になっています", "前回の保存に戻します",
                           "weeksche.csv: 前回の保存のままです"}
            << false;
    }
    void severalfilesoutcome()
    {
        QFETCH(bool, linkrefused);
        QFETCH(bool, restorefails);
        QFETCH(QList<textfile::Holds>, holds);
        QFETCH(QStringList, told);
        QFETCH(bool, saved);
        const TwoFiles files;
        textfile::setfaulthook([&](textfile::SaveStep at, int n, const QString &) {
            if (at == textfile::SaveStep::Link)
                return linkrefused ? EPERM : 0;
            if (at == textfile::SaveStep::Rename && (n == 1 || (n == 2 && restorefails)))
                return EIO;
            return 0;
        });
        const textfile::WriteResult result = files.save();
        textfile::setfaulthook({});
        QVERIFY(!result.ok);
        QCOMPARE(result.failedpath, files.second);
        QVERIFY(result.error.contains(QStringLiteral("EIO")));
        QCOMPARE(result.holds, holds);
        for (const QString &text : told)
            QVERIFY2(result.outcome.contains(text), qPrintable(result.outcome));
        const auto content = [](textfile::Holds held, const char *name) {
            const bool isnew = held == textfile::Holds::Saved || held == textfile::Holds::Reverting;
            return QByteArray(isnew ? "new " : "old ") + name + "\r\n";
        };
        QCOMPARE(testsupport::readbytes(files.first), content(holds[0], "first"));
        QCOMPARE(testsupport::readbytes(files.second), content(holds[1], "second"));
        files.checkafterstart(saved);
    }

    // A save that finds an earlier one unfinished completes it first; while it cannot be
    // completed, the new save waits rather than be undone by it later.
    void unfinishedsaveiscompletedbeforethenext()
    {
        const TwoFiles files;
        const QString &second = files.second;
        int renames = 0;
        textfile::setfaulthook([&](textfile::SaveStep at, int, const QString &) {
            if (at == textfile::SaveStep::Link)
                return EPERM;
            return at == textfile::SaveStep::Rename && ++renames == 2 ? EIO : 0;
        });
        QVERIFY(!files.save().ok);
        textfile::setfaulthook({});

        // The disk still refuses to put the waiting file in place: no other save goes ahead.
        const QString waiting = files.dir.filePath(
            QDir(files.dir.path()).entryList({QStringLiteral("weeksche.csv.saving-??????")})[0]);
        QVERIFY(QFile::rename(second, second + "-moved"));
        QVERIFY(QDir().mkdir(second)); // a folder: the waiting file cannot replace it
        const textfile::WriteResult blocked = files.save("third");
        QVERIFY(!blocked.ok);
        QVERIFY2(blocked.error.contains(waiting), qPrintable(blocked.error));
        QCOMPARE(testsupport::readbytes(files.first), QByteArray("new first\r\n"));
        QVERIFY(QDir().rmdir(second));
        QVERIFY(QFile::rename(second + "-moved", second));

        QVERIFY(files.save("third").ok);
        QCOMPARE(testsupport::readbytes(second), QByteArray("third second\r\n"));
        QCOMPARE(QDir(files.dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"schedule.csv", "weeksche.csv"}));
    }

    // The files are in place, but the disk does not confirm the folder: the save is no failed
    // save (the new file is there, and is the program's own), and the notice says so.
    void unconfirmedfolderisnotafailedsave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("cleaning.dat");
        testsupport::writebytes(path, "old");
        textfile::setfaulthook([](textfile::SaveStep at, int, const QString &) {
            return at == textfile::SaveStep::SyncFolder ? EIO : 0;
        });
        const textfile::WriteResult result = textfile::writebytes(path, "new");
        textfile::setfaulthook({});
        QVERIFY(result.ok);
        QCOMPARE(testsupport::readbytes(path), QByteArray("new"));
        QVERIFY2(result.notice.contains(path) &&
                     result.notice.contains(QStringLiteral("保存しました")) &&
                     result.notice.contains(QStringLiteral("EIO")),
                 qPrintable(result.notice));
        QCOMPARE(result.stamps, QList<textfile::FileStamp>{textfile::stampof(path)});
    }

    // A file the user marked read-only is not replaced unless the save says so; root, whom
    // the system lets write anything, is held to the mode too.
    void readonlyfileisreplacedonlywhenallowed_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("readonly");
        QTest::newRow("0444") << 0444 << true;
        QTest::newRow("0464: the owner may not write") << 0464 << true;
        QTest::newRow("0644") << 0644 << false;
        QTest::newRow("0600") << 0600 << false;
    }
    void readonlyfileisreplacedonlywhenallowed()
    {
        QFETCH(int, mode);
        QFETCH(bool, readonly);
        QTemporaryDir dir;
        const QString path = dir.filePath("cleaning.dat");
        testsupport::writebytes(path, "old");
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        const textfile::WriteResult refused = textfile::writebytes(path, "new");
        QCOMPARE(refused.ok, !readonly);
        QCOMPARE(refused.readonly, readonly);
        if (!readonly)
            return;
        QCOMPARE(refused.failedpath, path);
        QCOMPARE(testsupport::readbytes(path), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"cleaning.dat"});
        // Saved anyway, it stays read-only.
        QVERIFY(textfile::writebytes(path, "new", true).ok);
        QCOMPARE(testsupport::readbytes(path), QByteArray("new"));
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 07777), mode);
    }

    // The same for another user's file that this user may not write, in a folder they may.
    void othersfileisreadonly()
    {
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777));
        const QString path = dir.filePath("binroster.ini");
        testsupport::writebytes(path, "root's");
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadOther);
        const int code = testsupport::inchildprocess(
            [&] {
                const textfile::WriteResult result = textfile::writebytes(path, "mine");
                return result.readonly && !result.ok ? 0 : 1;
            },
            true);
        QCOMPARE(code, 0);
        QCOMPARE(testsupport::readbytes(path), QByteArray("root's"));
    }

    // A save keeps the permissions of the file it replaces and writes through a symbolic
    // link to the file it names.
    void replacementkeepsmodeandlink()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("data.ini");
        testsupport::writebytes(path, "old");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        const QString link = dir.filePath("link.ini");
        QVERIFY(QFile::link(path, link));
        QVERIFY(textfile::writebytes(link, "new").ok);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(testsupport::readbytes(path), QByteArray("new"));
        const QFile::Permissions modes = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(path) & modes, QFile::ReadOwner | QFile::WriteOwner);
    }

    // What an interrupted save left is removed: only the writer's own temporary files, by
    // their name, and none that a save is writing now.
    void leftoversofinterruptedsaves()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("binroster.ini");
        testsupport::writebytes(path, "kept");
        const QStringList ours{"binroster.ini.saving-Ab12Cd", "binroster.ini.saving-000000"};
        const QStringList notours{"binroster.ini.backup",         "binroster.ini.saving-Ab12C",
                                  "binroster.ini.saving-Ab12Cde", "binroster.ini.Ab12Cd",
                                  "xbinroster.ini.saving-Ab12Cd", "other.ini.saving-Zz99Yy"};
        for (const QString &name : ours + notours)
            testsupport::writebytes(dir.filePath(name), "x");
        const QString writing = dir.filePath("binroster.ini.saving-Writin");
        testsupport::writebytes(writing, "x");
        QFile held(writing);
        QVERIFY(held.open(QIODevice::ReadOnly));
        QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);

        QStringList removed = textfile::removeleftovers(path);
        removed.sort();
        QCOMPARE(removed, QStringList({dir.filePath(ours[1]), dir.filePath(ours[0])}));
        for (const QString &name : notours)
            QVERIFY2(QFile::exists(dir.filePath(name)), qPrintable(name));
        QVERIFY(QFile::exists(writing));
        QCOMPARE(testsupport::readbytes(path), QByteArray("kept"));

        // Of a whole folder (the history logs): every file's.
        removed = textfile::removeleftoversin(dir.path());
        removed.sort();
        QCOMPARE(removed, QStringList({dir.filePath("other.ini.saving-Zz99Yy"),
                                       dir.filePath("xbinroster.ini.saving-Ab12Cd")}));
        held.close();
        QCOMPARE(textfile::removeleftoversin(dir.path()), QStringList{writing});
    }

    void backupkeepsthefileasread()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("binroster.ini");
        const QByteArray asread("3=1\r\n4\r\n5=2,x\r\n");
        testsupport::writebytes(path, asread);
        const QDateTime now(QDate(2026, 12, 13), QTime(10, 15, 0));

        shared::BackupGuard guard;
        QString error;
        QVERIFY(guard.ensurebackup(now, &error)); // nothing to keep
        QVERIFY(guard.backuppath().isEmpty());

        guard.markpartial(path, asread);
        testsupport::writebytes(path, "rewritten"); // what the program writes later
        QVERIFY(guard.ensurebackup(now, &error));
        QCOMPARE(guard.backuppath(), path + ".backup-20261213-101500");
        QCOMPARE(testsupport::readbytes(guard.backuppath()), asread);

        QVERIFY(guard.ensurebackup(now, &error)); // made once only
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);

        // A second partial read at the same second does not overwrite the first copy.
        shared::BackupGuard again;
        again.markpartial(path, "second");
        QVERIFY(again.ensurebackup(now, &error));
        QCOMPARE(again.backuppath(), path + ".backup-20261213-101500-2");
        QCOMPARE(testsupport::readbytes(guard.backuppath()), asread);
    }

    void backupinreadonlyfolderfails()
    {
        ReadOnlyFolder readonly("partial");
        const QString path = readonly.file;
        const int code = testsupport::inchildprocess(
            [&] {
                shared::BackupGuard guard;
                guard.markpartial(path, "partial");
                QString error;
                if (guard.ensurebackup(QDateTime::currentDateTime(), &error))
                    return 1;
                return error.isEmpty() ? 2 : 0;
            },
            true);
        QCOMPARE(code, 0);
    }
};

SUITE_TEST_MAIN(TextFileTest)
#include "tst_textfile.moc"
