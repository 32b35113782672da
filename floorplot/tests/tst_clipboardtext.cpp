// A shape as clipboard text: written exactly as other plan windows read it, and read back from
// texts this program or another one put on the clipboard.

#include "floorplot/core/clipboardtext.h"
#include "shared/testsupport/testsupport.h"

#include <QRegularExpression>

#include <cmath>

using namespace floorplot;

// Lets ShapeRow serve as a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(ShapeRow)

namespace {

ShapeRow shape(const QString &name, double kind, qint32 colour, const Offsets &offsets)
{
    ShapeRow row;
    row.name = name;
    row.kind = kind;
    row.color = colour;
    row.offsets = offsets;
    return row;
}

QString lines(const QStringList &list)
{
    // Ends the last line with CR LF too, as the written clipboard text does.
    return list.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The text of a default new rectangle, 0.5 m square, from line 3 on.
const QStringList rectanglelines = {"NewShape1", " 2",   " 0",   "-.25", "-.25", " .25",
                                    "-.25",      " .25", " .25", "-.25", " .25", " 0"};

// The row that rectanglelines reads as: kind 2, colour 0, the four corners at ±0.25 and a ninth
// offset of 0.
ShapeRow rectangle()
{
    return shape(QStringLiteral("NewShape1"), 2, 0,
                 {-.25, -.25, .25, -.25, .25, .25, -.25, .25, 0});
}

void comparerows(const ShapeRow &actual, const ShapeRow &expected)
{
    QCOMPARE(actual.name, expected.name);
    QCOMPARE(actual.kind, expected.kind);
    QCOMPARE(actual.color, expected.color);
    for (std::size_t k = 0; k < 9; ++k) {
        // The tolerance is relative, with a floor of 1: 1e-20 is allowed an error of 1e-14, and
        // 123456789012345 about 1.2.
        const double tolerance = 1e-14 * std::max(1.0, std::fabs(expected.offsets[k]));
        QVERIFY2(std::fabs(actual.offsets[k] - expected.offsets[k]) <= tolerance,
                 qPrintable(QStringLiteral("field %1").arg(k + 3)));
    }
    // A row read from the clipboard is never marked deleted.
    QVERIFY(!actual.deleted);
}

} // namespace

class ClipboardTextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesthetext()
    {
        // The marker line has two blanks. Numbers have a leading blank unless negative and no 0
        // before the point, and every line, "end" included, ends in CR LF.
        QCOMPARE(clipboardtext(rectangle()),
                 lines(QStringList{"FLOORPLOT  CLIPBOARDDATA", "oneselectmode"} + rectanglelines +
                       QStringList{"end"}));
    }

    // Every kind read back as it was written: name, kind, colour, turned offsets and sides.
    void roundtrip_data()
    {
        QTest::addColumn<ShapeRow>("row");
        // The turned rectangle's offsets are the corners of a 1.2 by 0.6 rectangle turned by 0.5
        // radians.
        const double c = std::cos(0.5);
        const double s = std::sin(0.5);
        QTest::newRow("line") << shape("物干し竿", 1, 192, {-1.5, 0, 1.5, 0, 0, 0, 0, 0, 0});
        QTest::newRow("turned rectangle")
            << shape("机", 2, 32768,
                     {-.6 * c + .3 * s, -.6 * s - .3 * c, .6 * c + .3 * s, .6 * s - .3 * c,
                      .6 * c - .3 * s, .6 * s + .3 * c, -.6 * c - .3 * s, -.6 * s + .3 * c, 0});
        QTest::newRow("circle in the window-text colour")
            << shape("丸テーブル", 3, windowtextcolour, {-.4, -.4, .4, -.4, .4, .4, -.4, .4, 0});
        QTest::newRow("triangle") << shape("棚", 4, 8388608,
                                           vertexoffsets(ShapeKind::Triangle, 3, 4, 5));
        QTest::newRow("no kind, empty name") << shape("", 0, 0, {});
        // Extremes of size and a 15-digit integer must survive the written number form within
        // comparerows' tolerance.
        QTest::newRow("tiny and huge numbers")
            << shape("x", 2, 0, {1e-20, -1e20, 0.1, 123456789012345, 0, 0, 0, 0, 0});
    }
    void roundtrip()
    {
        QFETCH(ShapeRow, row);
        const auto read = parseclipboardtext(clipboardtext(row));
        QVERIFY(std::holds_alternative<ShapeRow>(read));
        comparerows(std::get<ShapeRow>(read), row);
    }

