// hourboard with something in a file's place that is no file it can read (a named pipe, a
// link to /dev/zero, a folder, a file past the bound), with a data file the user marked
// read-only, and with a save of its two data files that stops half-way.

#include "hourboard/tests/timewindow.h"
#include "shared/core/dates.h"
#include "shared/core/textfile.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/messages.h"

#include <QTemporaryDir>

using namespace hourboard;
using namespace hourboard::testing;
namespace messages = shared::messages;
namespace textfile = shared::textfile;

namespace {

const QString record = QStringLiteral("2004/3/11,A,9:00,10:00,memo=\"\",end");

} // namespace

class OddFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        shared::clock::setfixedtoday(thursday);
        messages::clearshown();
    }

    // Each of the three files: the window shows with one notice that names the file, the
    // other files are read, and a save does not write over the thing.
    void startswithanoddfile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<testsupport::OddFile>("oddfile");
        for (const char *name : {"schedule.csv", "weeksche.csv", "schedule.ini"}) {
            const struct
            {
                const char *row;
                testsupport::OddFile oddfile;
            } oddfiles[] = {{"named pipe", testsupport::OddFile::Fifo},
                            {"link to /dev/zero", testsupport::OddFile::DevZeroLink},
                            {"folder", testsupport::OddFile::Folder},
                            {"past the bound", testsupport::OddFile::OverBound},
                            {"sparse 2 GB", testsupport::OddFile::Sparse}};
            for (const auto &odd : oddfiles)
                QTest::addRow("%s, %s", name, odd.row) << QString::fromLatin1(name) << odd.oddfile;
        }
    }
    void startswithanoddfile()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        if (name != "schedule.csv")
            writefile(dir.path(), "schedule.csv", {record});
        testsupport::makeoddfile(dir.filePath(name));
        const QString before = testsupport::entrystate(dir.path(), name);
        testsupport::HangGuard guard;
        Window w(dir.path());
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown()[0].text.contains(dir.filePath(name)));
        QCOMPARE(w.window.pageview().rows().count(), name == "schedule.csv" ? 0 : 1);

        w.trigger("mnuSave");
        QCOMPARE(messages::shown().size(), name == "schedule.ini" ? 1 : 2);
        w.window.quitwithoutsaving();
        QCOMPARE(testsupport::entrystate(dir.path(), name), before);
    }

    // A data file the user marked read-only is saved over only when they say so, and stays
    // read-only; saying no leaves both files as they were and says so.
    void readonlydatafile_data() { testsupport::addreadonlyanswers(); }
    void readonlydatafile()
    {
        QFETCH(bool, overwrite);
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {record});
        // An empty line between the records: a rewrite leaves it out.
        writefile(dir.path(), "weeksche.csv",
                  {"2,B,8:00,9:00,memo=\"\",end", "", "3,C,8:00,9:00,memo=\"\",end"});
        const QString week = dir.filePath("weeksche.csv");
        const QByteArray old = testsupport::readbytes(week);
        testsupport::markreadonly(week);
        Window w(dir.path());
        w.box(1, Column::Name)->setText("edited");
        messages::queueanswer(overwrite ? messages::Answer::Yes : messages::Answer::No);
        w.trigger("mnuSave");
        QVERIFY(messages::shown()[0].text.contains(week));
        QVERIFY(messages::shown()[0].text.contains(QStringLiteral("読み取り専用")));
        QVERIFY(testsupport::ismarkedreadonly(week));
        if (overwrite) {
            QCOMPARE(messages::shown().size(), 1);
            QVERIFY(filetext(dir.path(), "schedule.csv").startsWith("2004/3/11,edited,"));
            QVERIFY(testsupport::readbytes(week) != old);
        } else {
            QCOMPARE(messages::shown().size(), 2);
            QVERIFY(messages::shown()[1].text.contains(QStringLiteral("どちらも前回の保存のまま")));
            QCOMPARE(filetext(dir.path(), "schedule.csv"), record + QStringLiteral("\r\n\r\n"));
            QCOMPARE(testsupport::readbytes(week), old);
        }
    }

    // The first file replaced and the second refused, where the first cannot be put back (no
    // links, as on FAT): the message says which file holds what, and the next start completes
    // the save, so that the two files are of one save.
    void savethatstopshalfway()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {record});
        writefile(dir.path(), "weeksche.csv", {"2,B,8:00,9:00,memo=\"\",end"});
        {
            Window w(dir.path());
            w.box(1, Column::Name)->setText("edited");
            textfile::setfaulthook([](textfile::SaveStep at, int n, const QString &) {
                if (at == textfile::SaveStep::Link)
                    return EPERM;
                return at == textfile::SaveStep::Rename && n == 1 ? EIO : 0;
            });
            w.trigger("mnuSave");
            textfile::setfaulthook({});
            QCOMPARE(messages::shown().size(), 1);
            const QString told = messages::shown()[0].text;
            QVERIFY2(told.contains(dir.filePath("schedule.csv") +
                                   QStringLiteral(": 今回の内容で保存しました")),
                     qPrintable(told));
            QVERIFY2(told.contains(dir.filePath("weeksche.csv") +
                                   QStringLiteral(": 前回の保存のままです")),
                     qPrintable(told));
            QVERIFY(!told.contains(QStringLiteral("どちらも")));
        }
        messages::clearshown();
        Window next(dir.path());
        QVERIFY(messages::shown().isEmpty());
        QCOMPARE(next.text(1, Column::Name), QStringLiteral("edited"));
        QVERIFY(testsupport::savingfiles(dir.path()).isEmpty());
    }
};

SUITE_TEST_MAIN(OddFilesTest)
#include "tst_oddfiles.moc"
