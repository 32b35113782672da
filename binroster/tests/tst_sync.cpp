// binroster on a folder kept in sync between two PCs by two real Syncthing instances
// (cmake/run-offline keeps them on 127.0.0.1): a calendar window on each side's copy of the
// folder, as on two PCs.

#include "binroster/core/settings.h"
#include "binroster/ui/frmMain.h"
#include "shared/core/conflictcopies.h"
#include "shared/core/dates.h"
#include "shared/testsupport/syncthingpair.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/messages.h"
#include "shared/ui/noticeline.h"

#include <QDir>

using namespace binroster;
using testsupport::SyncthingPair;
using Side = SyncthingPair::Side;

namespace {

const QString folderid = QStringLiteral("household");
const Rule burnable{1, QStringLiteral("燃えるごみ")};
const Rule recyclable{3, QStringLiteral("資源ごみ")};
const Rule bottles{2, QStringLiteral("びん")};
const Rule cans{16, QStringLiteral("缶")};

// The rules in a side's "binroster.ini", as the calendar reads them.
RuleTable rulesof(const SyncthingPair &pair, Side side)
{
    RuleTable table;
    parsesettings(shared::textfile::read(settingspath(pair.folder(side, folderid))).text, table);
    return table;
}

bool holds(const RuleTable &table, const QList<std::pair<int, Rule>> &rules)
{
    return std::all_of(rules.begin(), rules.end(), [&](const auto &rule) {
        return table[std::size_t(rule.first)] == rule.second;
    });
}

// The two PCs: the pair and a calendar window on each side's folder.
struct TwoPCs : testsupport::TwoPCs<frmMain>
{
    TwoPCs()
        : testsupport::TwoPCs<frmMain>(folderid)
    {}

    // Starts the pair with "binroster.ini" holding rules on both PCs.
    void start(const RuleTable &rules)
    {
        testsupport::TwoPCs<frmMain>::start(
            {{QStringLiteral("binroster.ini"), testsupport::cp932(settingstext(rules, {}, false))}},
            [&] { return rulesof(pair, Side::B) == rules; });
    }
    void open(Side side)
    {
        window(side) = std::make_unique<frmMain>(folder(side));
        window(side)->showasloaded();
    }
};

} // namespace

class SyncTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        shared::clock::setfixedtoday(QDate(2026, 12, 13));
        shared::messages::clearshown();
    }

    // Rules saved on one PC reach the calendar open on the other, which merges them with the
    // rules changed there and not yet saved; its save brings those back: both files end up
    // holding both changes.
    void changeontheotherpcismerged()
    {
        TwoPCs pcs;
        RuleTable start;
        start[5] = burnable;
        pcs.start(start);
        if (QTest::currentTestFailed())
            return;

        pcs.open(Side::A);
        pcs.open(Side::B);
        pcs.b->ruletable()[12] = bottles; // changed on B, not saved yet
        pcs.a->ruletable()[7] = recyclable;
        pcs.close(Side::A); // saved on A

        QVERIFY2(pcs.pair.waituntil([&] { return pcs.b->ruletable()[7] == recyclable; }),
                 qPrintable(pcs.pair.logs()));
        QCOMPARE(pcs.b->ruletable()[12], bottles);
        QVERIFY(pcs.b->noticeline()->isVisible());
        QVERIFY(pcs.b->noticeline()->text().contains(QStringLiteral("まとめました")));

        pcs.close(Side::B);
        const QList<std::pair<int, Rule>> both{{5, burnable}, {7, recyclable}, {12, bottles}};
        QVERIFY2(pcs.pair.waituntil([&] { return holds(rulesof(pcs.pair, Side::A), both); }),
                 qPrintable(pcs.pair.logs()));
        QVERIFY2(pcs.pair.waitinsync(), qPrintable(pcs.pair.logs()));
        QVERIFY(holds(rulesof(pcs.pair, Side::B), both));
        for (Side side : {Side::A, Side::B})
            QCOMPARE(pcs.named(side, "binroster*"), QStringList{"binroster.ini"});
        QCOMPARE(shared::messages::shown().size(), 0);
    }

    // Both PCs change a rule while they cannot sync: the engine keeps one file and puts the
    // other beside it as a conflict copy. The calendars, opened again on both PCs, merge the
    // copy into the file and keep it renamed: both folders' files hold both changes.
    void conflictcopyismerged()
    {
        TwoPCs pcs;
        RuleTable start;
        start[5] = burnable;
        pcs.start(start);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(pcs.pair.pause());
        pcs.open(Side::A);
        pcs.a->ruletable()[7] = recyclable;
        pcs.close(Side::A);
        pcs.open(Side::B);
        pcs.b->ruletable()[17] = cans;
        pcs.close(Side::B);
        QVERIFY(pcs.pair.scan(Side::A, folderid));
        QVERIFY(pcs.pair.scan(Side::B, folderid));
        QVERIFY(pcs.pair.resume());

        // The calendars run on both PCs while the engine brings the other's version.
        pcs.open(Side::A);
        pcs.open(Side::B);
        const QList<std::pair<int, Rule>> both{{5, burnable}, {7, recyclable}, {17, cans}};
        const auto settled = [&] {
            for (Side side : {Side::A, Side::B}) {
                const QString file = settingspath(pcs.pair.folder(side, folderid));
                if (!holds(rulesof(pcs.pair, side), both) ||
                    !holds(pcs.window(side)->ruletable(), both) ||
                    !shared::conflictcopies::find(file).isEmpty() ||
                    pcs.named(side, "binroster.merged-*.ini").isEmpty())
                    return false;
            }
            return true;
        };
        QVERIFY2(pcs.pair.waituntil(settled), qPrintable(pcs.pair.logs()));
        QVERIFY2(pcs.pair.waitinsync(), qPrintable(pcs.pair.logs()));
        QVERIFY(settled());

        // A merged copy holds the version that lost, one of the two changes.
        const QStringList merged = pcs.named(Side::A, "binroster.merged-*.ini");
        const bool heldbyacopy =
            std::any_of(merged.begin(), merged.end(), [&](const QString &name) {
                RuleTable copy;
                parsesettings(
                    shared::textfile::read(pcs.pair.folder(Side::A, folderid) + u'/' + name).text,
                    copy);
                return copy[7] == recyclable || copy[17] == cans;
            });
        QVERIFY(heldbyacopy);
        const bool told = pcs.a->noticeline()->text().contains(QStringLiteral("競合コピー")) ||
                          pcs.b->noticeline()->text().contains(QStringLiteral("競合コピー"));
        QVERIFY(told);
        QCOMPARE(shared::messages::shown().size(), 0);
    }
};

SUITE_TEST_MAIN(SyncTest)
#include "tst_sync.moc"
