// Each program's own icon: drawn from its SVG, sharp at the small and the large sizes desktops
// ask for, and set on every window of the program by the common start-up.

#include "shared/testsupport/testsupport.h"
#include "shared/ui/application.h"

#include <QIcon>
#include <QImage>

namespace {

// The share of the image's pixels that are opaque.
double opaqueshare(const QImage &image)
{
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) == 255;
    }
    return double(opaque) / (image.width() * image.height());
}

} // namespace

class ProgramIconsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachprogramhasitsownicon_data()
    {
        QTest::addColumn<QString>("program");
        for (const char *program : {"sweepbook", "floorplot", "hourboard", "binroster"})
            QTest::newRow(program) << QString::fromLatin1(program);
    }
    void eachprogramhasitsownicon()
    {
        QFETCH(QString, program);
        const QIcon icon = shared::programicon(program);
        QVERIFY(!icon.isNull());
        for (const int size : {16, 256}) {
            // Drawn at the size asked for, not scaled from another; the tile fills most of it.
            QVERIFY(icon.availableSizes().contains(QSize(size, size)));
            const QImage image = icon.pixmap(size).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            QVERIFY2(opaqueshare(image) > 0.7, qPrintable(QString::number(size)));
        }
        // No two programs look alike.
        const QImage mine = icon.pixmap(32).toImage();
        for (const char *other : {"sweepbook", "floorplot", "hourboard", "binroster"}) {
            if (program != QLatin1String(other))
                QVERIFY(shared::programicon(other).pixmap(32).toImage() != mine);
        }
    }

    void startupsetstheprogramsicon()
    {
        const QString testname = QCoreApplication::applicationName();
        QVERIFY(shared::programicon(testname).isNull());
        QCoreApplication::setApplicationName("hourboard");
        shared::setupapplication(*qApp);
        QCOMPARE(QApplication::windowIcon().pixmap(48).toImage(),
                 shared::programicon("hourboard").pixmap(48).toImage());
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("household-hourboard"));
        QCoreApplication::setApplicationName(testname);
    }
};

SUITE_TEST_MAIN(ProgramIconsTest)
#include "tst_programicons.moc"
