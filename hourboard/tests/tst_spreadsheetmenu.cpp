// The menu "Excel(&X)": "daysche.csv" byte for byte and handed to the spreadsheet program,
// closing to edit "schedule.csv" once it is written, rows pasted from the clipboard, and
// what the user is told when a file cannot be written or no spreadsheet program is found.
// Programs are not started here: the launcher's hooks record what would be.

#include "hourboard/core/moduleschedule.h"
#include "hourboard/tests/timewindow.h"
#include "hourboard/ui/timegraph.h"
#include "shared/core/dates.h"
#include "shared/ui/messages.h"
#include "shared/ui/platform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace hourboard;
using namespace hourboard::testing;
namespace messages = shared::messages;
namespace platform = shared::platform;

namespace {

const QString record =
    QStringLiteral("2004/3/11,歯医者,9:30,11:00,会議,13:00,15:00,memo=\"保険証\",end");

} // namespace

class SpreadsheetMenuTest : public QObject
{
    Q_OBJECT
    // What was asked to start: the program and its arguments, or the path the desktop opens.
    QList<QStringList> m_launched;
    bool m_launchworks = true;

private Q_SLOTS:
    void init()
    {
        shared::clock::setfixedtoday(thursday);
        messages::clearshown();
        m_launched.clear();
        m_launchworks = true;
        const auto result = [this] {
            return m_launchworks ? platform::LaunchResult{true, {}}
                                 : platform::LaunchResult{false, QStringLiteral("起動できません")};
        };
        platform::setstarthook([this, result](const QString &program, const QStringList &args) {
            m_launched << (QStringList{program} + args);
            return result();
        });
        platform::setopenhook([this, result](const QString &path) {
            m_launched << QStringList{path};
            return result();
        });
    }
    void cleanup()
    {
        platform::setstarthook({});
        platform::setopenhook({});
    }

    void excelcopywritesdaysche_data()
    {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QString>("expected");
        QTest::newRow("entries; 9 becomes 9:00")
            << QStringList{"2004/3/11,歯医者,9,17:30,会議,13:00,15,memo=\"x\",end"}
            << "2004/3/11,in,out\r\n歯医者,9:00,17:30\r\n会議,13:00,15:00\r\n\r\n";
        QTest::newRow("an empty page") << QStringList() << "2004/3/11,in,out\r\n\r\n";
    }
    void excelcopywritesdaysche()
    {
        QFETCH(QStringList, records);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", records);
        Window w(dir.path());
        w.trigger("mnuExcelcopy");
        const QString path = dir.filePath("daysche.csv");
        QCOMPARE(testsupport::readbytes(path), testsupport::cp932(expected));
        QCOMPARE(m_launched.size(), 1);
        QCOMPARE(m_launched[0].last(), path);
        QVERIFY(messages::shown().isEmpty());
    }

