// "cleaningplan.ini" changed in two places, merged by key and the weekdays' budgets each on its
// own. Files are written short: the budgets Sunday first, and further lines after them.

#include "shared/testsupport/mergeevents.h"
#include "shared/testsupport/testsupport.h"
#include "sweepbook/core/planmerge.h"

using namespace sweepbook;
using shared::merge::Side;

namespace {

// Builds the plan text: the section line, the seven budgets Sunday first, then the extra lines as
// given and one more CRLF, so with no extra lines the text ends in "\r\n\r\n".
QString planfile(const QString &minutes, const QString &more = {})
{
    return QStringLiteral("[cleaningplan]\r\nminutes=%1\r\n%2\r\n").arg(minutes, more);
}

// Keys as "[section]name", a weekday's budget as "minutes <weekday>".
QString keyname(const QString &key)
{
    // A key with three parts split by \x01 is shown as its third part, a space, then its second;
    // any other key, such as "[cleaningplan]weeks", is returned as it is.
    const QStringList parts = key.split(u'\x01');
    return parts.size() == 3 ? parts[2] + u' ' + parts[1] : key;
}

} // namespace

class PlanMergeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives both sides and the expected merge against a base of all 30s; events are
    // expected in the short form made with keyname.
    void threeway_data()
    {
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<QStringList>("events");

        const QString base = planfile("30,30,30,30,30,30,30");
        QTest::newRow("nothing changed") << base << base << base << QStringList();
        // Ours changes Monday to 45 and theirs Saturday to 60; both land in the merge, and only
        // theirs' change is reported, since ours is the side being merged into.
        QTest::newRow("each changed another weekday")
            << planfile("30,45,30,30,30,30,30") << planfile("30,30,30,30,30,30,60")
            << planfile("30,45,30,30,30,30,60") << QStringList{"changed minutes 6.0 30>60"};
        QTest::newRow("both changed one weekday the same way")
            << planfile("30,45,30,30,30,30,30") << planfile("30,45,30,30,30,30,30")
            << planfile("30,45,30,30,30,30,30") << QStringList();
        // Monday differs on both sides, so ours' 45 stays and is reported as a conflict, while
        // theirs' Saturday change still comes through.
        QTest::newRow("both changed one weekday differently: ours kept")
            << planfile("30,45,30,30,30,30,30") << planfile("30,20,30,30,30,30,90")
            << planfile("30,45,30,30,30,30,90")
            << QStringList{"conflict minutes 1.0 20>45 (ours)", "changed minutes 6.0 30>90"};
        // planleft differs yet yields no event and keeps ours' value; the added weeks line goes in
        // ahead of ours' planleft line.
        QTest::newRow("a key added, a window's placement ours")
            << planfile("30,30,30,30,30,30,30", "planleft=100\r\n")
            << planfile("30,30,30,30,30,30,30", "planleft=900\r\nweeks=2\r\n")
            << planfile("30,30,30,30,30,30,30", "weeks=2\r\nplanleft=100\r\n")
            << QStringList{"added [cleaningplan]weeks"};
        // Ours' spacing and capitals in the key, and its blank line, are kept; only the Saturday
        // value changes.
        QTest::newRow("the key written otherwise")
            << QStringLiteral("[cleaningplan]\r\n Minutes =30,45,30,30,30,30,30\r\n\r\n")
            << planfile("30,30,30,30,30,30,60")
            << QStringLiteral("[cleaningplan]\r\n Minutes =30,45,30,30,30,30,60\r\n\r\n")
            << QStringList{"changed minutes 6.0 30>60"};
    }
    void threeway()
    {
        QFETCH(QString, ours);
        QFETCH(QString, theirs);
        // The base is the same all-30 file that the data rows assume.
        const shared::merge::TextMerge merge =
            mergeplan(planfile("30,30,30,30,30,30,30"), ours, theirs);
        QTEST(merge.text, "merged");
        QTEST(testsupport::shortevents(merge.events, keyname), "events");
    }

    // A conflict copy: the newer file's budget where the two differ, window placement the file's.
    void twoway_data()
    {
        QTest::addColumn<bool>("copynewer");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("the copy newer")
            << true << planfile("30,45,30,30,30,30,60", "planleft=100\r\n")
            << QStringList{"conflict minutes 1.0 30>45 (theirs)",
                           "conflict minutes 6.0 30>60 (theirs)"};
        QTest::newRow("the file newer")
            << false << planfile("30,30,30,30,30,30,30", "planleft=100\r\n")
            << QStringList{"conflict minutes 1.0 45>30 (ours)",
                           "conflict minutes 6.0 60>30 (ours)"};
    }
    // With no base, every budget that differs is a conflict and goes to the side named newer;
    // planleft stays the file's 100 in both rows.
    void twoway()
    {
        QFETCH(bool, copynewer);
        // The first text is the file, the second the copy; Side::Theirs marks the copy as newer.
        const shared::merge::TextMerge merge =
            mergeplancopy(planfile("30,30,30,30,30,30,30", "planleft=100\r\n"),
                          planfile("30,45,30,30,30,30,60", "planleft=900\r\n"),
                          copynewer ? Side::Theirs : Side::Ours);
        QTEST(merge.text, "merged");
        QTEST(testsupport::shortevents(merge.events, keyname), "events");
    }

    // describe turns the events into sentences using the two given side names, one for each event
    // in order.
    void notice()
    {
        const shared::merge::TextMerge merge =
            mergeplan(planfile("30,30,30,30,30,30,30"), planfile("30,30,30,30,30,30,30"),
                      planfile("30,30,30,30,30,30,60", "weeks=2\r\n"));
        QCOMPARE(
            shared::merge::describe(merge.events, plannames(QStringLiteral("この画面"),
                                                            QStringLiteral("ほかのプログラム"))),
            (QStringList{"土曜日の予算: ほかのプログラムの変更を取り込みました (「30 分」 → "
                         "「60 分」)",
                         "weeks: ほかのプログラムにあったものを加えました"}));
    }
};

SUITE_TEST_MAIN(PlanMergeTest)
#include "tst_planmerge.moc"
