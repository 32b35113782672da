// The two real Syncthing instances the tests of synced folders stand on: they sync a folder
// between them over 127.0.0.1 alone, and a conflict made on purpose leaves a conflict copy on
// both sides, in the name form the programs look for.

#include "shared/core/conflictcopies.h"
#include "shared/testsupport/syncthingpair.h"
#include "shared/testsupport/testsupport.h"

#include <QFileInfo>

using testsupport::SyncthingPair;
using Side = SyncthingPair::Side;

class SyncthingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void syncsandmakesconflictcopies()
    {
        SyncthingPair pair({QStringLiteral("household")});
        QVERIFY2(pair.start(), qPrintable(pair.error()));

        const QDateTime now = QDateTime::currentDateTime();
        pair.write(Side::A, "household", "binroster.ini", "0=1,a\r\n", now);
        QVERIFY2(pair.waituntil([&] {
            return testsupport::readbytes(pair.path(Side::B, "household", "binroster.ini")) ==
                   "0=1,a\r\n";
        }),
                 qPrintable(pair.logs()));
        QVERIFY2(pair.waitinsync(), qPrintable(pair.logs()));

        QVERIFY2(pair.makeconflict("household", "binroster.ini", "0=2,from a\r\n", "0=3,from b\r\n",
                                   Side::B),
                 qPrintable(pair.error()));
        for (Side side : {Side::A, Side::B}) {
            const QString file = pair.path(side, "household", "binroster.ini");
            QCOMPARE(testsupport::readbytes(file), QByteArray("0=3,from b\r\n"));
            const auto copies = shared::conflictcopies::find(file);
            QCOMPARE(copies.size(), 1);
            QCOMPARE(copies[0].engine, shared::conflictcopies::Engine::Syncthing);
            // Named after the device whose version replaced the copy's.
            QCOMPARE(copies[0].who, pair.shortid(Side::B));
            QCOMPARE(testsupport::readbytes(copies[0].path), QByteArray("0=2,from a\r\n"));
        }

        // They talk to each other over 127.0.0.1 and nowhere else.
        for (Side side : {Side::A, Side::B}) {
            const QStringList addresses = pair.connectionaddresses(side);
            QVERIFY(!addresses.isEmpty());
            for (const QString &address : addresses)
                QVERIFY2(address.startsWith(QStringLiteral("127.0.0.1:")), qPrintable(address));
        }
    }
};

SUITE_TEST_MAIN(SyncthingTest)
#include "tst_syncthing.moc"
