// The plan window on a real X server: shapes carried through the desktop's clipboard to and
// from other processes, and "新しい ｳｲﾝﾄﾞｳ" starting the program for real.

#include "floorplot/core/clipboardtext.h"
#include "floorplot/ui/frmMain.h"
#include "floorplot/ui/picturebutton.h"
#include "shared/testsupport/otherclipboard.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/messages.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <csignal>
#include <unistd.h>

using namespace floorplot;
namespace messages = shared::messages;

namespace {

// A plan window as a user has it: shown, exposed, and so in step with the server's clock.
struct ShownWindow
{
    explicit ShownWindow(const QString &folder = {})
        : window(folder)
    {
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        QTest::qWait(50);
    }
    frmMain window;
    bool exposed = false;
};

// The processes that own a window named "Floorplot" on the server, by xdotool.
QList<qint64> floorplotwindowowners()
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                             QStringLiteral("^Floorplot$")});
    search.waitForFinished(5000);
    QList<qint64> owners;
    for (const QByteArray &id : search.readAllStandardOutput().split('\n')) {
        if (id.trimmed().isEmpty())
            continue;
        QProcess pid;
        pid.start(QStringLiteral("xdotool"),
                  {QStringLiteral("getwindowpid"), QString::fromLatin1(id.trimmed())});
        pid.waitForFinished(5000);
        const qint64 owner = pid.readAllStandardOutput().trimmed().toLongLong();
        if (owner > 0 && !owners.contains(owner))
            owners << owner;
    }
    return owners;
}

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { messages::clearshown(); }

    // What one window copies, another process reads from the desktop's clipboard as it is.
    void copyreachesanotherprocess()
    {
        ShownWindow shown;
        QVERIFY(shown.exposed);
        frmMain &window = shown.window;
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        window.plan().applystyle(ShapeKind::Circle, QStringLiteral("丸テーブル"), 0.9, 0.9, 0,
                                 32768);
        QTest::mouseClick(window.Buttons[3], Qt::LeftButton);
        const std::optional<QString> read = testsupport::clipboardasanotherprocessreadsit();
        QVERIFY(read);
        QCOMPARE(*read, clipboardtext(window.plan().row(1)));
        QVERIFY(read->startsWith(QStringLiteral("FLOORPLOT  CLIPBOARDDATA\r\noneselectmode\r\n"
                                                "丸テーブル\r\n 3\r\n 32768\r\n-.45\r\n")));
    }

    // A shape another window put on the clipboard is pasted here; other programs' text is
    // passed over.
    void pastefromanotherprocess()
    {
        ShownWindow shown;
        QVERIFY(shown.exposed);
        frmMain &window = shown.window;
        ShapeRow row;
        row.name = QStringLiteral("本棚");
        row.kind = 2;
        row.color = 8388608;
        row.offsets = vertexoffsets(ShapeKind::Rectangle, 0.9, 0.3, 0);
        QVERIFY(testsupport::putonclipboardfromanotherprocess(clipboardtext(row)));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboardtext(row));
        QTest::mouseClick(window.Buttons[4], Qt::LeftButton);
        QCOMPARE(window.plan().shapecount(), 1);
        QCOMPARE(window.plan().row(1).name, QStringLiteral("本棚"));
        QCOMPARE(window.plan().row(1).offsets, row.offsets);

        QVERIFY(testsupport::putonclipboardfromanotherprocess(QStringLiteral("買い物メモ\n")));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("買い物メモ\n"));
        QTest::mouseClick(window.Buttons[4], Qt::LeftButton);
        QCOMPARE(window.plan().shapecount(), 1);
        QVERIFY(messages::shown().isEmpty());
    }

    // "新しい ｳｲﾝﾄﾞｳ" starts the program file of the program folder: a window of another
    // process appears.
    void newwindowforreal()
    {
        ShownWindow shown(QStringLiteral(FLOORPLOT_PROGRAM_FOLDER));
        QVERIFY(shown.exposed);
        const qint64 self = QCoreApplication::applicationPid();
        QTest::mouseClick(shown.window.Buttons[0], Qt::LeftButton);
        QVERIFY(messages::shown().isEmpty());

        qint64 other = 0;
        const QDeadlineTimer deadline(30000);
        while (!other && !deadline.hasExpired()) {
            for (qint64 owner : floorplotwindowowners()) {
                if (owner != self)
                    other = owner;
            }
            if (!other)
                QTest::qWait(100);
        }
        QVERIFY2(other, "no window of a new floorplot appeared");
        // The new window is ours to close: it holds no changes.
        QCOMPARE(::kill(pid_t(other), SIGTERM), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!floorplotwindowowners().contains(other), 10000);
    }
};

SUITE_TEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
