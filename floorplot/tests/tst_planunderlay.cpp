#include "floorplot/core/underlay.h"
#include "floorplot/ui/frmMain.h"
#include "floorplot/ui/planfiles.h"
#include "floorplot/ui/planhistory.h"
#include "floorplot/ui/planscene.h"
#include "floorplot/ui/planunderlay.h"
#include "floorplot/ui/surfaceview.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/filedialogs.h"
#include "shared/ui/messages.h"

#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtEndian>
#include <cmath>

using namespace floorplot;
namespace messages = shared::messages;
namespace filedialogs = shared::filedialogs;

namespace {

// A floor plan of 1,200 × 1,000 pixels: white, with walls round it.
QString drawplan(const QString &path)
{
    QImage image(1200, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 8));
    painter.drawRect(20, 20, 1160, 960);
    painter.end();
    image.save(path);
    return path;
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG of side × side pixels, one bit each, all white.
void writebigpng(const QString &path, int side)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&png](const char *type, const QByteArray &data) {
        const QByteArray body = QByteArray(type, 4) + data;
        char number[4];
        qToBigEndian(quint32(data.size()), number);
        png += QByteArray(number, 4) + body;
        qToBigEndian(crc32(body), number);
        png += QByteArray(number, 4);
    };
    QByteArray header(13, 0);
    qToBigEndian(quint32(side), header.data());
    qToBigEndian(quint32(side), header.data() + 4);
    header[8] = 1; // one bit a pixel, grey
    chunk("IHDR", header);
    const int rowbytes = (side + 7) / 8;
    QByteArray rows;
    rows.reserve(qsizetype(side) * (rowbytes + 1));
    const QByteArray row = QByteArray(1, 0) + QByteArray(rowbytes, char(0xff));
    for (int y = 0; y < side; ++y)
        rows += row;
    // qCompress puts the length in front of the zlib stream that PNG takes.
    chunk("IDAT", qCompress(rows, 1).mid(4));
    chunk("IEND", {});
    testsupport::writebytes(path, png);
}

void answerinput(double metres)
{
    testsupport::whenmodalopens<QInputDialog>([metres](QInputDialog *dialog) {
        dialog->setDoubleValue(metres);
        dialog->accept();
    });
}

