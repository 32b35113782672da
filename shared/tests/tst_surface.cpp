/*
 * Tests a widget that records drawing operations (lines, boxes, polygons and text) in pixels or
 * twips and replays them when rendered. Most tests draw on a Surface, render it into an RGB32
 * image, and then check pixels. They either look at chosen points or compare the whole image with
 * what a QPainter and a one-pixel pen draw for the same shape, so every fast path must match the
 * general painter pixel for pixel. Other tests cover clearing, rendering a region, text that keeps
 * its layout while taking a new colour and font, and a repaint after each paint.
 */
#include "shared/testsupport/testsupport.h"
#include "shared/ui/surface.h"

#include <QImage>
#include <QPainter>

using shared::Surface;
using Kind = Surface::Operation::Kind;

namespace {
// Gives an image of the surface's size, starting white, with the surface's operations drawn onto
// it.
QImage render(Surface &surface)
{
    QImage image(surface.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    surface.render(&image);
    return image;
}
} // namespace

// m_difference carries the first mismatch found by samepixels into the QVERIFY2 message.
class SurfaceTest : public QObject
{
    Q_OBJECT
    QString m_difference;

    // Whether two images agree pixel for pixel; the first difference is kept for the message.
    bool samepixels(const QImage &got, const QImage &expected)
    {
        // Walks expected's size, so got must be at least as large. It stops at the first mismatch
        // and keeps a message such as "pixel 3,7: #ffffff, expected #a9a9a9".
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                if (got.pixel(x, y) != expected.pixel(x, y)) {
                    m_difference = QStringLiteral("pixel %1,%2: %3, expected %4")
                                       .arg(x)
                                       .arg(y)
                                       .arg(QColor(got.pixel(x, y)).name(),
                                            QColor(expected.pixel(x, y)).name());
                    return false;
                }
        return true;
    }

private Q_SLOTS:
    // The three calls must be kept in order: the box at index 1 with its green fill, and the text
    // as given. clear() must leave no operation behind.
    void keepsoperationsuntilcleared()
    {
        Surface surface(Surface::Unit::Twips);
        surface.line({0, 0}, {150, 150}, Qt::black);
        surface.box({0, 0}, {300, 300}, Qt::gray, Qt::green);
        surface.text({15, 30}, QStringLiteral("日"), Qt::white);
        QCOMPARE(surface.operations().size(), std::size_t(3));
        QCOMPARE(surface.operations()[1].kind, Kind::Box);
        QCOMPARE(surface.operations()[1].fill, QColor(Qt::green));
        QCOMPARE(surface.operations()[2].text, QStringLiteral("日"));
        surface.clear();
        QVERIFY(surface.operations().empty());
    }

    // Boxes cover both corners, as the programs' grids expect; twips become pixels.
    void boxcoversbothcornersintwips()
    {
        // At 15 twips per pixel, the corners (150,150) and (450,300) become pixels (10,10) and
        // (30,20). The outline lies on both corners, so (30,20) is grey and (31,20) is not.
        Surface surface(Surface::Unit::Twips);
        surface.resize(40, 40);
        surface.box({150, 150}, {450, 300}, QColor(150, 150, 150), QColor(150, 255, 150));
        const QImage image = render(surface);
        QCOMPARE(QColor(image.pixel(10, 10)), QColor(150, 150, 150));  // outline corner
        QCOMPARE(QColor(image.pixel(30, 20)), QColor(150, 150, 150));  // far corner included
        QCOMPARE(QColor(image.pixel(20, 15)), QColor(150, 255, 150));  // inside
        QVERIFY(QColor(image.pixel(31, 20)) != QColor(150, 150, 150)); // just outside
        QVERIFY(QColor(image.pixel(9, 9)) != QColor(150, 150, 150));
    }

    void filledpolygoninpixels()
    {
        // In pixel units, the corners are used as they are. The centre (25,25) is filled and
        // (5,5), outside the square, is not.
        Surface surface(Surface::Unit::Pixels);
        surface.resize(50, 50);
        surface.polygon(QPolygonF({{10, 10}, {40, 10}, {40, 40}, {10, 40}}), QColor(200, 200, 255),
                        QColor(200, 200, 255));
        const QImage image = render(surface);
        QCOMPARE(QColor(image.pixel(25, 25)), QColor(200, 200, 255));
        QVERIFY(QColor(image.pixel(5, 5)) != QColor(200, 200, 255));
    }

