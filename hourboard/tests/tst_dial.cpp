// The day as a 24-hour dial: the sectors' angles, their colours, where the names stand, and
// the page with the hour numbers and the memo.

#include "hourboard/core/dial.h"
#include "hourboard/tests/rowtext.h"
#include "shared/testsupport/testsupport.h"

#include <QHashSeed>
#include <QTest>
#include <cmath>

using namespace hourboard;
using namespace hourboard::testing;
namespace drawing = shared::drawing;

namespace {

// Texts as wide as their characters, a character of a point size 20 twips to the point.
PageMeasure plainmeasure()
{
    return {[](const QString &text, double size) { return text.size() * size * 20.0; },
            [](double size) { return size * 26.0; }};
}

// A printable area of A4 paper with margins of 10 millimetres, in twips.
const QSizeF a4area(10772, 15704);

DialGeometry geometry()
{
    DialGeometry g;
    g.centre = QPointF(5000, 5000);
    g.radius = 3000;
    g.textsize = 11;
    g.hourring = 3600;
    g.room = QRectF(0, 1000, 10000, 8000);
    return g;
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Whether the angle (degrees from the top, clockwise) of a point lies in the sector.
bool insector(QPointF point, QPointF centre, const DialSector &sector)
{
    double angle = std::atan2(point.x() - centre.x(), centre.y() - point.y()) * 180 / M_PI;
    angle = std::fmod(angle - sector.startangle + 720, 360);
    return angle <= sector.sweep + 0.01 || angle >= 360 - 0.01;
}

QStringList texts(const drawing::Page &page)
{
    QStringList found;
    for (const drawing::Item &item : page)
        if (item.kind == drawing::Item::Kind::Text)
            found << item.text;
    return found;
}

QRectF textbox(const drawing::Item &item, const PageMeasure &measure)
{
    return QRectF(item.from, QSizeF(measure.width(item.text, item.pointsize),
                                    measure.lineheight(item.pointsize)));
}

} // namespace

class DialTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A minute is a quarter of a degree: a sector sweeps duration / 1440 × 360°.
    void sectorangles_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<double>("startangle");
        QTest::addColumn<double>("sweep");
        QTest::newRow("morning") << "9:00"
                                 << "10:30" << 135.0 << 22.5;
        QTest::newRow("from midnight") << "0:00"
                                       << "6:15" << 0.0 << 93.75;
        QTest::newRow("the whole day") << "0:00"
                                       << "24:00" << 0.0 << 360.0;
        QTest::newRow("past midnight through 0:00") << "22:00"
                                                    << "30:00" << 330.0 << 120.0;
        QTest::newRow("end typed before the start") << "23:30"
                                                    << "1:00" << 352.5 << 22.5;
        QTest::newRow("starting in the night after") << "25:00"
                                                     << "26:30" << 15.0 << 22.5;
        QTest::newRow("no length") << "13:15"
                                   << "13:15" << 198.75 << 0.0;
        QTest::newRow("seconds") << "7:00:00"
                                 << "7:20:00" << 105.0 << 5.0;
    }
    void sectorangles()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(double, startangle);
        QFETCH(double, sweep);
        const std::vector<DialSector> sectors = dialsectors({{QStringLiteral("X"), start, end}});
        QCOMPARE(sectors.size(), std::size_t(1));
        QVERIFY2(std::abs(sectors[0].startangle - startangle) <= 0.5,
                 qPrintable(QString::number(sectors[0].startangle)));
        QVERIFY2(std::abs(sectors[0].sweep - sweep) <= 0.5,
                 qPrintable(QString::number(sectors[0].sweep)));

        // On the page the sector is drawn from the centre along its arc: every corner of its
        // polygon but the centre lies on the rim, within its angles, and the arc reaches both
        // ends.
        const drawing::Page page = dialpage(
            {QStringLiteral("t"), {{QStringLiteral("X"), start, end}}, {}}, plainmeasure(), a4area);
        const auto polygon = std::find_if(page.begin(), page.end(), [](const drawing::Item &i) {
            return i.kind == drawing::Item::Kind::Polygon && i.fill;
        });
        QVERIFY(polygon != page.end());
        const QPointF centre = polygon->points.front();
        const double radius = distance(centre, polygon->points[1]);
        for (std::size_t i = 1; i < polygon->points.size(); ++i) {
            QVERIFY(std::abs(distance(centre, polygon->points[i]) - radius) < 1);
            QVERIFY(insector(polygon->points[i], centre, sectors[0]));
        }
        QVERIFY(distance(polygon->points[1], dialpoint(centre, radius, startangle)) <
                radius * 0.01);
        QVERIFY(distance(polygon->points.back(), dialpoint(centre, radius, startangle + sweep)) <
                radius * 0.01);
    }

    // Entries whose times do not read as times are not on the dial; the others keep their
    // order.
    void unreadabletimesleftout()
    {
        const std::vector<DialSector> sectors = dialsectors(
            rowsof(QStringLiteral("A 9:00 10:00; B 朝 10:00; C 11:00 ; D 12:00 12:7x; E 13:00 "
                                  "14:00; F 9 10")));
        QStringList names;
        for (const DialSector &sector : sectors)
            names << sector.name;
        QCOMPARE(names, QStringList({"A", "E", "F"}));
    }

    // A name has its colour on every page and in every run: not from Qt's hash, whose seed
    // changes from run to run.
    void colours()
    {
        const drawing::Colour meeting = namecolour(QStringLiteral("朝会"));
        QHashSeed::resetRandomGlobalSeed();
        QCOMPARE(namecolour(QStringLiteral("朝会")), meeting);
        QCOMPARE(namecolour(QStringLiteral(" 朝会 ")), meeting);
        const std::vector<DialSector> monday =
            dialsectors(rowsof("昼食 12:00 13:00; 朝会 9:00 9:30"));
        const std::vector<DialSector> friday = dialsectors(rowsof("朝会 10:00 11:00"));
        QCOMPARE(monday[1].colour, friday[0].colour);
        QVERIFY(!(monday[0].colour == monday[1].colour));
        // Light enough for black names to read on every colour.
        for (const QString name : {"会議", "昼食", "朝会", "就寝", "散歩", "買い物"}) {
            const drawing::Colour c = namecolour(name);
            QVERIFY2(0.299 * c.red + 0.587 * c.green + 0.114 * c.blue > 150, qPrintable(name));
        }
    }

    // A name stands inside its sector where it fits there whole, otherwise outside the hour
    // numbers with a line from its sector.
    void labelplace_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("inside");
        QTest::newRow("wide sector, short name") << "会議 9:00 15:00" << true;
        QTest::newRow("narrow sector") << "会議 9:00 9:10" << false;
        QTest::newRow("name longer than its sector") << "長い名前の予定です 9:00 10:00" << false;
        QTest::newRow("the whole day") << "家 0:00 24:00" << true;
        QTest::newRow("through midnight") << "睡眠 22:00 30:00" << true;
        QTest::newRow("no length") << "起床 7:00 7:00" << false;
    }
    void labelplace()
    {
        QFETCH(QString, rows);
        QFETCH(bool, inside);
        const DialGeometry g = geometry();
        const std::vector<DialSector> sectors = dialsectors(rowsof(rows));
        const std::vector<DialLabel> labels = diallabels(sectors, g, plainmeasure());
        QCOMPARE(labels.size(), std::size_t(1));
        const DialLabel &label = labels[0];
        QCOMPARE(label.inside, inside);
        QCOMPARE(label.text, sectors[0].name);
        const QRectF box = label.box;
        QCOMPARE(box.width(), plainmeasure().width(label.text, 11));
        const QList<QPointF> corners{box.topLeft(), box.topRight(), box.bottomLeft(),
                                     box.bottomRight()};
        if (inside) {
            for (const QPointF &corner : corners) {
                QVERIFY(distance(corner, g.centre) < g.radius);
                QVERIFY(sectors[0].sweep >= 360 || insector(corner, g.centre, sectors[0]));
            }
            return;
        }
        for (const QPointF &corner : corners)
            QVERIFY(distance(corner, g.centre) > g.hourring);
        QVERIFY(g.room.contains(box));
        // The leader runs from within the sector to the label's near side.
        QVERIFY(distance(label.leaderfrom, g.centre) < g.radius);
        QVERIFY(insector(label.leaderfrom, g.centre, sectors[0]));
        QVERIFY(std::abs(label.leaderto.y() - box.center().y()) < 1);
        QVERIFY(std::min(std::abs(label.leaderto.x() - box.left()),
                         std::abs(label.leaderto.x() - box.right())) < 100);
    }

    // Many short entries side by side: their names all go outside, none on another, all within
    // the room, each on its sector's side of the dial.
    void outsidelabelskeptapart()
    {
        QString rows;
        for (int i = 0; i < 24; ++i)
            rows += QStringLiteral("%1予定%2 %3:00 %3:10; ").arg(QChar(u'あ' + i)).arg(i).arg(i);
        rows.chop(2);
        const DialGeometry g = geometry();
        const std::vector<DialSector> sectors = dialsectors(rowsof(rows));
        const std::vector<DialLabel> labels = diallabels(sectors, g, plainmeasure());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            QVERIFY(!labels[i].inside);
            QVERIFY2(g.room.contains(labels[i].box), qPrintable(labels[i].text));
            const bool right = sectors[i].middleangle() <= 180;
            QCOMPARE(labels[i].box.left() > g.centre.x(), right);
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                QVERIFY2(!labels[i].box.intersects(labels[j].box),
                         qPrintable(labels[i].text + " " + labels[j].text));
        }
    }

    // Sectors are drawn in the page's order, a later one over an earlier one: a name stands
    // inside only on what shows of its sector, and names never stand on one another.
    void overlappingsectors()
    {
        const std::vector<DialSector> sectors =
            dialsectors(rowsof("仕事 9:00 18:00; 会議 9:00 18:00; 昼食 12:00 13:00; 朝 6:00 8:00"));
        const DialGeometry g = geometry();
        const std::vector<DialLabel> labels = diallabels(sectors, g, plainmeasure());
        QVERIFY(!labels[0].inside); // all of it under 会議
        QVERIFY(labels[1].inside);
        for (const QPointF &corner : {labels[1].box.topLeft(), labels[1].box.bottomRight(),
                                      labels[1].box.topRight(), labels[1].box.bottomLeft()})
            QVERIFY(!insector(corner, g.centre, sectors[2]));
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                QVERIFY(!labels[i].box.intersects(labels[j].box));
    }

    // The page: the title, the numbers 0 to 23 round the dial, the names, and the memo's lines
    // below the dial, everything within the area and no text on another.
    void page_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("memolines");
        QTest::newRow("no memo") << "" << 0;
        QTest::newRow("two lines") << "傘を持つ<BR>牛乳" << 2;
        QTest::newRow("a long line wraps") << QString(120, u'あ') << 3;
    }
    void page()
    {
        QFETCH(QString, memo);
        QFETCH(int, memolines);
        const PageMeasure measure = plainmeasure();
        const std::vector<Entry> entries =
            rowsof("睡眠 23:00 30:30; 朝食 7:00 7:30; 仕事 9:00 18:00; 夕食 19:00 20:00");
        const drawing::Page page =
            dialpage({QStringLiteral("2004年3月11日 (木)"), entries, memo}, measure, a4area);
        const QStringList shown = texts(page);
        QCOMPARE(shown.first(), QStringLiteral("2004年3月11日 (木)"));
        for (int hour = 0; hour < 24; ++hour)
            QCOMPARE(shown.count(QString::number(hour)), 1);
        for (const Entry &entry : entries)
            QVERIFY2(shown.contains(entry.name), qPrintable(entry.name));
        QCOMPARE(shown.contains(QStringLiteral("<メモ>")), memolines > 0);

        const auto memoline = [&memo](const drawing::Item &item) {
            return item.kind == drawing::Item::Kind::Text &&
                   (item.text == QStringLiteral("<メモ>") || memo.contains(item.text));
        };
        double dialbottom = 0;
        for (const drawing::Item &item : page) {
            if (!memoline(item))
                dialbottom = std::max(dialbottom, item.kind == drawing::Item::Kind::Text
                                                      ? textbox(item, measure).bottom()
                                                      : std::max(item.from.y(), item.to.y()));
        }
        int below = 0;
        QString joined;
        for (const drawing::Item &item : page) {
            if (item.kind == drawing::Item::Kind::Text && !item.text.isEmpty() &&
                memo.contains(item.text) && item.text != QStringLiteral("<メモ>")) {
                QVERIFY(item.from.y() > dialbottom);
                joined += item.text;
                ++below;
            }
        }
        QCOMPARE(below, memolines);
        QCOMPARE(joined, QString(memo).remove(QStringLiteral("<BR>")));

        for (std::size_t i = 0; i < page.size(); ++i) {
            const QRectF a = page[i].kind == drawing::Item::Kind::Text
                                 ? textbox(page[i], measure)
                                 : QRectF(page[i].from, page[i].to).normalized();
            QVERIFY2(a.left() >= 0 && a.top() >= 0 && a.right() <= a4area.width() &&
                         a.bottom() <= a4area.height(),
                     qPrintable(QStringLiteral("%1 at %2,%3 to %4,%5")
                                    .arg(page[i].text)
                                    .arg(a.left())
                                    .arg(a.top())
                                    .arg(a.right())
                                    .arg(a.bottom())));
            if (page[i].kind != drawing::Item::Kind::Text)
                continue;
            for (std::size_t j = i + 1; j < page.size(); ++j)
                if (page[j].kind == drawing::Item::Kind::Text)
                    QVERIFY2(!a.intersects(textbox(page[j], measure)),
                             qPrintable(page[i].text + " " + page[j].text));
        }
    }

    // A memo longer than the page holds ends with "…" on the last line there is room for.
    void memocutshort()
    {
        const PageMeasure measure = plainmeasure();
        const drawing::Page page = dialpage(
            {QStringLiteral("t"), {}, QStringList(200, QStringLiteral("買い物")).join("<BR>")},
            measure, a4area);
        const drawing::Item &last = page.back();
        QVERIFY(last.text.endsWith(u'…'));
        QVERIFY(textbox(last, measure).bottom() <= a4area.height());
        QVERIFY(last.from.y() + 2 * measure.lineheight(10) > a4area.height());
    }

    void titles()
    {
        Timetable m;
        m.pagedate = QDate(2004, 3, 11);
        QCOMPARE(dialtitle(m), QStringLiteral("2004年3月11日 (木)"));
        m.weekcommander = QStringLiteral("weekmode");
        m.templateday = 2;
        QCOMPARE(dialtitle(m), QStringLiteral("月曜日の予定"));
        m.templateday = 1;
        QCOMPARE(dialtitle(m), QStringLiteral("日曜日の予定"));
    }
};

SUITE_TEST_MAIN(DialTest)
#include "tst_dial.moc"