    // Names hold what was typed in them; a typed "," would split the columns, so it is
    // written as "、", as in the data files.
    void excelcopytakesthetextsasshown()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {record});
        Window w(dir.path());
        w.box(1, Column::Name)->setText(QStringLiteral("歯医者, 予約"));
        w.trigger("mnuExcelcopy");
        QCOMPARE(filetext(dir.path(), "daysche.csv"),
                 QStringLiteral("2004/3/11,in,out\r\n歯医者、 予約,9:30,11:00\r\n"
                                "会議,13:00,15:00\r\n\r\n"));
    }

    // A "daysche.csv" that cannot be written is said so, left as it was and not opened: it
    // would show another page as if it were this one.
    void excelcopythatcannotbewrittenopensnothing()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {record});
        testsupport::writebytes(dir.filePath("daysche.csv"), "2004/3/1,in,out\r\n\r\n");
        Window w(dir.path());
        {
            testsupport::FileSizeLimit limit(20);
            w.trigger("mnuExcelcopy");
        }
        QCOMPARE(testsupport::readbytes(dir.filePath("daysche.csv")),
                 QByteArray("2004/3/1,in,out\r\n\r\n"));
        QVERIFY(m_launched.isEmpty());
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY2(messages::shown()[0].text.contains(QStringLiteral("を書き込めませんでした")),
                 qPrintable(messages::shown()[0].text));
        QCOMPARE(messages::shown()[0].icon, messages::Icon::Warning);
    }

    void excelcopywithoutaspreadsheetprogramsaysso()
    {
        QTemporaryDir dir;
        Window w(dir.path());
        m_launchworks = false;
        w.trigger("mnuExcelcopy");
        QVERIFY(QFile::exists(dir.filePath("daysche.csv")));
        QCOMPARE(messages::shown().size(), 1);
        QCOMPARE(messages::shown()[0].text, QStringLiteral("起動できません"));
    }

    void openexcelstartstheprogramalone()
    {
        QTemporaryDir dir;
        Window w(dir.path());
        w.trigger("mnuOpenexcel");
        QCOMPARE(m_launched.size(), 1);
        QVERIFY2(!m_launched[0].join(u' ').contains(QStringLiteral(".csv")),
                 qPrintable(m_launched[0].join(u' ')));
        m_launchworks = false;
        w.trigger("mnuOpenexcel");
        QCOMPARE(messages::shown().size(), 1);
    }

    // The page is stored and both data files written, then "schedule.csv" is opened and the
    // window closes by its normal end.
    void excelwriteclosesoncethefilesarewritten()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {record});
        Window w(dir.path());
        w.box(2, Column::Name)->setText(QStringLiteral("定例会議"));
        w.trigger("mnuExcelwrite");
        QCOMPARE(m_launched.size(), 1);
        QCOMPARE(m_launched[0].last(), dir.filePath("schedule.csv"));
        QVERIFY(!w.window.isVisible());
        QVERIFY(filetext(dir.path(), "schedule.csv").contains(QStringLiteral("定例会議")));
        QVERIFY(QFile::exists(dir.filePath("weeksche.csv")));
        QVERIFY(QFile::exists(dir.filePath("schedule.ini")));
    }

    // Data files that cannot be written: the failure is said, no old file is handed to the
    // spreadsheet, and the window stays open with the page.
    void excelwritethatcannotwritestaysopen()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {record});
        const QByteArray old = testsupport::readbytes(dir.filePath("schedule.csv"));
        Window w(dir.path());
        w.box(2, Column::Name)->setText(QStringLiteral("定例会議"));
        {
            testsupport::FileSizeLimit limit(20);
            w.trigger("mnuExcelwrite");
        }
        QVERIFY(m_launched.isEmpty());
        QVERIFY(w.window.isVisible());
        QCOMPARE(w.text(2, Column::Name), QStringLiteral("定例会議"));
        QCOMPARE(testsupport::readbytes(dir.filePath("schedule.csv")), old);
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY2(messages::shown()[0].text.contains(QStringLiteral("保存できませんでした")),
                 qPrintable(messages::shown()[0].text));
    }

    void excelwritewithoutaspreadsheetprogramstaysopen()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {record});
        Window w(dir.path());
        w.box(2, Column::Name)->setText(QStringLiteral("定例会議"));
        m_launchworks = false;
        w.trigger("mnuExcelwrite");
        QVERIFY(w.window.isVisible());
        QVERIFY(filetext(dir.path(), "schedule.csv").contains(QStringLiteral("定例会議")));
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown()[0].text.startsWith(QStringLiteral("起動できません")));
    }

    void exportitemsrestinweekmode()
    {
        QTemporaryDir dir;
        Window w(dir.path());
        w.click("cmdweekmode");
        for (const char *name : {"mnuExcelcopy", "mnuExcelwrite"})
            QVERIFY2(!w.window.findChild<QAction *>(name)->isEnabled(), name);
        for (const char *name : {"mnuOpenexcel", "mnuExcelpaste"})
            QVERIFY2(w.window.findChild<QAction *>(name)->isEnabled(), name);
        w.window.findChild<QPushButton *>("cmdweekmodeend")->click();
        for (const char *name : {"mnuExcelcopy", "mnuExcelwrite"})
            QVERIFY2(w.window.findChild<QAction *>(name)->isEnabled(), name);
    }

    // Pasted rows come after the page's rows, with the boxes' own handling (typed numbers
    // become times, the page is changed), their bars drawn, and the last name box focused.
    void pasteappendsrows()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {record});
        Window w(dir.path());
        QGuiApplication::clipboard()->setText(
            QStringLiteral("散髪\t930\t10:30\n昼寝\n夕食\t18:00\t19:00\tメモ\n書きかけ\t1"));
        w.trigger("mnuExcelpaste");
        QCOMPARE(w.entries(), (std::vector<Entry>{{"歯医者", "9:30", "11:00"},
                                                  {"会議", "13:00", "15:00"},
                                                  {"散髪", "9:30", "10:30"},
                                                  {"昼寝", "", ""},
                                                  {"夕食", "18:00", "19:00"}}));
        QCOMPARE(w.m().entrycount, 5);
        QVERIFY(w.m().pagechanged);
        QCOMPARE(w.focusedbox(), w.box(5, Column::Name));
        QCOMPARE(w.m().selectedrow, 5);
        QCOMPARE(w.window.graph().barcount(), 5);
        QVERIFY(w.window.graph().bar(3).width > 0);
        // The last line, without a line break, is no row; the user is told.
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY2(messages::shown()[0].text.contains(QStringLiteral("書きかけ 1")),
                 qPrintable(messages::shown()[0].text));
        // Stored with the page when it is left.
        w.click("cmdDatenext");
        QVERIFY(w.m().schedulelines.first().contains(QStringLiteral("夕食,18:00,19:00")));
    }

    // A clipboard that holds no row adds nothing, and says why.
    void pasteofnorowaddsnothing_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("told");
        QTest::newRow("a row without a line break")
            << "散髪\t9:30\t10:30" << QStringLiteral("散髪 9:30 10:30");
        QTest::newRow("a word") << "散髪" << QStringLiteral("散髪");
        QTest::newRow("nothing") << "" << QStringLiteral("クリップボードに文字がありません");
    }
    void pasteofnorowaddsnothing()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, told);
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {record});
        Window w(dir.path());
        QGuiApplication::clipboard()->setText(clipboard);
        w.trigger("mnuExcelpaste");
        QCOMPARE(w.m().entrycount, 2);
        QVERIFY(!w.m().pagechanged);
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY2(messages::shown()[0].text.contains(told), qPrintable(messages::shown()[0].text));
    }

    // More rows than a page takes are refused as a whole, with the page as it was.
    void pastebeyondwhatapagetakesisrefused()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {record});
        Window w(dir.path());
        QGuiApplication::clipboard()->setText(
            QStringLiteral("a\t9:00\t10:00\n").repeated(maxpagerows - 1));
        w.trigger("mnuExcelpaste");
        QCOMPARE(w.m().entrycount, 2);
        QVERIFY(!w.m().pagechanged);
        QCOMPARE(messages::shown().size(), 1);
        const QString told = messages::shown()[0].text;
        QVERIFY2(told.contains(QString::number(maxpagerows - 1)), qPrintable(told));
        QVERIFY2(told.contains(QString::number(maxpagerows)), qPrintable(told));
    }

    // A step to another day or a close asked for while a paste runs waits for it: the rows go
    // to the page they were pasted into, and the close stores them with it.
    void commandsduringapastewaitforit_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("next day") << "mnuNextday";
        QTest::newRow("close") << "mnuExit";
    }
    void commandsduringapastewaitforit()
    {
        QFETCH(QString, command);
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {record});
        Window w(dir.path());
        QGuiApplication::clipboard()->setText(QStringLiteral("散髪\t9:30\t10:30\n").repeated(50));
        // The user's command, waiting among the window's events when the paste starts.
        QMetaObject::invokeMethod(w.window.findChild<QAction *>(command), &QAction::trigger,
                                  Qt::QueuedConnection);
        w.trigger("mnuExcelpaste");
        QCoreApplication::processEvents();
        if (command == "mnuNextday") {
            QCOMPARE(w.datetext(), QStringLiteral("2004/3/12(金)"));
            QCOMPARE(w.m().entrycount, 0);
            QCOMPARE(w.m().schedulelines.size(), 1);
            QCOMPARE(finddatedrecord(w.m().schedulelines, thursday)->entries.size(),
                     std::size_t(52));
        } else {
            QVERIFY(!w.window.isVisible());
            QVERIFY(filetext(dir.path(), "schedule.csv")
                        .contains(QStringLiteral("散髪,9:30,10:30,").repeated(50)));
        }
    }
};

SUITE_TEST_MAIN(SpreadsheetMenuTest)
#include "tst_spreadsheetmenu.moc"
