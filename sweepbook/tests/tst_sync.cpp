// sweepbook on a folder kept in sync between two PCs by two real Syncthing instances
// (cmake/run-offline keeps them on 127.0.0.1): the workbook ticked on both PCs before they
// could sync, and the conflict copy the engine keeps merged on both.

#include "shared/core/conflictcopies.h"
#include "shared/core/cp932.h"
#include "shared/core/dates.h"
#include "shared/core/textfile.h"
#include "shared/testsupport/syncthingpair.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/messages.h"
#include "shared/ui/noticeline.h"
#include "shared/ui/surface.h"
#include "sweepbook/core/workbookformat.h"
#include "sweepbook/ui/frmFrame.h"
#include "sweepbook/ui/frmMain.h"
#include "workbookrows.h"

#include <QDir>
#include <QLineEdit>

using namespace sweepbook;
using sweepbook::tests::bytesof;
using testsupport::SyncthingPair;
using Side = SyncthingPair::Side;

namespace {

const QString folderid = QStringLiteral("household");
const QDate today(2026, 12, 13);
const QString todaytext = QStringLiteral("2026/12/13");

const QStringList household{"玄関,靴箱,0.25,7,2026/12/01", ",たたき,0.5,7,2026/12/10",
                            "台所,換気扇,1,90,", ",床,0.25,3,2026/12/05"};

// The completion dates in a side's "cleaning.dat", as the program reads it.
QStringList completionsof(const SyncthingPair &pair, Side side)
{
    datamanager data;
    readworkbooktext(
        shared::textfile::read(pair.path(side, folderid, QStringLiteral("cleaning.dat"))).text,
        data);
    QStringList dates;
    for (int r = 0; r < household.size(); ++r)
        dates << data.worklist[std::size_t(r)][completed];
    return dates;
}

// The two PCs: the pair and a sweepbook frame on each side's folder.
struct TwoPCs : testsupport::TwoPCs<frmFrame>
{
    TwoPCs()
        : testsupport::TwoPCs<frmFrame>(folderid)
    {}

    void start()
    {
        testsupport::TwoPCs<frmFrame>::start(
            {{QStringLiteral("cleaning.dat"), bytesof(household)}}, [&] {
                return QFileInfo::exists(
                    pair.path(Side::B, folderid, QStringLiteral("cleaning.dat")));
            });
    }
    void open(Side side)
    {
        window(side) = std::make_unique<frmFrame>(folder(side));
        window(side)->start();
    }
    // Ticks the row as the user does: a press on its completion cell, then "今日".
    void tick(Side side, int row)
    {
        frmMain *list = window(side)->workinglist();
        const int h = list->listrowheight();
        QTest::mouseClick(list->datadsp(), Qt::LeftButton, {}, QPoint(610, (row - 1) * h + h / 2));
        list->writetoday();
        QCOMPARE(list->inputtext()->text(), todaytext);
    }
};

} // namespace

class SyncTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        shared::clock::setfixedtoday(today);
        shared::messages::clearshown();
    }

    // 靴箱 ticked on A and 床 on B while they cannot sync: the engine keeps one workbook and
    // puts the other beside it as a conflict copy. sweepbook, started again on both PCs,
    // merges the copy into the workbook and keeps it renamed: both folders' workbooks hold
    // both ticks.
    void ticksonbothpcsaremerged()
    {
        TwoPCs pcs;
        pcs.start();
        if (QTest::currentTestFailed())
            return;

        QVERIFY(pcs.pair.pause());
        pcs.open(Side::A);
        pcs.tick(Side::A, 1);
        pcs.close(Side::A);
        pcs.open(Side::B);
        pcs.tick(Side::B, 4);
        pcs.close(Side::B);
        QVERIFY(pcs.pair.scan(Side::A, folderid));
        QVERIFY(pcs.pair.scan(Side::B, folderid));
        QVERIFY(pcs.pair.resume());

        // sweepbook runs on both PCs while the engine brings the other's version.
        pcs.open(Side::A);
        pcs.open(Side::B);
        const QStringList both{todaytext, "2026/12/10", "", todaytext};
        const auto settled = [&] {
            for (Side side : {Side::A, Side::B}) {
                const QString file = pcs.pair.path(side, folderid, QStringLiteral("cleaning.dat"));
                if (completionsof(pcs.pair, side) != both ||
                    !shared::conflictcopies::find(file).isEmpty() ||
                    pcs.named(side, "cleaning.merged-*.dat").isEmpty())
                    return false;
            }
            return true;
        };
        QVERIFY2(pcs.pair.waituntil(settled), qPrintable(pcs.pair.logs()));
        QVERIFY2(pcs.pair.waitinsync(), qPrintable(pcs.pair.logs()));
        QVERIFY(settled());
        for (Side side : {Side::A, Side::B}) {
            const datamanager &shown = pcs.window(side)->data();
            QCOMPARE(shown.worklist[0][completed], todaytext);
            QCOMPARE(shown.worklist[3][completed], todaytext);
        }

        // A merged copy holds the version that lost: one of the two ticks only.
        const QStringList merged = pcs.named(Side::A, "cleaning.merged-*.dat");
        const bool heldbyacopy =
            std::any_of(merged.begin(), merged.end(), [&](const QString &name) {
                datamanager copy;
                readworkbooktext(
                    shared::textfile::read(pcs.pair.path(Side::A, folderid, name)).text, copy);
                return (copy.worklist[0][completed] == todaytext) !=
                       (copy.worklist[3][completed] == todaytext);
            });
        QVERIFY(heldbyacopy);
        const bool told =
            pcs.a->workinglist()->noticeline()->text().contains(QStringLiteral("競合コピー")) ||
            pcs.b->workinglist()->noticeline()->text().contains(QStringLiteral("競合コピー"));
        QVERIFY(told);
        QCOMPARE(shared::messages::shown().size(), 0);
    }
};

SUITE_TEST_MAIN(SyncTest)
#include "tst_sync.moc"
