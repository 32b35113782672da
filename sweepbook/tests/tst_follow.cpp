// sweepbook following its folder: "cleaning.dat" changed by another program read again (the
// cell and the view kept on their row) or merged into the changes not yet saved, the plan's
// budgets in "cleaningplan.ini" followed, conflict copies of both merged and kept renamed, and
// a copy that cannot be read left as it is.

#include "shared/core/conflictcopies.h"
#include "shared/core/cp932.h"
#include "shared/core/dates.h"
#include "shared/ui/messages.h"
#include "shared/ui/noticeline.h"
#include "startedframe.h"
#include "sweepbook/core/planbudget.h"
#include "sweepbook/core/workbookformat.h"
#include "sweepbook/ui/frmPlan.h"
#include "workbookrows.h"

#include <QDir>
#include <QScrollBar>
#include <QSpinBox>
#include <QUndoStack>

using namespace sweepbook;
using namespace sweepbook::tests;
namespace messages = shared::messages;
using testsupport::cp932;
using testsupport::readbytes;
using testsupport::writebytes;

namespace {

const QDate today(2026, 12, 13);
const QString todaytext = QStringLiteral("2026/12/13");

const QStringList household{"玄関,靴箱,0.25,7,2026/12/01", ",たたき,0.5,7,2026/12/10",
                            "台所,換気扇,1,90,", ",床,0.25,3,2026/12/05",
                            "浴室,鏡,0.25,7,2026/12/06"};

// The household with one row's completion date set.
QStringList ticked(QStringList rows, int index, const QString &date = todaytext)
{
    QStringList fields = rows[index].split(u',');
    fields[completed] = date;
    rows[index] = fields.join(u',');
    return rows;
}

// A long list, one room to a row, for a view that scrolls.
QStringList longlist()
{
    QStringList rows;
    for (int i = 1; i <= 60; ++i)
        rows << QStringLiteral("部屋%1,項目%1,0.5,7,2026/12/01").arg(i);
    return rows;
}

QStringList named(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files);
}

// A started frame on a folder whose changes are taken in soon after they are still.
struct Following : Started
{
    explicit Following(const QStringList &rows, const QByteArray &budgets = {})
        : Started(bytesof(rows))
    {
        if (!budgets.isEmpty()) {
            writebytes(folder.filePath("cleaningplan.ini"), budgets);
            frame->budgetfile().load(QDateTime::currentDateTime());
        }
        frame->follower()->setquiettime(50);
    }
    QString datapath() const { return folder.filePath("cleaning.dat"); }
    QString row(int index) const
    {
        const ListRow &row = frame->data().worklist[std::size_t(index)];
        return QStringList(row.begin(), row.end()).join(u',');
    }
    QString notice() const { return main()->noticeline()->text(); }
    // Another program writes the workbook, and the frame has taken it in and told of it.
    bool otherwrites(const QByteArray &bytes) const
    {
        main()->noticeline()->dismiss();
        writebytes(datapath(), bytes);
        return QTest::qWaitFor([&] { return !main()->noticeline()->isHidden(); }, 5000);
    }
    // The program ended and started again on the folder.
    void restart()
    {
        frame.reset();
        frame = std::make_unique<frmFrame>(folder.path());
        frame->start();
    }
};

} // namespace

class FollowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        shared::clock::setfixedtoday(today);
        messages::clearshown();
    }

    // With nothing changed here, the other program's workbook is shown at once: the editor and
    // the view stay on the row they were on where it is still there.
    void changewithoutedits_data()
    {
        QTest::addColumn<QStringList>("theirs");
        QTest::addColumn<int>("rowafter"); // the selected row number afterwards
        QTest::addColumn<int>("shift");    // rows the view moves by
        QStringList inserted = longlist();
        inserted.insert(0, QStringLiteral("納戸,棚,0.5,30,"));
        QStringList deleted = longlist();
        deleted.removeAt(2);
        QStringList selectedgone = longlist();
        selectedgone.removeAt(29);
        QTest::newRow("a row inserted above") << inserted << 31 << 1;
        QTest::newRow("a row deleted above") << deleted << 29 << -1;
        QTest::newRow("the selected row deleted") << selectedgone << 30 << 0;
        QTest::newRow("the selected row ticked") << ticked(longlist(), 29) << 30 << 0;
    }
    void changewithoutedits()
    {
        QFETCH(QStringList, theirs);
        QFETCH(int, rowafter);
        QFETCH(int, shift);
        Following s(longlist());
        s.presscell(30, 5);
        s.main()->vscroll()->setValue(300);
        const int h = s.main()->listrowheight();

        QVERIFY(s.otherwrites(bytesof(theirs)));
        QCOMPARE(workbooktext(s.frame->data()), workbooktext(tablesof(theirs)));
        QCOMPARE(s.main()->selectedY(), rowafter);
        QCOMPARE(s.main()->selectedX(), 5);
        QCOMPARE(s.editor()->text(), theirs.value(rowafter - 1).section(u',', 4, 4));
        QCOMPARE(s.main()->vscroll()->value(), 300 + shift * h);
        QVERIFY(s.notice().contains(QStringLiteral("読み直しました")));
        QVERIFY(!s.main()->haschanges());
        QCOMPARE(named(s.folder.path(), "cleaning.dat*"), QStringList{"cleaning.dat"});
        QCOMPARE(messages::shown().size(), 0);
    }

    // Changed here and there: the other program's change is merged into the tables at once;
    // the next save writes both, and today's log with them. Undo takes back the other
    // program's change first, then the edit made here.
    void changewithedits()
    {
        Following s(household);
        s.presscell(2, 5);
        s.main()->writetoday();                          // たたき ticked here, not saved
        const QStringList theirs = ticked(household, 3); // 床 ticked on the other PC
        QVERIFY(s.otherwrites(bytesof(theirs)));

        const QByteArray both = bytesof(ticked(ticked(household, 1), 3));
        QCOMPARE(cp932(workbooktext(s.frame->data())), both);
        QVERIFY(s.notice().contains(QStringLiteral("まとめました")));
        QVERIFY(s.main()->haschanges());
        QCOMPARE(s.main()->selectedY(), 2);
        QCOMPARE(s.editor()->text(), todaytext);

        s.main()->save();
        QCOMPARE(readbytes(s.datapath()), both);
        QCOMPARE(readbytes(s.folder.filePath("logfiles/20261213.lgf")), both);
        QCOMPARE(named(s.folder.path(), "cleaning.dat*"), QStringList{"cleaning.dat"});
        QCOMPARE(messages::shown().size(), 0);

        QUndoStack *stack = s.frame->edits().stack();
        stack->undo();
        QCOMPARE(cp932(workbooktext(s.frame->data())), bytesof(ticked(household, 1)));
        stack->undo();
        QCOMPARE(cp932(workbooktext(s.frame->data())), bytesof(household));
        stack->redo();
        stack->redo();
        QCOMPARE(cp932(workbooktext(s.frame->data())), both);
    }

    // Both changed the same completion date: the later date is kept; the other version of the
    // file stays beside it as a copy, named in the notice.
    void samefieldchanged()
    {
        Following s(household);
        s.presscell(2, 5);
        s.main()->writetoday();
        QVERIFY(s.otherwrites(bytesof(ticked(household, 1, QStringLiteral("2026/12/11")))));
        QCOMPARE(s.row(1), QStringLiteral(",たたき,0.5,7,") + todaytext);
        QCOMPARE(named(s.folder.path(), "cleaning.dat.backup-*").size(), 0);
        QVERIFY(s.main()->noticeline()->details().contains(QStringLiteral("2026/12/11")));
    }

    // The budgets of "cleaningplan.ini" changed by another program: shown in the plan's boxes,
    // merged with a box changed here, and written when the box is left.
    void planbudgetsfollowed_data()
    {
        QTest::addColumn<int>("editedday"); // -1: none
        QTest::newRow("nothing changed here") << -1;
        QTest::newRow("Saturday changed here") << 6;
    }
    void planbudgetsfollowed()
    {
        QFETCH(int, editedday);
        Following s(household, cp932(planbudgettext(Planbudget())));
        s.menu("mnuPlan")->trigger();
        frmPlan *plan = s.frame->planwindow();
        QVERIFY(plan);
        if (editedday >= 0)
            plan->budgetbox(editedday)->setValue(90);
        Planbudget theirs;
        theirs.minutes[1] = 45;
        s.main()->noticeline()->dismiss();
        writebytes(s.folder.filePath("cleaningplan.ini"), cp932(planbudgettext(theirs)));
        QTRY_COMPARE(plan->budgetbox(1)->value(), 45);
        QVERIFY(!s.notice().isEmpty());

        Planbudget expected = theirs;
        if (editedday >= 0) {
            expected.minutes[std::size_t(editedday)] = 90;
            QCOMPARE(plan->budgetbox(editedday)->value(), 90);
            emit plan->budgetbox(editedday)->editingFinished();
        }
        QCOMPARE(readbytes(s.folder.filePath("cleaningplan.ini")), cp932(planbudgettext(expected)));
        QCOMPARE(messages::shown().size(), 0);
    }

    // A conflict copy in each engine's form, there at start or appearing later: merged into
    // the file and into the tables, kept renamed, told in one notice.
    void conflictcopymerged_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("atstart");
        const QString syncthing =
            QStringLiteral("cleaning.sync-conflict-20261213-101010-ABCDEFG.dat");
        QTest::newRow("Syncthing, at start") << syncthing << true;
        QTest::newRow("Syncthing, appearing") << syncthing << false;
        QTest::newRow("Nextcloud")
            << QStringLiteral("cleaning (conflicted copy 2026-12-13 101010).dat") << false;
        QTest::newRow("Dropbox") << QStringLiteral(
                                        "cleaning (居間のPC's conflicted copy 2026-12-13).dat")
                                 << false;
    }
    void conflictcopymerged()
    {
        QFETCH(QString, copy);
        QFETCH(bool, atstart);
        const QByteArray copybytes = bytesof(ticked(household, 3));
        auto s = std::make_unique<Following>(ticked(household, 1));
        const QString copypath = s->folder.filePath(copy);
        writebytes(copypath, copybytes);
        if (atstart)
            s->restart(); // found by the look at the folder at start
        QTRY_VERIFY(!QFileInfo::exists(copypath));

        const QByteArray both = bytesof(ticked(ticked(household, 1), 3));
        QCOMPARE(cp932(workbooktext(s->frame->data())), both);
        QCOMPARE(readbytes(s->datapath()), both);
        const QStringList kept = named(s->folder.path(), "cleaning.merged-*.dat");
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readbytes(s->folder.filePath(kept.first())), copybytes);
        QVERIFY(s->notice().contains(QStringLiteral("競合コピー")));
        QVERIFY(s->main()->noticeline()->details().contains(kept.first()));
        QVERIFY(!s->main()->haschanges());
        QCOMPARE(messages::shown().size(), 0);
    }

    // A conflict copy of the plan's budgets: without a base, a day's budget that differs is the
    // newer file's; the file and the budgets in memory take it, and the copy is kept renamed.
    void planconflictcopymerged_data()
    {
        QTest::addColumn<bool>("copynewer");
        QTest::newRow("the copy newer") << true;
        QTest::newRow("the copy older") << false;
    }
    void planconflictcopymerged()
    {
        QFETCH(bool, copynewer);
        Planbudget ours;
        ours.minutes[1] = 45;
        Following s(household, cp932(planbudgettext(ours)));
        s.frame->follower()->hold(); // the copy is looked at once its time is set
        Planbudget theirs;
        theirs.minutes[6] = 90;
        const QString copypath =
            s.folder.filePath("cleaningplan.sync-conflict-20261213-101010-ABCDEFG.ini");
        writebytes(copypath, cp932(planbudgettext(theirs)));
        QFile copy(copypath);
        QVERIFY(copy.open(QIODevice::ReadWrite));
        const QDateTime filetime = QFileInfo(s.folder.filePath("cleaningplan.ini")).lastModified();
        QVERIFY(copy.setFileTime(filetime.addSecs(copynewer ? 60 : -60),
                                 QFileDevice::FileModificationTime));
        copy.close();
        s.frame->follower()->release();
        QTRY_VERIFY(!QFileInfo::exists(copypath));

        const Planbudget expected = copynewer ? theirs : ours;
        const QString written =
            shared::cp932::decode(readbytes(s.folder.filePath("cleaningplan.ini")));
        QCOMPARE(readplanbudget(written).budget, expected);
        QCOMPARE(s.frame->budgetfile().budget(), expected);
        QCOMPARE(named(s.folder.path(), "cleaningplan.merged-*.ini").size(), 1);
        QVERIFY(s.notice().contains(QStringLiteral("競合コピー")));
    }

    // A copy that cannot be read in full is left as it is, and named.
    void malformedcopyleft_data()
    {
        QTest::addColumn<QByteArray>("copybytes");
        QTest::newRow("not code page 932") << QByteArray("[sweepbook]\r\n\x82\r\n");
        QTest::newRow("a line that cannot be split") << QByteArray("[sweepbook]\r\nonly,two\r\n");
    }
    void malformedcopyleft()
    {
        QFETCH(QByteArray, copybytes);
        Following s(household);
        const QString name = QStringLiteral("cleaning.sync-conflict-20261213-101010-ABCDEFG.dat");
        writebytes(s.folder.filePath(name), copybytes);
        QTRY_VERIFY(s.notice().contains(name));
        QVERIFY(s.notice().contains(QStringLiteral("そのまま残しました")));
        QCOMPARE(readbytes(s.folder.filePath(name)), copybytes);
        QCOMPARE(readbytes(s.datapath()), bytesof(household));
        QCOMPARE(cp932(workbooktext(s.frame->data())), bytesof(household));
        QCOMPARE(named(s.folder.path(), "cleaning.merged-*").size(), 0);
    }
};

SUITE_TEST_MAIN(FollowTest)
#include "tst_follow.moc"