    // Text stands with its top-left corner at the point and is not clipped.
    void textstandsbelowandrightofitspoint()
    {
        // At a 16-pixel font, the first dark pixel (grey below 100) found by rows gives top, and
        // by columns gives left. Drawn at (20,10), glyphs must begin within a few pixels below and
        // right of the point. Four squares must also measure wider than 40 pixels.
        Surface surface(Surface::Unit::Pixels);
        surface.resize(120, 40);
        QFont font = surface.font();
        font.setPixelSize(16);
        surface.text({20, 10}, QStringLiteral("■■■■"), Qt::black, font);
        const QImage image = render(surface);
        int top = -1, left = -1;
        // break leaves only the inner loop; the outer condition top < 0 then ends the scan.
        for (int y = 0; y < image.height() && top < 0; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 100) {
                    top = y;
                    break;
                }
        for (int x = 0; x < image.width() && left < 0; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 100) {
                    left = x;
                    break;
                }
        QVERIFY2(top >= 10 && top <= 16, qPrintable(QString::number(top)));
        QVERIFY2(left >= 20 && left <= 24, qPrintable(QString::number(left)));
        QVERIFY(surface.textwidth(QStringLiteral("■■■■"), font) > 40);
    }

    // Painting only part of the surface draws what lies there and leaves the rest.
    void partialrepaint()
    {
        // The boxes fill rows 0–9 in red and 90–99 in blue, corners included. Only the region of
        // rows 80–99 is rendered, so the blue appears and the red rows stay white.
        Surface surface(Surface::Unit::Pixels);
        surface.resize(100, 100);
        surface.box({0, 0}, {99, 9}, {}, Qt::red);
        surface.box({0, 90}, {99, 99}, {}, Qt::blue);
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        surface.render(&image, QPoint(0, 80), QRegion(0, 80, 100, 20));
        QCOMPARE(QColor(image.pixel(50, 95)), QColor(Qt::blue));
        QCOMPARE(QColor(image.pixel(50, 5)), QColor(Qt::white));
    }
    // An upright rectangle of whole pixels, drawn on a fast path, gives the same pixels as any
    // other polygon: fill inside the corners, outline on the corners' rows and columns.
    void uprightpolygonslikeothers_data()
    {
        // Rectangles with whole-pixel corners, given clockwise from either corner, one pixel high,
        // and with and without an outline.
        QTest::addColumn<QPolygonF>("points");
        QTest::addColumn<bool>("outline");
        QTest::newRow("filled, outlined")
            << QPolygonF({{5, 6}, {40, 6}, {40, 20}, {5, 20}}) << true;
        QTest::newRow("fill only") << QPolygonF({{5, 6}, {40, 6}, {40, 20}, {5, 20}}) << false;
        QTest::newRow("other corner first")
            << QPolygonF({{40, 20}, {5, 20}, {5, 6}, {40, 6}}) << true;
        QTest::newRow("one pixel high") << QPolygonF({{0, 9}, {49, 9}, {49, 10}, {0, 10}}) << true;
    }
    void uprightpolygonslikeothers()
    {
        QFETCH(QPolygonF, points);
        QFETCH(bool, outline);
        // An invalid QColor stands for no outline. The painter's version matches it with
        // Qt::NoPen.
        const QColor pen = outline ? QColor(150, 150, 150) : QColor();
        Surface surface(Surface::Unit::Pixels);
        surface.resize(50, 30);
        surface.polygon(points, pen, QColor(255, 255, 150));
        QImage expected(50, 30, QImage::Format_RGB32);
        // The reference starts from the window colour, the colour the surface's rendering is
        // expected to leave outside the shape.
        expected.fill(surface.palette().color(QPalette::Window));
        {
            QPainter painter(&expected);
            painter.setPen(outline ? QPen(pen, 1) : QPen(Qt::NoPen));
            painter.setBrush(QColor(255, 255, 150));
            painter.drawPolygon(points);
        }
        QVERIFY2(samepixels(render(surface), expected), qPrintable(m_difference));
    }

    // One-pixel lines and box outlines, filled on a fast path, give the pixels the pen gives.
    void straightlineslikethepen_data()
    {
        // Level and upright lines in both directions are drawn on the fast path, as are a line
        // clipped at the edges and a single point. The slanted and half-pixel lines take the
        // general path and serve as controls.
        QTest::addColumn<QLineF>("line");
        QTest::newRow("level") << QLineF(3, 7, 40, 7);
        QTest::newRow("level, right to left") << QLineF(40, 7, 3, 7);
        QTest::newRow("upright") << QLineF(12, 2, 12, 25);
        QTest::newRow("upright, upwards") << QLineF(12, 25, 12, 2);
        QTest::newRow("beyond the surface") << QLineF(-10, 29, 80, 29);
        QTest::newRow("one point") << QLineF(5, 5, 5, 5);
        QTest::newRow("slanted, general path") << QLineF(0, 0, 49, 29);
        QTest::newRow("half pixels, general path") << QLineF(2.5, 4.5, 30.5, 4.5);
    }
    void straightlineslikethepen()
    {
        QFETCH(QLineF, line);
        Surface surface(Surface::Unit::Pixels);
        surface.resize(50, 30);
        surface.line(line.p1(), line.p2(), Qt::darkGray);
        QImage expected(50, 30, QImage::Format_RGB32);
        expected.fill(surface.palette().color(QPalette::Window));
        {
            QPainter painter(&expected);
            painter.setPen(QPen(Qt::darkGray, 1));
            painter.drawLine(line);
        }
        QVERIFY2(samepixels(render(surface), expected), qPrintable(m_difference));
    }