    // Texts from elsewhere: ordinary text is not ours; a marked text that breaks off, or
    // whose number lines do not all hold numbers, is refused, naming the line; line ends of
    // any kind and whatever follows the row are taken as they come.
    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("refusal"); // -1: read
        QTest::addColumn<ShapeRow>("row");
        // The 1-based input line a refusal names, or 0 when it names none.
        QTest::addColumn<int>("badline");
        const QString marker = QStringLiteral("FLOORPLOT  CLIPBOARDDATA");
        const int read = -1;
        const int unmarked = ClipboardRefusal::Unmarked;
        const int cutshort = ClipboardRefusal::Short;
        const int nonumber = ClipboardRefusal::NoNumber;
        QTest::newRow("nothing") << QString() << unmarked << ShapeRow{} << 0;
        QTest::newRow("ordinary text")
            << QStringLiteral("机 1.2 x 0.6\r\n") << unmarked << ShapeRow{} << 0;
        // The marker must match with both of its blanks; with one blank the text is not taken as
        // clipboard data at all.
        QTest::newRow("one blank in the marker")
            << lines(QStringList{"FLOORPLOT CLIPBOARDDATA", "oneselectmode"} + rectanglelines)
            << unmarked << ShapeRow{} << 0;
        // The marker with nothing after it is cut short, and no line is named.
        QTest::newRow("marker alone") << marker << cutshort << ShapeRow{} << 0;
        // Only 11 of the 12 row lines, so the last offset is missing.
        QTest::newRow("breaks off before the last field")
            << lines(QStringList{marker, "oneselectmode"} + rectanglelines.mid(0, 11)) << cutshort
            << ShapeRow{} << 0;
        QTest::newRow("last field without a line end, no end line")
            << lines(QStringList{marker, "oneselectmode"} + rectanglelines).chopped(2) << read
            << rectangle() << 0;
        QTest::newRow("line feeds only")
            << (QStringList{marker, "oneselectmode"} + rectanglelines + QStringList{"end"})
                   .join(u'\n')
            << read << rectangle() << 0;
        // A first line that only starts with the marker, any second line and trailing lines are
        // all accepted.
        QTest::newRow("any second line, anything after the row")
            << lines(QStringList{marker + "!", "twoselectmode"} + rectanglelines +
                     QStringList{"more", "text"})
            << read << rectangle() << 0;
        QStringList words = rectanglelines;
        words[3] = QStringLiteral("left");
        QTest::newRow("a word where a number belongs")
            << lines(QStringList{marker, "oneselectmode"} + words) << nonumber << ShapeRow{} << 6;
        QStringList unit = rectanglelines;
        unit[11] = QStringLiteral(" 0m");
        QTest::newRow("a unit after the last number")
            << lines(QStringList{marker, "oneselectmode"} + unit) << nonumber << ShapeRow{} << 14;
        QStringList empty = rectanglelines;
        empty[1] = QString();
        QTest::newRow("an empty kind")
            << lines(QStringList{marker, "oneselectmode"} + empty) << nonumber << ShapeRow{} << 4;
        QStringList comma = rectanglelines;
        comma[0] = QStringLiteral("机,大");
        QTest::newRow("a comma in the name") << lines(QStringList{marker, "oneselectmode"} + comma)
                                             << int(ClipboardRefusal::Comma) << ShapeRow{} << 3;
        QStringList wide = rectanglelines;
        wide[2] = QStringLiteral(" 99999999999");
        ShapeRow held = rectangle();
        // A colour of 99999999999 is read but held to the largest qint32.
        held.color = std::numeric_limits<qint32>::max();
        QTest::newRow("colour beyond 32 bits: held to the range")
            << lines(QStringList{marker, "oneselectmode"} + wide) << read << held << 0;
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(int, refusal);
        QFETCH(ShapeRow, row);
        QFETCH(int, badline);
        const auto read = parseclipboardtext(text);
        if (refusal >= 0) {
            QVERIFY(std::holds_alternative<ClipboardRefusal>(read));
            const ClipboardRefusal refused = std::get<ClipboardRefusal>(read);
            QCOMPARE(int(refused.reason), refusal);
            QCOMPARE(refused.line, badline);
            // The refusal's text must be the named input line itself, found by splitting on either
            // kind of line end.
            if (badline > 0)
                QCOMPARE(refused.text, text.split(QRegularExpression("\r?\n")).at(badline - 1));
            return;
        }
        QVERIFY(std::holds_alternative<ShapeRow>(read));
        comparerows(std::get<ShapeRow>(read), row);
    }
};

SUITE_TEST_MAIN(ClipboardTextTest)
#include "tst_clipboardtext.moc"
