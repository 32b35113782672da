// What a merge takes in: versions of a file decoded, with the reason where one cannot be
// merged, and the keys of a settings file that keep a window's placement.

#include "shared/core/mergeinput.h"

#include <QTest>

using namespace shared::merge;

// Each test row runs the same bytes through both readings, as a data file and as a settings file,
// and checks what each one reports.
class MergeInputTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void versions_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // An empty problem means the version can be merged; a non-empty one is the reason it
        // cannot.
        QTest::addColumn<QString>("problem");         // as a data file
        QTest::addColumn<QString>("settingsproblem"); // as a settings file
        const QString notcp932 = QStringLiteral("シフトJISとして読めない文字があります。");
        QTest::newRow("settings") << QByteArray("\r\n[window]\r\nmainleft=1\r\n  \r\n")
                                  << "\r\n[window]\r\nmainleft=1\r\n  \r\n"
                                  << QString() << QString();
        // The two bytes decode to one character, and both readings accept them.
        QTest::newRow("Japanese") << QByteArray("notify=\x82\xa0\r\n") << "notify=あ\r\n"
                                  << QString() << QString();
        // A lone 0x82 before the line end decodes to U+FFFD, and both readings report the same
        // message.
        QTest::newRow("not code page 932") << QByteArray("key=\x82\r\n") << "key=\uFFFD\r\n"
                                           << notcp932 << notcp932;
        // This line is neither "name=value", a section header nor blank: data reading takes it,
        // settings reading rejects it and quotes the line.
        QTest::newRow("a line that is no setting")
            << QByteArray("[a]\r\nwhat is this\r\nk=v\r\n") << "[a]\r\nwhat is this\r\nk=v\r\n"
            << QString() << QStringLiteral("設定として読めない行があります: 「what is this」");
        QTest::newRow("a section not closed")
            << QByteArray("[a\r\n") << "[a\r\n"
            << QString() << QStringLiteral("設定として読めない行があります: 「[a」");
        QTest::newRow("a value without a name")
            << QByteArray("=5\r\n") << "=5\r\n"
            << QString() << QStringLiteral("設定として読めない行があります: 「=5」");
    }
    void versions()
    {
        QFETCH(QByteArray, bytes);
        const TextVersion data = textversion(bytes);
        QTEST(data.text, "text");
        QTEST(data.problem, "problem");
        // readable() must agree with an empty problem.
        QCOMPARE(data.readable(), data.problem.isEmpty());
        // The settings reading must give the same text as the data reading; only the problem may
        // differ.
        const TextVersion settings = settingsversion(bytes);
        QTEST(settings.text, "text");
        QTEST(settings.problem, "settingsproblem");
    }

    void placementkeys_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("keys");
        // Only the main window's placement keys count; timestart and totalgraph are left out, and
        // the keys come in order of appearance.
        QTest::newRow("a main window's")
            << QStringList{"\r\n[window]\r\nmainleft=1\r\nmaintop=2\r\nmainwidth=3\r\nmainheight="
                           "4\r\n"
                           "mainwindowstate=0\r\ntimestart=0\r\ntotalgraph=True\r\n"}
            << QStringList{"mainleft", "maintop", "mainwidth", "mainheight", "mainwindowstate"};
        // Keys are gathered across all texts, made lower case, trimmed of spaces and kept once, so
        // DialLeft and dialleft give one entry.
        QTest::newRow("other windows', from every text, once, letters made small")
            << QStringList{"[hourboard]\r\nnotify=True\r\nDialLeft=5\r\n",
                           "[hourboard]\r\ndialleft=7\r\n totalstop = 9\r\n"}
            << QStringList{"dialleft", "totalstop"};
        // "[left=]" is a section header, not a key, so nothing is found.
        QTest::newRow("none") << QStringList{"[plan]\r\nminutes=30\r\n[left=]\r\n"}
                              << QStringList();
    }
    void placementkeys()
    {
        QFETCH(QStringList, texts);
        QTEST(shared::merge::placementkeys(texts), "keys");
    }
};

QTEST_GUILESS_MAIN(MergeInputTest)
#include "tst_mergeinput.moc"
