// A plan's files changed by another program, and sync engines' conflict copies of them: which
// version of a plan can be taken in, which shape stays selected, the underlay merged by key,
// and the copies merged, renamed, or left as they are.

#include "floorplot/core/planfile.h"
#include "floorplot/core/plansync.h"
#include "shared/core/cp932.h"
#include "shared/testsupport/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

using namespace floorplot;

namespace {

// Every temporary plan path in this file is built from this name, so each conflict copy below has
// to carry the same stem to be found.
const QString plannamed = QStringLiteral("居間.shp");

// A plan of shapes with these names, laid out in a window of the usual size.
PlanContent planwith(const QStringList &names)
{
    // A fresh plan given the same surface size as loaded() uses, so the content written here and
    // the plan it is compared against are laid out alike.
    Plan plan;
    plan.setsurface(QSizeF(9255, 4500));
    plan.relayout();
    for (const QString &name : names) {
        // Each name gets a new shape with the same rectangle style and size, so shapes differ only
        // by name and by their place in the list, which is all that selection matching looks at.
        plan.newshape();
        plan.applystyle(ShapeKind::Rectangle, name, 0.5, 0.4, 0, 0);
    }
    // Round-trips the plan through its file text so the result is the same kind of PlanContent a
    // read from disk gives; content is dereferenced without a check, and this helper is only fed
    // plans it has just written.
    return *readplanversion({true, true, false, planfiletext(plan), {}, {}, {}}).content;
}

// Loads content into a plan with the surface size planwith uses, standing for the plan a window
// holds before the file is read again.
Plan loaded(const PlanContent &content)
{
    Plan plan;
    plan.setsurface(QSizeF(9255, 4500));
    plan.load(content);
    return plan;
}

// Underlay settings text, one key per CRLF line in a fixed order with top always 0, so rows differ
// only in the keys a test changes.
QString underlayfile(const QString &picture, double scale, double left, int strength)
{
    return QStringLiteral("picture=%1\r\nmetresperpixel=%2\r\nleft=%3\r\ntop=0\r\nstrength=%4\r\n")
        .arg(picture)
        .arg(scale)
        .arg(left)
        .arg(strength);
}

// Keeps only the parsed underlay and drops the rest of what parseunderlay reports; the empty text
// in the merged column is expected to give no underlay.
std::optional<Underlay> underlayof(const QString &text, const QString &folder)
{
    return parseunderlay(text, folder).underlay;
}

// A read of the file as it is now, under the same size limit the GuardedFile is given, used to
// build the FileChange handed to the merge.
shared::textfile::ReadResult readnow(const QString &path)
{
    return shared::textfile::read(path, shared::textfile::settingsfilelimit);
}

} // namespace

