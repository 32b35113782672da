/*
 * Tests the Underlay record (picture path, metres per pixel, left, top, strength) against its text
 * form and its geometry. underlaytext and parseunderlay must round-trip, and parseunderlay must
 * resolve paths, clamp strength and report unusable lines. placedpicture, calibrated, pixeltofloor
 * and floortopixel must agree on where picture pixels land on the floor.
 */
#include "floorplot/core/underlay.h"
#include "shared/core/cp932.h"
#include "shared/testsupport/testsupport.h"

#include <QDir>
#include <cmath>

using namespace floorplot;

class UnderlayTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The file: code page 932, CR LF, key=value, the picture relative to the plan's folder.
    void filetext()
    {
        Underlay underlay;
        underlay.picture = QStringLiteral("/home/家/図面/間取り.png");
        underlay.metresperpixel = 0.00364;
        underlay.left = -0.5;
        underlay.top = 1.25;
        underlay.strength = 35;
        // Given the plan folder, the picture is written relative to it, and numbers lose their
        // leading zero: 0.00364 becomes .00364 and -0.5 becomes -.5.
        const QString text = underlaytext(underlay, QStringLiteral("/home/家/プラン"));
        QCOMPARE(shared::cp932::encode(text),
                 testsupport::cp932("picture=../図面/間取り.png\r\nmetresperpixel=.00364\r\n"
                                    "left=-.5\r\ntop=1.25\r\nstrength=35\r\n"));
        const ParsedUnderlay back = parseunderlay(text, QStringLiteral("/home/家/プラン"));
        QVERIFY(back.problems.isEmpty());
        QVERIFY(back.underlay);
        // Equality after the round trip shows that the relative path is resolved back to the same
        // absolute picture path.
        QCOMPARE(*back.underlay, underlay);
    }

    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("strength");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("a picture in the plan's folder, backslashes, any letter case")
            << "Picture=scans\\plan.jpg\r\nMETRESPERPIXEL=.02\r\nstrength=80\r\n"
            << "/plans/scans/plan.jpg" << 0.02 << 80 << QStringList();
        QTest::newRow("an absolute path stands as it is; strength held to 10–100")
            << "picture=/pictures/plan.png\r\nmetresperpixel=.01\r\nstrength=5\r\n"
            << "/pictures/plan.png" << 0.01 << 10 << QStringList();
        // Each problem is the offending line as written, including the unknown key; metresperpixel
        // falls back to the 0.01 expected here.
        QTest::newRow("numbers that cannot be used keep their defaults and are named")
            << "picture=plan.png\nmetresperpixel=-1\nleft=abc\nstrength=50\nwhat=1\n"
            << "/plans/plan.png" << 0.01 << 50
            << QStringList({"metresperpixel=-1", "left=abc", "what=1"});
        // Without a picture key, parseunderlay gives no underlay, so the other columns are never
        // compared.
        QTest::newRow("no picture: no underlay") << "metresperpixel=.01\r\n"
                                                 << QString() << 0.0 << 0 << QStringList();
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(QString, picture);
        QFETCH(double, scale);
        QFETCH(int, strength);
        QFETCH(QStringList, problems);
        const ParsedUnderlay parsed = parseunderlay(text, QStringLiteral("/plans"));
        // An underlay is expected exactly when the row names a picture.
        QCOMPARE(parsed.underlay.has_value(), !picture.isEmpty());
        if (parsed.underlay) {
            QCOMPARE(parsed.underlay->picture, picture);
            QCOMPARE(parsed.underlay->metresperpixel, scale);
            QCOMPARE(parsed.underlay->strength, strength);
            QCOMPARE(parsed.problems, problems);
        }
    }

    // Marks 1,000 picture pixels apart called 3.64 m: marks 500 apart lie 1.82 m apart on the
    // floor, and the first mark stays where it was.
    void calibration()
    {
        Underlay underlay = placedpicture(QStringLiteral("/p.png"), QSize(2000, 1500), 2.73, 3.64);
        // 3.64/2000 and 2.73/1500 are both 0.00182; taking the smaller ratio makes the whole
        // picture fit the given floor size.
        QCOMPARE(underlay.metresperpixel, std::min(3.64 / 2000, 2.73 / 1500));
        underlay.left = 0.3;
        const QPointF first(200, 300);
        const QPointF before = pixeltofloor(underlay, first);
        // The marks are 600 by 800 pixels apart, which is 1000 pixels; at 3.64 m this gives
        // 0.00364 m per pixel.
        const auto scaled = calibrated(underlay, first, first + QPointF(600, 800), 3.64);
        QVERIFY(scaled);
        // Calibration changes the scale about the first mark, so that mark's floor position must
        // not move.
        QCOMPARE(pixeltofloor(*scaled, first), before);
        const QPointF a = pixeltofloor(*scaled, QPointF(700, 100));
        const QPointF b = pixeltofloor(*scaled, QPointF(1000, 500));
        // Points 300 by 400 pixels apart are 500 pixels apart, giving 1.82 m; a tolerance is used
        // because the comparison is in floating point.
        QVERIFY(std::abs(std::hypot(b.x() - a.x(), b.y() - a.y()) - 1.82) < 1e-12);
        QCOMPARE(floortopixel(*scaled, a), QPointF(700, 100));
        // Calibration is refused for coincident marks, a zero length and a NaN length.
        QVERIFY(!calibrated(underlay, first, first, 1));
        QVERIFY(!calibrated(underlay, first, first + QPointF(1, 0), 0));
        QVERIFY(!calibrated(underlay, first, first + QPointF(1, 0), std::nan("")));
    }
};

QTEST_MAIN(UnderlayTest)
#include "tst_underlay.moc"
