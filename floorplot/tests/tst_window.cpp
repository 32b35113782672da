#include "floorplot/core/planfile.h"
#include "floorplot/ui/frmMain.h"
#include "floorplot/ui/frmStyle.h"
#include "floorplot/ui/picturebutton.h"
#include "floorplot/ui/planfiles.h"
#include "floorplot/ui/planscene.h"
#include "floorplot/ui/surfaceview.h"
#include "shared/core/cp932.h"
#include "shared/core/guardedfile.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/filedialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/windowplacement.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

using namespace floorplot;
namespace messages = shared::messages;
namespace filedialogs = shared::filedialogs;

namespace {

QPoint onscreen(const frmMain &window, QPointF scenepoint)
{
    return window.Baseframe->mapFromScene(scenepoint);
}

QPointF labelcentre(const frmMain &window, int row)
{
    const NameLabelItem *label = window.scene()->shapename(row);
    return label->sceneBoundingRect().center();
}

// Shows the window, makes one shape and saves the plan as `path`; what was saved.
QByteArray saveoneshape(frmMain &window, const QString &path)
{
    window.show();
    QTest::mouseClick(window.CmdNew, Qt::LeftButton);
    filedialogs::queuefilename(path);
    if (!window.files()->savefile())
        return {};
    return testsupport::readbytes(path);
}

QString lastmessage()
{
    const auto shown = messages::shown();
    return shown.isEmpty() ? QString() : shown.last().text;
}

const QString unsavedquestion = QStringLiteral("ファイル newfile の内容は変更されています。\r\n"
                                               "保存しますか。");

} // namespace

class WindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        messages::clearshown();
        filedialogs::clearasked();
    }

    void layout()
    {
        frmMain window;
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Floorplot"));
        QCOMPARE(window.toolbar2->height(), 71);
        QCOMPARE(window.Toolbar->height(), 52);
        // The area line, 21 pixels high, lies between the surface and the bottom bar: the
        // window is that much higher, and the surface as high as without it.
        QCOMPARE(window.size(), shared::clientsize(9255, 6255) + QSize(0, 21));
        QCOMPARE(window.Baseframe->geometry(),
                 QRect(0, 71, window.width(), window.height() - 71 - 21 - 52));
        QCOMPARE(window.areainfo->geometry(),
                 QRect(0, window.Baseframe->geometry().bottom() + 1, window.width(), 21));
        QCOMPARE(window.buttonbase->x(), window.width() - 167);
        // The frame keeps the room's proportions and sits in the middle of the surface.
        const Box frame = window.plan().areaframe();
        QCOMPARE(frame.width, frame.height);
        QCOMPARE(double(frame.top) + frame.height / 2, window.Baseframe->sizetwips().height() / 2);

        // Made as small as it goes, the window keeps its bars apart: the buttons at the top
        // bar's right edge clear of the picture buttons, the bottom bar's controls inside it,
        // a strip of the plan between the bars.
        window.resize(300, 200);
        QVERIFY(window.buttonbase->x() > window.Toollabel2[4]->geometry().right());
        QVERIFY(window.cmdExit->geometry().translated(window.buttonbase->pos()).right() <
                window.width());
        int rightmost = 0;
        for (const QWidget *control :
             window.Toolbar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            rightmost = std::max(rightmost, control->geometry().right());
        QVERIFY(rightmost < window.Toolbar->width());
        QVERIFY(window.Baseframe->height() >= 80);
        QCOMPARE(window.Toolbar->y(), window.areainfo->geometry().bottom() + 1);
    }

    void newshape()
    {
        frmMain window;
        window.show();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        QCOMPARE(window.plan().shapecount(), 1);
        const NameLabelItem *label = window.scene()->shapename(1);
        QVERIFY(label->isVisible());
        QVERIFY(label->label().highlighted);
        QCOMPARE(label->label().caption, QStringLiteral("NewShape1"));
        // The shape and its label lie 60 twips inside the frame's top-left corner.
        const Box frame = window.plan().areaframe();
        const QRectF placed =
            label->sceneBoundingRect() | QRectF(window.scene()->line(1, 0)->line().p1(),
                                                window.scene()->line(1, 2)->line().p1());
        QCOMPARE(placed.topLeft(), QPointF(double(frame.left) + 60, double(frame.top) + 60));
        QVERIFY(window.scene()->rotatehandle()->isVisible());
        QVERIFY(!window.scene()->circle(1)->isVisible());
        QTest::mouseClick(window.CmdDelate, Qt::LeftButton);
        QVERIFY(!label->isVisible());
        QVERIFY(!window.scene()->line(1, 0)->isVisible());
        QVERIFY(!window.scene()->rotatehandle()->isVisible());
    }

    // A left drag of 300 twips (20 pixels) moves the outline and the marker with the mouse
    // and the label on release; a right drag moves only the label.
    void drag_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<double>("outlinemove");
        QTest::newRow("left") << Qt::LeftButton << 300.0;
        QTest::newRow("right") << Qt::RightButton << 0.0;
    }
    void drag()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(double, outlinemove);
        frmMain window;
        window.show();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        // Move the second shape by its label.
        QWidget *surface = window.Baseframe->viewport();
        const QPoint start = onscreen(window, labelcentre(window, 2));
        window.plan().setchanged(false);
        const QPointF line = window.scene()->line(2, 1)->line().p1();
        const QPointF other = window.scene()->line(1, 1)->line().p1();
        const QPointF handle = window.scene()->rotatehandle()->pos();
        const QPointF label = window.scene()->shapename(2)->pos();

        QTest::mousePress(surface, button, {}, start);
        QCOMPARE(window.plan().activeshape(), 2);
        QVERIFY(window.scene()->whilemoveshapename()->isVisible());
        QTest::mouseMove(surface, start + QPoint(8, 0));
        QVERIFY(window.plan().changed());
        QTest::mouseMove(surface, start + QPoint(20, 0));
        QCOMPARE(window.scene()->line(2, 1)->line().p1(), line + QPointF(outlinemove, 0));
        QCOMPARE(window.scene()->rotatehandle()->pos(), handle + QPointF(outlinemove, 0));
        QCOMPARE(window.scene()->shapename(2)->pos(), label);
        QCOMPARE(window.scene()->whilemoveshapename()->pos(), label + QPointF(300, 0));
        QTest::mouseRelease(surface, button, {}, start + QPoint(20, 0));
        QCOMPARE(window.scene()->shapename(2)->pos(), label + QPointF(300, 0));
        QVERIFY(!window.scene()->whilemoveshapename()->isVisible());
        QCOMPARE(window.scene()->line(1, 1)->line().p1(), other);
    }

    // Pressing another label moves the highlight to it.
    void selecting()
    {
        frmMain window;
        window.show();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        QWidget *surface = window.Baseframe->viewport();
        const QPoint first = onscreen(window, labelcentre(window, 1));
        QTest::mousePress(surface, Qt::LeftButton, {}, first);
        QTest::mouseMove(surface, first + QPoint(60, 60));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, first + QPoint(60, 60));
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        QVERIFY(!window.scene()->shapename(1)->label().highlighted);
        QTest::mouseClick(surface, Qt::RightButton, {}, onscreen(window, labelcentre(window, 1)));
        QCOMPARE(window.plan().activeshape(), 1);
        QVERIFY(window.scene()->shapename(1)->label().highlighted);
        QVERIFY(!window.scene()->shapename(2)->label().highlighted);

        // A press on the area frame gives the surface the keyboard focus and keeps the
        // selection.
        window.ArealengthV->setFocus();
        const Box frame = window.plan().areaframe();
        QTest::mouseClick(surface, Qt::LeftButton, {},
                          onscreen(window, QPointF(frame.left + frame.width - 300,
                                                   frame.top + frame.height - 300)));
        QCOMPARE(window.focusWidget(), window.Baseframe);
        QCOMPARE(window.plan().activeshape(), 1);
    }

    // At every scale of the screen a straight outline is one solid line of whole device
    // pixels: a shape's 2-pixel edge is 2, 3 and 4 device pixels wide at scales 1, 1.5 and 2,
    // the frame's 1-pixel edge 1, 2 and 2, each without a gap.
    void outlinesatscale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("shapeedge");
        QTest::addColumn<int>("frameedge");
        QTest::newRow("1") << 1.0 << 2 << 1;
        QTest::newRow("1.5") << 1.5 << 3 << 2;
        QTest::newRow("2") << 2.0 << 4 << 2;
    }
    void outlinesatscale()
    {
        QFETCH(double, scale);
        QFETCH(int, shapeedge);
        QFETCH(int, frameedge);
        frmMain window;
        window.show();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        QWidget *surface = window.Baseframe->viewport();
        QImage image(surface->size() * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        surface->render(&image);
        // The dark runs of device pixels across an edge at a scene point: along a column
        // for a horizontal edge, along a row for a vertical one.
        const auto runs = [&](QPointF at, bool horizontal) {
            const QPointF device = QPointF(window.Baseframe->mapFromScene(at)) * scale;
            QList<int> found;
            int run = 0;
            const int reach = int(3 * scale); // less than the 60 twips to the frame
            for (int d = -reach; d <= reach; ++d) {
                const QPoint pixel = horizontal ? QPoint(int(device.x()), int(device.y()) + d)
                                                : QPoint(int(device.x()) + d, int(device.y()));
                if (qGray(image.pixel(pixel)) < 128) {
                    ++run;
                } else if (run > 0) {
                    found.append(run);
                    run = 0;
                }
            }
            if (run > 0)
                found.append(run);
            return found;
        };
        const Segment top = window.plan().elements(1).lines[0];
        const Segment right = window.plan().elements(1).lines[1];
        QCOMPARE(runs(QPointF((top.x1 + top.x2) / 2, top.y1), true), QList<int>{shapeedge});
        QCOMPARE(runs(QPointF(right.x1, (3 * right.y1 + right.y2) / 4), false),
                 QList<int>{shapeedge});
        const Box frame = window.plan().areaframe();
        const QPointF bottom(frame.left + frame.width / 2, frame.top + frame.height);
        QCOMPARE(runs(bottom, true), QList<int>{frameedge});
    }

    // A name of thousands of characters (a damaged file's) is kept whole; its label shows
    // its beginning.
    void longname()
    {
        frmMain window;
        window.show();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        const QString name(5000, u'長');
        QVERIFY(window.plan().applystyle(ShapeKind::Rectangle, name, 0.5, 0.5, 0, 0));
        const NameLabelItem *label = window.scene()->shapename(1);
        QCOMPARE(label->label().caption, name);
        QCOMPARE(LabelItem::shown(name), QString(80, u'長') + u'…');
        QCOMPARE(LabelItem::shown(QString(80, u'長')), QString(80, u'長'));
        QCOMPARE(label->boundingRect().width(),
                 LabelItem::measure(QString(80, u'長') + u'…', false).width());
    }

    void doubleclickopensdialog()
    {
        frmMain window;
        window.show();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        bool opened = false;
        testsupport::whenmodalopens<frmStyle>([&opened](frmStyle *dialog) {
            opened = true;
            QCOMPARE(dialog->ShapeNametitle->text(), QStringLiteral("NewShape1"));
            QCOMPARE(dialog->SizeTextA->text(), QStringLiteral("0.5"));
            QTest::mouseClick(dialog->CmdCancel, Qt::LeftButton);
        });
        QTest::mouseDClick(window.Baseframe->viewport(), Qt::LeftButton, {},
                           onscreen(window, labelcentre(window, 1)));
        QTRY_VERIFY(opened);
        QVERIFY(!window.scene()->mouseGrabberItem());
    }

    void typedlengths()
    {
        frmMain window;
        window.show();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        window.plan().setchanged(false);
        const QLineF before = window.scene()->line(1, 0)->line();
        window.ArealengthV->selectAll();
        QTest::keyClicks(window.ArealengthV, QStringLiteral("4"));
        QVERIFY(window.plan().changed());
        QCOMPARE(window.plan().lengthv(), QStringLiteral("4"));
        QVERIFY(window.scene()->line(1, 0)->line().length() < before.length() * 0.75);
    }

    // Saving, opening the file in another window and saving again gives the same bytes.
    void saveandopen()
    {
        QTemporaryDir folder;
        frmMain window;
        window.show();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        QTest::mouseClick(window.CmdDelate, Qt::LeftButton);
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        QWidget *surface = window.Baseframe->viewport();
        const QPoint start = onscreen(window, labelcentre(window, 3));
        QTest::mousePress(surface, Qt::LeftButton, {}, start);
        QTest::mouseMove(surface, start + QPoint(90, 40));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, start + QPoint(90, 40));

        // A name typed without an extension takes the plan filter's: the open dialog's plan
        // filter shows the file.
        const QString first = folder.filePath(QStringLiteral("plan"));
        const QString saved = first + QStringLiteral(".shp");
        filedialogs::queuefilename(first);
        QTest::mouseClick(window.Buttons[2], Qt::LeftButton);
        QVERIFY(!window.plan().changed());
        QCOMPARE(window.plan().currentfile(), saved);
        QCOMPARE(window.windowTitle(), QStringLiteral("Floorplot plan.shp"));
        QCOMPARE(filedialogs::asked().last().filter,
                 QStringLiteral("ShapeDataFile(*.shp);;Text(*.txt);;AllFiles (*)"));
        QCOMPARE(filedialogs::filterfor(dialogfilter(openfilter), saved),
                 QStringLiteral("ShapeDataFile(*.shp)"));
        const QByteArray bytes = testsupport::readbytes(saved);
        QCOMPARE(bytes.count("shapedata,"), 2);

        frmMain other;
        other.show();
        filedialogs::queuefilename(saved);
        QTest::mouseClick(other.Buttons[1], Qt::LeftButton);
        QCOMPARE(other.windowTitle(), QStringLiteral("Floorplot - plan.shp"));
        QCOMPARE(other.plan().shapecount(), 2);
        QCOMPARE(other.scene()->shapename(2)->label().caption, QStringLiteral("NewShape3"));
        const QString second = folder.filePath(QStringLiteral("again.shp"));
        filedialogs::queuefilename(second);
        QVERIFY(other.files()->savefile());
        // The save dialog starts with the name last chosen in the open dialog.
        QCOMPARE(filedialogs::asked().last().folder, saved);
        QCOMPARE(testsupport::readbytes(second), bytes);
    }

    // The unsaved-changes question before opening: Yes saves first, No drops the changes,
    // Cancel stops; a Yes whose save does not happen stops too.
    void questiononopen_data()
    {
        QTest::addColumn<messages::Answer>("answer");
        QTest::addColumn<QString>("savedas");
        QTest::addColumn<bool>("opened");
        QTest::newRow("yes") << messages::Answer::Yes << "saved.shp" << true;
        QTest::newRow("yes, save dialog cancelled") << messages::Answer::Yes << "" << false;
        QTest::newRow("no") << messages::Answer::No << "" << true;
        QTest::newRow("cancel") << messages::Answer::Cancel << "" << false;
    }
    void questiononopen()
    {
        QFETCH(messages::Answer, answer);
        QFETCH(QString, savedas);
        QFETCH(bool, opened);
        QTemporaryDir folder;
        const QString plan = folder.filePath(QStringLiteral("other.shp"));
        testsupport::writebytes(plan, testsupport::readbytes(SUITE_FIXTURE("fourshapes.shp")));
        frmMain window;
        window.show();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        messages::queueanswer(answer);
        if (answer == messages::Answer::Yes)
            filedialogs::queuefilename(savedas.isEmpty() ? QString() : folder.filePath(savedas));
        filedialogs::queuefilename(plan);
        QTest::mouseClick(window.Buttons[1], Qt::LeftButton);
        QCOMPARE(messages::shown().first().text, unsavedquestion);
        QCOMPARE(messages::shown().first().title, QStringLiteral("Floorplot"));
        QCOMPARE(messages::shown().first().buttons, messages::Buttons::YesNoCancel);
        QCOMPARE(window.plan().shapecount(), opened ? 4 : 1);
        QCOMPARE(QFile::exists(folder.filePath(QStringLiteral("saved.shp"))), !savedas.isEmpty());
        QCOMPARE(window.ArealengthV->text(), QStringLiteral("2"));
    }

    void questiononclose_data()
    {
        QTest::addColumn<messages::Answer>("answer");
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("closes");
        QTest::newRow("yes, saved") << messages::Answer::Yes << true << true;
        QTest::newRow("yes, save dialog cancelled") << messages::Answer::Yes << false << false;
        QTest::newRow("no") << messages::Answer::No << false << true;
        QTest::newRow("cancel") << messages::Answer::Cancel << false << false;
    }
    void questiononclose()
    {
        QFETCH(messages::Answer, answer);
        QFETCH(bool, save);
        QFETCH(bool, closes);
        QTemporaryDir folder;
        frmMain window;
        window.show();
        QVERIFY(window.close()); // nothing changed: no question
        QVERIFY(messages::shown().isEmpty());
        window.show();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        messages::queueanswer(answer);
        filedialogs::queuefilename(save ? folder.filePath(QStringLiteral("p.shp")) : QString());
        QTest::mouseClick(window.cmdExit, Qt::LeftButton);
        QCOMPARE(lastmessage(), unsavedquestion);
        QCOMPARE(window.isVisible(), !closes);
        QCOMPARE(QFile::exists(folder.filePath(QStringLiteral("p.shp"))), save);
    }

    // A name typed without an extension is saved with the extension of the chosen filter:
    // the overwrite question is about that file. No goes back to the dialog and leaves the
    // file as it was.
    void overwritequestion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter"); // chosen in the dialog; empty: the first
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<messages::Answer>("answer");
        QTest::addColumn<bool>("replaced");
        const QString text = QStringLiteral("Text(*.txt)");
        const QString all = QStringLiteral("AllFiles (*)");
        QTest::newRow("plan filter, yes")
            << "plan" << QString() << "plan.shp" << true << messages::Answer::Yes << true;
        QTest::newRow("plan filter, no")
            << "plan" << QString() << "plan.shp" << true << messages::Answer::No << false;
        QTest::newRow("text filter, yes")
            << "plan" << text << "plan.txt" << true << messages::Answer::Yes << true;
        QTest::newRow("all files, no")
            << "plan" << all << "plan.shp" << true << messages::Answer::No << false;
        QTest::newRow("full name, no")
            << "plan.txt" << QString() << "plan.txt" << true << messages::Answer::No << false;
        QTest::newRow("new file: no question")
            << "plan" << text << "plan.txt" << false << messages::Answer::Ok << true;
    }
    void overwritequestion()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(bool, exists);
        QFETCH(messages::Answer, answer);
        QFETCH(bool, replaced);
        QTemporaryDir folder;
        const QString path = folder.filePath(written);
        const QByteArray before("an earlier plan\r\n");
        if (exists)
            testsupport::writebytes(path, before);
        frmMain window;
        window.show();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        filedialogs::queuefilename(folder.filePath(typed), filter);
        if (exists)
            messages::queueanswer(answer);
        QCOMPARE(window.files()->savefile(), replaced);

        if (exists) {
            QCOMPARE(messages::shown().size(), 1);
            QCOMPARE(messages::shown().first().text,
                     written + QStringLiteral(" は既に存在します。\r\n上書きしますか。"));
            QCOMPARE(messages::shown().first().buttons, messages::Buttons::YesNo);
        } else {
            QVERIFY(messages::shown().isEmpty());
        }
        // After a No the dialog comes back with the name that was chosen.
        const auto asked = filedialogs::asked();
        QCOMPARE(asked.size(), replaced ? 1 : 2);
        if (!replaced)
            QCOMPARE(asked.last().folder, folder.filePath(typed));
        QCOMPARE(testsupport::readbytes(path).startsWith("2,2,"), replaced);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
        QCOMPARE(window.plan().changed(), !replaced);
    }

    // Ctrl+S saves a plan that has a file into it at once, without a dialog or a question;
    // a plan without a file gets the save dialog; a file that could not be opened is not
    // the plan's file.
    void quicksave()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("room.shp"));
        frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        filedialogs::queuefilename(path);
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(filedialogs::asked().size(), 1);
        QCOMPARE(testsupport::readbytes(path).count("shapedata,"), 1);
        QVERIFY(!window.plan().changed());

        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        const QString missing = folder.filePath(QStringLiteral("elsewhere.shp"));
        testsupport::writebytes(missing, QByteArray("no plan\r\n"));
        messages::queueanswer(messages::Answer::No);
        filedialogs::queuefilename(missing);
        QVERIFY(!window.files()->openfile());
        QCOMPARE(window.plan().currentfile(), path);
        filedialogs::clearasked();
        messages::clearshown();
        QTest::keyClick(window.Baseframe, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(filedialogs::asked().isEmpty());
        QVERIFY(messages::shown().isEmpty());
        QCOMPARE(testsupport::readbytes(path).count("shapedata,"), 2);
        QCOMPARE(testsupport::readbytes(missing), QByteArray("no plan\r\n"));
        QVERIFY(!window.plan().changed());
        QCOMPARE(window.windowTitle(), QStringLiteral("Floorplot room.shp"));
    }

    // Saving a plan that has a file starts in that file's folder with its name and the filter
    // that shows it, also after a drop and from the unsaved-changes question.
    void savestartsatthefile()
    {
        QTemporaryDir folder;
        const QString plan = folder.filePath(QStringLiteral("room.txt"));
        testsupport::writebytes(plan, testsupport::readbytes(SUITE_FIXTURE("fourshapes.shp")));
        frmMain window;
        window.show();
        window.files()->dropfiles({plan});
        QCOMPARE(window.plan().shapecount(), 4);
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        messages::queueanswer(messages::Answer::Yes);
        filedialogs::queuefilename(QString());
        QTest::mouseClick(window.cmdExit, Qt::LeftButton);
        QVERIFY(window.isVisible());
        const auto asked = filedialogs::asked();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.first().save);
        QCOMPARE(asked.first().folder, plan);
        QCOMPARE(asked.first().selectedfilter, QStringLiteral("Text(*.txt)"));
    }

    // A save that fails says so, keeps the plan marked changed and leaves the file as it was.
    void failedsave()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("plan.shp"));
        frmMain window;
        const QByteArray before = saveoneshape(window, path);
        QVERIFY(!before.isEmpty());
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        {
            testsupport::FileSizeLimit limit(before.size() + 20);
            filedialogs::queuefilename(path);
            messages::queueanswer(messages::Answer::Yes); // replace plan.shp
            QVERIFY(!window.files()->savefile());
        }
        // "ファイルエラー", then which file and why.
        const QStringList told = messages::shown().last().text.split(QStringLiteral("\r\n"));
        QCOMPARE(told.size(), 3);
        QCOMPARE(told[0], QStringLiteral("ファイルエラー"));
        QCOMPARE(told[1], path);
        QVERIFY(told[2].contains(QStringLiteral("EFBIG")));
        QCOMPARE(messages::shown().last().title, QStringLiteral("Floorplot"));
        QVERIFY(window.plan().changed());
        QCOMPARE(window.plan().currentfile(), QString());
        QCOMPARE(window.files()->dialogname(), QString());
        QCOMPARE(testsupport::readbytes(path), before);
        QCOMPARE(window.plan().shapecount(), 2);
    }

    // A fault at any step of a save: the file stays as it was, no temporary file is left, the
    // user is told which file and why, and the plan saves once the fault is gone.
    void savefaults_data() { testsupport::addsavefaults(); }
    void savefaults()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("plan.shp"));
        frmMain window;
        const QByteArray before = saveoneshape(window, path);
        QVERIFY(!before.isEmpty());
        for (int i = 0; i < 30; ++i) // more than one piece to write
            QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        {
            testsupport::SaveFault fault;
            filedialogs::queuefilename(path);
            messages::queueanswer(messages::Answer::Yes); // replace plan.shp
            QVERIFY(!window.files()->savefile());
            QVERIFY(fault.met());
        }
        const QStringList told = lastmessage().split(QStringLiteral("\r\n"));
        QCOMPARE(told.value(0), QStringLiteral("ファイルエラー"));
        QCOMPARE(told.value(1), path);
        testsupport::checkfaulttold(lastmessage(), path);
        QCOMPARE(testsupport::readbytes(path), before);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"plan.shp"});
        QVERIFY(window.plan().changed());

        filedialogs::queuefilename(path);
        messages::queueanswer(messages::Answer::Yes);
        QVERIFY(window.files()->savefile());
        QCOMPARE(testsupport::readbytes(path).count("shapedata,"), 31);
    }

    // Another window (another process) saved the plan after this one opened it: this save
    // keeps that window's file as a copy before writing over it, and says so.
    void planchangedbyanotherwindowiskept()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("plan.shp"));
        testsupport::writebytes(path, testsupport::readbytes(SUITE_FIXTURE("fourshapes.shp")));
        frmMain window;
        window.opencommandline(path);
        window.show();
        QCOMPARE(window.plan().shapecount(), 4);

        const int other = testsupport::inchildprocess(
            [&] {
                Plan plan;
                plan.setsurface(QSizeF(7215, 5115));
                plan.relayout();
                plan.newshape();
                shared::GuardedFile file(path);
                file.read(QDateTime::currentDateTime());
                return file.write(planfiletext(plan), QDateTime::currentDateTime()).ok ? 0 : 1;
            },
            false);
        QCOMPARE(other, 0);
        const QByteArray theirs = testsupport::readbytes(path);
        QCOMPARE(theirs.count("shapedata,"), 1);

        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        messages::clearshown();
        filedialogs::queuefilename(path);
        messages::queueanswer(messages::Answer::Yes); // replace plan.shp
        QVERIFY(window.files()->savefile());
        const QStringList copies =
            QDir(folder.path()).entryList({QStringLiteral("plan.shp.backup-*")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(testsupport::readbytes(folder.filePath(copies[0])), theirs);
        QCOMPARE(testsupport::readbytes(path).count("shapedata,"), 5);
        QCOMPARE(messages::shown().size(), 2); // the overwrite question, then the notice
        QVERIFY(lastmessage().contains(path));
        QVERIFY(lastmessage().contains(folder.filePath(copies[0])));

        // Its own save is no change by another: saving again keeps no further copy.
        filedialogs::queuefilename(path);
        messages::queueanswer(messages::Answer::Yes);
        QVERIFY(window.files()->savefile());
        QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("plan.shp.backup-*")}).size(), 1);
    }

    // A file that cannot be read leaves the plan and its file as they are, and the message
    // names the file and what is wrong.
    void unreadablefiles_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("ファイルがありません。");
        QTest::newRow("a picture")
            << QByteArray("\x89PNG\r\n\x1a\n", 8)
            << QStringLiteral("図面のファイルとして読める形式ではありません。");
        QTest::newRow("words for the frame")
            << QByteArray("2,2,a,b,c,d,\r\n")
            << QStringLiteral("図面のファイルとして読める形式ではありません。");
    }
    void unreadablefiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        QTemporaryDir folder;
        const QString own = folder.filePath(QStringLiteral("own.shp"));
        frmMain window;
        const QByteArray saved = saveoneshape(window, own);
        const QString path = folder.filePath(QStringLiteral("other.shp"));
        if (!bytes.isEmpty())
            testsupport::writebytes(path, bytes);

        messages::clearshown();
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        messages::queueanswer(messages::Answer::No);
        filedialogs::queuefilename(path);
        QVERIFY(!window.files()->openfile());
        QCOMPARE(lastmessage(), QStringLiteral("ファイルが読み込めません。\r\n") + path +
                                    QStringLiteral("\r\n") + why);
        QCOMPARE(messages::shown().last().title, QStringLiteral("Floorplot"));
        QCOMPARE(window.plan().shapecount(), 2);
        QCOMPARE(window.plan().currentfile(), own);
        QCOMPARE(window.files()->planfile(), own);
        QCOMPARE(window.windowTitle(), QStringLiteral("Floorplot own.shp"));
        QVERIFY(window.files()->quicksave());
        QCOMPARE(testsupport::readbytes(path), bytes);
        QCOMPARE(testsupport::readbytes(own).count("shapedata,"), 2);
        Q_UNUSED(saved);

        // Named on the command line, before the window shows.
        frmMain started;
        started.opencommandline(path);
        QCOMPARE(lastmessage(), QStringLiteral("ファイルが読み込めません。\r\n") + path +
                                    QStringLiteral("\r\n") + why);
        QCOMPARE(started.windowTitle(), QStringLiteral("Floorplot"));
        QCOMPARE(started.plan().currentfile(), QStringLiteral("newfile"));
    }

    // Shapes that cannot be read are left out and the rest opened; the file is kept as a copy
    // at once, the user is told which file, how much and where the copy is, and the next save
    // leaves the copy as it was.
    void unreadableshapes()
    {
        QTemporaryDir folder;
        const QByteArray whole = testsupport::readbytes(SUITE_FIXTURE("fourshapes.shp"));
        QByteArray broken = whole;
        broken.replace("-5,6", "-5,six");                                     // the second shape
        broken.replace("\r\nshapedata,\x8e", "\r\nhello,\r\nshapedata,\x8e"); // before the last
        QVERIFY(broken.contains("hello"));
        const QString path = folder.filePath(QStringLiteral("partial.shp"));
        testsupport::writebytes(path, broken);
        frmMain window;
        window.show();
        filedialogs::queuefilename(path);
        QVERIFY(window.files()->openfile());
        QCOMPARE(window.plan().shapecount(), 3);
        QCOMPARE(window.scene()->shapename(2)->label().caption, QStringLiteral("棚"));
        QVERIFY(!window.plan().changed());
        const QStringList copies =
            QDir(folder.path()).entryList({QStringLiteral("partial.shp.backup-*")});
        QCOMPARE(copies.size(), 1);
        const QString copy = folder.filePath(copies.first());
        QCOMPARE(testsupport::readbytes(copy), broken);
        QCOMPARE(messages::shown().size(), 1);
        const QString told = lastmessage();
        QVERIFY2(told.contains(path) && told.contains(copy) &&
                     told.contains(QStringLiteral("2 か所")),
                 qPrintable(told));

        QVERIFY(window.files()->quicksave());
        QCOMPARE(testsupport::readbytes(path).count("shapedata,"), 3);
        QCOMPARE(testsupport::readbytes(copy), broken);
    }

    // A plan of more shapes than a plan can hold is refused at reading, with a message; the
    // window keeps its plan.
    void toomanyshapes()
    {
        QTemporaryDir folder;
        const QByteArray record = "shapedata,s,2,0,-.25,-.25,.25,-.25,.25,.25,-.25,.25,0,\r\n"
                                  "positiondata," +
                                  QByteArray("1,").repeated(22) + "\r\n";
        const QString path = folder.filePath(QStringLiteral("big.shp"));
        const QByteArray bytes = "2,2,4620,4620,3000,2550,\r\n" + record.repeated(maximumrows + 1);
        testsupport::writebytes(path, bytes);
        frmMain window;
        window.opencommandline(path);
        QCOMPARE(window.plan().shapecount(), 0);
        QCOMPARE(lastmessage(),
                 QStringLiteral("ファイルが読み込めません。\r\n%1\r\n図形が 32768 個あります。"
                                "開ける図形は 32767 個までです。")
                     .arg(path));
        QCOMPARE(window.windowTitle(), QStringLiteral("Floorplot"));
        QCOMPARE(testsupport::readbytes(path), bytes);
    }

    // Delete deletes the selected shape as "× 削除" does; a length field keeps the key.
    void deletekey()
    {
        frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        window.ArealengthV->setFocus(Qt::TabFocusReason);
        window.ArealengthV->setCursorPosition(0);
        QTest::keyClick(window.ArealengthV, Qt::Key_Delete);
        QCOMPARE(window.ArealengthV->text(), QString());
        QVERIFY(window.scene()->shapename(2)->isVisible());

        window.plan().setchanged(false);
        window.Baseframe->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(window.Baseframe, Qt::Key_Delete);
        QVERIFY(window.plan().row(2).deleted);
        QVERIFY(!window.scene()->shapename(2)->isVisible());
        QVERIFY(!window.scene()->rotatehandle()->isVisible());
        QVERIFY(window.scene()->shapename(1)->isVisible());
        QVERIFY(window.plan().changed());
        QTest::keyClick(window.CmdNew, Qt::Key_Delete); // nothing selected: nothing happens
        QCOMPARE(window.plan().shapecount(), 2);
        QVERIFY(!window.plan().row(1).deleted);
    }

    // A press and release on a label, or on the rotate handle, selects and changes nothing:
    // the window closes without asking.
    void clickchangesnothing()
    {
        QTemporaryDir folder;
        frmMain window;
        saveoneshape(window, folder.filePath(QStringLiteral("plan.shp")));
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        filedialogs::queuefilename(folder.filePath(QStringLiteral("plan.shp")));
        messages::queueanswer(messages::Answer::Yes);
        QVERIFY(window.files()->savefile());
        messages::clearshown();
        QWidget *surface = window.Baseframe->viewport();
        QTest::mouseClick(surface, Qt::LeftButton, {}, onscreen(window, labelcentre(window, 1)));
        QCOMPARE(window.plan().activeshape(), 1);
        QTest::mouseClick(surface, Qt::RightButton, {}, onscreen(window, labelcentre(window, 2)));
        QCOMPARE(window.plan().activeshape(), 2);
        const QPointF handle = window.scene()->rotatehandle()->sceneBoundingRect().center();
        QTest::mouseClick(surface, Qt::LeftButton, {}, onscreen(window, handle));
        QVERIFY(!window.plan().changed());
        QVERIFY(window.close());
        QVERIFY(messages::shown().isEmpty());
    }

    // Files dragged from the desktop are offered a copy and opened; other data is refused.
    void drops()
    {
        QTemporaryDir folder;
        const QString plan = folder.filePath(QStringLiteral("dropped.shp"));
        testsupport::writebytes(plan, testsupport::readbytes(SUITE_FIXTURE("fourshapes.shp")));
        frmMain window;
        window.show();
        QWidget *surface = window.Baseframe->viewport();
        const QPoint at(100, 100);

        QMimeData text;
        text.setText(QStringLiteral("hello"));
        QDragEnterEvent refused(at, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(surface, &refused);
        QVERIFY(!refused.isAccepted());

        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(plan)});
        QDragEnterEvent offered(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
        QApplication::sendEvent(surface, &offered);
        QVERIFY(offered.isAccepted());
        QCOMPARE(offered.dropAction(), Qt::CopyAction);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
        QApplication::sendEvent(surface, &drop);
        QCOMPARE(window.plan().shapecount(), 4);
        QCOMPARE(window.plan().currentfile(), plan);
        QCOMPARE(window.windowTitle(), QStringLiteral("Floorplot - dropped.shp"));
        QVERIFY(messages::shown().isEmpty());

        // Unsaved changes are not dropped with the plan: the question comes first.
        QTest::mouseClick(window.CmdNew, Qt::LeftButton);
        const auto dropagain = [&] {
            QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
            QApplication::sendEvent(surface, &enter);
            QDropEvent again(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
            QApplication::sendEvent(surface, &again);
        };
        messages::queueanswer(messages::Answer::Cancel);
        dropagain();
        QCOMPARE(lastmessage(),
                 QStringLiteral("ファイル ") + plan +
                     QStringLiteral(" の内容は変更されています。\r\n保存しますか。"));
        QCOMPARE(window.plan().shapecount(), 5);
        messages::queueanswer(messages::Answer::No);
        dropagain();
        QCOMPARE(window.plan().shapecount(), 4);
        // The scene holds the new plan's labels and its own items, which go on working.
        QCOMPARE(window.scene()->items().size(), 9 + 4);
        QTest::mouseClick(surface, Qt::LeftButton, {}, onscreen(window, labelcentre(window, 1)));
        QVERIFY(window.scene()->rotatehandle()->isVisible());
        QVERIFY(window.scene()->activeline()->isVisible());
    }
};

SUITE_TEST_MAIN(WindowTest)
#include "tst_window.moc"