QAction *menuaction(frmMain &window, const QString &text)
{
    for (QAction *action : window.contextmenu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QPoint onscreen(const frmMain &window, QPointF scenepoint)
{
    return window.Baseframe->mapFromScene(scenepoint);
}

} // namespace

class PlanUnderlayTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_folder;
    QString m_picture;

private Q_SLOTS:
    void initTestCase() { m_picture = drawplan(m_folder.filePath(QStringLiteral("madori.png"))); }

    void init()
    {
        messages::clearshown();
        filedialogs::clearasked();
    }

    // The underlay lives beside the plan: the plan file is the same, byte for byte, with and
    // without it; its own file is written with the plan and read with it; taken away and
    // saved, the plan leaves no underlay file behind.
    void besidetheplan()
    {
        QTemporaryDir folder;
        const QString plan = folder.filePath(QStringLiteral("room.shp"));
        frmMain window;
        window.show();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        filedialogs::queuefilename(plan);
        QVERIFY(window.files()->savefile());
        const QByteArray without = testsupport::readbytes(plan);

        filedialogs::queuefilename(m_picture);
        QVERIFY(menuaction(window, QStringLiteral("下絵…")));
        menuaction(window, QStringLiteral("下絵…"))->trigger();
        QVERIFY(window.scene()->underlay()->isVisible());
        QCOMPARE(window.scene()->underlay()->opacity(), 0.5);
        QVERIFY(window.plan().changed());
        QVERIFY(window.files()->quicksave());
        QCOMPARE(testsupport::readbytes(plan), without);
        const QByteArray beside = testsupport::readbytes(underlaypath(plan));
        QVERIFY2(beside.startsWith("picture=../"), beside.constData());
        QVERIFY(beside.endsWith("strength=50\r\n"));

        frmMain again;
        again.show();
        again.opencommandline(plan);
        QVERIFY(messages::shown().isEmpty());
        QVERIFY(again.underlay()->underlay());
        QCOMPARE(underlaytext(*again.underlay()->underlay(), folder.path()),
                 underlaytext(*window.underlay()->underlay(), folder.path()));
        QVERIFY(again.scene()->underlay()->isVisible());
        QCOMPARE(again.scene()->underlay()->place(), window.scene()->underlay()->place());

        menuaction(again, QStringLiteral("下絵を外す"))->trigger();
        QVERIFY(!again.scene()->underlay()->isVisible());
        QVERIFY(again.files()->quicksave());
        QVERIFY(!QFile::exists(underlaypath(plan)));
        QCOMPARE(testsupport::readbytes(plan), without);
    }

    // A picture that is gone: the plan opens all the same, the user is told which picture,
    // and the underlay is kept for when the picture is back.
    void missingpicture()
    {
        QTemporaryDir folder;
        const QString plan = folder.filePath(QStringLiteral("room.shp"));
        testsupport::writebytes(plan, "2,2,0,0,0,0,\r\n\r\n");
        const QByteArray beside = "picture=scans/gone.png\r\nmetresperpixel=.01\r\nleft=0\r\n"
                                  "top=0\r\nstrength=60\r\n";
        testsupport::writebytes(underlaypath(plan), beside);
        frmMain window;
        window.show();
        window.opencommandline(plan);
        QCOMPARE(window.files()->planfile(), plan);
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY2(messages::shown().first().text.contains(folder.filePath("scans/gone.png")),
                 qPrintable(messages::shown().first().text.toUtf8().toPercentEncoding()));
        QVERIFY(!window.scene()->underlay()->isVisible());
        QVERIFY(window.underlay()->underlay());
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        QVERIFY(window.files()->quicksave());
        QCOMPARE(testsupport::readbytes(underlaypath(plan)), beside);
    }

    // 縮尺を合わせる: two clicks on marks 1,000 picture pixels apart, called 3.64 m; the ruler
    // then reads 1.82 m between marks 500 pixels apart. One step of the history.
    void calibration()
    {
        frmMain window;
        window.resize(1200, 900);
        window.show();
        QVERIFY(window.underlay()->usepicture(m_picture));
        const Underlay before = *window.underlay()->underlay();
        QWidget *surface = window.Baseframe->viewport();
        menuaction(window, QStringLiteral("縮尺を合わせる"))->trigger();
        QVERIFY(window.calibrating());
        QVERIFY(window.areainfo->text().contains(QStringLiteral("1 点目")));
        QTest::mouseClick(surface, Qt::LeftButton, {},
                          onscreen(window, window.underlay()->sceneat({100, 100})));
        QVERIFY(window.areainfo->text().contains(QStringLiteral("2 点目")));
        answerinput(3.64);
        QTest::mouseClick(surface, Qt::LeftButton, {},
                          onscreen(window, window.underlay()->sceneat({1100, 100})));
        QVERIFY(!window.calibrating());
        QVERIFY(window.areainfo->text().startsWith(QStringLiteral("床 ")));
        QVERIFY(std::abs(window.underlay()->underlay()->metresperpixel - 0.00364) <
                0.00364 * 0.005);

        Plan &plan = window.plan();
        plan.setruler(true);
        plan.rulerpress(window.underlay()->sceneat({300, 600}));
        plan.rulermove(window.underlay()->sceneat({300, 100}), 1);
        const double reading = plan.ruler().reading.toDouble();
        QVERIFY2(std::abs(reading - 1.82) <= 1.82 * 0.005, qPrintable(plan.ruler().reading));

        QCOMPARE(window.history()->stack()->count(), 2); // the picture, its scale
        window.history()->undo();
        QCOMPARE(*window.underlay()->underlay(), before);
    }

    // Esc, or another button, ends the picking without a change.
    void calibrationcancelled()
    {
        frmMain window;
        window.show();
        QVERIFY(window.underlay()->usepicture(m_picture));
        const Underlay before = *window.underlay()->underlay();
        window.startcalibration();
        QTest::mouseClick(window.Baseframe->viewport(), Qt::RightButton, {}, QPoint(100, 100));
        QVERIFY(!window.calibrating());
        QCOMPARE(*window.underlay()->underlay(), before);
        QCOMPARE(window.history()->stack()->count(), 1);
    }

    // A drag with Shift held moves the underlay, not the shapes: one step.
    void shiftdrag()
    {
        frmMain window;
        window.show();
        QVERIFY(window.underlay()->usepicture(m_picture));
        const Underlay before = *window.underlay()->underlay();
        const QRectF place = window.scene()->underlay()->place();
        QWidget *surface = window.Baseframe->viewport();
        const QPoint start = onscreen(window, place.center());
        QTest::mousePress(surface, Qt::LeftButton, Qt::ShiftModifier, start);
        QTest::mouseMove(surface, start + QPoint(10, 5));
        QTest::mouseMove(surface, start + QPoint(20, 10));
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::ShiftModifier, start + QPoint(20, 10));
        QCOMPARE(window.scene()->underlay()->place().topLeft(),
                 place.topLeft() + QPointF(300, 150));
        const double scale = window.plan().areascale();
        QVERIFY(std::abs(window.underlay()->underlay()->left - (before.left + 300 / scale)) < 1e-9);
        QCOMPARE(window.history()->stack()->count(), 2);
        window.history()->undo();
        QCOMPARE(window.scene()->underlay()->place(), place);
    }

    // A picture of 20,000 × 20,000 pixels that the picture reader cannot scale down within
    // its bound (one bit a pixel is decoded whole, 400 MB) is refused with a word: the window
    // goes on with the underlay it had.
    void bigpicture()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("big.png"));
        writebigpng(path, 20000);
        frmMain window;
        window.show();
        QVERIFY(window.underlay()->usepicture(m_picture));
        const Underlay before = *window.underlay()->underlay();
        messages::clearshown();
        QVERIFY(!window.underlay()->usepicture(path));
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown().first().text.contains(path));
        QCOMPARE(*window.underlay()->underlay(), before);
        QVERIFY(window.scene()->underlay()->isVisible());
        QCOMPARE(window.history()->stack()->count(), 1);
    }

    // 濃さ in the context menu: the slider sets how strongly the underlay shows.
    void strength()
    {
        frmMain window;
        window.show();
        QVERIFY(window.underlay()->usepicture(m_picture));
        auto *slider = window.contextmenu()->findChild<QSlider *>(QStringLiteral("strength"));
        QVERIFY(slider);
        QCOMPARE(slider->minimum(), 10);
        QCOMPARE(slider->maximum(), 100);
        QCOMPARE(slider->value(), 50);
        slider->setValue(80);
        QCOMPARE(window.scene()->underlay()->opacity(), 0.8);
        QCOMPARE(window.underlay()->underlay()->strength, 80);
        window.history()->undo();
        QCOMPARE(window.scene()->underlay()->opacity(), 0.5);
    }
};

SUITE_TEST_MAIN(PlanUnderlayTest)
#include "tst_planunderlay.moc"
