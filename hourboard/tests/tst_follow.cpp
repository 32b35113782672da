// The timetable following its files while it runs: a change another process made to
// "schedule.csv", "weeksche.csv" or "schedule.ini" (written as a sync engine writes, a file
// renamed over it) read again or merged and shown at once with a quiet line, and sync engines'
// conflict copies merged into the files and kept renamed. Real files in a folder of their own.

#include "hourboard/ui/datepicker.h"
#include "hourboard/ui/pagehistory.h"
#include "shared/core/dates.h"
#include "shared/core/textfile.h"
#include "shared/ui/messages.h"
#include "shared/ui/noticeline.h"
#include "timewindow.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextCharFormat>

using namespace hourboard;
using namespace hourboard::testing;
namespace messages = shared::messages;

namespace {

const QString today = QStringLiteral("2004/3/11,Meeting,9:30,11:00,memo=\"\",end");
const QString todaytheirs = QStringLiteral("2004/3/11,Meeting,9:30,11:30,memo=\"\",end");
const QString friday = QStringLiteral("2004/3/12,Dentist,15:00,16:00,memo=\"\",end");
const QString mondaytemplate = QStringLiteral("2,Gym,19:00,20:00,memo=\"\",end");

QByteArray filebytes(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return testsupport::cp932(text + QStringLiteral("\r\n"));
}

// Another process writes the file as sync engines do: a whole new file renamed over it.
void otherwrites(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QTemporaryDir elsewhere;
    const QString written = elsewhere.filePath(name);
    testsupport::writebytes(written, bytes);
    QCOMPARE(QProcess::execute(QStringLiteral("mv"), {written, folder + u'/' + name}), 0);
}

QStringList lines(const QString &folder, const char *name)
{
    QStringList found = filetext(folder, name).split(QStringLiteral("\r\n"));
    found.removeAll(QString());
    return found;
}

QStringList named(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files);
}

} // namespace

class FollowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        shared::clock::setfixedtoday(thursday);
        messages::clearshown();
    }

    // Another PC's version of "schedule.csv" arrives: with nothing changed here it is read
    // again as it is, with a change here it is merged into memory; either way the shown page
    // shows it at once, a quiet line tells of it, Friday's new page is marked in the date
    // picker, and the next save writes what the window holds without copies or questions.
    void followsthedatafile_data()
    {
        QTest::addColumn<bool>("changedhere");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("saved");
        QTest::newRow("nothing changed here")
            << false << "ほかのプログラムが変更した schedule.csv を読み直しました。"
            << QStringList{todaytheirs, friday};
        QTest::newRow("Saturday's page changed here")
            << true << "ほかのプログラムが変更した schedule.csv を、この画面の変更とまとめました。"
            << QStringList{todaytheirs, friday,
                           QStringLiteral("2004/3/13,Name,0:00,0:00,memo=\"\",end")};
    }
    void followsthedatafile()
    {
        QFETCH(bool, changedhere);
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {today});
        Window w(dir.path());
        if (changedhere) {
            w.click("cmdDatenext");
            w.click("cmdDatenext");
            w.click("cmdAppend"); // a page for Saturday, not saved yet
            w.click("cmdDatebefore");
            w.click("cmdDatebefore");
        }

        otherwrites(dir.path(), QStringLiteral("schedule.csv"), filebytes({todaytheirs, friday}));
        QTRY_VERIFY(w.window.sync().noticeline()->isVisible());
        QFETCH(QString, told);
        QCOMPARE(w.window.sync().noticeline()->text(), told);
        QCOMPARE(w.entries(), (std::vector<Entry>{{"Meeting", "9:30", "11:30"}}));
        QVERIFY(!w.m().pagechanged);

        w.window.opendatepicker();
        const QCalendarWidget *calendar = w.window.datepicker()->calendar();
        QCOMPARE(calendar->dateTextFormat(QDate(2004, 3, 12)).fontWeight(), int(QFont::Bold));
        QCOMPARE(calendar->dateTextFormat(QDate(2004, 3, 13)).fontWeight(),
                 changedhere ? int(QFont::Bold) : int(QFont::Normal));
        w.window.datepicker()->hide();

        QVERIFY(w.window.save());
        QTEST(lines(dir.path(), "schedule.csv"), "saved");
        QVERIFY(named(dir.path(), QStringLiteral("*.backup-*")).isEmpty());
        QVERIFY(messages::shown().isEmpty());
    }

    // The shown page changed on the other PC while an entry far down the page has the focus:
    // the page shows the change, and the entry keeps the selection, the focus and the scroll
    // position.
    void shownpagekeepsselectionandscroll()
    {
        QTemporaryDir dir;
        QString page = QStringLiteral("2004/3/11,");
        for (int i = 1; i <= 30; ++i)
            page += QStringLiteral("Entry %1,9:00,10:00,").arg(i);
        writefile(dir.path(), "schedule.csv", {page + QStringLiteral("memo=\"\",end")});
        Window w(dir.path());
        w.box(20, Column::Start)->setFocus();
        QCOMPARE(w.m().selectedrow, 20);
        auto *scroll = w.window.findChild<QScrollBar *>("VScroll");
        QVERIFY(scroll->value() > 0);
        const int scrolled = scroll->value();

        // The other PC put an entry before the selected one and wrote a memo.
        page.insert(page.indexOf(QStringLiteral("Entry 1,")), QStringLiteral("Early,7:00,8:00,"));
        otherwrites(dir.path(), QStringLiteral("schedule.csv"),
                    filebytes({page + QStringLiteral("memo=\"bring notes\",end")}));
        QTRY_COMPARE(w.window.findChild<QPlainTextEdit *>("memotext")->toPlainText(),
                     QStringLiteral("bring notes"));
        QCOMPARE(w.entry(1).name, QStringLiteral("Early"));
        QCOMPARE(w.m().selectedrow, 21);
        QCOMPARE(w.entry(21).name, QStringLiteral("Entry 20"));
        QCOMPARE(w.focusedbox(), w.box(21, Column::Start));
        QVERIFY(scroll->value() >= scrolled); // not back at the top
    }

    // Without the focus in a row, the selected entry keeps the frame and the marked name where
    // the change moved it; an entry that is gone leaves the selection on row 1.
    void selectedentryfollowsitsrow_data()
    {
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<int>("selected");
        QTest::newRow("moved down")
            << "2004/3/11,Early,7:00,8:00,Meeting,9:30,11:00,memo=\"\",end" << 2;
        QTest::newRow("gone") << "2004/3/11,Early,7:00,8:00,memo=\"\",end" << 1;
    }
    void selectedentryfollowsitsrow()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {today});
        Window w(dir.path());
        QCOMPARE(w.m().selectedrow, 1);
        QFETCH(QString, theirs);
        otherwrites(dir.path(), QStringLiteral("schedule.csv"), filebytes({theirs}));
        QTRY_COMPARE(w.entry(1).name, QStringLiteral("Early"));
        QFETCH(int, selected);
        QCOMPARE(w.m().selectedrow, selected);
        for (int row = 1; row <= w.m().entrycount; ++row)
            QCOMPARE(w.box(row, Column::Name)->selectedText(),
                     row == selected ? w.entry(row).name : QString());
    }

    // The shown page changed here (its memo typed) and on the other PC (its entries): shown
    // merged, both kept at the next save; undo does not take back the other PC's change.
    void shownpagemergedstartsanewhistory()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {today});
        Window w(dir.path());
        auto *memo = w.window.findChild<QPlainTextEdit *>("memotext");
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("notes"));
        QVERIFY(w.window.history().canundo());
        otherwrites(dir.path(), QStringLiteral("schedule.csv"), filebytes({todaytheirs}));
        QTRY_COMPARE(w.entry(1).end, QStringLiteral("11:30"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("notes"));
        QVERIFY(!w.window.history().canundo());
        QVERIFY(w.window.save());
        QCOMPARE(lines(dir.path(), "schedule.csv"),
                 QStringList{QStringLiteral("2004/3/11,Meeting,9:30,11:30,memo=\"notes\",end")});
    }

    // A change of a page not shown leaves the shown page and what is typed on it alone.
    void othersdatesleavetheshownpagealone()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {today});
        Window w(dir.path());
        w.box(1, Column::Name)->setFocus();
        w.key(w.box(1, Column::Name), Qt::Key_End);
        QTest::keyClicks(w.box(1, Column::Name), QStringLiteral(" room 3"));
        otherwrites(dir.path(), QStringLiteral("schedule.csv"), filebytes({today, friday}));
        QTRY_VERIFY(w.window.sync().noticeline()->isVisible());
        QCOMPARE(w.text(1, Column::Name), QStringLiteral("Meeting room 3"));
        QCOMPARE(w.focusedbox(), w.box(1, Column::Name));
        QVERIFY(w.window.close());
        QCOMPARE(lines(dir.path(), "schedule.csv"),
                 (QStringList{QStringLiteral("2004/3/11,Meeting room 3,9:30,11:00,memo=\"\",end"),
                              friday}));
    }

    // The template shown in week mode changed on the other PC: shown at once.
    void followsthetemplates()
    {
        QTemporaryDir dir;
        Window w(dir.path());
        w.click("cmdweekmode");
        QCOMPARE(w.m().entrycount, 0);
        otherwrites(dir.path(), QStringLiteral("weeksche.csv"), filebytes({mondaytemplate}));
        QTRY_COMPARE(w.m().entrycount, 1);
        QCOMPARE(w.entry(1), (Entry{"Gym", "19:00", "20:00"}));
        QCOMPARE(w.m().weeklines, QStringList{mondaytemplate});
    }

    // "schedule.ini" changed on the other PC: its hour range and check marks are taken, the
    // window stays where this PC has it.
    void followsthesettings()
    {
        QTemporaryDir dir;
        Window w(dir.path());
        const QRect placed = w.window.geometry();
        otherwrites(dir.path(), QStringLiteral("schedule.ini"),
                    testsupport::cp932(QStringLiteral("\r\n[window]\r\nmainleft=3000\r\n"
                                                      "maintop=3000\r\nmainwidth=12000\r\n"
                                                      "mainheight=9000\r\nmainwindowstate=0\r\n"
                                                      "timestart=6\r\ntimeend=20\r\n"
                                                      "totalgraph=False\r\nkeisengraph=True\r\n"
                                                      "timelong=False\r\n\r\n\r\n")));
        QTRY_COMPARE(w.window.findChild<QComboBox *>("timeend")->currentText(),
                     QStringLiteral("20"));
        QCOMPARE(w.window.findChild<QComboBox *>("timestart")->currentText(), QStringLiteral("6"));
        QCOMPARE(w.m().hourstart, 6.0);
        QVERIFY(w.window.findChild<QAction *>("mnuKeisen")->isChecked());
        QCOMPARE(w.window.geometry(), placed);
    }

    // "hourboard.ini" changed by another PC: the menu item follows, and the file, now as this
    // window holds it, is not written again at the end.
    void followstheoptions()
    {
        QTemporaryDir dir;
        Window w(dir.path());
        QAction *notify = w.window.findChild<QAction *>("mnuNotify");
        QVERIFY(notify->isChecked());
        const QByteArray theirs =
            testsupport::cp932(QStringLiteral("[hourboard]\r\nnotify=False\r\n\r\n"));
        otherwrites(dir.path(), QStringLiteral("hourboard.ini"), theirs);
        QTRY_VERIFY(!notify->isChecked());
        QVERIFY(w.window.close());
        QCOMPARE(testsupport::readbytes(dir.filePath("hourboard.ini")), theirs);
        QVERIFY(named(dir.path(), QStringLiteral("hourboard.ini.*")).isEmpty());
    }

    // Conflict copies of a data file, in each engine's name form, found at start or appearing
    // while the window runs: merged into the file and the page (a record only the copy holds
    // goes where it stands in the copy), kept renamed, told in one notice.
    void conflictcopies_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("atstart");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("ours");
        QTest::addColumn<QStringList>("theirs");
        QTest::addColumn<QStringList>("merged");
        const QString csv = QStringLiteral("schedule.csv");
        QTest::newRow("Syncthing, at start")
            << "schedule.sync-conflict-20040311-101500-EFJ3XJ2.csv" << true << csv
            << QStringList{today} << QStringList{friday} << QStringList{friday, today};
        QTest::newRow("Nextcloud, at start")
            << "schedule (conflicted copy 2004-03-11 101500).csv" << true << csv
            << QStringList{today} << QStringList{friday} << QStringList{friday, today};
        QTest::newRow("Dropbox, while running")
            << "schedule (居間のPC's conflicted copy 2004-03-11).csv" << false << csv
            << QStringList{today} << QStringList{friday} << QStringList{friday, today};
        QTest::newRow("templates, Syncthing, while running")
            << "weeksche.sync-conflict-20040311-101500-EFJ3XJ2.csv" << false << "weeksche.csv"
            << QStringList{} << QStringList{QStringLiteral("5,Yoga,7:00,8:00,memo=\"\",end")}
            << QStringList{QStringLiteral("5,Yoga,7:00,8:00,memo=\"\",end")};
    }
    void conflictcopies()
    {
        QFETCH(QString, copy);
        QFETCH(bool, atstart);
        QFETCH(QString, file);
        QFETCH(QStringList, ours);
        QFETCH(QStringList, theirs);
        QFETCH(QStringList, merged);
        QTemporaryDir dir;
        testsupport::writebytes(dir.filePath(file), filebytes(ours));
        if (atstart)
            testsupport::writebytes(dir.filePath(copy), filebytes(theirs));
        Window w(dir.path());
        if (!atstart)
            otherwrites(dir.path(), copy, filebytes(theirs));
        QTRY_VERIFY(!QFile::exists(dir.filePath(copy)));

        QCOMPARE(lines(dir.path(), file.toLatin1().constData()), merged);
        const QStringList &inmemory =
            file == QLatin1String("schedule.csv") ? w.m().schedulelines : w.m().weeklines;
        QCOMPARE(inmemory, merged);
        const QString stem = file.left(file.indexOf(u'.'));
        const QStringList kept = named(dir.path(), stem + QStringLiteral(".merged-*.csv"));
        QCOMPARE(kept.size(), 1);
        QCOMPARE(testsupport::readbytes(dir.filePath(kept[0])), filebytes(theirs));
        QCOMPARE(w.window.sync().noticeline()->text(),
                 QStringLiteral("競合コピーを %1 にまとめました。").arg(file));
        QVERIFY(w.window.sync().noticeline()->details().contains(copy));
        QVERIFY(messages::shown().isEmpty());
    }

    // A conflict copy that cannot be read in full is left as it is, named in the notice; the
    // file and the page stay as they were.
    void malformedcopyleftalone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not code page 932")
            << QByteArray("2004/3/12,\x81\x20,9:00,memo=\"\",end\r\n");
        QTest::newRow("a line that is no record") << QByteArray("2004/3/12 Dentist\r\n");
    }
    void malformedcopyleftalone()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {today});
        const QString copy = dir.filePath("schedule.sync-conflict-20040311-101500-EFJ3XJ2.csv");
        testsupport::writebytes(copy, bytes);
        Window w(dir.path());
        QCOMPARE(w.window.sync().noticeline()->text(),
                 QStringLiteral("競合コピー %1 をまとめられないため、そのまま残しました。")
                     .arg(QFileInfo(copy).fileName()));
        QCOMPARE(testsupport::readbytes(copy), bytes);
        QCOMPARE(lines(dir.path(), "schedule.csv"), QStringList{today});
        QCOMPARE(w.m().schedulelines, QStringList{today});
        QVERIFY(named(dir.path(), QStringLiteral("*.merged-*")).isEmpty());
    }
};

SUITE_TEST_MAIN(FollowTest)
#include "tst_follow.moc"
