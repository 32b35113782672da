/*
 * Tests picture file reading. Anything at a path that is not a readable picture gives a failed
 * Picture whose error holds the expected reason. Real pictures come back scaled to fit a box.
 * Names taken from data files are confined to their folder. Test pictures are built in memory by
 * encoded from a single-colour testimage and written with testsupport::writebytes, and claimedbmp
 * builds a header that asks for far more pixels than the file holds.
 */
#include "shared/core/textfile.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/picturefile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace picturefile = shared::picturefile;

namespace {

// Returns the image as bytes in the given format, or an empty array when Qt cannot save it in that
// format.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        return {};
    return bytes;
}

QImage testimage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    return image;
}

// The header of a BMP that claims a picture of width × height pixels, 24 bits each, and
// holds no pixels: a decoder that believed it would ask for gigabytes.
QByteArray claimedbmp(qint32 width, qint32 height)
{
    QByteArray bytes(54, '\0');
    // Stores value at offset at, lowest byte first.
    auto put32 = [&](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xff);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The total size and the pixel offset are both 54, the header's own length, so no pixel data
    // follows the dimensions set below.
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    bytes[26] = 1;  // planes
    bytes[28] = 24; // bits per pixel
    return bytes;
}

} // namespace

class PicturefileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Whatever stands in place of a picture file, reading returns at once with a reason, and
    // reads nothing from a pipe or a device.
    void oddfiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << "fifo" << QStringLiteral("名前付きパイプ");
        QTest::newRow("link to /dev/zero") << "zero" << QStringLiteral("デバイス");
        QTest::newRow("folder") << "folder" << QStringLiteral("フォルダ");
        QTest::newRow("file over the bound") << "huge" << QStringLiteral("大きすぎる");
        QTest::newRow("missing file") << "missing" << QStringLiteral("ありません");
        QTest::newRow("not a picture") << "text" << QStringLiteral("絵として読めません");
        QTest::newRow("a picture that claims gigapixels")
            << "bomb" << QStringLiteral("絵として読めません");
    }
    void oddfiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("photo.bmp"));
        // Each kind puts a different thing at path. For 'missing' nothing is made, so the path
        // does not exist.
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "zero")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else if (kind == "folder")
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("photo.bmp")));
        else if (kind == "huge") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // One byte past the data file limit is enough to get the size reason.
            QVERIFY(file.resize(shared::textfile::datafilelimit + 1)); // sparse: takes no room
        } else if (kind == "text")
            testsupport::writebytes(path, "notes, not a picture\r\n");
        else if (kind == "bomb")
            testsupport::writebytes(path, claimedbmp(100000, 100000));

        // The fit size is the same for every kind; only the reason in the error differs.
        const picturefile::Picture picture = picturefile::read(path, QSize(120, 80));
        QVERIFY(!picture.ok());
        QVERIFY2(picture.error.contains(reason), qPrintable(picture.error));
    }

    // Pictures in the suite's formats are read, scaled down to the size asked for with their
    // aspect ratio kept; a small one keeps its size.
    void pictures_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("fit");
        QTest::addColumn<QSize>("read");
        // The scale is the smaller of the two ratios. For 400×100 into 120×80 that is min(0.3,
        // 0.8) = 0.3, giving 120×30. For 100×400 it is min(1.2, 0.2) = 0.2, giving 20×80. For
        // 640×480 into 160×160 it is 0.25, giving 160×120. A picture already inside the box, or
        // with an empty fit size, keeps its own size.
        QTest::newRow("BMP, scaled down")
            << QByteArray("BMP") << QSize(400, 100) << QSize(120, 80) << QSize(120, 30);
        QTest::newRow("PNG, tall")
            << QByteArray("PNG") << QSize(100, 400) << QSize(120, 80) << QSize(20, 80);
        QTest::newRow("JPEG") << QByteArray("JPEG") << QSize(640, 480) << QSize(160, 160)
                              << QSize(160, 120);
        QTest::newRow("smaller than the box")
            << QByteArray("PNG") << QSize(40, 30) << QSize(120, 80) << QSize(40, 30);
        QTest::newRow("full size")
            << QByteArray("PNG") << QSize(400, 100) << QSize() << QSize(400, 100);
    }
    void pictures()
    {
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        QFETCH(QSize, fit);
        QFETCH(QSize, read);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("picture"));
        testsupport::writebytes(path, encoded(testimage(size.width(), size.height()), format));
        const picturefile::Picture picture = picturefile::read(path, fit);
        QVERIFY2(picture.ok(), qPrintable(picture.error));
        QCOMPARE(picture.image.size(), read);
        // The middle pixel must keep the fill's blue of 200 to within 8, a margin for JPEG loss
        // and scaling.
        QVERIFY(qAbs(qBlue(picture.image.pixel(read.width() / 2, read.height() / 2)) - 200) < 8);
    }

    // Names from a data file stay in their folder.
    void plainnames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("file") << "kitchen.bmp" << true;
        QTest::newRow("dots inside a name") << "a..b.bmp" << true;
        QTest::newRow("Japanese") << "台所 写真.png" << true;
        // A name is plain only if it stays in the folder: no '..' component, no absolute path and
        // no backslash. It also may not be '.', '..' or empty, though dots inside a name are
        // allowed.
        QTest::newRow("up and out") << "../../x.bmp" << false;
        // The first component goes into a subfolder, but the two '..' then climb above the start
        // folder.
        QTest::newRow("into another folder") << "toolsbmp/../../x.bmp" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("backslash") << "..\\x.bmp" << false;
        QTest::newRow("the folder above") << ".." << false;
        QTest::newRow("the folder itself") << "." << false;
        QTest::newRow("empty") << "" << false;
    }
    void plainnames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(picturefile::isplainname(name), plain);
    }

    // A picture outside the folder is not read through a name that climbs out of it.
    void readinfolderstaysinside()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("photos")));
        testsupport::writebytes(folder.filePath(QStringLiteral("outside.png")),
                                encoded(testimage(8, 8), "PNG"));
        testsupport::writebytes(folder.filePath(QStringLiteral("photos/inside.png")),
                                encoded(testimage(8, 8), "PNG"));
        // Both files are real pictures, so any failure below comes only from the name check, not
        // from reading.
        const QString photos = folder.filePath(QStringLiteral("photos"));
        QVERIFY(picturefile::readinfolder(photos, QStringLiteral("inside.png")).ok());
        const picturefile::Picture outside =
            picturefile::readinfolder(photos, QStringLiteral("../outside.png"));
        QVERIFY(!outside.ok());
        // The error quotes the name as it was given.
        QVERIFY(outside.error.contains(QStringLiteral("../outside.png")));
        // An absolute path to the same outside file is refused as well.
        QVERIFY(!picturefile::readinfolder(photos, folder.filePath(QStringLiteral("outside.png")))
                     .ok());
    }
};

SUITE_TEST_MAIN(PicturefileTest)
#include "tst_picturefile.moc"
