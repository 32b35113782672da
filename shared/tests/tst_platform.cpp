/*
 * Tests the platform layer the programs use. It covers message boxes and file dialogs that answer
 * from queues and record what was asked, and starting programs and opening files through
 * replaceable hooks. It also covers a single-instance lock per program file, colour numbers,
 * fallback fonts and window placement in twips. QtTest calls cleanup after each test function,
 * which empties the records and removes the hooks so no state passes to the next test. The
 * single-instance tests make later starts in child processes, so each lock attempt comes from a
 * process of its own.
 */
#include "shared/testsupport/testsupport.h"
#include "shared/ui/appearance.h"
#include "shared/ui/filedialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/platform.h"
#include "shared/ui/singleinstance.h"
#include "shared/ui/windowplacement.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace messages = shared::messages;
namespace platform = shared::platform;

class PlatformTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        messages::clearshown();
        shared::filedialogs::clearasked();
        platform::setstarthook({});
        platform::setopenhook({});
    }

    void queuedanswersaretakeninorder()
    {
        messages::queueanswer(messages::Answer::No);
        messages::queueanswer(messages::Answer::Yes);
        // Answers are taken from the front of the queue: No was queued first, so the first box
        // gets it whatever its buttons.
        QCOMPARE(messages::show(nullptr, "t1", "q1", messages::Icon::Question,
                                messages::Buttons::YesNoCancel),
                 messages::Answer::No);
        QCOMPARE(
            messages::show(nullptr, "t2", "q2", messages::Icon::Question, messages::Buttons::YesNo),
            messages::Answer::Yes);
        // Nothing queued: the safe answer, and the box is still recorded.
        QCOMPARE(messages::show(nullptr, "t3", "q3", messages::Icon::Warning,
                                messages::Buttons::YesNoCancel),
                 messages::Answer::Cancel);
        // shown() lists every box in the order shown, including the last one, which was answered
        // with an empty queue.
        const auto shown = messages::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].title, QStringLiteral("t1"));
        QCOMPARE(shown[1].text, QStringLiteral("q2"));
        QCOMPARE(shown[2].icon, messages::Icon::Warning);
    }

    void filedialogseam()
    {
        shared::filedialogs::queuefilename("/tmp/plan.shp");
        QCOMPARE(shared::filedialogs::getopenfilename(nullptr, "開く", "/tmp", "*.shp"),
                 QStringLiteral("/tmp/plan.shp"));
        // Only one name was queued, so the save dialog finds the queue empty and returns an empty
        // string.
        QCOMPARE(shared::filedialogs::getsavefilename(nullptr, "保存", "/tmp", "*.shp"), QString());
        const auto asked = shared::filedialogs::asked();
        // Both dialogs are recorded, and the save flag tells open dialogs from save dialogs.
        QCOMPARE(asked.size(), 2);
        QVERIFY(!asked[0].save);
        QVERIFY(asked[1].save);
        QCOMPARE(asked[1].caption, QStringLiteral("保存"));
    }

    // A save name can follow the filter chosen in the dialog: the one chosen there, else the
    // one that shows the start file, else the first.
    void savenamefromfilter()
    {
        QTemporaryDir dir;
        const QString filters = QStringLiteral("Plan (*.shp);;Text (*.txt)");
        // The callback joins the name and the filter with '|', so each result shows which filter
        // was passed on.
        const shared::filedialogs::FilteredSaveName withfilter =
            [](const QString &chosen, const QString &filter) { return chosen + u'|' + filter; };
        const QString plan = dir.filePath(QStringLiteral("plan"));
        // Three answers are queued: the first names a filter as chosen in the dialog, and the
        // other two name none.
        shared::filedialogs::queuefilename(plan, QStringLiteral("Text (*.txt)"));
        shared::filedialogs::queuefilename(plan);
        shared::filedialogs::queuefilename(plan);
        QCOMPARE(
            shared::filedialogs::getsavefilename(nullptr, "保存", dir.path(), filters, withfilter),
            plan + QStringLiteral("|Text (*.txt)"));
        // No filter is chosen here, and the start file a.txt matches the Text filter, so that
        // filter is passed.
        QCOMPARE(shared::filedialogs::getsavefilename(nullptr, "保存", dir.filePath("a.txt"),
                                                      filters, withfilter),
                 plan + QStringLiteral("|Text (*.txt)"));
        // No filter is chosen and the start is a folder that matches neither pattern, so the first
        // filter, Plan, is passed.
        QCOMPARE(
            shared::filedialogs::getsavefilename(nullptr, "保存", dir.path(), filters, withfilter),
            plan + QStringLiteral("|Plan (*.shp)"));
    }

    // Arguments reach the program as they are: no shell interprets them.
    void startsprogramwithargumentlist()
    {
        QTemporaryDir dir;
        // If a shell read this name, the semicolon would split it and touch would create 'made'
        // instead. A file with the whole name exists only when the argument arrives intact.
        const QString marker = dir.filePath("made; echo shell");
        const QString touch = QStandardPaths::findExecutable("touch");
        QVERIFY(!touch.isEmpty());
        QVERIFY(platform::startdetached(touch, {marker}).ok);
        // startdetached does not wait for the child, so the test polls up to 100 times at 20 ms
        // each, about two seconds.
        for (int i = 0; i < 100 && !QFile::exists(marker); ++i)
            QThread::msleep(20);
        QVERIFY(QFile::exists(marker));
    }

    void missingprogramisreported()
    {
        const platform::LaunchResult result = platform::startdetached("/nonexistent/floorplot");
        QVERIFY(!result.ok);
        QVERIFY(result.error.contains("/nonexistent/floorplot"));
        // A folder is not a program, so starting it fails as well.
        const platform::LaunchResult folder = platform::startdetached(QDir::tempPath());
        QVERIFY(!folder.ok);
        QVERIFY(!platform::opendesktop("/nonexistent/help.txt").ok);
    }

    void hooksseewhatwouldbestarted()
    {
        QString seen;
        // With the hook set, opendesktop hands the path to the hook and returns the hook's result
        // instead of opening anything.
        platform::setopenhook([&](const QString &path) {
            seen = path;
            return platform::LaunchResult{true, {}};
        });
        QVERIFY(platform::opendesktop("/x/help.txt").ok);
        QCOMPARE(seen, QStringLiteral("/x/help.txt"));
    }

    // One instance per program folder: the lock is the program file itself, whatever path or
    // temporary folder a later start comes with (each start here is a process of its own). A
    // copy of the folder, as a sync engine keeps it on another PC, and another program of the
    // folder are not locked out.
    void singleinstance()
    {
        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        const QString program = folder.filePath("program");
        testsupport::writebytes(program, "program");
        testsupport::writebytes(folder.filePath("other"), "other");
        testsupport::writebytes(elsewhere.filePath("program"), "program");
        const QString link = elsewhere.filePath("link");
        QVERIFY(QFile::link(folder.path(), link));

        shared::SingleInstance first(program);
        QVERIFY(first.acquire());
        // Acquiring again while already holding the lock succeeds.
        QVERIFY(first.acquire()); // held, and asked again
        // Runs one acquire in a child process with TMPDIR set to temporary, and returns 1 if that
        // process got the lock, 0 if not.
        const auto startedwith = [](const QString &path, const QString &temporary) {
            return testsupport::inchildprocess(
                [&] {
                    qputenv("TMPDIR", QFile::encodeName(temporary));
                    return shared::SingleInstance(path).acquire() ? 1 : 0;
                },
                false);
        };
        // These are locked out: the same file with either temporary folder, and the same file
        // reached through a symbolic link to its folder.
        QCOMPARE(startedwith(program, QDir::tempPath()), 0);
        QCOMPARE(startedwith(program, elsewhere.path()), 0);
        QCOMPARE(startedwith(link + "/program", QDir::tempPath()), 0);
        // These are not locked out: a copy of the program in another folder, and another program
        // file in the locked folder.
        QCOMPARE(startedwith(elsewhere.filePath("program"), QDir::tempPath()), 1);
        QCOMPARE(startedwith(folder.filePath("other"), QDir::tempPath()), 1);
        // Nothing was written into the folders.
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"other", "program"}));
    }

    // A later start with another temporary folder still reaches the running instance and asks
    // it to come to the front.
    void laterstartactivatestherunningone()
    {
        QTemporaryDir folder;
        QTemporaryDir temporary;
        const QString program = folder.filePath("program");
        testsupport::writebytes(program, "program");
        shared::SingleInstance running(program);
        QVERIFY(running.acquire());
        QWidget window;
        // The running instance listens for later starts and shows this window when one asks.
        running.bringtofrontonlaterstarts(&window);
        int asked = 0;
        connect(&running, &shared::SingleInstance::activationrequested, [&] { ++asked; });
        const int later = testsupport::inchildprocess(
            [&] {
                qputenv("TMPDIR", QFile::encodeName(temporary.path()));
                shared::SingleInstance instance(program);
                // The later start must fail to acquire and then succeed in asking the running one;
                // if either step goes the other way, it returns 1.
                return !instance.acquire() && instance.askrunningtoactivate() ? 0 : 1;
            },
            false);
        QCOMPARE(later, 0);
        // The request arrives through the parent's event loop, so QTRY_COMPARE waits until the
        // signal has been counted.
        QTRY_COMPARE(asked, 1);
        QVERIFY(window.isVisible());
    }

    // A program that crashed holds no lock: the next start runs.
    void lockofacrashedinstanceisgone()
    {
        QTemporaryDir folder;
        const QString program = folder.filePath("program");
        testsupport::writebytes(program, "program");
        const int crashed = testsupport::inchildprocess(
            [&] {
                auto *lock = new shared::SingleInstance(program); // never released: _exit follows
                return lock->acquire() ? 0 : 1;
            },
            false);
        // The child ended while holding the lock, yet the parent can take it, so the lock does not
        // outlive its process.
        QCOMPARE(crashed, 0);
        shared::SingleInstance next(program);
        QVERIFY(next.acquire());
    }

    void colournumbers_data()
    {
        QTest::addColumn<quint32>("number");
        QTest::addColumn<QColor>("colour");
        // Plain numbers hold red in the low byte, then green, then blue, so 0xC8C8FF is red 255,
        // green 200, blue 200. Numbers with the top bit set name palette roles instead, as the
        // last two rows show.
        QTest::newRow("red") << quint32(0x0000FF) << QColor(255, 0, 0);
        QTest::newRow("bgr order") << quint32(0xC8C8FF) << QColor(255, 200, 200);
        QTest::newRow("window text")
            << quint32(0x80000008) << QApplication::palette().color(QPalette::WindowText);
        QTest::newRow("button face")
            << quint32(0x8000000F) << QApplication::palette().color(QPalette::Button);
    }
    void colournumbers()
    {
        QFETCH(quint32, number);
        QFETCH(QColor, colour);
        QCOMPARE(shared::appearance::fromcolournumber(number), colour);
    }

    void japanesefacesfallback()
    {
        const QFont fixed = shared::appearance::face("ＭＳ ゴシック", 12);
        // QFontInfo reports the family actually matched, so these lines check the fallback chosen
        // for each requested face name.
        QCOMPARE(QFontInfo(fixed).family(), QStringLiteral("IPAGothic"));
        const QFont proportional = shared::appearance::face("ＭＳ Ｐゴシック", 36, true);
        QCOMPARE(QFontInfo(proportional).family(), QStringLiteral("IPAPGothic"));
        QVERIFY(proportional.bold());
        QCOMPARE(proportional.pointSizeF(), 36.0);
    }

    // The faces have the metrics the windows' layouts were made for: 12 pixels high; for
    // numbers, digits 6 pixels wide, so that a full date fits a 100-pixel column.
    void uifontmetrics()
    {
        QCOMPARE(QFontInfo(shared::appearance::uifont()).pixelSize(), 12);
        QCOMPARE(QFontInfo(shared::appearance::uifont()).family(), QStringLiteral("IPAPGothic"));
        const QFont numbers = shared::appearance::numberfont();
        QCOMPARE(QFontInfo(numbers).pixelSize(), 12);
        const QFontMetricsF metrics(numbers);
        // Ten digits 60 pixels wide means each digit is 6; the ten-character date must fit in the
        // same 60 pixels.
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("0123456789")), 60.0);
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("2026/12/28")) <= 60);
    }

    void placementintwips()
    {
        QWidget window;
        // Placement is given in twips: at 15 twips a pixel, 8985 by 5325 is 599 by 355, and
        // reading it back returns the same twips.
        QVERIFY(shared::applyplacement(&window, {1200, 1500, 8985, 5325}));
        const shared::Placement placement = shared::placementof(&window);
        QCOMPARE(placement.left, 1200.0);
        QCOMPARE(placement.top, 1500.0);
        QCOMPARE(placement.width, 8985.0);
        QCOMPARE(placement.height, 5325.0);
        const QRect before = window.geometry();
        QCOMPARE(window.size(), QSize(599 - 8, 355 - 30)); // the nominal frame is left out
        // Each of these placements is refused and leaves the geometry as it was. The first has a
        // zero width. The second has a height of 450 twips, which is 30 pixels, no more than the
        // 30 taken off for the frame. The third has a width far too large.
        QVERIFY(!shared::applyplacement(&window, {0, 0, 0, 5000}));
        QVERIFY(!shared::applyplacement(&window, {0, 0, 5000, 450}));
        QVERIFY(!shared::applyplacement(&window, {0, 0, 1e12, 5000}));
        QCOMPARE(window.geometry(), before);
    }

    void windowkeysofstate()
    {
        QWidget window;
        QVERIFY(shared::applyplacement(&window, {1200, 1500, 8985, 5325}));
        shared::settingslines::WindowKeys keys = shared::windowkeysof(&window);
        QCOMPARE(keys.left, 1200.0);
        QCOMPARE(keys.height, 5325.0);
        // state is 0 for a normal window, 1 when minimized and 2 when maximized.
        QCOMPARE(keys.state, 0.0);
        window.setWindowState(Qt::WindowMinimized);
        QCOMPARE(shared::windowkeysof(&window).state, 1.0);
        window.setWindowState(Qt::WindowMaximized);
        QCOMPARE(shared::windowkeysof(&window).state, 2.0);
    }
};

SUITE_TEST_MAIN(PlatformTest)
#include "tst_platform.moc"