// Each slot builds its files in its own temporary folder, so no test sees another test's files or
// conflict copies.
class PlanSyncTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A plan is taken in only when every shape of it can be read.
    void planversions_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem"); // a part of it; empty: taken
        // A header line, one shape row and its position row, encoded in code page 932 as a plan on
        // disk is, which must be taken with no problem.
        QTest::newRow("a plan")
            << testsupport::cp932(QStringLiteral(
                   "2,3,4635,4635,3607.5,2557.5,\r\nshapedata,棚,2,0,-.5,-.2,.5,-.2,.5,.2,-.5,.2,0,"
                   "\r\n"
                   "positiondata,100,100,0,0,1,1,0,0,1,1,0,0,1,1,0,0,1,1,0,0,0,0,\r\n\r\n"))
            << QString();
        // Bytes that form no plan at all: the version is refused, and the problem has to mention
        // the format.
        QTest::newRow("no plan") << QByteArray("hello\r\n") << QStringLiteral("形式");
        // The shape row stops after its first fields, so that shape cannot be read and the whole
        // plan is refused, not just the unreadable shape.
        QTest::newRow("a shape broken off")
            << QByteArray("2,3,4635,4635,3607.5,2557.5,\r\nshapedata,a,2,0,")
            << QStringLiteral("読めない図形");
        // The second line holds bytes that do not decode cleanly, so the decode reports a loss and
        // the problem has to name the encoding rather than the shape.
        QTest::newRow("not code page 932")
            << QByteArray("2,3,4635,4635,3607.5,2557.5,\r\n\x80\xff\r\n")
            << QStringLiteral("シフトJIS");
    }
    void planversions()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        bool lossy = false;
        // The decode's lossy flag goes in third place next to both the text and the raw bytes, so
        // readplanversion can refuse a lossy decode even when the text parses.
        const QString text = shared::cp932::decode(bytes, &lossy);
        const PlanVersion version = readplanversion({true, true, lossy, text, bytes, {}, {}});
        // Content is present exactly when no problem is expected, so a readable plan must also
        // come with no problem text.
        QCOMPARE(version.content.has_value(), problem.isEmpty());
        // An empty expected problem is contained in any string, so for the readable row this check
        // always passes; on failure the actual problem text is printed.
        QVERIFY2(version.problem.contains(problem), qPrintable(version.problem));
    }

    // One shape past the row limit: maximumrows + 1 copies of a shape and position pair are read,
    // and the plan must be refused.
    void planovermostshapes()
    {
        QString text = QStringLiteral("2,3,4635,4635,3607.5,2557.5,\r\n");
        const QString shape =
            QStringLiteral("shapedata,a,1,0,-.5,0,.5,0,0,0,0,0,0,\r\n"
                           "positiondata,1,1,0,0,1,1,0,0,1,1,0,0,1,1,0,0,1,1,0,0,0,0,\r\n");
        text.reserve(text.size() + shape.size() * (maximumrows + 1));
        // The <= bound writes maximumrows + 1 shapes, one more than the limit allows.
        for (int i = 0; i <= maximumrows; ++i)
            text += shape;
        const PlanVersion version = readplanversion({true, true, false, text, {}, {}, {}});
        QVERIFY(!version.content);
        // The problem text must carry the limit itself as a number.
        QVERIFY(version.problem.contains(QString::number(maximumrows)));
    }

    // The selected shape after the plan is read again: the one of its name, the n-th of them.
    void selectionkept_data()
    {
        QTest::addColumn<QStringList>("before");
        // Positions count from 1 in the shape list; 0 means no shape is selected, both here and in
        // expected.
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("expected");
        const QStringList abc{QStringLiteral("棚"), QStringLiteral("机"), QStringLiteral("椅子")};
        QTest::newRow("same plan") << abc << 2 << abc << 2;
        // Selected 3 is the third shape; inserting one shape ahead of it moves the same name to
        // position 4.
        QTest::newRow("a shape added before it")
            << abc << 3
            << QStringList{QStringLiteral("ベッド"), QStringLiteral("棚"), QStringLiteral("机"),
                           QStringLiteral("椅子")}
            << 4;
        // The selected second name is missing from the new plan, so nothing matches and the result
        // is 0.
        QTest::newRow("its shape deleted") << abc << 2 << QStringList{abc[0], abc[2]} << 0;
        // Two shapes share a name and the second is selected; after one shape is added in front,
        // the second shape of that name sits at position 3.
        QTest::newRow("the second of two of a name")
            << QStringList{QStringLiteral("棚"), QStringLiteral("棚")} << 2
            << QStringList{QStringLiteral("机"), QStringLiteral("棚"), QStringLiteral("棚")} << 3;
        // Only one shape of that name is left, so there is no second one to match: the match goes
        // by how many times the name has occurred so far, not by name alone, and the result is 0.
        QTest::newRow("only one of the name left")
            << QStringList{QStringLiteral("棚"), QStringLiteral("棚")} << 2
            << QStringList{QStringLiteral("棚")} << 0;
        QTest::newRow("nothing selected") << abc << 0 << abc << 0;
    }
    void selectionkept()
    {
        QFETCH(QStringList, before);
        QFETCH(int, selected);
        QFETCH(QStringList, after);
        QFETCH(int, expected);
        const Plan plan = loaded(planwith(before));
        // matchingshape is given the plan as loaded before, the selected position in it, and the
        // content read again, and returns a position in that new content.
        QCOMPARE(matchingshape(plan, selected, planwith(after)), expected);
    }

    // A deleted row is no shape: the rows after it are matched by name all the same.
    void selectionpastadeletedrow()
    {
        Plan plan = loaded(planwith({QStringLiteral("棚"), QStringLiteral("机")}));
        // Selecting the first shape and deleting it leaves a row that still takes up position 1 in
        // the old plan.
        plan.select(1);
        plan.deleteshape();
        // Position 1 is the deleted row, which has no name to match, so the result is 0.
        QCOMPARE(matchingshape(plan, 1, planwith({QStringLiteral("机")})), 0);
        // Position 2 still numbers the row after the deleted one; its name matches the only shape
        // of the new content, position 1.
        QCOMPARE(matchingshape(plan, 2, planwith({QStringLiteral("机")})), 1);
    }

    // "<plan>.underlay" changed by another program, merged by key with what this window holds.
    void underlaychange_data()
    {
        QTest::addColumn<QString>("base"); // empty: no file before
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("merged"); // empty: no underlay
        // Whether their file must be left behind in a copy, which happens when both sides changed
        // the same key.
        QTest::addColumn<bool>("copykept");
        const QString plain = underlayfile(QStringLiteral("a.png"), 0.01, 0, 50);
        // Only their side changed the scale, so their file is taken as it is and no copy is
        // needed.
        QTest::newRow("read again: nothing changed here")
            << plain << plain << underlayfile(QStringLiteral("a.png"), 0.02, 0, 50)
            << underlayfile(QStringLiteral("a.png"), 0.02, 0, 50) << false;
        // Ours changed strength and theirs changed scale and left; each key takes the value from
        // the side that changed it.
        QTest::newRow("other keys changed on each side")
            << plain << underlayfile(QStringLiteral("a.png"), 0.01, 0, 80)
            << underlayfile(QStringLiteral("a.png"), 0.02, 1.5, 50)
            << underlayfile(QStringLiteral("a.png"), 0.02, 1.5, 80) << false;
        // Both sides changed strength away from 50, ours to 80 and theirs to 30: ours wins, and
        // their whole file is kept in a copy.
        QTest::newRow("the same key changed on both: ours kept, theirs in a copy")
            << plain << underlayfile(QStringLiteral("a.png"), 0.01, 0, 80)
            << underlayfile(QStringLiteral("a.png"), 0.01, 0, 30)
            << underlayfile(QStringLiteral("a.png"), 0.01, 0, 80) << true;
        // No file before and no underlay in memory: the underlay that appeared on their side is
        // taken as it is.
        QTest::newRow("an underlay given by the other side")
            << QString() << QString() << plain << plain << false;
        // Their file is cut down to one strength line, and with ours unchanged since the base, the
        // result has to be no underlay.
        QTest::newRow("taken away by the other side, unchanged here")
            << plain << plain << QStringLiteral("strength=50\r\n") << QString() << false;
        // Both sides made the same change, which is no conflict, so no copy is made.
        QTest::newRow("the same change on both sides")
            << plain << underlayfile(QStringLiteral("a.png"), 0.01, 0, 70)
            << underlayfile(QStringLiteral("a.png"), 0.01, 0, 70)
            << underlayfile(QStringLiteral("a.png"), 0.01, 0, 70) << false;
    }
    void underlaychange()
    {
        QFETCH(QString, base);
        QFETCH(QString, ours);
        QFETCH(QString, theirs);
        QFETCH(QString, merged);
        QFETCH(bool, copykept);
        QTemporaryDir dir;
        const QString path = underlaypath(dir.filePath(plannamed));
        // With an empty base, no file exists when the guarded file first reads.
        if (!base.isEmpty())
            testsupport::writebytes(path, testsupport::cp932(base));
        shared::GuardedFile file(path, shared::textfile::settingsfilelimit);
        // The guarded file reads the base before theirs is written, so the bytes it knows are the
        // ones this window last saw and the file on disk now differs from them.
        file.read(QDateTime::currentDateTime());
        testsupport::writebytes(path, testsupport::cp932(theirs));
        // The change carries the fresh read, the bytes known before it and whether any file was
        // known, as the merge needs to find the base.
        const shared::FileChange change{&file, readnow(path), file.knownbytes(), file.isknown()};
        // Ours is parsed against the same folder as the other sides, so picture paths resolve
        // alike and the optionals can be compared.
        const std::optional<Underlay> inmemory = underlayof(ours, dir.path());

        const UnderlayOutcome outcome =
            takeunderlaychange(file, change, inmemory, dir.path(), QDateTime::currentDateTime());
        // The result has to equal the parsed merged text; an empty merged text stands for no
        // underlay.
        QCOMPARE(outcome.underlay, underlayof(merged, dir.path()));
        // changed is true exactly when the result differs from the underlay held in memory.
        QCOMPARE(outcome.changed, outcome.underlay != inmemory);
        // asondisk is true exactly when the result equals what their file parses to.
        QCOMPARE(outcome.asondisk, outcome.underlay == underlayof(theirs, dir.path()));
        QCOMPARE(!outcome.notice.keptcopy.isEmpty(), copykept);
        // A copy that is kept holds their bytes unchanged.
        if (copykept)
            QCOMPARE(testsupport::readbytes(outcome.notice.keptcopy), testsupport::cp932(theirs));
        // Taken in: the next save writes over the changed file without a copy of its own.
        QCOMPARE(file.knownbytes(), testsupport::cp932(theirs));
    }

    // A changed underlay file that cannot be read is not taken; the save keeps it as a copy.
    void underlaychangeunreadable()
    {
        QTemporaryDir dir;
        const QString path = underlaypath(dir.filePath(plannamed));
        const QString plain = underlayfile(QStringLiteral("a.png"), 0.01, 0, 50);
        testsupport::writebytes(path, testsupport::cp932(plain));
        shared::GuardedFile file(path, shared::textfile::settingsfilelimit);
        file.read(QDateTime::currentDateTime());
        // A line that is no key=value setting makes their file unreadable.
        testsupport::writebytes(path, QByteArray("picture=a.png\r\nthis is no setting\r\n"));
        // The file was known before it changed, so isknown is passed as true directly.
        const shared::FileChange change{&file, readnow(path), file.knownbytes(), true};
        const auto inmemory = underlayof(plain, dir.path());
        const UnderlayOutcome outcome =
            takeunderlaychange(file, change, inmemory, dir.path(), QDateTime::currentDateTime());
        QVERIFY(!outcome.changed);
        QCOMPARE(outcome.underlay, inmemory);
        QVERIFY(outcome.notice.text.contains(QStringLiteral("読めない")));
        // Unlike a change that is taken, the known bytes stay the base's and do not become the
        // unreadable file's bytes.
        QCOMPARE(file.knownbytes(), testsupport::cp932(plain));
    }

    // A conflict copy of the underlay in each engine's name form: merged into the file (the
    // newer file's value where both hold a key) and into the window, and kept renamed.
    void underlaycopy_data()
    {
        QTest::addColumn<QString>("copyname");
        // Each row uses one engine's form of a conflict copy name for the underlay file of this
        // plan; find must recognise every form.
        QTest::newRow("Syncthing")
            << QStringLiteral("居間.shp.sync-conflict-20260301-101500-ABCDEFG.underlay");
        QTest::newRow("Nextcloud")
            << QStringLiteral("居間.shp (conflicted copy 2026-03-01 101500).underlay");
        QTest::newRow("Dropbox") << QStringLiteral(
            "居間.shp (寝室のPC's conflicted copy 2026-03-01).underlay");
    }
    void underlaycopy()
    {
        QFETCH(QString, copyname);
        QTemporaryDir dir;
        const QString path = underlaypath(dir.filePath(plannamed));
        const QString mine = underlayfile(QStringLiteral("a.png"), 0.01, 0, 50);
        // The copy differs from the file only in left, which is 2.5 instead of 0.
        const QString theirs = underlayfile(QStringLiteral("a.png"), 0.01, 2.5, 50);
        testsupport::writebytes(path, testsupport::cp932(mine));
        shared::GuardedFile file(path, shared::textfile::settingsfilelimit);
        // The read comes before the copy is written, so the copy is the newer file and its value
        // wins for every key that both files hold.
        file.read(QDateTime::currentDateTime());
        const QString copypath = dir.filePath(copyname);
        testsupport::writebytes(copypath, testsupport::cp932(theirs));
        const auto copies = shared::conflictcopies::find(path);
        // The underlay file itself must not be counted as a copy of itself.
        QCOMPARE(copies.size(), 1);
        // Changed here and not saved: the strength stays this window's.
        std::optional<Underlay> inmemory = underlayof(mine, dir.path());
        // Strength 90 stands for a change made in the window and not yet saved; it has to survive
        // the merge.
        inmemory->strength = 90;

        const UnderlayOutcome outcome = mergeunderlaycopy(file, copies.first(), inmemory,
                                                          dir.path(), QDateTime::currentDateTime());
        QVERIFY2(outcome.notice.text.contains(QStringLiteral("まとめました")),
                 qPrintable(outcome.notice.text + outcome.notice.details));
        Underlay expected = *underlayof(theirs, dir.path());
        // On disk the merged file now reads as theirs: both files hold every key and the copy is
        // newer.
        QCOMPARE(*underlayof(shared::textfile::read(path).text, dir.path()), expected);
        expected.strength = 90;
        // The window gets their values with its own unsaved strength of 90, which differs from
        // disk, so asondisk is false.
        QCOMPARE(outcome.underlay, std::optional<Underlay>(expected));
        QVERIFY(!outcome.asondisk);
        QVERIFY(!QFileInfo::exists(copypath));
        // The copy is gone under its old name and kept once under a name with ".merged-" that
        // still ends in ".underlay", its bytes unchanged.
        const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("*.merged-*")});
        QCOMPARE(kept.size(), 1);
        QVERIFY(kept.first().endsWith(QStringLiteral(".underlay")));
        QCOMPARE(testsupport::readbytes(dir.filePath(kept.first())), testsupport::cp932(theirs));
    }

    void underlaycopymalformed()
    {
        QTemporaryDir dir;
        const QString path = underlaypath(dir.filePath(plannamed));
        const QString mine = underlayfile(QStringLiteral("a.png"), 0.01, 0, 50);
        testsupport::writebytes(path, testsupport::cp932(mine));
        shared::GuardedFile file(path, shared::textfile::settingsfilelimit);
        file.read(QDateTime::currentDateTime());
        const QString copypath =
            dir.filePath(QStringLiteral("居間.shp.sync-conflict-20260301-101500-ABCDEFG.underlay"));
        // The copy's line after its first one is not readable text, so the whole copy cannot be
        // read.
        const QByteArray broken("picture=a.png\r\n\x81\r\n");
        testsupport::writebytes(copypath, broken);
        const UnderlayOutcome outcome = mergeunderlaycopy(
            file, shared::conflictcopies::find(path).first(), underlayof(mine, dir.path()),
            dir.path(), QDateTime::currentDateTime());
        // Nothing is merged: the notice names the copy, and both the copy and the underlay file
        // keep their bytes.
        QVERIFY(!outcome.changed);
        QVERIFY(outcome.notice.text.contains(QFileInfo(copypath).fileName()));
        QCOMPARE(testsupport::readbytes(copypath), broken);
        QCOMPARE(testsupport::readbytes(path), testsupport::cp932(mine));
    }

    // A conflict copy of the plan is named, never merged; only one that can be read is offered
    // to be opened.
    void plancopies_data()
    {
        QTest::addColumn<QString>("copyname");
        QTest::addColumn<bool>("readable");
        // For the plan itself each form puts its mark before ".shp", whereas the underlay copies
        // put it after ".shp".
        const QList<std::pair<const char *, QString>> forms = {
            {"Syncthing", QStringLiteral("居間.sync-conflict-20260301-101500-ABCDEFG.shp")},
            {"Nextcloud", QStringLiteral("居間 (conflicted copy 2026-03-01 101500).shp")},
            {"Dropbox", QStringLiteral("居間 (寝室のPC's conflicted copy 2026-03-01).shp")}};
        // Each form gives two rows, a readable copy and a malformed one.
        for (const auto &[engine, name] : forms) {
            QTest::addRow("%s", engine) << name << true;
            QTest::addRow("%s, malformed", engine) << name << false;
        }
    }
    void plancopies()
    {
        QFETCH(QString, copyname);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        const QString path = dir.filePath(plannamed);
        // The plan bytes as a save writes them, in code page 932.
        const QByteArray plan =
            shared::cp932::encode(planfiletext(loaded(planwith({QStringLiteral("棚")}))));
        testsupport::writebytes(path, plan);
        // A readable copy is a byte-for-byte copy of the plan; a malformed one is text that forms
        // no plan.
        const QByteArray copybytes = readable ? plan : QByteArray("no plan at all\r\n");
        testsupport::writebytes(dir.filePath(copyname), copybytes);
        const auto copies = shared::conflictcopies::find(path);
        QCOMPARE(copies.size(), 1);
        // plancopy only reports on the copy: openable says whether it reads as a plan, and the
        // notice names the copy's file.
        const PlanCopy told = plancopy(copies.first());
        QCOMPARE(told.openable, readable);
        QVERIFY(told.notice.text.contains(copyname));
        // Neither file is touched, so a plan copy is never merged or renamed.
        QCOMPARE(testsupport::readbytes(dir.filePath(copyname)), copybytes);
        QCOMPARE(testsupport::readbytes(path), plan);
    }
};

SUITE_TEST_MAIN(PlanSyncTest)
#include "tst_plansync.moc"
