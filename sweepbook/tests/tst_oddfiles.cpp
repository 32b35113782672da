// sweepbook with something in a data file's place that is no file it can read (a named pipe,
// a link to /dev/zero, a folder, a file past the bound), and with a workbook the user marked
// read-only.

#include "logfixtures.h"
#include "shared/core/dates.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/messages.h"
#include "sweepbook/ui/frmFrame.h"
#include "sweepbook/ui/frmLogview.h"
#include "sweepbook/ui/frmMain.h"

#include <QLabel>
#include <QTemporaryDir>

using namespace sweepbook;
using namespace sweepbook::tests;
namespace messages = shared::messages;

class OddFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        shared::clock::setfixedtoday(QDate(2009, 5, 3));
        messages::clearshown();
    }

    // The frame shows with a notice that names the workbook and says why it was not read;
    // the workbook is empty; ending without saving leaves the thing as it was.
    void startswithanoddworkbook_data() { testsupport::addoddfiles(); }
    void startswithanoddworkbook()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("cleaning.dat");
        testsupport::makeoddfile(path);
        const QString before = testsupport::entrystate(folder.path(), "cleaning.dat");
        testsupport::HangGuard guard;
        frmFrame frame(folder.path());
        frame.start();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown()[0].text.contains(path));
        QVERIFY(frame.data().worklist[0][place].isEmpty());

        messages::queueanswer(messages::Answer::No); // the save fails: end without saving
        QVERIFY(frame.close());
        QCOMPARE(messages::shown().size(), 2);
        QCOMPARE(testsupport::entrystate(folder.path(), "cleaning.dat"), before);
    }

    // A log that is no file the viewer can read holds nothing up: it is counted as unreadable
    // (a named pipe or a folder is not even listed as a log), and the others are charted.
    void oddloginthechart_data() { testsupport::addoddfiles(); }
    void oddloginthechart()
    {
        QTemporaryDir folder;
        writelogs(folder, {"20090501.lgf=台所,床,1,4,2009/05/01,"});
        testsupport::makeoddfile(folder.filePath("logfiles/20090502.lgf"));
        testsupport::HangGuard guard;
        datamanager data;
        data.worklist = listof({"台所,床,1,4,"});
        frmLogview view(data, folder.path());
        view.open();
        QCOMPARE(view.reading().logs, 1);
        QCOMPARE(view.reading().chart.mark(0, 0), donemark);
        QFETCH(testsupport::OddFile, oddfile);
        const bool listed =
            oddfile != testsupport::OddFile::Fifo && oddfile != testsupport::OddFile::Folder;
        QCOMPARE(view.reading().unreadable, listed ? QStringList{"20090502.lgf"} : QStringList());
        if (listed)
            QCOMPARE(view.notice()->text(), QStringLiteral("読めないログ 1 件"));
    }

    // A workbook the user marked read-only is saved over only when they say so, and stays
    // read-only; saying no leaves it and says it was not saved.
    void readonlyworkbook_data() { testsupport::addreadonlyanswers(); }
    void readonlyworkbook()
    {
        QFETCH(bool, overwrite);
        QTemporaryDir folder;
        const QString path = folder.filePath("cleaning.dat");
        const QByteArray old = testsupport::cp932(QStringLiteral("台所,床,1,7,,\r\n"));
        testsupport::writebytes(path, old);
        testsupport::markreadonly(path);
        frmFrame frame(folder.path());
        frame.start();
        QCOMPARE(messages::shown().size(), 0);

        messages::queueanswer(overwrite ? messages::Answer::Yes : messages::Answer::No);
        const SaveResult saved = frame.workinglist()->saveworkbook();
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown()[0].text.contains(path));
        QVERIFY(messages::shown()[0].text.contains(QStringLiteral("読み取り専用")));
        QCOMPARE(saved.ok, overwrite);
        QCOMPARE(testsupport::readbytes(path) == old, !overwrite);
        QVERIFY(testsupport::ismarkedreadonly(path));
        if (!overwrite)
            QVERIFY(saved.error.contains(path));

        // Once said, it holds for the run.
        if (overwrite) {
            QVERIFY(frame.workinglist()->saveworkbook().ok);
            QCOMPARE(messages::shown().size(), 1);
        }
        messages::queueanswer(messages::Answer::No); // a question still to come: no
        messages::queueanswer(messages::Answer::No); // end without saving
        frame.close();
    }
};

SUITE_TEST_MAIN(OddFilesTest)
#include "tst_oddfiles.moc"