    // Corners are in twips and may come in any order or diagonal. 45/15=3, 30/15=2, 600/15=40 and
    // 390/15=26, so each row must match the box from (3,2) to (40,26).
    void boxoutlinelikethepen_data()
    {
        QTest::addColumn<QPointF>("corner1");
        QTest::addColumn<QPointF>("corner2");
        QTest::newRow("top left first") << QPointF(45, 30) << QPointF(600, 390);
        QTest::newRow("bottom right first") << QPointF(600, 390) << QPointF(45, 30);
        QTest::newRow("other diagonal") << QPointF(45, 390) << QPointF(600, 30);
    }
    void boxoutlinelikethepen()
    {
        QFETCH(QPointF, corner1);
        QFETCH(QPointF, corner2);
        Surface surface(Surface::Unit::Twips);
        surface.resize(50, 30);
        surface.box(corner1, corner2, Qt::darkGray);
        QImage expected(50, 30, QImage::Format_RGB32);
        expected.fill(surface.palette().color(QPalette::Window));
        {
            QPainter painter(&expected);
            painter.setPen(QPen(Qt::darkGray, 1));
            // QRect((3,2),(40,26)) is 38×25; shrunk to 37×24, drawRect with a one-pixel pen covers
            // columns 3–40 and rows 2–26, both corners included.
            painter.drawRect(QRect(QPoint(3, 2), QPoint(40, 26)).adjusted(0, 0, -1, -1));
        }
        QVERIFY2(samepixels(render(surface), expected), qPrintable(m_difference));
    }

    // Texts are laid out once and kept; drawn again, they take their new colour and font, and
    // they are plain text whatever they contain.
    void textsdrawnagain()
    {
        // The same text is drawn in black, then after clear() in red. An equal count of
        // pure-colour pixels shows the layout drew the same glyphs in the new colour. Dark pixels
        // right of x=24 show that more than the square is drawn, so "<i></i>" appears as
        // characters. At 32 pixels the text must cover more than twice as many black pixels, so
        // the new font is used.
        Surface surface(Surface::Unit::Pixels);
        surface.resize(200, 40);
        QFont font = surface.font();
        font.setPixelSize(16);
        surface.text({2, 2}, QStringLiteral("■<i></i>"), Qt::black, font);
        const QImage black = render(surface);
        surface.clear();
        surface.text({2, 2}, QStringLiteral("■<i></i>"), Qt::red, font);
        const QImage red = render(surface);
        int blackpixels = 0, redpixels = 0, beyond = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 200; ++x) {
                blackpixels += QColor(black.pixel(x, y)) == QColor(Qt::black);
                redpixels += QColor(red.pixel(x, y)) == QColor(Qt::red);
                beyond += x > 24 && qGray(black.pixel(x, y)) < 100;
            }
        }
        QVERIFY(blackpixels > 50);
        QCOMPARE(redpixels, blackpixels);
        QVERIFY(beyond > 0); // "<i></i>" is shown as it is
        surface.clear();
        font.setPixelSize(32);
        surface.text({2, 2}, QStringLiteral("■<i></i>"), Qt::black, font);
        int larger = 0;
        const QImage big = render(surface);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                larger += QColor(big.pixel(x, y)) == QColor(Qt::black);
        QVERIFY(larger > 2 * blackpixels);
    }

    // Drawing after a paint asks for the next one, however much was drawn before it.
    void drawingafterapaintrepaints()
    {
        // The widget must be shown and exposed before Paint events can be counted.
        Surface surface(Surface::Unit::Pixels);
        surface.resize(60, 60);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        int paints = 0;
        // Counts Paint events and returns false, so each event still reaches the surface.
        struct Counter : QObject
        {
            int *count;
            explicit Counter(int *c)
                : count(c)
            {}
            bool eventFilter(QObject *, QEvent *e) override
            {
                *count += e->type() == QEvent::Paint;
                return false;
            }
        } counter(&paints);
        surface.installEventFilter(&counter);
        // Each round clears and draws 100 lines. QTRY_COMPARE waits until the count equals the
        // round, so the second round needs a further paint after the first, whatever was drawn
        // before.
        for (int round = 1; round <= 2; ++round) {
            surface.clear();
            for (int i = 0; i < 100; ++i)
                surface.line({0, double(i % 60)}, {59, double(i % 60)}, Qt::blue);
            QTRY_COMPARE(paints, round);
        }
    }
};

SUITE_TEST_MAIN(SurfaceTest)
#include "tst_surface.moc"
