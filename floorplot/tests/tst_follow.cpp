// The plan window follows its files: a plan written by another process (straight over the
// file, or through a temporary file and a rename, as sync engines write) is read again at
// once, or offered in the notice line when the window holds edits of its own; nothing is lost
// either way, and a reading again is a step of the history.

#include "floorplot/core/planfile.h"
#include "floorplot/core/plansync.h"
#include "floorplot/ui/frmMain.h"
#include "floorplot/ui/planfiles.h"
#include "floorplot/ui/planfollower.h"
#include "floorplot/ui/planhistory.h"
#include "floorplot/ui/planunderlay.h"
#include "shared/core/cp932.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/messages.h"
#include "shared/ui/noticeline.h"
#include "shared/ui/platform.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

using namespace floorplot;

namespace {

constexpr int waittime = 10000;

// The text of a plan of shapes with these names.
QByteArray planbytes(const QStringList &names, const QString &lengthv = QStringLiteral("3"))
{
    Plan plan;
    plan.setsurface(QSizeF(9255, 4500));
    plan.relayout();
    plan.setlengthv(lengthv);
    for (const QString &name : names) {
        plan.newshape();
        plan.applystyle(ShapeKind::Rectangle, name, 0.5, 0.4, 0, 0);
    }
    plan.recordframe();
    return shared::cp932::encode(planfiletext(plan));
}

// Another program writes the file: straight over it, or a temporary file renamed over it.
void writeasanother(const QString &path, const QByteArray &bytes, bool throughrename)
{
    const QString staged = QFileInfo(path).dir().filePath(QStringLiteral(".staged.tmp"));
    testsupport::writebytes(staged, bytes);
    const QString program = throughrename ? QStringLiteral("mv") : QStringLiteral("cp");
    QCOMPARE(QProcess::execute(program, {staged, path}), 0);
    QFile::remove(staged);
}

QStringList names(const Plan &plan)
{
    QStringList live;
    for (int i = 1; i <= plan.shapecount(); ++i) {
        if (plan.islive(i))
            live.append(plan.row(i).name);
    }
    return live;
}

struct OpenPlan
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("居間.shp"));
    std::unique_ptr<frmMain> window;

    explicit OpenPlan(const QStringList &shapes)
    {
        testsupport::writebytes(path, planbytes(shapes));
        window = std::make_unique<frmMain>(dir.path());
        window->follower()->setquiettime(30);
        window->opencommandline(path);
        window->show();
    }
    Plan &plan() { return window->plan(); }
    shared::NoticeLine *notice() { return window->noticeline(); }
    QStringList copies() const
    {
        return QDir(dir.path()).entryList({QStringLiteral("居間.shp.backup-*")}, QDir::Files);
    }
    void choose(int choice)
    {
        auto *button =
            notice()->findChild<QToolButton *>(QStringLiteral("noticechoice%1").arg(choice));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

} // namespace

class FollowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { shared::messages::clearshown(); }
    void cleanup() { shared::platform::setstarthook({}); }

    // No edits here: read again at once, the selection kept where a shape of its name is
    // still there, the plan as saved, and no message box.
    void reloadwithoutedits_data()
    {
        QTest::addColumn<bool>("throughrename");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("selected"); // empty: none
        QTest::newRow("written over, selection kept")
            << false << QStringList{QStringLiteral("ベッド"), QStringLiteral("机")}
            << QStringLiteral("机");
        QTest::newRow("renamed over, selection kept")
            << true << QStringList{QStringLiteral("机"), QStringLiteral("椅子")}
            << QStringLiteral("机");
        QTest::newRow("its shape gone, selection dropped")
            << true << QStringList{QStringLiteral("棚")} << QString();
    }
    void reloadwithoutedits()
    {
        QFETCH(bool, throughrename);
        QFETCH(QStringList, after);
        QFETCH(QString, selected);
        OpenPlan open({QStringLiteral("棚"), QStringLiteral("机")});
        open.plan().select(2);
        QVERIFY(!open.plan().changed());
        const QSize viewsize = open.window->size();

        writeasanother(open.path, planbytes(after, QStringLiteral("4")), throughrename);
        QTRY_COMPARE_WITH_TIMEOUT(names(open.plan()), after, waittime);
        QCOMPARE(open.plan().lengthv(), QStringLiteral("4"));
        QCOMPARE(open.window->ArealengthV->text(), QStringLiteral("4"));
        const int active = open.plan().activeshape();
        QCOMPARE(active == 0 ? QString() : open.plan().row(active).name, selected);
        QVERIFY(!open.plan().changed());
        QCOMPARE(open.window->size(), viewsize);
        QVERIFY(open.notice()->isVisible());
        QVERIFY(open.notice()->text().contains(QStringLiteral("読み直しました")));
        QVERIFY(shared::messages::shown().isEmpty());
        // The next save writes over the file without a copy: it is what the window read.
        QVERIFY(open.window->files()->quicksave());
        QVERIFY(open.copies().isEmpty());
    }

    // Undoing the reading again puts the window's plan back (changed against the file), and
    // the steps before it still find their rows; redoing reads it again.
    void undoafterreload()
    {
        OpenPlan open({QStringLiteral("棚"), QStringLiteral("机")});
        open.plan().select(1);
        open.window->history()->deleteshape(); // a deleted row stays in the table
        QVERIFY(open.window->files()->quicksave());
        const QByteArray saved = planfiletext(open.plan()).toUtf8();

        writeasanother(open.path, planbytes({QStringLiteral("ベッド")}), true);
        QTRY_COMPARE_WITH_TIMEOUT(names(open.plan()), QStringList{QStringLiteral("ベッド")},
                                  waittime);
        open.window->history()->undo();
        QCOMPARE(names(open.plan()), QStringList{QStringLiteral("机")});
        QCOMPARE(open.plan().shapecount(), 2);
        QVERIFY(open.plan().changed());
        QCOMPARE(planfiletext(open.plan()).toUtf8(), saved);
        open.window->history()->undo(); // the delete before it
        QCOMPARE(names(open.plan()), (QStringList{QStringLiteral("棚"), QStringLiteral("机")}));
        open.window->history()->redo();
        open.window->history()->redo();
        QCOMPARE(names(open.plan()), QStringList{QStringLiteral("ベッド")});
        QVERIFY(!open.plan().changed());
    }

    // With an edit here the user chooses; either way both versions stay on disk.
    void choosewithedits_data()
    {
        QTest::addColumn<int>("choice");
        QTest::newRow("読み直す") << 0;
        QTest::newRow("この画面の図面を残す") << 1;
    }
    void choosewithedits()
    {
        QFETCH(int, choice);
        OpenPlan open({QStringLiteral("棚")});
        QVERIFY(open.window->history()->newshape());
        const QStringList mine = names(open.plan());
        const QByteArray theirs = planbytes({QStringLiteral("ベッド")});
        writeasanother(open.path, theirs, true);
        QTRY_VERIFY_WITH_TIMEOUT(open.window->follower()->choosing(), waittime);
        QCOMPARE(open.notice()->choices(),
                 (QStringList{QStringLiteral("読み直す"), QStringLiteral("この画面の図面を残す")}));
        QCOMPARE(names(open.plan()), mine); // nothing taken before the user chooses
        QVERIFY(shared::messages::shown().isEmpty());

        open.choose(choice);
        QVERIFY(!open.window->follower()->choosing());
        const QStringList copies = open.copies();
        QCOMPARE(copies.size(), 1);
        const QByteArray copy = testsupport::readbytes(QDir(open.dir.path()).filePath(copies[0]));
        if (choice == 0) {
            QCOMPARE(names(open.plan()), QStringList{QStringLiteral("ベッド")});
            QVERIFY(!open.plan().changed());
            QVERIFY(copy.contains(shared::cp932::encode(QStringLiteral("NewShape2"))));
            open.window->history()->undo();
            QCOMPARE(names(open.plan()), mine);
        } else {
            QCOMPARE(names(open.plan()), mine);
            QCOMPARE(copy, theirs);
            QVERIFY(open.window->files()->quicksave());
            QCOMPARE(open.copies().size(), 1); // no second copy: the change was kept already
            QVERIFY(testsupport::readbytes(open.path).contains(
                shared::cp932::encode(QStringLiteral("NewShape2"))));
        }
        QVERIFY(shared::messages::shown().isEmpty());
    }

    // A changed plan that cannot be read: the window keeps what it shows and says so; the
    // next save keeps the changed file as a copy before writing.
    void malformedchange()
    {
        OpenPlan open({QStringLiteral("棚")});
        const QByteArray broken = QByteArray("2,2,4635,4635,3607.5,2557.5,\r\nshapedata,x,2,");
        writeasanother(open.path, broken, true);
        QTRY_VERIFY_WITH_TIMEOUT(open.notice()->text().contains(QStringLiteral("読めない")),
                                 waittime);
        QCOMPARE(names(open.plan()), QStringList{QStringLiteral("棚")});
        QVERIFY(shared::messages::shown().isEmpty());
        QVERIFY(open.window->files()->quicksave());
        QCOMPARE(testsupport::readbytes(QDir(open.dir.path()).filePath(open.copies().value(0))),
                 broken);
    }

    // The underlay's file changed by another program shows at once, merged with the plan.
    void underlayfollowed()
    {
        OpenPlan open({QStringLiteral("棚")});
        writeasanother(underlaypath(open.path),
                       testsupport::cp932("picture=none.png\r\nmetresperpixel=.01\r\nleft=0\r\n"
                                          "top=0\r\nstrength=40\r\n"),
                       true);
        QTRY_VERIFY_WITH_TIMEOUT(open.window->underlay()->underlay().has_value(), waittime);
        QCOMPARE(open.window->underlay()->underlay()->strength, 40);
        QVERIFY(!open.plan().changed());
        QVERIFY(shared::messages::shown().isEmpty());
    }

    // A conflict copy of the plan, at open and when it appears, is named with a button that
    // opens it in a new window; it is left as it is.
    void plancopynamed_data()
    {
        QTest::addColumn<QString>("copyname");
        QTest::addColumn<bool>("atopen");
        QTest::newRow("Syncthing, at open")
            << QStringLiteral("居間.sync-conflict-20260301-101500-ABCDEFG.shp") << true;
        QTest::newRow("Nextcloud, appearing")
            << QStringLiteral("居間 (conflicted copy 2026-03-01 101500).shp") << false;
        QTest::newRow("Dropbox, appearing")
            << QStringLiteral("居間 (寝室のPC's conflicted copy 2026-03-01).shp") << false;
    }
    void plancopynamed()
    {
        QFETCH(QString, copyname);
        QFETCH(bool, atopen);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("居間.shp"));
        const QString copy = dir.filePath(copyname);
        testsupport::writebytes(path, planbytes({QStringLiteral("棚")}));
        const QByteArray copybytes = planbytes({QStringLiteral("机")});
        if (atopen)
            testsupport::writebytes(copy, copybytes);
        frmMain window(dir.path());
        window.follower()->setquiettime(30);
        window.opencommandline(path);
        if (!atopen)
            writeasanother(copy, copybytes, true);
        QTRY_VERIFY_WITH_TIMEOUT(window.noticeline()->text().contains(copyname), waittime);
        QStringList started;
        shared::platform::setstarthook([&started](const QString &, const QStringList &args) {
            started = args;
            return shared::platform::LaunchResult{true, {}};
        });
        auto *open = window.noticeline()->findChild<QToolButton *>(QStringLiteral("noticechoice0"));
        QVERIFY(open);
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(started, QStringList{copy});
        QCOMPARE(testsupport::readbytes(copy), copybytes);
    }
};

SUITE_TEST_MAIN(FollowTest)
#include "tst_follow.moc"
