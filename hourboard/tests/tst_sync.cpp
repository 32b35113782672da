// The timetable on a folder kept in sync between two PCs by two real Syncthing instances
// (cmake/run-offline keeps them on 127.0.0.1): a timetable window on each side's copy of the
// folder, as on two PCs.

#include "hourboard/core/datafiles.h"
#include "hourboard/ui/entryrows.h"
#include "hourboard/ui/frmTime.h"
#include "hourboard/ui/pageview.h"
#include "shared/core/conflictcopies.h"
#include "shared/core/cp932.h"
#include "shared/core/dates.h"
#include "shared/testsupport/syncthingpair.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/messages.h"
#include "shared/ui/noticeline.h"

#include <QDir>
#include <QPushButton>

using namespace hourboard;
using testsupport::SyncthingPair;
using Side = SyncthingPair::Side;

namespace {

const QString folderid = QStringLiteral("household");
const QDate today(2026, 12, 13);
const QString sundaypage = QStringLiteral("2026/12/13,朝食,7:00,7:30,memo=\"\",end");
const QString mondayona = QStringLiteral("2026/12/14,歯医者,0:00,0:00,memo=\"\",end");
const QString tuesdayonb = QStringLiteral("2026/12/15,美容院,0:00,0:00,memo=\"\",end");

QStringList recordsof(const SyncthingPair &pair, Side side)
{
    QStringList lines =
        shared::cp932::decode(testsupport::readbytes(scheduledatapath(pair.folder(side, folderid))))
            .split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    return lines;
}

bool holds(const QStringList &lines, const QStringList &records)
{
    return std::all_of(records.begin(), records.end(),
                       [&](const QString &record) { return lines.contains(record); });
}

QByteArray filebytes(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return testsupport::cp932(text + QStringLiteral("\r\n"));
}

// The two PCs: the pair and a timetable window on each side's folder.
struct TwoPCs : testsupport::TwoPCs<frmTime>
{
    TwoPCs()
        : testsupport::TwoPCs<frmTime>(folderid)
    {}

    // Starts the pair with the data files on both PCs.
    void start(const QStringList &records)
    {
        testsupport::TwoPCs<frmTime>::start({{QStringLiteral("weeksche.csv"), filebytes({})},
                                             {QStringLiteral("schedule.csv"), filebytes(records)}},
                                            [&] { return recordsof(pair, Side::B) == records; });
    }
    void open(Side side)
    {
        window(side) = std::make_unique<frmTime>(folder(side));
        window(side)->showasloaded();
    }
    // Steps days on from today and adds an entry named name to that page.
    void addentry(Side side, int days, const QString &name)
    {
        frmTime &w = *window(side);
        for (int i = 0; i < days; ++i)
            w.findChild<QPushButton *>("cmdDatenext")->click();
        w.findChild<QPushButton *>("cmdAppend")->click();
        w.pageview().rows().settext(1, Column::Name, name);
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

    // Both PCs add a page for another date while they cannot sync: the engine keeps one
    // "schedule.csv" and puts the other beside it as a conflict copy. The timetables, open on
    // both PCs while the engine brings the other's version, merge the copy into the file and
    // keep it renamed: both folders' files hold both dates.
    void conflictcopyismerged()
    {
        TwoPCs pcs;
        pcs.start({sundaypage});
        if (QTest::currentTestFailed())
            return;

        QVERIFY(pcs.pair.pause());
        pcs.open(Side::A);
        pcs.addentry(Side::A, 1, QStringLiteral("歯医者"));
        pcs.close(Side::A);
        pcs.open(Side::B);
        pcs.addentry(Side::B, 2, QStringLiteral("美容院"));
        pcs.close(Side::B);
        QCOMPARE(recordsof(pcs.pair, Side::A), (QStringList{sundaypage, mondayona}));
        QCOMPARE(recordsof(pcs.pair, Side::B), (QStringList{sundaypage, tuesdayonb}));
        QVERIFY(pcs.pair.scan(Side::A, folderid));
        QVERIFY(pcs.pair.scan(Side::B, folderid));
        QVERIFY(pcs.pair.resume());

        pcs.open(Side::A);
        pcs.open(Side::B);
        const QStringList all{sundaypage, mondayona, tuesdayonb};
        const auto settled = [&] {
            for (Side side : {Side::A, Side::B}) {
                const QString file = scheduledatapath(pcs.pair.folder(side, folderid));
                if (!holds(recordsof(pcs.pair, side), all) ||
                    !holds(pcs.window(side)->timetable().schedulelines, all) ||
                    !shared::conflictcopies::find(file).isEmpty() ||
                    pcs.named(side, "schedule.merged-*.csv").isEmpty())
                    return false;
            }
            return true;
        };
        QVERIFY2(pcs.pair.waituntil(settled), qPrintable(pcs.pair.logs()));
        QVERIFY2(pcs.pair.waitinsync(), qPrintable(pcs.pair.logs()));
        QVERIFY(settled());

        // A kept copy holds the version that lost: one of the two dates without the other.
        const QStringList merged = pcs.named(Side::A, "schedule.merged-*.csv");
        const bool heldbyacopy =
            std::any_of(merged.begin(), merged.end(), [&](const QString &name) {
                const QString copy = shared::cp932::decode(
                    testsupport::readbytes(pcs.pair.folder(Side::A, folderid) + u'/' + name));
                return copy.contains(mondayona) != copy.contains(tuesdayonb);
            });
        QVERIFY(heldbyacopy);
        const bool told =
            pcs.a->sync().noticeline()->text().contains(QStringLiteral("競合コピー")) ||
            pcs.b->sync().noticeline()->text().contains(QStringLiteral("競合コピー"));
        QVERIFY(told);
        // Both windows show today's page as it was, and close without questions.
        for (Side side : {Side::A, Side::B}) {
            QCOMPARE(pcs.window(side)->pageview().rows().texts(1).name, QStringLiteral("朝食"));
            pcs.close(side);
        }
        QCOMPARE(shared::messages::shown().size(), 0);
    }
};

SUITE_TEST_MAIN(SyncTest)
#include "tst_sync.moc"
