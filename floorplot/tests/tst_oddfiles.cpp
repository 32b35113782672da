// floorplot given something to open that is no plan file it can read (a named pipe, a link to
// /dev/zero, a folder, a file past the bound), and saving over a plan the user marked
// read-only.

#include "floorplot/ui/frmMain.h"
#include "floorplot/ui/planfiles.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/filedialogs.h"
#include "shared/ui/messages.h"

#include <QPushButton>
#include <QTemporaryDir>

using namespace floorplot;
namespace messages = shared::messages;
namespace filedialogs = shared::filedialogs;

class OddFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        messages::clearshown();
        filedialogs::clearasked();
    }

    // Named on the command line: the window shows, the message says the file cannot be read,
    // the plan stays empty and nothing on disk changes.
    void opensanoddfile_data() { testsupport::addoddfiles(); }
    void opensanoddfile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("plan.shp");
        testsupport::makeoddfile(path);
        const QStringList before = testsupport::folderstate(folder.path());
        testsupport::HangGuard guard;
        frmMain window;
        window.opencommandline(path);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown()[0].text.startsWith(QStringLiteral("ファイルが読み込めません。")));
        QCOMPARE(window.plan().shapecount(), 0);
        QCOMPARE(testsupport::folderstate(folder.path()), before);
    }

    // A plan file the user marked read-only is saved over only when they say so, and stays
    // read-only; saying no is a save that did not happen.
    void readonlyplan_data() { testsupport::addreadonlyanswers(); }
    void readonlyplan()
    {
        QFETCH(bool, overwrite);
        QTemporaryDir folder;
        const QString path = folder.filePath("plan.shp");
        testsupport::writebytes(path, "old");
        testsupport::markreadonly(path);
        frmMain window;
        window.show();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        filedialogs::queuefilename(path);
        messages::queueanswer(messages::Answer::Yes); // the save dialog's overwrite question
        messages::queueanswer(overwrite ? messages::Answer::Yes : messages::Answer::No);
        QCOMPARE(window.files()->savefile(), overwrite);
        const auto shown = messages::shown();
        QVERIFY(shown.size() >= 1);
        const auto question = std::find_if(shown.begin(), shown.end(), [](const auto &box) {
            return box.text.contains(QStringLiteral("読み取り専用"));
        });
        QVERIFY(question != shown.end());
        QVERIFY(question->text.contains(path));
        QCOMPARE(testsupport::readbytes(path) == "old", !overwrite);
        QVERIFY(testsupport::ismarkedreadonly(path));
        QCOMPARE(window.plan().changed(), !overwrite);
    }
};

SUITE_TEST_MAIN(OddFilesTest)
#include "tst_oddfiles.moc"
