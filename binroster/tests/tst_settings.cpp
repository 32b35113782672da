/*
 * Checks the settings file reader and writer: parsing line by line, rules, window keys and frame
 * lines, and how stray or broken lines end as Partial or Unreadable. loadsettings works through a
 * GuardedFile that keeps a byte-exact backup of a file it could not read in full and refuses to
 * write over a file it could not read at all. settingstext is checked byte for byte against a
 * fixture and read back in a round trip. The last test kills the process during saves and expects
 * the file to stay whole.
 */
#include "binroster/core/settings.h"
#include "shared/core/textfile.h"
#include "shared/testsupport/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

using namespace binroster;

namespace {

// Every line, the last included, ends with CR LF, as the program writes them.
QString crlf(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The table that the fixture written.ini holds.
RuleTable fixturetable()
{
    RuleTable table;
    table[0] = {14, QStringLiteral("資源ごみ")};
    table[4] = {30, QStringLiteral("月末")};
    table[5] = {1, QStringLiteral("燃えるごみ, 生ごみ")};
    table[6] = {3, QStringLiteral("PET")};
    // A fractional choice, kept so the round trip shows it is written and read back exactly.
    table[12] = {0.5, QStringLiteral("x")};
    table[16] = {2, QStringLiteral("びん・缶")};
    table[23] = {6, QStringLiteral("①～ｶﾝ")};
    return table;
}

} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each line read alone into an empty table: which entry it sets, and to what.
    void rulelines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("choice");
        QTest::addColumn<QString>("text");
        QTest::newRow("weekly monday") << "5=1,x" << 5 << 1.0 << "x";
        QTest::newRow("fraction kept") << "12=0.5,x" << 12 << 0.5 << "x";
        QTest::newRow("capitals come back small") << "3=2,ABC Def" << 3 << 2.0 << "abc def";
        QTest::newRow("japanese and full-width unchanged")
            << "4=6,燃えるごみＡＢ" << 4 << 6.0 << "燃えるごみＡＢ";
        QTest::newRow("commas after the first kept") << "6=0,a,b,,c" << 6 << 0.0 << "a,b,,c";
        QTest::newRow("empty text") << "7=3," << 7 << 3.0 << "";
        // An empty number reads as choice 0, and blanks inside the number are dropped, so " 1 0"
        // reads as 10.
        QTest::newRow("no number") << "8=,x" << 8 << 0.0 << "x";
        QTest::newRow("blanks in the number") << "9= 1 0,y" << 9 << 10.0 << "y";
        // The index must match as a whole: "17" sets entry 17, not entry 7.
        QTest::newRow("seventeen is not seven") << "17=4,z" << 17 << 4.0 << "z";
        QTest::newRow("last index") << "23=6,w" << 23 << 6.0 << "w";
    }
    void rulelines()
    {
        QFETCH(QString, line);
        QFETCH(int, index);
        QFETCH(double, choice);
        QFETCH(QString, text);
        RuleTable table;
        const LoadResult result = parsesettings(crlf({line}), table);
        QCOMPARE(result.status, LoadResult::Status::Complete);
        for (int i = 0; i < rulecount; ++i) {
            const Rule expected = i == index ? Rule{choice, text} : Rule{};
            QCOMPARE(table[std::size_t(i)], expected);
        }
    }

    // Lines that set no rule: the table keeps its initial state. Those that are no key, rule
    // or frame line of the file are not written again, so reading them is reported as a
    // partial read (the file is then kept as a copy), and the lines after them are read.
    void ignoredlines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("told");
        // Index 24 and up is outside the table (the last index is 23), and an index with a leading
        // zero or a blank is not taken either.
        QTest::newRow("leading zero") << "07=1,x" << true;
        QTest::newRow("index 24") << "24=1,x" << true;
        QTest::newRow("negative index") << "-1=1,x" << true;
        QTest::newRow("blank before index") << " 5=1,x" << true;
        QTest::newRow("no key at all") << "燃えるごみ 月曜" << true;
        // Section and header lines are frame lines, so reading them still counts as Complete.
        QTest::newRow("section") << "[setting]" << false;
        QTest::newRow("section in capitals") << "[WINDOW]" << false;
        QTest::newRow("header") << "  for  Binroster  " << false;
    }
    void ignoredlines()
    {
        QFETCH(QString, line);
        QFETCH(bool, told);
        RuleTable table;
        // The window key and rule after the odd line show that reading carries on past it.
        const LoadResult result = parsesettings(crlf({line, "mainwidth=9000", "6=2,b"}), table);
        QCOMPARE(result.status, told ? LoadResult::Status::Partial : LoadResult::Status::Complete);
        QCOMPARE(result.problem.contains(QStringLiteral("1 行目")), told);
        RuleTable expected;
        expected[6] = {2, QStringLiteral("b")};
        QCOMPARE(table, expected);
        QVERIFY(result.window.has_value());
        QCOMPARE(result.window->width, 9000.0);
    }

    void windowkeys_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("state");
        QTest::addColumn<bool>("placement");
        // Keys match in any letter case, and a later line for the same key replaces the earlier
        // value.
        QTest::newRow("any letter case")
            << QStringList{"MainLeft=1200", "MAINWIDTH=9000", "mainheight=6000"} << 1200.0 << 9000.0
            << 0.0 << true;
        QTest::newRow("later line wins")
            << QStringList{"mainleft=1", "mainwidth=9000", "mainheight=6000", "mainleft=2"} << 2.0
            << 9000.0 << 0.0 << true;
        // An empty value reads as 0, and without both a width and a height there is no placement.
        QTest::newRow("empty width: no placement")
            << QStringList{"mainleft=1200", "mainwidth=", "mainheight=6000"} << 1200.0 << 0.0 << 0.0
            << false;
        QTest::newRow("height missing: no placement")
            << QStringList{"mainwidth=9000"} << 0.0 << 9000.0 << 0.0 << false;
        QTest::newRow("maximised state")
            << QStringList{"mainwindowstate=2", "mainwidth=9000", "mainheight=6000"} << 0.0
            << 9000.0 << 2.0 << true;
        // The key is not found at the start of this line, so width stays 0 and there is no
        // placement.
        QTest::newRow("key inside a line takes the line's tail")
            << QStringList{"xmainwidth=9000", "mainheight=6000"} << 0.0 << 0.0 << 0.0 << false;
    }
    void windowkeys()
    {
        QFETCH(QStringList, lines);
        QFETCH(double, left);
        QFETCH(double, width);
        QFETCH(double, state);
        QFETCH(bool, placement);
        RuleTable table;
        const LoadResult result = parsesettings(crlf(lines), table);
        QVERIFY(result.window.has_value());
        QCOMPARE(result.window->left, left);
        QCOMPARE(result.window->width, width);
        QCOMPARE(result.window->state, state);
        QCOMPARE(result.window->hasplacement(), placement);
    }

    // A rule line without a comma ends the reading there: no later line, no window.
    void rulelinewithoutcommastopsreading()
    {
        RuleTable table;
        // The lines before "6=3" are read, but the window read so far is dropped along with
        // everything after it.
        const LoadResult result = parsesettings(
            crlf({"mainwidth=9000", "mainheight=6000", "0=1,a", "6=3", "7=2,b", "mainleft=5"}),
            table);
        QCOMPARE(result.status, LoadResult::Status::Partial);
        QVERIFY(result.problem.contains(QStringLiteral("6=3")));
        QVERIFY(!result.window.has_value());
        QCOMPARE(table[0], (Rule{1, QStringLiteral("a")}));
        QCOMPARE(table[6], Rule{});
        QCOMPARE(table[7], Rule{});
    }

    // A line the reader cannot take is kept: the file is copied beside itself as it was,
    // and the report names the line and the copy.
    void unreadablelineiskeptasacopy()
    {
        QTemporaryDir dir;
        const QByteArray original("0=1,a\r\n7 = 2,b\r\n8=3,c\r\n");
        testsupport::writebytes(settingspath(dir.path()), original);
        RuleTable table;
        shared::GuardedFile file(settingspath(dir.path()));
        const LoadResult result = loadsettings(file, table, QDateTime::currentDateTime());
        QCOMPARE(result.status, LoadResult::Status::Partial);
        QCOMPARE(table[8], (Rule{3, QStringLiteral("c")}));
        QCOMPARE(testsupport::readbytes(file.backuppath()), original);
        // The report gives the line number and the line's text.
        QVERIFY(file.problemreport().contains(QStringLiteral("2 行目「7 = 2,b」")));
        QVERIFY(file.problemreport().contains(file.backuppath()));
    }

    // What stands in the file's place without being a settings file is not read and not
    // written over, and nothing on disk changes.
    void oddfileisnotread_data() { testsupport::addoddfiles(); }
    void oddfileisnotread()
    {
        QTemporaryDir dir;
        testsupport::makeoddfile(settingspath(dir.path()));
        const QStringList before = testsupport::folderstate(dir.path());
        // Every other test in the suite also works through loadsettings, but this one adds a
        // HangGuard.
        testsupport::HangGuard guard;
        RuleTable table;
        shared::GuardedFile file(settingspath(dir.path()), shared::textfile::settingsfilelimit);
        const LoadResult result = loadsettings(file, table, QDateTime::currentDateTime());
        QCOMPARE(result.status, LoadResult::Status::Unreadable);
        QVERIFY(!result.problem.isEmpty());
        QCOMPARE(table, RuleTable{});
        // The write is refused, so a file that could not be read is never replaced.
        QVERIFY(!file.write(settingstext(table, {}, false), QDateTime::currentDateTime()).ok);
        QCOMPARE(testsupport::folderstate(dir.path()), before);
    }

    // A settings file is small: one past its bound is not read.
    void settingsfilepastitsboundisnotread()
    {
        // The file comes to settingsfilelimit + 4 bytes, more than the limit given to the
        // GuardedFile.
        QTemporaryDir dir;
        testsupport::writebytes(settingspath(dir.path()),
                                "0=1," + QByteArray(shared::textfile::settingsfilelimit, 'x'));
        RuleTable table;
        shared::GuardedFile file(settingspath(dir.path()), shared::textfile::settingsfilelimit);
        QCOMPARE(loadsettings(file, table, QDateTime::currentDateTime()).status,
                 LoadResult::Status::Unreadable);
        QCOMPARE(table, RuleTable{});
    }

    // A missing file is its own status: no window, and the table stays as it was.
    void missingfilekeepsdefaults()
    {
        QTemporaryDir dir;
        RuleTable table;
        shared::GuardedFile file(settingspath(dir.path()));
        const LoadResult result = loadsettings(file, table, QDateTime::currentDateTime());
        QCOMPARE(result.status, LoadResult::Status::Missing);
        QVERIFY(!result.window.has_value());
        QCOMPARE(table, RuleTable{});
    }

    void undecodablebytesmakeapartialread()
    {
        QTemporaryDir dir;
        // The trailing byte cannot be decoded, so the load is Partial and the backup keeps the raw
        // bytes.
        testsupport::writebytes(settingspath(dir.path()), "0=1,a\x81\r\n");
        RuleTable table;
        shared::GuardedFile file(settingspath(dir.path()));
        const LoadResult result = loadsettings(file, table, QDateTime::currentDateTime());
        QCOMPARE(result.status, LoadResult::Status::Partial);
        QCOMPARE(testsupport::readbytes(file.backuppath()), QByteArray("0=1,a\x81\r\n"));
    }

    // The whole file, byte for byte: header, window lines (540 as an empty value), 24 rules.
    void writesthefilebyteforbyte()
    {
        // The values are left, top, width, height and window state, in the order the file writes
        // them. False means the window is not minimised.
        const QString text = settingstext(fixturetable(), {1200, 1500, 8985, 540, 2}, false);
        QCOMPARE(testsupport::cp932(text), testsupport::readbytes(SUITE_FIXTURE("written.ini")));
    }

    void minimisedwindowiswrittenasfixedvalues()
    {
        const QStringList lines = settingstext({}, {1200, 1500, 8985, 5325, 0}, true).split("\r\n");
        QCOMPARE(lines.mid(4, 4),
                 (QStringList{"mainleft=500", "maintop=500", "mainwidth=5000", "mainheight=5000"}));
    }

    void firststartfile()
    {
        const QStringList lines = settingstext({}, {0, 0, 9000, 6000, 0}, false).split("\r\n");
        QCOMPARE(lines.size(), 35); // 34 lines, the last one empty, then nothing
        QCOMPARE(lines.mid(0, 4), (QStringList{"", "  for  Binroster  ", "", "[window]"}));
        QCOMPARE(lines[8], QStringLiteral("[setting]"));
        for (int i = 0; i < rulecount; ++i)
            QCOMPARE(lines[9 + i], QString::number(i) + QStringLiteral("=-1,"));
        QCOMPARE(lines[33], QString());
    }

    // What is written comes back, apart from capitals, which come back small.
    void roundtrip()
    {
        QTemporaryDir dir;
        testsupport::writebytes(settingspath(dir.path()),
                                testsupport::readbytes(SUITE_FIXTURE("written.ini")));
        RuleTable table;
        shared::GuardedFile file(settingspath(dir.path()));
        const LoadResult result = loadsettings(file, table, QDateTime::currentDateTime());
        QCOMPARE(result.status, LoadResult::Status::Complete);
        RuleTable expected = fixturetable();
        // "PET" comes back as "pet", since the reader lowers capitals.
        expected[6].text = QStringLiteral("pet");
        QCOMPARE(table, expected);
        QCOMPARE(result.window->left, 1200.0);
        // The height of 540 was written as an empty value, which reads back as 0.
        QCOMPARE(result.window->height, 0.0); // written empty for 540
    }

    // A process killed at any moment of a save leaves the file whole, old or new.
    void killedsaveleavesawholefile()
    {
        QTemporaryDir dir;
        RuleTable first;
        first[5] = {1, QStringLiteral("燃えるごみ")};
        RuleTable second = first;
        // 3000 characters make the saved text long enough to be written in more than one piece.
        second[8] = {3, QString(3000, u'プ')}; // more than one piece to write
        const QString firsttext = settingstext(first, {1200, 1500, 8985, 5940, 0}, false);
        const QString secondtext = settingstext(second, {1300, 1600, 9000, 6000, 0}, false);
        testsupport::writebytes(settingspath(dir.path()), testsupport::cp932(firsttext));
        shared::GuardedFile file(settingspath(dir.path()));
        RuleTable read;
        // Loaded first, as at program start, so the guarded file has read the file it then writes
        // over.
        loadsettings(file, read, QDateTime::currentDateTime());
        const testsupport::KilledSaves killed = testsupport::killduringsaves(
            {{settingspath(dir.path()), testsupport::cp932(firsttext),
              testsupport::cp932(secondtext)}},
            [&] {
                // Never returns. It alternates the two texts until killduringsaves kills it, so
                // each kill lands during a save of one text over the other.
                for (;;) {
                    file.write(secondtext, QDateTime::currentDateTime());
                    file.write(firsttext, QDateTime::currentDateTime());
                }
            });
        testsupport::checknothinglost(killed);

        // What a save killed just after the window closed left is gone at the next start.
        testsupport::writebytes(settingspath(dir.path()) + ".saving-Q7w2Zx", "torn");
        shared::GuardedFile next(settingspath(dir.path()));
        loadsettings(next, read, QDateTime::currentDateTime());
        QVERIFY(testsupport::savingfiles(dir.path()).isEmpty());
    }
};

SUITE_TEST_MAIN(SettingsTest)
#include "tst_settings.moc"
