// A page's drawing items on a preview surface and on a painter's device, and the default
// printer when the printing system has none.

#include "shared/testsupport/testsupport.h"
#include "shared/ui/appearance.h"
#include "shared/ui/pagedrawing.h"
#include "shared/ui/printing.h"
#include "shared/ui/surface.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace drawing = shared::drawing;
using Op = shared::Surface::Operation;

namespace {

const drawing::Colour blue{192, 192, 255};
const drawing::Colour grey{220, 220, 220};

// The smallest rectangle holding the pixels of the image that differ from white.
QRect inkbounds(const QImage &image, const QRect &within)
{
    QRect bounds;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

class PageDrawingTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_clientsettings;

private Q_SLOTS:
    void initTestCase()
    {
        // No printing system to ask: a socket where none listens, and no client settings of
        // the machine or the user.
        qputenv("CUPS_SERVER", QFile::encodeName(m_clientsettings.filePath("none.sock")));
        qputenv("CUPS_SERVERROOT", QFile::encodeName(m_clientsettings.path()));
    }

    void itemsbecomesurfaceoperations()
    {
        shared::Surface surface(shared::Surface::Unit::Twips);
        const QFont face = shared::appearance::uifont();
        drawing::drawonsurface({drawing::text({200, 300}, QStringLiteral("題"), 14),
                                drawing::line({0, 1330}, {11600, 1330}, grey),
                                drawing::box({7000, 1500}, {3600, 1650}, drawing::black, blue)},
                               surface, face);
        const auto &ops = surface.operations();
        QCOMPARE(ops.size(), std::size_t(3));
        QCOMPARE(ops[0].kind, Op::Kind::Text);
        QCOMPARE(ops[0].points.first(), QPointF(200, 300));
        QCOMPARE(ops[0].font.pointSizeF(), 14.0);
        QCOMPARE(ops[0].font.family(), face.family());
        QCOMPARE(ops[0].pen, QColor(Qt::black));
        QCOMPARE(ops[1].kind, Op::Kind::Line);
        QCOMPARE(ops[1].points, QPolygonF({QPointF(0, 1330), QPointF(11600, 1330)}));
        QCOMPARE(ops[1].pen, QColor(220, 220, 220));
        QCOMPARE(ops[2].kind, Op::Kind::Box);
        QCOMPARE(ops[2].pen, QColor(Qt::black));
        QCOMPARE(ops[2].fill, QColor(192, 192, 255));
    }

    // Further lines of a text go on at the left edge, one line height lower each.
    void furtherlinesstartattheleftedge()
    {
        shared::Surface surface(shared::Surface::Unit::Twips);
        const QFont face = shared::appearance::uifont();
        drawing::drawonsurface(
            {drawing::text({3000, 300}, QStringLiteral("<メモ> 一行目\n二行目\r\n三行目"), 10)},
            surface, face);
        const auto &ops = surface.operations();
        QCOMPARE(ops.size(), std::size_t(3));
        QFont ten = face;
        ten.setPointSizeF(10);
        const double height = surface.textheight(ten);
        QVERIFY(height > 150);
        QCOMPARE(ops[0].text, QStringLiteral("<メモ> 一行目"));
        QCOMPARE(ops[0].points.first(), QPointF(3000, 300));
        QCOMPARE(ops[1].text, QStringLiteral("二行目"));
        QCOMPARE(ops[1].points.first(), QPointF(0, 300 + height));
        QCOMPARE(ops[2].text, QStringLiteral("三行目"));
        QCOMPARE(ops[2].points.first(), QPointF(0, 300 + 2 * height));
    }

    // On a device of 192 dots per inch a twip is 2/15 of a dot: boxes, lines and texts land
    // where their twips say, and lines are as wide as a screen pixel, two dots here, covering
    // the dots right of and below their points as the preview's pixels do.
    void painteroncustomresolution()
    {
        const double dpi = 192;
        QImage image(1000, 600, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
        image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            drawing::drawonpainter({drawing::box({1500, 1500}, {3000, 2250}, drawing::black, blue),
                                    drawing::line({4500, 750}, {6000, 750}, grey),
                                    drawing::text({750, 3000}, QStringLiteral("予定\n始"), 11)},
                                   painter, dpi, shared::appearance::uifont());
        }
        // The box: corners at 200,200 and 400,300, its outline two dots wide on its edges.
        QCOMPARE(inkbounds(image, QRect(150, 150, 300, 200)), QRect(200, 200, 202, 102));
        QCOMPARE(QColor(image.pixel(300, 250)), QColor(192, 192, 255));
        QCOMPARE(QColor(image.pixel(201, 250)), QColor(Qt::black));
        QCOMPARE(QColor(image.pixel(400, 250)), QColor(Qt::black));
        QCOMPARE(QColor(image.pixel(399, 250)), QColor(192, 192, 255));
        QCOMPARE(QColor(image.pixel(300, 201)), QColor(Qt::black));
        QCOMPARE(QColor(image.pixel(300, 202)), QColor(192, 192, 255));
        // The line: 600,100 to 800,100.
        QCOMPARE(inkbounds(image, QRect(550, 50, 300, 100)), QRect(600, 100, 202, 2));
        QCOMPARE(QColor(image.pixel(700, 100)), QColor(220, 220, 220));
        // The text's first line starts at 100,400; an 11-point line is about 30 dots high at
        // this resolution, and the second line starts at the left edge below it.
        const QRect first = inkbounds(image, QRect(0, 380, 1000, 45));
        QVERIFY2(
            first.left() >= 100 && first.left() <= 106 && first.top() >= 400 && first.top() <= 412,
            qPrintable(QStringLiteral("first line at %1,%2").arg(first.left()).arg(first.top())));
        const QRect second = inkbounds(image, QRect(0, first.bottom() + 3, 1000, 40));
        QVERIFY2(second.isValid() && second.left() <= 6,
                 qPrintable(
                     QStringLiteral("second line at %1,%2").arg(second.left()).arg(second.top())));
    }

    // A polygon: its corners on the surface, and on a device of 192 dots per inch filled
    // inside them with its outline on its edges, as the preview draws it; a page made larger
    // takes its corners along.
    void polygons()
    {
        const std::vector<QPointF> triangle{{1500, 1500}, {4500, 1500}, {1500, 4500}};
        shared::Surface surface(shared::Surface::Unit::Twips);
        drawing::drawonsurface({drawing::polygon(triangle, drawing::black, blue)}, surface,
                               shared::appearance::uifont());
        QCOMPARE(surface.operations().size(), std::size_t(1));
        const Op &op = surface.operations().front();
        QCOMPARE(op.kind, Op::Kind::Polygon);
        QCOMPARE(op.points, QPolygonF({triangle[0], triangle[1], triangle[2]}));
        QCOMPARE(op.pen, QColor(Qt::black));
        QCOMPARE(op.fill, QColor(192, 192, 255));

        const double dpi = 192;
        QImage image(700, 700, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            drawing::drawonpainter({drawing::polygon(triangle, drawing::black, blue)}, painter, dpi,
                                   shared::appearance::uifont());
        }
        // Corners at 200,200, 600,200 and 200,600 in dots.
        const QRect bounds = inkbounds(image, image.rect());
        QVERIFY2(qAbs(bounds.left() - 200) <= 1 && qAbs(bounds.top() - 200) <= 1 &&
                     qAbs(bounds.right() - 601) <= 2 && qAbs(bounds.bottom() - 601) <= 2,
                 qPrintable(QStringLiteral("%1,%2 to %3,%4")
                                .arg(bounds.left())
                                .arg(bounds.top())
                                .arg(bounds.right())
                                .arg(bounds.bottom())));
        QCOMPARE(QColor(image.pixel(300, 300)), QColor(192, 192, 255));
        QCOMPARE(QColor(image.pixel(500, 500)), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(400, 201)), QColor(Qt::black));

        const drawing::Page twice = drawing::scaled({drawing::polygon(triangle, {}, blue)}, 2);
        QCOMPARE(twice.front().points[1], QPointF(9000, 3000));
        QCOMPARE(twice.front().to, QPointF(9000, 9000));
    }

