#include "shared/testsupport/testsupport.h"
#include "shared/ui/surface.h"

#include <QImage>

using shared::Surface;
using Kind = Surface::Operation::Kind;

namespace {
QImage render(Surface &surface)
{
    QImage image(surface.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    surface.render(&image);
    return image;
}
} // namespace

class SurfaceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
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
        Surface surface(Surface::Unit::Twips);
        surface.resize(40, 40);
        surface.box({150, 150}, {450, 300}, QColor(150, 150, 150), QColor(150, 255, 150));
        const QImage image = render(surface);
        QCOMPARE(QColor(image.pixel(10, 10)), QColor(150, 150, 150)); // outline corner
        QCOMPARE(QColor(image.pixel(30, 20)), QColor(150, 150, 150)); // far corner included
        QCOMPARE(QColor(image.pixel(20, 15)), QColor(150, 255, 150)); // inside
        QVERIFY(QColor(image.pixel(31, 20)) != QColor(150, 150, 150)); // just outside
        QVERIFY(QColor(image.pixel(9, 9)) != QColor(150, 150, 150));
    }

    void filledpolygoninpixels()
    {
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
        Surface surface(Surface::Unit::Pixels);
        surface.resize(120, 40);
        QFont font = surface.font();
        font.setPixelSize(16);
        surface.text({20, 10}, QStringLiteral("■■■■"), Qt::black, font);
        const QImage image = render(surface);
        int top = -1, left = -1;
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
};

SUITE_TEST_MAIN(SurfaceTest)
#include "tst_surface.moc"
