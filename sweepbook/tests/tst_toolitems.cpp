#include "shared/core/dates.h"
#include "shared/core/twips.h"
#include "shared/ui/messages.h"
#include "startedframe.h"
#include "sweepbook/ui/frmBmpselector.h"
#include "sweepbook/ui/frmToolitems.h"
#include "sweepbook/ui/toolpicture.h"
#include "sweepbook/ui/toolpictures.h"

#include <QImageReader>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace sweepbook;
using namespace sweepbook::tests;
namespace messages = shared::messages;

namespace {

// A workbook whose first rows hold the given tools, one row per entry ("a.bmp,b.bmp").
QByteArray workbookwithtools(const QStringList &rows)
{
    QString text = QStringLiteral("[sweepbook]\r\n");
    for (int i = 0; i < rows.size(); ++i)
        text += QStringLiteral("台所,項目%1,1,7,,\r\n").arg(i);
    text += QStringLiteral("[cleaningtools]\r\n");
    for (const QString &row : rows) {
        QStringList entries = row.isEmpty() ? QStringList() : row.split(u',');
        while (entries.size() < toolsperrow)
            entries.append(QString());
        text += entries.join(u',') + QStringLiteral(",\r\n");
    }
    return testsupport::cp932(text);
}

QStringList numberedtools(int count)
{
    QStringList tools;
    for (int i = 0; i < count; ++i)
        tools.append(QStringLiteral("t%1.bmp").arg(i));
    return tools;
}

QStringList rowtools(const Started &s, int index)
{
    return s.frame->data().toolsofrow(index);
}

QStringList shownnames(frmToolitems *panel)
{
    QStringList names;
    for (int i = 0; i < panel->Cleaningtoolslist().size(); ++i)
        names.append(panel->bmplabel(i)->text());
    return names;
}

// Works on the picture selector as soon as "追加" has opened it; a selector still open after
// the work is closed, so that no test waits on it. Returns whether the work ran.
class Selectorwork : public QObject
{
public:
    explicit Selectorwork(std::function<void(frmBmpselector &)> work)
    {
        QTimer::singleShot(0, this, [this, work] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *selector = qobject_cast<frmBmpselector *>(modal)) {
                work(*selector);
                ran = true;
            }
            if (modal && modal->isVisible())
                modal->close();
        });
    }
    bool ran = false;
};

void pressappend(const Started &s)
{
    QTest::mouseClick(s.find<QPushButton>(s.frame->toolitems(), "cmdAppend"), Qt::LeftButton);
}

void pressdelete(const Started &s)
{
    QTest::mouseClick(s.find<QPushButton>(s.frame->toolitems(), "cmddel"), Qt::LeftButton);
}

} // namespace

class ToolitemsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        shared::clock::setfixedtoday(QDate(2009, 5, 3));
        messages::clearshown();
    }

    // A row holds ten tools at most: the first marked picture beyond them and every one after
    // it are refused with one message.
    void tenatmost_data()
    {
        QTest::addColumn<int>("existing");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("9 tools, two marked: the first is added") << 9 << QStringList{"a.bmp"};
        QTest::newRow("10 tools, two marked: none is added") << 10 << QStringList{};
    }
    void tenatmost()
    {
        QFETCH(int, existing);
        QFETCH(QStringList, added);
        Started s(workbookwithtools({numberedtools(existing).join(u',')}),
                  {"a.bmp", "b.bmp", "c.bmp"});
        Selectorwork work([](frmBmpselector &selector) {
            QCOMPARE(selector.files(), (QStringList{"a.bmp", "b.bmp", "c.bmp"}));
            QTest::mouseClick(selector.bmpimage(2), Qt::LeftButton);
            QTest::mouseClick(selector.bmplabel(0), Qt::LeftButton);
            QVERIFY(selector.marked(0) && !selector.marked(1) && selector.marked(2));
            QTest::mouseClick(selector.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        });
        pressappend(s);
        QVERIFY(work.ran);
        const QStringList expected = numberedtools(existing) + added;
        QCOMPARE(rowtools(s, 0), expected);
        QCOMPARE(s.frame->toolitems()->Cleaningtoolslist().names(), expected);
        QCOMPARE(messages::shown().size(), 1);
        QCOMPARE(messages::shown()[0].text, QStringLiteral("10をこえて登録することはできません。"));
        QCOMPARE(messages::shown()[0].title, QStringLiteral("Sweepbook"));
    }

    // The same picture can be added twice and is then shown twice.
    void samepicturetwice()
    {
        Started s(workbookwithtools({"a.bmp"}), {"a.bmp"});
        Selectorwork work([](frmBmpselector &selector) {
            selector.toggle(0);
            selector.ok();
        });
        pressappend(s);
        QVERIFY(work.ran);
        frmToolitems *panel = s.frame->toolitems();
        QCOMPARE(rowtools(s, 0), (QStringList{"a.bmp", "a.bmp"}));
        QCOMPARE(shownnames(panel), (QStringList{"a", "a"}));
        QVERIFY(panel->bmpimage(0)->haspicture() && panel->bmpimage(1)->haspicture());
        QCOMPARE(panel->bmpimage(1)->geometry(), shared::twips::rect(420, 1590, 1560, 1170));
        QVERIFY(messages::shown().isEmpty());
    }

    // "削除" removes the marked tools only, and rewrites the same tools when none is marked.
    void deletemarked()
    {
        Started s(workbookwithtools({"", "a.bmp,b.bmp,c.bmp"}), {"a.bmp", "b.bmp", "c.bmp"});
        s.presscell(2, 2);
        frmToolitems *panel = s.frame->toolitems();
        pressdelete(s);
        QCOMPARE(rowtools(s, 1), (QStringList{"a.bmp", "b.bmp", "c.bmp"}));
        QCOMPARE(shownnames(panel), (QStringList{"a", "b", "c"}));

        QTest::mouseClick(panel->bmplabel(2), Qt::LeftButton);
        QTest::mouseClick(panel->bmpimage(0), Qt::LeftButton);
        QTest::mouseClick(panel->bmpimage(1), Qt::LeftButton);
        QTest::mouseClick(panel->bmplabel(1), Qt::LeftButton); // marked and unmarked again
        QVERIFY(panel->bmplabel(0)->marked() && !panel->bmplabel(1)->marked());
        pressdelete(s);
        QCOMPARE(rowtools(s, 1), (QStringList{"b.bmp"}));
        QCOMPARE(s.frame->data().worktools[1][1], QString());
        QCOMPARE(panel->paircount(), 1);
        QCOMPARE(shownnames(panel), (QStringList{"b"}));
        QVERIFY(!panel->bmplabel(0)->marked());
        QCOMPARE(rowtools(s, 0), QStringList()); // other rows are left alone
    }

    // A mark stays on its tool through an addition, shows there, and the next "削除"
    // removes that tool.
    void markkeptthroughaddition()
    {
        Started s(workbookwithtools({"a.bmp,b.bmp"}), {"a.bmp", "b.bmp", "c.bmp"});
        frmToolitems *panel = s.frame->toolitems();
        QTest::mouseClick(panel->bmpimage(0), Qt::LeftButton);
        Selectorwork work([](frmBmpselector &selector) {
            selector.toggle(2);
            selector.ok();
        });
        pressappend(s);
        QVERIFY(work.ran);
        QCOMPARE(rowtools(s, 0), (QStringList{"a.bmp", "b.bmp", "c.bmp"}));
        QVERIFY(panel->Cleaningtoolslist().marked(0));
        QVERIFY(panel->bmplabel(0)->marked());
        QVERIFY(!panel->bmplabel(2)->marked());
        pressdelete(s);
        QCOMPARE(rowtools(s, 0), (QStringList{"b.bmp", "c.bmp"}));
    }

    // A tool whose picture is missing or unreadable keeps its place and name, with a
    // placeholder for the picture; a name too short for an extension is shown whole.
    void missingpicture()
    {
        Started s(workbookwithtools({"gone.bmp,ab,broken.bmp,b.bmp"}), {"b.bmp"});
        testsupport::writebytes(s.folder.filePath("toolsbmp/broken.bmp"), "not a picture");
        s.presscell(2, 2);
        s.presscell(1, 2); // the row again, now with the broken file in the folder
        frmToolitems *panel = s.frame->toolitems();
        QCOMPARE(shownnames(panel), (QStringList{"gone", "ab", "broken", "b"}));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!panel->bmpimage(i)->haspicture());
            QVERIFY(panel->bmpimage(i)->isVisible());
            QCOMPARE(panel->bmpimage(i)->geometry(),
                     shared::twips::rect(420, 1590 * i, 1560, 1170));
        }
        QVERIFY(panel->bmpimage(3)->haspicture());
        // The placeholder is neutral: no pixel of the blue picture, the tool's name on grey.
        const QImage placeholder = panel->bmpimage(0)->grab().toImage();
        QCOMPARE(placeholder.pixelColor(placeholder.width() / 2, 4), QColor(242, 242, 242));
        const QImage picture = panel->bmpimage(3)->grab().toImage();
        QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::blue));
    }

    // The picture area grows by 1590 twips a tool and scrolls; a row without tools shows an
    // empty area and nothing to scroll. Selecting another row clears the marks.
    void areaandscrolling()
    {
        Started s(workbookwithtools({numberedtools(10).join(u','), "", "a.bmp"}), {"a.bmp"});
        frmToolitems *panel = s.frame->toolitems();
        QCOMPARE(panel->filedsp()->height(), 1060);
        QCOMPARE(panel->vscroll()->maximum(), 1060 - 419);
        QCOMPARE(panel->vscroll()->singleStep(), 4);
        QCOMPARE(panel->vscroll()->pageStep(), 40);
        QCOMPARE(panel->bmplabel(9)->geometry(), shared::twips::rect(390, 15405, 1455, 345));
        panel->vscroll()->setValue(300);
        QCOMPARE(panel->filedsp()->y(), -300);
        QTest::mouseClick(panel->bmplabel(9), Qt::LeftButton);
        QVERIFY(panel->Cleaningtoolslist().marked(9));

        s.presscell(2, 2);
        QCOMPARE(panel->filedsp()->height(), 0);
        QCOMPARE(panel->vscroll()->maximum(), 0);
        QCOMPARE(panel->paircount(), 1);
        s.presscell(1, 2);
        QVERIFY(!panel->Cleaningtoolslist().marked(9));
        QVERIFY(!panel->bmplabel(9)->marked());
        // Row deletion hands the panel the tools of the row that moves up.
        s.find<QPushButton>(s.main(), "Command2")->click();
        QCOMPARE(shownnames(panel), QStringList());
        s.find<QPushButton>(s.main(), "Command2")->click();
        QCOMPARE(shownnames(panel), (QStringList{"a"}));
    }

    // The selector lists the "*.bmp" files by name, side by side; a double-click takes over
    // the pictures marked, closing it takes over nothing, and a name with "," is refused.
    void selector()
    {
        Started s(workbookwithtools({"a.bmp"}), {"b.bmp", "A2.BMP", "c,d.bmp", "a.bmp"});
        testsupport::writebytes(s.folder.filePath("toolsbmp/notes.txt"), "x");
        Selectorwork look([](frmBmpselector &selector) {
            QCOMPARE(selector.windowTitle(), QStringLiteral("BMPselector"));
            QCOMPARE(selector.files(), (QStringList{"a.bmp", "A2.BMP", "b.bmp", "c,d.bmp"}));
            QCOMPARE(selector.bmplabel(3)->text(), QStringLiteral("c,d.bmp"));
            QCOMPARE(selector.bmpimage(1)->geometry(), shared::twips::rect(1800, 105, 1785, 1860));
            QCOMPARE(selector.area()->width(), 480);
            QCOMPARE(selector.hscroll()->maximum(), 0); // all four fit
            auto *ok = selector.findChild<QPushButton *>("cmdOK");
            QVERIFY(selector.rect().contains(ok->geometry()));
            QVERIFY(!selector.findChild<QPushButton *>("cmdFolder")->isVisible());
            selector.toggle(2);
            selector.close();
        });
        pressappend(s);
        QVERIFY(look.ran);
        QCOMPARE(rowtools(s, 0), QStringList{"a.bmp"});

        Selectorwork pick([](frmBmpselector &selector) {
            QTest::mouseClick(selector.bmplabel(3), Qt::LeftButton);
            QTest::mouseClick(selector.bmpimage(1), Qt::LeftButton);
            QTest::mouseDClick(selector.bmpimage(1), Qt::LeftButton);
            QVERIFY(!selector.isVisible());
        });
        pressappend(s);
        QVERIFY(pick.ran);
        QCOMPARE(rowtools(s, 0), (QStringList{"a.bmp", "A2.BMP"}));
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown()[0].text.contains("c,d.bmp"));
    }

    // With more pictures than the window shows, the area scrolls sideways.
    void selectorscrolls()
    {
        QStringList pictures;
        for (int i = 0; i < 7; ++i)
            pictures.append(QStringLiteral("p%1.bmp").arg(i));
        Started s(workbookwithtools({""}), pictures);
        Selectorwork work([](frmBmpselector &selector) {
            QCOMPARE(selector.area()->width(), 840);
            QCOMPARE(selector.hscroll()->maximum(), 840 - selector.width());
            selector.hscroll()->setValue(100);
            QCOMPARE(selector.area()->x(), -100);
            QCOMPARE(selector.hscroll()->singleStep(), 4);
            QCOMPARE(selector.hscroll()->pageStep(), 40);
        });
        pressappend(s);
        QVERIFY(work.ran);
    }

    // A new household finds our tool pictures in "toolsbmp"; a folder the user has put
    // anything into is left as it is.
    void shippedpictures()
    {
        Started fresh;
        QDir tools(fresh.folder.filePath("toolsbmp"));
        QCOMPARE(tools.entryList(QDir::Files, QDir::Name),
                 (QStringList{"ぞうきん.bmp", "ほうき.bmp", "スポンジ.bmp", "バケツ.bmp",
                              "ブラシ.bmp", "掃除機.bmp"}));
        for (const QString &name : shippedtoolnames()) {
            QImageReader reader(tools.filePath(name));
            QCOMPARE(reader.format(), QByteArray("bmp"));
            const QImage image = reader.read();
            QCOMPARE(image.size(), QSize(200, 150));
            // A drawing on white: white at a corner, and drawn over a good part of it.
            QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
            int drawn = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    drawn += image.pixel(x, y) != qRgb(255, 255, 255);
            }
            QVERIFY2(drawn > image.width() * image.height() / 10, qPrintable(name));
        }

        Started own(QByteArray(), {"ほうき.bmp"});
        tools.setPath(own.folder.filePath("toolsbmp"));
        QCOMPARE(tools.entryList(QDir::Files), QStringList{"ほうき.bmp"});
        QCOMPARE(QImage(tools.filePath("ほうき.bmp")).size(), QSize(8, 6));
    }
};

SUITE_TEST_MAIN(ToolitemsTest)
#include "tst_toolitems.moc"
