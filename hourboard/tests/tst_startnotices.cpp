// The notifications of today's starts: what a day shows, the notices of its entries, the
// schedule they are told on (from a clock the test sets), and "hourboard.ini", which keeps
// whether they are told.

#include "hourboard/core/boardoptions.h"
#include "hourboard/core/dayrecords.h"
#include "hourboard/core/startnotices.h"
#include "hourboard/tests/timewindow.h"
#include "hourboard/ui/startnotifier.h"
#include "shared/core/dates.h"
#include "shared/ui/desktopnotifications.h"
#include "shared/ui/messages.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace hourboard;
using namespace hourboard::testing;
namespace messages = shared::messages;
using shared::DesktopNotifications;

namespace {

QDateTime at(int hour, int minute, int second = 0, QDate day = thursday)
{
    return QDateTime(day, QTime(hour, minute, second));
}

// What the desktop was told, as "summary | body" lines.
QStringList told()
{
    QStringList all;
    for (const shared::Notification &notification : DesktopNotifications::recorded())
        all << notification.summary + QStringLiteral(" | ") + notification.body;
    return all;
}

// Sets the clock to a moment and does what the timer does when it fires.
void wakeat(Window &w, const QDateTime &moment)
{
    shared::clock::setnow(moment);
    w.window.notifier().wake();
}

const QString morning =
    QStringLiteral("2004/3/11,朝会,9:00,9:30,歯医者,10:15,11:00,memo=\"保険証を持つ<BR>傘\",end");

} // namespace

class StartNoticesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        shared::clock::setfixedtoday({});
        shared::clock::setnow({});
        DesktopNotifications::clearrecorded();
        messages::clearshown();
    }
    void cleanupTestCase() { shared::clock::setnow({}); }

    void notices_data()
    {
        QTest::addColumn<std::vector<Entry>>("entries");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QStringList>("notices"); // "hh:mm on day d | summary | body"
        QTest::newRow("each start, the memo with the first")
            << std::vector<Entry>{{"歯医者", "10:15", "11:00"}, {"朝会", "9:00", "9:30"}}
            << "保険証を持つ\n傘"
            << QStringList{"09:00+0 | 9:00 朝会 | 9:30 まで\n保険証を持つ",
                           "10:15+0 | 10:15 歯医者 | 11:00 まで"};
        QTest::newRow("the night after the day")
            << std::vector<Entry>{{"夜勤", "25:30", "27:00"}, {"仮眠", "23:00", "24:30"}} << ""
            << QStringList{"23:00+0 | 23:00 仮眠 | 0:30 まで", "01:30+1 | 1:30 夜勤 | 3:00 まで"};
        QTest::newRow("forms of times") << std::vector<Entry>{{"散歩", "7", "7:30:00"}} << ""
                                        << QStringList{"07:00+0 | 7:00 散歩 | 7:30 まで"};
        QTest::newRow("no end, no name")
            << std::vector<Entry>{{"", "8:00", "?"}, {"片付け", "8:30", ""}} << "一行目"
            << QStringList{"08:00+0 | 8:00 | 一行目", "08:30+0 | 8:30 片付け | "};
        QTest::newRow("starts that are no time are left out")
            << std::vector<Entry>{{"未定", "昼ごろ", "13:00"}, {"会議", "25:61", "26:00"}} << ""
            << QStringList{};
    }
    void notices()
    {
        QFETCH(std::vector<Entry>, entries);
        QFETCH(QString, memo);
        QFETCH(QStringList, notices);
        QStringList found;
        for (const StartNotice &notice : startnotices({entries, memo}, thursday)) {
            found << QStringLiteral("%1+%2 | %3 | %4")
                         .arg(notice.at.toString("hh:mm"))
                         .arg(thursday.daysTo(notice.at.date()))
                         .arg(notice.summary, notice.body);
        }
        QCOMPARE(found, notices);
    }

    // A day shows its own record, else its weekday's template; the shown page as it stands
    // where it is that day, and the template being edited for a day without a record.
    void dayshows_data()
    {
        QTest::addColumn<bool>("weekmode");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("shows");
        const QDate friday = thursday.addDays(1);
        const QDate saturday = thursday.addDays(2);
        QTest::newRow("the shown page") << false << thursday << "shown";
        QTest::newRow("a dated record") << false << friday << "記録";
        QTest::newRow("a template") << false << saturday << "ひな形";
        QTest::newRow("nothing") << false << thursday.addDays(3) << "";
        QTest::newRow("the template being edited") << true << saturday << "shown";
        QTest::newRow("a record over the template being edited") << true << friday << "記録";
        QTest::newRow("the dated page under week mode") << true << thursday << "";
    }
    void dayshows()
    {
        QFETCH(bool, weekmode);
        QFETCH(QDate, day);
        QFETCH(QString, shows);
        const QStringList schedule{"2004/3/12,記録,9:00,10:00,memo=\"\",end"};
        const QStringList week{"7,ひな形,9:00,10:00,memo=\"\",end",
                               "6,金曜,9:00,10:00,memo=\"\",end"};
        // In week mode the shown page is Saturday's template; otherwise Thursday's page.
        const ShownPage shown{weekmode, thursday, 7, {{{"shown", "8:00", "9:00"}}, {}}};
        const auto first = [](const Record &record) {
            return record.entries.empty() ? QString() : record.entries.front().name;
        };
        QCOMPARE(first(hourboard::dayshows(schedule, week, shown, day)), shows);
    }

    void boardoptions_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<bool>("notify");
        QTest::addColumn<bool>("set");
        QTest::addColumn<QString>("written");
        QTest::newRow("no file") << "" << true << false << "[hourboard]\r\nnotify=False\r\n";
        QTest::newRow("as written") << "[hourboard]\r\nnotify=False\r\n"
                                    << false << true << "[hourboard]\r\nnotify=True\r\n";
        QTest::newRow("any letter case") << "[hourboard]\r\nNOTIFY=false\r\n"
                                         << false << false << "[hourboard]\r\nnotify=False\r\n";
        QTest::newRow("the last of several") << "notify=False\r\nnotify=TRUE\r\n"
                                             << true << false << "notify=False\r\nnotify=False\r\n";
        QTest::newRow("a value that is no answer keeps the default")
            << "[hourboard]\r\nnotify=はい\r\n"
            << true << false << "[hourboard]\r\nnotify=False\r\n";
        QTest::newRow("a key inside another line is no key")
            << "[hourboard]\r\n; notify=False で通知しない\r\n"
            << true << false << "[hourboard]\r\nnotify=False\r\n; notify=False で通知しない\r\n";
        QTest::newRow("lines of others kept, the key under its section")
            << "; 予定表の設定\r\n[other]\r\nkey=1\r\n[Hourboard]\r\nwidth=3\r\n"
            << true << false
            << "; 予定表の設定\r\n[other]\r\nkey=1\r\n[Hourboard]\r\nnotify=False\r\nwidth=3\r\n";
    }
    void boardoptions()
    {
        QFETCH(QString, read);
        QFETCH(bool, notify);
        QFETCH(bool, set);
        QFETCH(QString, written);
        QCOMPARE(readboardoptions(read).notify, notify);
        QCOMPARE(boardoptionstext(read, {set}), written);
        QCOMPARE(readboardoptions(written).notify, set);
    }

    // One notification for each entry at its start, from the page as it stands: an entry
    // moved is told at its new time, a deleted one not at all.
    void onenoticeforeachstart()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {morning});
        shared::clock::setnow(at(8, 30));
        Window w(dir.path());
        QCOMPARE(w.window.notifier().nextwake(), at(9, 0));
        wakeat(w, at(9, 0, 1));
        QCOMPARE(told(), QStringList{"9:00 朝会 | 9:30 まで\n保険証を持つ"});
        const shared::Notification first = DesktopNotifications::recorded().first();
        QCOMPARE(first.appname, QStringLiteral("Hourboard"));
        QCOMPARE(first.icon, QStringLiteral("household-hourboard"));
        QVERIFY(!first.image.isNull());
        QCOMPARE(w.window.notifier().nextwake(), at(10, 15));

        // Moved later, the entry already told is told again at its new time; the other one,
        // moved, at its new time only.
        w.box(1, Column::Start)->setText("9:05");
        w.box(2, Column::Start)->setText("10:40");
        QCOMPARE(w.window.notifier().nextwake(), at(9, 5));
        wakeat(w, at(9, 5, 1));
        QCOMPARE(told().size(), 2);
        QCOMPARE(told().last(), QStringLiteral("9:05 朝会 | 9:30 まで\n保険証を持つ"));
        QCOMPARE(w.window.notifier().nextwake(), at(10, 40));
        // Deleted: none.
        w.box(2, Column::Name)->setFocus();
        w.click("cmdDel");
        QCOMPARE(w.window.notifier().nextwake(), QDateTime(thursday.addDays(1), QTime(0, 0)));
        wakeat(w, at(11, 0));
        QCOMPARE(told().size(), 2);
    }

    // Starts already past when the program starts are not told; nor are those the computer
    // slept through long ago.
    void startsalreadypastarenottold()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {morning});
        shared::clock::setnow(at(9, 10));
        Window w(dir.path());
        QCOMPARE(w.window.notifier().nextwake(), at(10, 15));
        wakeat(w, at(10, 15));
        QCOMPARE(told(), QStringList{"10:15 歯医者 | 11:00 まで"});

        w.box(2, Column::Start)->setText("10:30");
        wakeat(w, at(11, 0));
        QCOMPARE(told().size(), 1); // 10:30 came half an hour before the timer
    }

    // The timer fires by itself when the start comes.
    void thetimerfires()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {morning});
        shared::clock::setnow(at(8, 59, 58).addMSecs(500));
        Window w(dir.path());
        QTRY_COMPARE_WITH_TIMEOUT(told().size(), 1, 5000);
        QVERIFY(told().first().startsWith(QStringLiteral("9:00 朝会 | ")));
    }

    // Today shows its weekday's template when it has no record: its starts are told, and its
    // edits in week mode count at once. Yesterday's starts in the night come today.
    void templatesandthenight()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv",
                  {QStringLiteral("2004/3/10,夜勤,22:00,25:30,memo=\"\",end")});
        writefile(dir.path(), "weeksche.csv",
                  {QStringLiteral("5,ゴミ出し,7:30,7:45,memo=\"燃える日\",end")});
        shared::clock::setnow(at(1, 0));
        {
            Window w(dir.path());
            QCOMPARE(w.window.notifier().nextwake(), at(7, 30));
            w.click("cmdweekmode");
            w.trigger("mnuWeekday5");
            w.box(1, Column::Start)->setText("7:15");
            QCOMPARE(w.window.notifier().nextwake(), at(7, 15));
            wakeat(w, at(7, 15));
            QCOMPARE(told(), QStringList{"7:15 ゴミ出し | 7:45 まで\n燃える日"});
        }

        // Wednesday's night shift ends at 1:30 on Thursday.
        init();
        shared::clock::setnow(QDateTime(thursday.addDays(-1), QTime(21, 0)));
        Window night(dir.path());
        QCOMPARE(night.window.notifier().nextwake(), at(22, 0, 0, thursday.addDays(-1)));
        wakeat(night, at(22, 0, 5, thursday.addDays(-1)));
        QCOMPARE(told(), QStringList{"22:00 夜勤 | 1:30 まで"});
        // At midnight the day changes.
        QCOMPARE(night.window.notifier().nextwake(), at(0, 0));
        wakeat(night, at(0, 0));
        QCOMPARE(night.window.notifier().nextwake(), at(7, 30));
    }

    // "開始を通知する" off: no timer; the choice is kept in "hourboard.ini" (written only when
    // it changed) and read at the next start.
    void theitemisremembered()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {morning});
        shared::clock::setnow(at(8, 0));
        {
            Window w(dir.path());
            QAction *item = w.window.findChild<QAction *>("mnuNotify");
            QVERIFY(item->isChecked());
            QVERIFY(item->isEnabled());
            w.window.close();
            QVERIFY(!QFile::exists(dir.filePath("hourboard.ini")));
        }
        {
            Window w(dir.path());
            w.trigger("mnuNotify");
            QVERIFY(!w.window.notifier().nextwake().isValid());
            wakeat(w, at(9, 1));
            QVERIFY(told().isEmpty());
            w.window.close();
        }
        QCOMPARE(testsupport::readbytes(dir.filePath("hourboard.ini")),
                 QByteArray("[hourboard]\r\nnotify=False\r\n"));
        shared::clock::setnow(at(8, 0));
        Window w(dir.path());
        QVERIFY(!w.window.findChild<QAction *>("mnuNotify")->isChecked());
        QVERIFY(!w.window.notifier().nextwake().isValid());
        // Checked again, it tells only what starts from then on.
        w.trigger("mnuNotify");
        QCOMPARE(w.window.notifier().nextwake(), at(9, 0));
    }

    // An "hourboard.ini" that cannot be read: the defaults, the file kept as it is and not
    // written over; the user is told.
    void unreadableoptionsfile()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("hourboard.ini"));
        {
            Window w(dir.path());
            QVERIFY(w.window.findChild<QAction *>("mnuNotify")->isChecked());
            QCOMPARE(messages::shown().size(), 1);
            QVERIFY(messages::shown().first().text.contains(dir.filePath("hourboard.ini")));
            w.trigger("mnuNotify");
            w.window.close();
            QVERIFY(!w.window.isVisible()); // the program ends all the same
        }
        QCOMPARE(messages::shown().size(), 2);
        QVERIFY(messages::shown().last().text.contains(dir.filePath("hourboard.ini")));
        QVERIFY(QFileInfo(dir.filePath("hourboard.ini")).isDir());

        // A file with bytes that are not code page 932: read as far as it goes, kept beside
        // itself before it is written over.
        QTemporaryDir other;
        testsupport::writebytes(other.filePath("hourboard.ini"),
                                "[hourboard]\r\n\x80\xff\r\nnotify=False\r\n");
        Window w(other.path());
        QVERIFY(!w.window.findChild<QAction *>("mnuNotify")->isChecked());
        w.trigger("mnuNotify");
        w.window.close();
        QVERIFY(
            testsupport::readbytes(other.filePath("hourboard.ini")).endsWith("notify=True\r\n"));
        QCOMPARE(QDir(other.path()).entryList({"hourboard.ini*"}, QDir::Files).size(), 2);
    }
};

SUITE_TEST_MAIN(StartNoticesTest)
#include "tst_startnotices.moc"
