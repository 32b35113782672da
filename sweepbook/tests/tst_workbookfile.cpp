#include "shared/core/cp932.h"
#include "shared/testsupport/testsupport.h"
#include "sweepbook/core/workbookfile.h"
#include "sweepbook/core/workbookformat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using sweepbook::datamanager;
using sweepbook::workbookfile;
using testsupport::cp932;
using testsupport::readbytes;

namespace {

const QDate today(2009, 5, 3);
const QDateTime now(today, QTime(21, 30, 5));

QByteArray fixture(const char *name)
{
    return readbytes(QStringLiteral(SUITE_TEST_DATA "/") + QLatin1String(name));
}

QStringList backupsin(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("cleaning.dat.backup-*")}, QDir::Files);
}

// The list part of a file: header, rows as given, the rest of 201 rows empty.
QString listlines(const QStringList &rows)
{
    QString text = QStringLiteral("[sweepbook]\r\n");
    for (const QString &row : rows)
        text += row + QStringLiteral("\r\n");
    return text;
}

} // namespace

class WorkbookfileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // First start in an empty folder: the folders appear, and the first save writes the empty
    // workbook and the same text as the day's log.
    void firststart()
    {
        QTemporaryDir folder;
        QVERIFY(sweepbook::checkfolders(folder.path()).isEmpty());
        for (const char *name : {"toolsbmp", "roomphotosbmp", "logfiles"})
            QVERIFY(QFileInfo(folder.filePath(name)).isDir());

        workbookfile file(folder.path());
        datamanager data;
        const sweepbook::LoadResult loaded = file.loadworkbook(data, now);
        QVERIFY(loaded.complete);
        QVERIFY(loaded.notice.isEmpty());
        data.roominfomake();
        QVERIFY(file.saveworkbook(data, today, now).ok);
        QCOMPARE(readbytes(folder.filePath("cleaning.dat")), fixture("firststart.dat"));
        QCOMPARE(readbytes(folder.filePath("logfiles/20090503.lgf")), fixture("firststart.dat"));
    }

    // A folder whose name merely contains one of the names counts as that folder.
    void foldercheckbyname()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("oldlogfiles"));
        QVERIFY(QDir(folder.path()).mkdir("toolsbmp"));
        QVERIFY(sweepbook::checkfolders(folder.path()).isEmpty());
        QVERIFY(!QFileInfo::exists(folder.filePath("logfiles")));
        QVERIFY(QFileInfo(folder.filePath("roomphotosbmp")).isDir());
    }

    // A workbook with Japanese text, tools, room notes and memos with line breaks is read
    // into the tables and written back byte for byte.
    void roundtrip()
    {
        QTemporaryDir folder;
        QVERIFY(sweepbook::checkfolders(folder.path()).isEmpty());
        testsupport::writebytes(folder.filePath("cleaning.dat"), fixture("household.dat"));
        workbookfile file(folder.path());
        datamanager data;
        QVERIFY(file.loadworkbook(data, now).complete);
        QCOMPARE(data.worklist[2][sweepbook::details], QStringLiteral("換気扇～フィルター"));
        QCOMPARE(data.worklist[3][sweepbook::hours], QStringLiteral("1.5h"));
        QCOMPARE(data.toolsofrow(2), (QStringList{"ブラシ.bmp", "洗剤.bmp", "ゴム手袋.bmp"}));
        QCOMPARE(data.rooms.size(), 4);
        QCOMPARE(data.rooms[1].notes[1], QStringLiteral("換気扇フィルター 30×30"));
        QCOMPARE(data.rowmemos[2], QStringLiteral("フィルターは\r\n二枚重ね\r\n"));
        QCOMPARE(data.rowmemos[200], QStringLiteral("隠れた行のメモ"));
        QCOMPARE(data.rowmemos[1], QString());
        data.roominfomake();
        QVERIFY(file.saveworkbook(data, today, now).ok);
        QCOMPARE(readbytes(folder.filePath("cleaning.dat")), fixture("household.dat"));
        QVERIFY(backupsin(folder.path()).isEmpty());
    }

    // How single lines are taken apart, as the format allows. Text beyond a line's fields
    // is read past and reported, so that the file is kept as a copy.
    void readinglines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("problemline"); // 0: read whole
        QTest::newRow("extra fields are read past")
            << listlines({"台所,床,1,7,2009/05/03,余り,もっと,"}) << 0
            << QStringList{"台所", "床", "1", "7", "2009/05/03"} << 2;
        QTest::newRow("empty extra fields are nothing lost")
            << listlines({"台所,床,1,7,2009/05/03,,,"}) << 0
            << QStringList{"台所", "床", "1", "7", "2009/05/03"} << 0;
        QTest::newRow("missing last comma")
            << listlines({"台所,床,1,7,2009/05/03"}) << 0
            << QStringList{"台所", "床", "1", "7", "2009/05/03"} << 0;
        QTest::newRow("empty lines are skipped") << listlines({"", "a,b,c,d,e,", "", "f,g,h,i,j,"})
                                                 << 1 << QStringList{"f", "g", "h", "i", "j"} << 0;
        QTest::newRow("lines before any tag are list rows")
            << QStringLiteral("x,y,,,,\r\n[sweepbook]\r\nz,,,,,\r\n") << 0
            << QStringList{"z", "", "", "", ""} << 0;
    }
    void readinglines()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(QStringList, fields);
        QFETCH(int, problemline);
        datamanager data;
        const sweepbook::ReadProblem problem = sweepbook::readworkbooktext(text, data);
        QCOMPARE(problem.line, problemline);
        QVERIFY(!problem.stopped);
        const sweepbook::ListRow &got = data.worklist[std::size_t(row)];
        QCOMPARE(QStringList(got.begin(), got.end()), fields);
    }

    // A room note with "," in the file is split there: the rest moves on, and what lies
    // beyond six fields is reported.
    void roomlinesplitatcomma()
    {
        datamanager data;
        const QString text = QStringLiteral("[roominfo]\r\n台所, 2,,電球,60W,洗剤,換気扇,\r\n");
        const sweepbook::ReadProblem problem = sweepbook::readworkbooktext(text, data);
        QCOMPARE(problem.line, 2);
        QVERIFY(problem.reason.contains(QStringLiteral("部屋の行")));
        QCOMPARE(data.rooms.size(), 1);
        QCOMPARE(data.rooms[0].notes[0], QStringLiteral("電球"));
        QCOMPARE(data.rooms[0].notes[1], QStringLiteral("60W"));
        QCOMPARE(data.rooms[0].notes[2], QStringLiteral("洗剤"));
    }

    void memos_data()
    {
        QTest::addColumn<QString>("packed");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<bool>("whole");
        QTest::newRow("line breaks") << QStringLiteral("<memoNO.007>一\r\n二<memo end>\r\n\r\n")
                                     << 7 << QStringLiteral("一\r\n二") << true;
        QTest::newRow("end marker inside a memo: the rest is reported")
            << QStringLiteral("<memoNO.003>前<memo end>後<memo end>\r\n") << 3
            << QStringLiteral("前") << false;
        QTest::newRow("second of two")
            << QStringLiteral("<memoNO.000>a<memo end><memoNO.200>b<memo end>") << 200
            << QStringLiteral("b") << true;
        QTest::newRow("its own tag is left out of a memo")
            << QStringLiteral("<memoNO.004>a<memoNO.004>b<memoNO.005>c<memo end>") << 4
            << QStringLiteral("ab<memoNO.005>c") << true;
        QTest::newRow("an end marker that a tag left out makes")
            << QStringLiteral("<memoNO.001>x<memo<memoNO.001> end>y<memo end>") << 1
            << QStringLiteral("x") << true;
        QTest::newRow("text before the first memo")
            << QStringLiteral("前置き<memoNO.002>a<memo end>") << 2 << QStringLiteral("前置きa")
            << false;
        QTest::newRow("a later memo of the same row wins, with what stands before its tag")
            << QStringLiteral("<memoNO.009>a<memo end>\r\n<memoNO.009>b<memo end>") << 9
            << QStringLiteral("\r\nb") << true;
    }
    void memos()
    {
        QFETCH(QString, packed);
        QFETCH(int, row);
        QFETCH(QString, memo);
        QFETCH(bool, whole);
        std::array<QString, sweepbook::listrows> memos;
        const sweepbook::ReadProblem problem = sweepbook::memodata(packed, memos);
        QCOMPARE(problem.none(), whole);
        QCOMPARE(memos[std::size_t(row)], memo);
    }

    void packsmemosinroworder()
    {
        std::array<QString, sweepbook::listrows> memos;
        memos[12] = QStringLiteral("b");
        memos[3] = QStringLiteral("a\r\nc");
        QCOMPARE(sweepbook::savememotext(memos),
                 QStringLiteral("<memoNO.003>a\r\nc<memo end><memoNO.012>b<memo end>"));
        QCOMPARE(sweepbook::savememotext({}), QString());
    }

    // A workbook that cannot be read in full: what was read is kept, a copy of the file as it
    // was is made at once, the user is told, and the first save does not touch the copy.
    void partialworkbookiskeptasacopy_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("where");
        QString toomany = QStringLiteral("[sweepbook]\r\n");
        for (int i = 0; i < 202; ++i)
            toomany += QStringLiteral("%1,,,,,\r\n").arg(i);
        QString toomanytools = QStringLiteral("[cleaningtools]\r\n");
        for (int i = 0; i < 202; ++i)
            toomanytools += QStringLiteral(",,,,,,,,,,\r\n");
        QTest::newRow("too few commas")
            << cp932(listlines({"台所,床,1,7,2009/05/03,", "浴室,鏡,1", "玄関,靴,,,,"}))
            << QStringLiteral("3 行目");
        QTest::newRow("too many list lines") << cp932(toomany) << QStringLiteral("203 行目");
        QTest::newRow("too many tool lines") << cp932(toomanytools) << QStringLiteral("203 行目");
        QTest::newRow("room line too short")
            << cp932(QStringLiteral("[roominfo]\r\n台所, 1,\r\n")) << QStringLiteral("2 行目");
        QTest::newRow("memo without end")
            << cp932(QStringLiteral("[memo]\r\n<memoNO.001>a<memo end><memoNO.002>b\r\n\r\n"))
            << QStringLiteral("002");
        QTest::newRow("memo beyond the list")
            << cp932(QStringLiteral("[memo]\r\n<memoNO.201>a<memo end><memoNO.001>b<memo end>\r\n"))
            << QStringLiteral("201");
        QTest::newRow("text beyond a list line's fields")
            << cp932(listlines({"台所,床,1,7,2009/05/03,", "浴室,鏡,1,,,余り,"}))
            << QStringLiteral("3 行目の一部");
        QTest::newRow("text outside the memos")
            << cp932(QStringLiteral("[memo]\r\n<memoNO.001>a<memo end>b<memo end>\r\n\r\n"))
            << QStringLiteral("メモの外");
        QTest::newRow("not code page 932")
            << QByteArray("[sweepbook]\r\n\x82\xff,,,,,\r\n") << QStringLiteral("\uFFFD");
    }
    void partialworkbookiskeptasacopy()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, where);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("logfiles"));
        testsupport::writebytes(folder.filePath("cleaning.dat"), bytes);
        workbookfile file(folder.path());
        datamanager data;
        const sweepbook::LoadResult loaded = file.loadworkbook(data, now);
        QVERIFY(!loaded.complete);
        QVERIFY2(loaded.notice.contains(where), qPrintable(loaded.notice));
        const QStringList copies = backupsin(folder.path());
        QCOMPARE(copies, QStringList{"cleaning.dat.backup-20090503-213005"});
        QVERIFY(loaded.notice.contains(folder.filePath(copies[0])));
        QCOMPARE(readbytes(folder.filePath(copies[0])), bytes);

        QVERIFY(file.saveworkbook(data, today, now).ok);
        QVERIFY(file.saveworkbook(data, today, now.addSecs(1)).ok);
        QCOMPARE(backupsin(folder.path()), copies);
        QCOMPARE(readbytes(folder.filePath(copies[0])), bytes);
    }

    // The day's log that a save replaces is kept as a copy where it holds a line the program
    // cannot read, and the user is told; a log read whole is replaced without a word.
    void todayslogwithunreadablelineiskept_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<bool>("kept");
        QTest::newRow("unreadable line")
            << cp932(listlines({"台所,床,1,7,2009/05/03,", "壊れた行"})) << true;
        QTest::newRow("text beyond the fields")
            << cp932(listlines({"台所,床,1,7,2009/05/03,余り,"})) << true;
        QTest::newRow("read whole") << fixture("household.dat") << false;
    }
    void todayslogwithunreadablelineiskept()
    {
        QFETCH(QByteArray, log);
        QFETCH(bool, kept);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("logfiles"));
        const QString logpath = folder.filePath("logfiles/20090503.lgf");
        testsupport::writebytes(logpath, log);
        workbookfile file(folder.path());
        datamanager data;
        QVERIFY(file.loadworkbook(data, now).complete);
        data.roominfomake();
        const sweepbook::SaveResult saved = file.saveworkbook(data, today, now);
        QVERIFY(saved.ok);
        QCOMPARE(readbytes(logpath), fixture("firststart.dat"));
        const QStringList copies = QDir(folder.filePath("logfiles"))
                                       .entryList({QStringLiteral("*.backup-*")}, QDir::Files);
        QCOMPARE(copies.size(), kept ? 1 : 0);
        QCOMPARE(saved.notice.contains(logpath), kept);
        if (kept) {
            QVERIFY2(saved.notice.contains(folder.filePath("logfiles/" + copies[0])),
                     qPrintable(saved.notice));
            QCOMPARE(readbytes(folder.filePath("logfiles/" + copies[0])), log);
        }
        QVERIFY(file.saveworkbook(data, today, now.addSecs(1)).notice.isEmpty());
    }

    // A workbook that is there but cannot be read at all is never written over: no copy of it
    // can be made, so saving refuses and says why.
    void unreadableworkbookisnotoverwritten()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("logfiles"));
        QVERIFY(QDir(folder.path()).mkdir("cleaning.dat")); // a folder cannot be read as a file
        workbookfile file(folder.path());
        datamanager data;
        const sweepbook::LoadResult loaded = file.loadworkbook(data, now);
        QVERIFY(!loaded.complete);
        QVERIFY(loaded.notice.contains(folder.filePath("cleaning.dat")));
        data.worklist[0][sweepbook::place] = QStringLiteral("台所");
        const sweepbook::SaveResult saved = file.saveworkbook(data, today, now);
        QVERIFY(!saved.ok);
        QVERIFY(saved.error.contains(folder.filePath("cleaning.dat")));
        QVERIFY(QFileInfo(folder.filePath("cleaning.dat")).isDir());
        // Once the file can be read again, it is kept as a copy and then replaced.
        QVERIFY(QDir(folder.path()).rmdir("cleaning.dat"));
        testsupport::writebytes(folder.filePath("cleaning.dat"), fixture("household.dat"));
        QVERIFY(file.saveworkbook(data, today, now).ok);
        const QStringList copies = backupsin(folder.path());
        QCOMPARE(copies.size(), 1);
        QCOMPARE(readbytes(folder.filePath(copies[0])), fixture("household.dat"));
    }

    // Rows read before the bad line are kept.
    void partialreadkeepsearlierrows()
    {
        datamanager data;
        const sweepbook::ReadProblem problem = sweepbook::readworkbooktext(
            listlines({"台所,床,1,7,,", "壊れた行", "浴室,,,,,"}), data);
        QCOMPARE(problem.line, 3);
        QCOMPARE(data.worklist[0][sweepbook::details], QStringLiteral("床"));
        QCOMPARE(data.worklist[1][sweepbook::place], QString());
    }

    // A save that fails says which file and why, and leaves the previous file as it was.
    void savetoafullfilesystemfails()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("logfiles"));
        testsupport::writebytes(folder.filePath("cleaning.dat"), fixture("household.dat"));
        workbookfile file(folder.path());
        datamanager data;
        QVERIFY(file.loadworkbook(data, now).complete);
        data.rowmemos[10] = QString(4000, u'掃');
        sweepbook::SaveResult result;
        {
            testsupport::FileSizeLimit limit(6000);
            result = file.saveworkbook(data, today, now);
        }
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(folder.filePath("cleaning.dat")), qPrintable(result.error));
        QVERIFY(result.error.contains(folder.filePath("logfiles/20090503.lgf")));
        QCOMPARE(readbytes(folder.filePath("cleaning.dat")), fixture("household.dat"));
        QCOMPARE(data.rowmemos[10].size(), 4000);
    }

    void savetoareadonlyfolderfails()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("logfiles"));
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther | QFile::ReadGroup |
                                                 QFile::ExeGroup);
        const int status = testsupport::inchildprocess(
            [&] {
                workbookfile file(folder.path());
                datamanager data;
                file.loadworkbook(data, now);
                const sweepbook::SaveResult result = file.saveworkbook(data, today, now);
                if (result.ok)
                    return 1;
                if (!result.error.contains(folder.filePath("cleaning.dat")))
                    return 2;
                return QFileInfo::exists(folder.filePath("cleaning.dat")) ? 3 : 0;
            },
            true);
        QFile::setPermissions(folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(status, 0);
    }

    // A process killed at any moment of a save leaves the workbook and the day's log each
    // whole, old or new, and the next start removes what the interrupted save left.
    void killedsaveleaveswholefiles()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("logfiles"));
        datamanager first;
        sweepbook::readworkbooktext(shared::cp932::decode(fixture("household.dat")), first);
        datamanager second = first;
        second.worklist[0][sweepbook::details] = QStringLiteral("玄関の床");
        second.rowmemos[7] = QString(3000, u'メ'); // more than one piece to write
        const QByteArray firstbytes = cp932(sweepbook::workbooktext(first));
        const QByteArray secondbytes = cp932(sweepbook::workbooktext(second));
        const QString log = folder.filePath("logfiles/20090503.lgf");
        testsupport::writebytes(folder.filePath("cleaning.dat"), firstbytes);

        workbookfile file(folder.path());
        datamanager read;
        file.loadworkbook(read, now);
        const testsupport::KilledSaves killed = testsupport::killduringsaves(
            {{folder.filePath("cleaning.dat"), firstbytes, secondbytes},
             {log, firstbytes, secondbytes}},
            [&] {
                for (;;) {
                    file.saveworkbook(second, today, now);
                    file.saveworkbook(first, today, now);
                }
            });
        testsupport::checknothinglost(killed);

        // The start removes leftovers in the program folder and in "logfiles".
        testsupport::writebytes(folder.filePath("cleaning.dat.saving-Ab12Cd"), "torn");
        testsupport::writebytes(folder.filePath("logfiles/20090502.lgf.saving-Ab12Cd"), "torn");
        workbookfile(folder.path()).loadworkbook(read, now);
        QVERIFY(testsupport::savingfiles(folder.path()).isEmpty());
        QVERIFY(testsupport::savingfiles(folder.filePath("logfiles")).isEmpty());
    }

    // A workbook changed on disk since it was read (another program, a sync tool) is not
    // written over silently: it is kept as a copy first, and the save says where.
    void workbookchangedondiskiskept()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("logfiles"));
        testsupport::writebytes(folder.filePath("cleaning.dat"), fixture("household.dat"));
        workbookfile file(folder.path());
        datamanager data;
        file.loadworkbook(data, now);
        QVERIFY(file.saveworkbook(data, today, now).ok);
        QVERIFY(backupsin(folder.path()).isEmpty());

        const QByteArray theirs = fixture("firststart.dat");
        testsupport::writebytes(folder.filePath("cleaning.dat"), theirs);
        data.worklist[0][sweepbook::details] = QStringLiteral("変更");
        const sweepbook::SaveResult result = file.saveworkbook(data, today, now);
        QVERIFY(result.ok);
        const QStringList copies = backupsin(folder.path());
        QCOMPARE(copies.size(), 1);
        QCOMPARE(readbytes(folder.filePath(copies[0])), theirs);
        QVERIFY(result.notice.contains(folder.filePath("cleaning.dat")));
        QVERIFY(result.notice.contains(folder.filePath(copies[0])));

        // Rewritten with the same bytes (touched, synced back): nothing to keep.
        const QByteArray ours = readbytes(folder.filePath("cleaning.dat"));
        testsupport::writebytes(folder.filePath("cleaning.dat"), ours);
        QVERIFY(file.saveworkbook(data, today, now).notice.isEmpty());
        QCOMPARE(backupsin(folder.path()).size(), 1);
    }

    // Characters that code page 932 cannot hold are saved as "?" and reported.
    void unmappablecharactersarereported()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("logfiles"));
        workbookfile file(folder.path());
        datamanager data;
        data.worklist[0][sweepbook::details] = QStringLiteral("床😀");
        const sweepbook::SaveResult result = file.saveworkbook(data, today, now);
        QVERIFY(result.ok);
        QCOMPARE(result.unmappable, QStringLiteral("😀"));
        QVERIFY(readbytes(folder.filePath("cleaning.dat")).contains(cp932("床?,")));
    }

    // A log gives its list part; lines of the other sections are read past, not checked.
    void loglist()
    {
        const QString text = QStringLiteral("[sweepbook]\r\n台所,床,1,7,2009/05/03,\r\n"
                                            "[cleaningtools]\r\na,,,\r\n[memo]\r\nx\r\n");
        const QByteArray bytes = cp932(text);
        sweepbook::Loglines lines(bytes);
        sweepbook::Logrow row;
        QVERIFY(lines.next(row));
        QVERIFY(row.complete);
        QCOMPARE(row.fields[sweepbook::completed], "2009/05/03");
        QVERIFY(!lines.next(row));
        datamanager data;
        QCOMPARE(sweepbook::readworkbooktext(text, data).line, 4);
    }
};

SUITE_TEST_MAIN(WorkbookfileTest)
#include "tst_workbookfile.moc"