    // Widened lines and outlines lie centred on their points; an ellipse fills its box; a
    // picture's part is stretched over its box, given by its key, and left out when none is
    // given.
    void widthsellipsesandpictures()
    {
        const double dpi = 96; // 15 twips a dot
        QImage image(400, 300, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
        image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
        image.fill(Qt::white);
        QImage picture(4, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (int y = 0; y < 2; ++y)
            picture.setPixel(3, y, qRgb(0, 0, 255)); // the right column blue
        const drawing::Pictures pictures = [&picture](const QString &key) {
            return key == QStringLiteral("plan") ? picture : QImage();
        };
        {
            QPainter painter(&image);
            drawing::drawonpainter(
                {drawing::widened(drawing::line({150, 1500}, {1500, 1500}, drawing::black), 75),
                 drawing::ellipse({3000, 300}, {4500, 1800}, drawing::black),
                 drawing::picture({300, 3000}, {1800, 3750}, QStringLiteral("plan"),
                                  QRectF(0, 0, 3, 2)),
                 drawing::picture({3000, 3000}, {4500, 3750}, QStringLiteral("unknown"), {})},
                painter, dpi, shared::appearance::uifont(), pictures);
        }
        // The line: 10,100 to 100,100, five dots wide about y = 100.
        const QRect line = inkbounds(image, QRect(0, 80, 130, 40));
        QVERIFY2(line.top() >= 97 && line.top() <= 98 && line.height() >= 5 && line.height() <= 6,
                 qPrintable(QStringLiteral("line %1,%2 %3 high")
                                .arg(line.left())
                                .arg(line.top())
                                .arg(line.height())));
        // The ellipse: a circle of 100 dots about 250,70, its middle empty.
        const QRect circle = inkbounds(image, QRect(180, 0, 150, 150));
        QVERIFY(std::abs(circle.center().x() - 250) <= 1 &&
                std::abs(circle.center().y() - 70) <= 1);
        QVERIFY(std::abs(circle.width() - 100) <= 2);
        QCOMPARE(QColor(image.pixel(250, 70)), QColor(Qt::white));
        // The picture's red part over 20,200 to 120,250; its blue column not shown.
        QCOMPARE(QColor(image.pixel(30, 210)), QColor(Qt::red));
        QCOMPARE(QColor(image.pixel(115, 245)), QColor(Qt::red));
        QCOMPARE(inkbounds(image, QRect(0, 180, 400, 100)), QRect(20, 200, 100, 50));
    }

    void noprinterandwhy()
    {
        const shared::printing::DefaultPrinter printer = shared::printing::defaultprinter();
        QVERIFY(!printer.found());
        QVERIFY2(printer.problem.startsWith(QStringLiteral("使用できるプリンタがありません。")),
                 qPrintable(printer.problem));
        // What the printing system itself says about it is passed on.
        QVERIFY2(printer.problem.contains(QStringLiteral("印刷システムの状態:")),
                 qPrintable(printer.problem));

        const shared::printing::PrintResult result =
            shared::printing::printpage({drawing::text({0, 0}, QStringLiteral("a"), 11)},
                                        shared::appearance::uifont(), QStringLiteral("test"));
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(printer.problem), qPrintable(result.error));
    }
};

SUITE_TEST_MAIN(PageDrawingTest)
#include "tst_pagedrawing.moc"
