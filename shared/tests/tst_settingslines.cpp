/*
 * Checks the helpers that read and write single settings lines. asciilower folds only the ASCII
 * letters A to Z, and keyvalue uses that folding to match a key given with its trailing '=' and
 * return the rest of the line, or nothing. readwindowkey feeds window lines one at a time into a
 * WindowKeys, placementlines and stateline turn one back into lines, and the round trip ties the
 * two directions together.
 */
#include "shared/core/settingslines.h"
#include "shared/testsupport/testsupport.h"

namespace settingslines = shared::settingslines;
using settingslines::WindowKeys;

// These declarations let std::optional<QString> and WindowKeys serve as QTest data columns.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(WindowKeys)

class SettingsLinesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Only A to Z change: full-width letters, Japanese and other letters stay as typed.
    void asciilower()
    {
        QCOMPARE(shared::settingslines::asciilower(u"MainLeft=AbZ ＡＢ 燃えるごみ Ä"),
                 QStringLiteral("mainleft=abz ＡＢ 燃えるごみ Ä"));
    }

    // Keys are passed with their '=', so a line lacking the sign gives no value, while an empty
    // text after it is still a value rather than nothing.
    void keyvalue_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<QString>>("value");
        QTest::newRow("plain") << "timeend=24"
                               << "timeend=" << std::optional<QString>("24");
        QTest::newRow("capitals") << "TOTALGRAPH=true"
                                  << "totalgraph=" << std::optional<QString>("true");
        QTest::newRow("mixed case") << "TimeStart=8"
                                    << "timestart=" << std::optional<QString>("8");
        QTest::newRow("empty value") << "timeend="
                                     << "timeend=" << std::optional<QString>("");
        // Only the letters A to Z are compared without regard to case.
        QTest::newRow("long s is no s") << "mainwindow\u017ftate=2"
                                        << "mainwindowstate=" << std::optional<QString>();
        QTest::newRow("japanese value") << "caption=予定表"
                                        << "caption=" << std::optional<QString>("予定表");
        // The key is taken to begin the line, wherever it stands.
        QTest::newRow("key not first") << "xtimeend=24"
                                       << "timeend=" << std::optional<QString>("=24");
        QTest::newRow("other key") << "timestart=8"
                                   << "timeend=" << std::optional<QString>();
        QTest::newRow("no equals sign") << "timeend 24"
                                        << "timeend=" << std::optional<QString>();
    }
    void keyvalue()
    {
        QFETCH(QString, line);
        QFETCH(QString, key);
        QFETCH(std::optional<QString>, value);
        QCOMPARE(settingslines::keyvalue(line, key), value);
    }

    // Lines go through readwindowkey in order into one WindowKeys: a later line for a key
    // overwrites an earlier one, a value that is no number reads as 0, and a space before the
    // digits still parses.
    void windowkeys()
    {
        WindowKeys keys;
        for (const QString &line :
             QStringList{"[window]", "MainLeft=1200", "maintop=abc", "mainwidth= 8985",
                         "mainheight=5940", "mainwindowstate=2", "mainleft=1500"})
            settingslines::readwindowkey(line, keys);
        QCOMPARE(keys.left, 1500.0); // the last line wins
        QCOMPARE(keys.top, 0.0);     // no number
        QCOMPARE(keys.width, 8985.0);
        QCOMPARE(keys.height, 5940.0);
        QCOMPARE(keys.state, 2.0);
        QVERIFY(keys.hasplacement());
        // Only window keys are taken; an empty value sets the field to 0, and with height 0
        // hasplacement() turns false.
        QVERIFY(!settingslines::readwindowkey("timeend=24", keys));
        QVERIFY(settingslines::readwindowkey("mainheight=", keys));
        QCOMPARE(keys.height, 0.0);
        QVERIFY(!keys.hasplacement());
    }

    // WindowKeys values are given as left, top, width, height and state.
    void placementlines_data()
    {
        QTest::addColumn<WindowKeys>("window");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("state");
        QTest::newRow("normal") << WindowKeys{1200, 1500, 8985, 5940, 0}
                                << QStringList{"mainleft=1200", "maintop=1500", "mainwidth=8985",
                                               "mainheight=5940"}
                                << "mainwindowstate=0";
        // A minimised window at -32000 does not write its own numbers: fixed lines of 500 and 5000
        // are written instead, while the state line still says 1.
        QTest::newRow("minimised")
            << WindowKeys{-32000, -32000, 2400, 540, 1}
            << QStringList{"mainleft=500", "maintop=500", "mainwidth=5000", "mainheight=5000"}
            << "mainwindowstate=1";
        // Width and height of 540 are written as empty values, which read back as 0.
        QTest::newRow("540 wide and high")
            << WindowKeys{0, -60, 540, 540, 0}
            << QStringList{"mainleft=0", "maintop=-60", "mainwidth=", "mainheight="}
            << "mainwindowstate=0";
        QTest::newRow("maximised")
            << WindowKeys{-60, -60, 19320, 15480, 2}
            << QStringList{"mainleft=-60", "maintop=-60", "mainwidth=19320", "mainheight=15480"}
            << "mainwindowstate=2";
    }
    void placementlines()
    {
        QFETCH(WindowKeys, window);
        QFETCH(QStringList, lines);
        QFETCH(QString, state);
        QCOMPARE(settingslines::placementlines(window), lines);
        QCOMPARE(settingslines::stateline(window), state);
    }

    // What is written is read back as the same placement.
    void roundtrip()
    {
        // Every written line, the state line included, must be taken by readwindowkey, and all
        // five values must come back unchanged.
        const WindowKeys window{1215, 870, 9120, 6300, 2};
        WindowKeys read;
        QStringList lines = settingslines::placementlines(window);
        lines << settingslines::stateline(window);
        for (const QString &line : lines)
            QVERIFY(settingslines::readwindowkey(line, read));
        QCOMPARE(read.left, window.left);
        QCOMPARE(read.top, window.top);
        QCOMPARE(read.width, window.width);
        QCOMPARE(read.height, window.height);
        QCOMPARE(read.state, window.state);
    }
};

SUITE_TEST_MAIN(SettingsLinesTest)
#include "tst_settingslines.moc"
