#include "shared/core/cp932.h"
#include "shared/core/dates.h"
#include "shared/core/twips.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/filedialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/platform.h"
#include "shared/ui/singleinstance.h"
#include "shared/ui/surface.h"
#include "shared/ui/textviewer.h"
#include "startedframe.h"
#include "sweepbook/ui/frmFrame.h"
#include "sweepbook/ui/frmMain.h"
#include "sweepbook/ui/frmMemo.h"
#include "sweepbook/ui/frmRoom.h"
#include "sweepbook/ui/frmToolitems.h"
#include "sweepbook/ui/frmVanishedrooms.h"
#include "sweepbook/ui/photobox.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace sweepbook;
using namespace sweepbook::tests;
namespace messages = shared::messages;
namespace platform = shared::platform;
using Kind = shared::Surface::Operation::Kind;
using testsupport::readbytes;

namespace {

const QDate today(2009, 5, 3);

QList<shared::Surface::Operation> operationsof(const shared::Surface *surface, Kind kind)
{
    QList<shared::Surface::Operation> found;
    for (const auto &op : surface->operations()) {
        if (op.kind == kind)
            found.append(op);
    }
    return found;
}

QList<shared::Surface::Operation> tints(const shared::Surface *surface)
{
    QList<shared::Surface::Operation> found;
    for (const auto &op : operationsof(surface, Kind::Polygon)) {
        if (op.fill == QColor(255, 255, 150))
            found.append(op);
    }
    return found;
}

} // namespace

class WindowsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        shared::clock::setfixedtoday(today);
        messages::clearshown();
    }
    void cleanup()
    {
        platform::setstarthook({});
        platform::setopenhook({});
    }

    // The frame and its four children stand at their places, without close boxes.
    void framelayout()
    {
        Started s;
        QCOMPARE(s.frame->windowTitle(), QStringLiteral("Sweepbook"));
        const struct
        {
            QWidget *child;
            const char *caption;
            QRect twips;
        } children[] = {
            {s.main(), "ワーキングリスト", {0, 0, 10500, 7500}},
            {s.frame->toolitems(), "Toolitems", {10500, 0, 3000, 7500}},
            {s.frame->roompanel(), "Room", {0, 7500, 9000, 2000}},
            {s.frame->memowindow(), "Memo", {9000, 7500, 4500, 2000}},
        };
        for (const auto &c : children) {
            QMdiSubWindow *sub = s.frame->subwindowof(c.child);
            QVERIFY(sub);
            QCOMPARE(sub->windowTitle(), QString::fromUtf8(c.caption));
            QCOMPARE(sub->geometry(), shared::twips::rect(c.twips.x(), c.twips.y(), c.twips.width(),
                                                          c.twips.height()));
            QVERIFY(!(sub->windowFlags() & Qt::WindowCloseButtonHint));
            QVERIFY(!(sub->windowFlags() & Qt::WindowSystemMenuHint));
        }
        QCOMPARE(s.frame->mdiarea()->currentSubWindow(), s.frame->subwindowof(s.main()));

        QStringList menus;
        for (QAction *menu : s.frame->menuBar()->actions()) {
            QStringList items;
            for (QAction *item : menu->menu()->actions())
                items << (item->isSeparator() ? QStringLiteral("-")
                                              : item->objectName() + u' ' + item->text());
            menus << menu->text() + u':' + items.join(u'|');
        }
        QCOMPARE(
            menus,
            (QStringList{
                "ﾌｧｲﾙ(&F):mnuSave 保存|mnuEnd 終了(&X)",
                "編集(&E):mnuUndo 元に戻す|mnuRedo やり直し",
                "ビュー(&V):mnuLogview 履歴|mnuPlan 今日の掃除プラン|mnuReview 周期の見直し",
                "ツール(&T):mnuFloorplot Floorplot|mnuHourboard Hourboard|-|mnuBinroster Binroster",
                "ﾍﾙﾌﾟ(&H):mnuHelpfile ヘルプ|-|mnuVerinfo バージョン情報",
            }));
    }

    // The children follow the frame: made larger, the list grows, the tools panel keeps its
    // width at the right, the room panel its size at the bottom, the memo takes the rest of
    // the bottom. A child the user moved stays. Made as small as it goes, the frame keeps the
    // list's bottom bar, the tools panel and the room panel in reach.
    void childrenfollowtheframe()
    {
        Started s;
        QWidget *workspace = s.frame->mdiarea()->viewport();
        const auto sub = [&](QWidget *child) { return s.frame->subwindowof(child); };
        const QRect list = sub(s.main())->geometry();
        const QRect tools = sub(s.frame->toolitems())->geometry();
        const QRect room = sub(s.frame->roompanel())->geometry();
        const QRect memo = sub(s.frame->memowindow())->geometry();
        const QSize before = workspace->size();
        const int picturesheight = s.frame->toolitems()->vscroll()->height();

        s.frame->resize(s.frame->size() + QSize(300, 200));
        // The tools panel shows more pictures.
        QCOMPARE(s.frame->toolitems()->vscroll()->height(), picturesheight + 200);
        QCOMPARE(workspace->size(), before + QSize(300, 200));
        QCOMPARE(sub(s.main())->geometry(), list.adjusted(0, 0, 300, 200));
        QCOMPARE(sub(s.frame->toolitems())->geometry(),
                 tools.translated(300, 0).adjusted(0, 0, 0, 200));
        QCOMPARE(sub(s.frame->roompanel())->geometry(), room.translated(0, 200));
        QCOMPARE(sub(s.frame->memowindow())->geometry(),
                 memo.translated(0, 200).adjusted(0, 0, 300, 0));
        // The memo's text box fills its window.
        const QPlainTextEdit *memobox = s.frame->memowindow()->memoinputtext();
        QCOMPARE(memobox->width(), s.frame->memowindow()->width() - 2 * memobox->x());

        // Made as small as it goes: every child in reach, none over another, the list's bottom
        // bar whole.
        s.frame->resize(100, 100);
        QVERIFY(s.frame->width() > 100 && s.frame->height() > 100);
        const QRect inreach = workspace->rect();
        QWidget *const children[] = {s.main(), s.frame->toolitems(), s.frame->roompanel(),
                                     s.frame->memowindow()};
        for (QWidget *child : children) {
            QVERIFY2(inreach.contains(sub(child)->geometry()), qPrintable(child->objectName()));
            for (QWidget *other : children)
                QVERIFY(other == child ||
                        !sub(child)->geometry().intersects(sub(other)->geometry()));
        }
        QWidget *today = s.find(s.main(), "cmdToday");
        QVERIFY(inreach.contains(QRect(today->mapTo(workspace, QPoint()), today->size())));
        QVERIFY(today->geometry().bottom() < s.main()->height());

        // A child the user has moved stays where the user put it.
        s.frame->resize(s.frame->size() + QSize(200, 200));
        sub(s.frame->roompanel())->move(40, 40);
        const QRect listbefore = sub(s.main())->geometry();
        s.frame->resize(s.frame->size() + QSize(50, 60));
        QCOMPARE(sub(s.frame->roompanel())->pos(), QPoint(40, 40));
        QCOMPARE(sub(s.main())->geometry(), listbefore.adjusted(0, 0, 50, 60));
    }

    // Each use of a Tools item starts one more companion from the program folder, without
    // arguments; one that cannot be started is reported and the program goes on.
    void toolsmenustartscompanions()
    {
        Started s(fixture("household.dat"));
        QStringList started;
        platform::setstarthook([&](const QString &program, const QStringList &args) {
            started << program + u'|' + args.join(u' ');
            return platform::LaunchResult{!program.endsWith("binroster"),
                                          "binroster が見つかりません。"};
        });
        s.menu("mnuFloorplot")->trigger();
        s.menu("mnuFloorplot")->trigger();
        s.menu("mnuHourboard")->trigger();
        QVERIFY(messages::shown().isEmpty());
        s.menu("mnuBinroster")->trigger();
        const QString folder = s.folder.path();
        QCOMPARE(started, (QStringList{folder + "/floorplot|", folder + "/floorplot|",
                                       folder + "/hourboard|", folder + "/binroster|"}));
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown()[0].text.contains("binroster が見つかりません。"));
        QCOMPARE(s.frame->data().worklist[0][place], QStringLiteral("玄関"));
    }

    // "ヘルプ" shows the program folder's cleaninghelp.txt in the suite's own text viewer; a
    // missing help file is said in a message.
    void helpandabout()
    {
        Started s;
        s.menu("mnuHelpfile")->trigger();
        QVERIFY(!s.frame->findChild<shared::TextViewer *>());
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown()[0].text.contains(s.folder.filePath("cleaninghelp.txt")));
        messages::clearshown();
        testsupport::writebytes(
            s.folder.filePath("cleaninghelp.txt"),
            testsupport::cp932("Sweepbook ヘルプ\r\n\r\n■ ワーキングリスト\r\n"));
        s.menu("mnuHelpfile")->trigger();
        QVERIFY(messages::shown().isEmpty());
        const auto *viewer = s.frame->findChild<shared::TextViewer *>();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->textbox()->toPlainText(),
                 QStringLiteral("Sweepbook ヘルプ\n\n■ ワーキングリスト"));
        s.menu("mnuVerinfo")->trigger();
        QCOMPARE(messages::shown().size(), 1);
        QCOMPARE(messages::shown()[0].text,
                 QStringLiteral(
                     "Sweepbook\nﾊﾞｰｼﾞｮﾝ 1.0.0\nハウスクリーニングの情報を記録・閲覧します。"));
        s.menu("mnuLogview")->trigger();
        QVERIFY(s.frame->logview());
        QVERIFY(s.frame->logview()->isWindow());
        QCOMPARE(s.frame->logview()->windowTitle(), QStringLiteral("履歴"));
    }

    // Closing the frame saves the workbook and the day's log, then ends the program.
    void closingsaves()
    {
        Started s;
        QVERIFY(QFileInfo(s.folder.filePath("logfiles")).isDir());
        QSignalSpy ended(s.frame.get(), &frmFrame::programended);
        s.presscell(1, 2);
        testsupport::type(s.editor(), QStringLiteral("床"));
        QVERIFY(s.frame->close());
        QCOMPARE(ended.size(), 1);
        const QByteArray saved = readbytes(s.folder.filePath("cleaning.dat"));
        QVERIFY(saved.startsWith(testsupport::cp932("[sweepbook]\r\n,床,,,,\r\n")));
        QCOMPARE(readbytes(s.folder.filePath("logfiles/20090503.lgf")), saved);
    }

    // "終了" without a change ends at once and writes nothing; after a change it asks the
    // unsaved-changes question: はい saves and ends, いいえ ends without saving (the next start
    // shows the workbook as last saved), キャンセル stays with the edit.
    void endasks_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QList<messages::Answer>>("answers");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<bool>("saved");
        QTest::newRow("no change") << false << QList<messages::Answer>{} << true << false;
        QTest::newRow("はい") << true << QList<messages::Answer>{messages::Answer::Yes} << true
                              << true;
        QTest::newRow("いいえ") << true << QList<messages::Answer>{messages::Answer::No} << true
                                << false;
        QTest::newRow("キャンセル")
            << true << QList<messages::Answer>{messages::Answer::Cancel} << false << false;
    }
    void endasks()
    {
        QFETCH(bool, edit);
        QFETCH(QList<messages::Answer>, answers);
        QFETCH(bool, ends);
        QFETCH(bool, saved);
        Started s(fixture("household.dat"));
        QSignalSpy ended(s.frame.get(), &frmFrame::programended);
        s.presscell(1, 2);
        if (edit) {
            s.editor()->selectAll();
            testsupport::type(s.editor(), QStringLiteral("変更"));
        }
        for (messages::Answer answer : answers)
            messages::queueanswer(answer);
        s.menu("mnuEnd")->trigger();
        QCOMPARE(ended.size(), ends ? 1 : 0);
        QCOMPARE(messages::shown().size(), answers.size());
        if (!answers.isEmpty()) {
            QCOMPARE(messages::shown()[0].text,
                     QStringLiteral("ファイル cleaning.dat の内容は変更されています。\r\n"
                                    "保存しますか。"));
            QCOMPARE(messages::shown()[0].buttons, messages::Buttons::YesNoCancel);
        }
        const QByteArray file = readbytes(s.folder.filePath("cleaning.dat"));
        QCOMPARE(file == fixture("household.dat"), !saved);
        QCOMPARE(QDir(s.folder.filePath("logfiles")).isEmpty(), !saved);
        if (!ends)
            QCOMPARE(s.frame->data().worklist[0][details], QStringLiteral("変更"));
        s.frame = std::make_unique<frmFrame>(s.folder.path());
        s.frame->start();
        QCOMPARE(s.frame->data().worklist[0][details],
                 saved ? QStringLiteral("変更") : QStringLiteral("靴箱の拭き掃除"));
    }

    // "保存" in the menu, Ctrl+S from the list's editor or the memo, and the button save
    // without a box and say so in the bottom bar; "終了" then ends without a question.
    void savefrommenuandkeys()
    {
        Started s(fixture("household.dat"));
        auto *status = s.find<QLabel>(s.main(), "savestatus");
        QCOMPARE(status->text(), QString());
        QCOMPARE(s.menu("mnuSave")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        const QRegularExpression saidsaved(QStringLiteral("^保存しました \\d{1,2}:\\d\\d$"));
        s.frame->show();
        QVERIFY(QTest::qWaitForWindowActive(s.frame.get()));
        const auto savedtext = [&] {
            return shared::cp932::decode(readbytes(s.folder.filePath("cleaning.dat")));
        };

        s.presscell(1, 2);
        s.editor()->selectAll();
        testsupport::type(s.editor(), QStringLiteral("メニュー"));
        s.menu("mnuSave")->trigger();
        QVERIFY(savedtext().contains(QStringLiteral("玄関,メニュー,")));
        QVERIFY2(saidsaved.match(status->text()).hasMatch(), qPrintable(status->text()));

        status->clear();
        testsupport::type(s.editor(), QStringLiteral("鍵"));
        QTest::keyClick(s.editor(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(savedtext().contains(QStringLiteral("玄関,メニュー鍵,")));
        QVERIFY(saidsaved.match(status->text()).hasMatch());

        status->clear();
        s.activate(s.frame->memowindow());
        auto *memo = s.frame->memowindow()->memoinputtext();
        memo->setFocus();
        testsupport::type(memo, QStringLiteral("メモ"));
        QTest::keyClick(memo, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(savedtext().contains(QStringLiteral("メモ来客の前に必ず。")));
        QVERIFY(saidsaved.match(status->text()).hasMatch());
        QVERIFY(messages::shown().isEmpty());

        QSignalSpy ended(s.frame.get(), &frmFrame::programended);
        s.menu("mnuEnd")->trigger();
        QCOMPARE(ended.size(), 1);
        QVERIFY(messages::shown().isEmpty());
    }

    // A closing save that fails asks: try again, end without saving, or stay open.
    void closingsavefails_data()
    {
        QTest::addColumn<QList<messages::Answer>>("answers");
        QTest::addColumn<bool>("closed");
        QTest::newRow("stay open") << QList<messages::Answer>{messages::Answer::Cancel} << false;
        QTest::newRow("retry, then end without saving")
            << QList<messages::Answer>{messages::Answer::Yes, messages::Answer::No} << true;
    }
    void closingsavefails()
    {
        QFETCH(QList<messages::Answer>, answers);
        QFETCH(bool, closed);
        Started s(fixture("household.dat"));
        QSignalSpy ended(s.frame.get(), &frmFrame::programended);
        s.frame->data().rowmemos[50] = QString(5000, u'メ');
        for (messages::Answer answer : answers)
            messages::queueanswer(answer);
        bool result = false;
        {
            testsupport::FileSizeLimit limit(6000);
            result = s.frame->close();
        }
        QCOMPARE(result, closed);
        QCOMPARE(ended.size(), closed ? 1 : 0);
        QCOMPARE(messages::shown().size(), answers.size());
        QVERIFY(messages::shown()[0].text.contains(s.folder.filePath("cleaning.dat")));
        QCOMPARE(messages::shown()[0].buttons, messages::Buttons::YesNoCancel);
        QCOMPARE(readbytes(s.folder.filePath("cleaning.dat")), fixture("household.dat"));
        QCOMPARE(s.frame->data().rowmemos[50].size(), 5000);
        if (!closed) {
            QVERIFY(s.frame->close()); // the disk has room again
            QCOMPARE(s.frame->data().rowmemos[50].size(), 5000);
            QVERIFY(readbytes(s.folder.filePath("cleaning.dat")).size() > 10000);
        }
    }

    // A fault at any step of "保存": the workbook stays as it was, no temporary file is left,
    // the user is told which file and why, and the edit is saved once the fault is gone.
    void savefaults_data() { testsupport::addsavefaults(); }
    void savefaults()
    {
        Started s(fixture("household.dat"));
        s.frame->data().rowmemos[50] = QString(5000, u'メ'); // more than one piece to write
        s.presscell(1, 2);
        testsupport::type(s.editor(), QStringLiteral("変更"));
        QPushButton *save = s.find<QPushButton>(s.main(), "Command3");
        {
            testsupport::SaveFault fault;
            QTest::mouseClick(save, Qt::LeftButton);
            QVERIFY(fault.met());
        }
        QCOMPARE(messages::shown().size(), 1);
        const QString told = messages::shown()[0].text;
        testsupport::checkfaulttold(told, s.folder.filePath("cleaning.dat"));
        QCOMPARE(readbytes(s.folder.filePath("cleaning.dat")), fixture("household.dat"));
        QVERIFY(testsupport::savingfiles(s.folder.path()).isEmpty());
        QVERIFY(testsupport::savingfiles(s.folder.filePath("logfiles")).isEmpty());

        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(readbytes(s.folder.filePath("cleaning.dat")).contains(testsupport::cp932("変更")));
    }

    // A workbook read only in part is kept as a copy; the user hears it once, at start.
    void partialworkbooknotice()
    {
        const QByteArray broken = testsupport::cp932(
            "[sweepbook]\r\n台所,床,1,7,2009/05/03,\r\n壊れた行\r\n浴室,,,,,\r\n");
        Started s(broken);
        QCOMPARE(messages::shown().size(), 1);
        const QString notice = messages::shown()[0].text;
        QVERIFY2(notice.contains("3 行目"), qPrintable(notice));
        const QStringList copies =
            QDir(s.folder.path()).entryList({"cleaning.dat.backup-*"}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QVERIFY(notice.contains(s.folder.filePath(copies[0])));
        QCOMPARE(s.frame->data().worklist[0][details], QStringLiteral("床"));
        s.main()->saveworkbook();
        QCOMPARE(readbytes(s.folder.filePath(copies[0])), broken);
        QCOMPARE(messages::shown().size(), 1);
    }

    // An empty list: no tint, the mark on the lower half of row 1, the total a blank and 0.
    void drawsemptylist()
    {
        Started s;
        const shared::Surface *surface = s.main()->datadsp();
        QVERIFY(tints(surface).isEmpty());
        const auto polygons = operationsof(surface, Kind::Polygon);
        QCOMPARE(polygons.size(), 1);
        QCOMPARE(polygons[0].fill, QColor(200, 200, 255));
        QCOMPARE(polygons[0].points.boundingRect(), QRectF(0, 9, 700, 9));
        QCOMPARE(s.find<QLabel>(s.main(), "timesum")->text(), QStringLiteral("総時間計:  0"));
        QCOMPARE(surface->height(), 200 * 18);
        QVERIFY(operationsof(surface, Kind::Text).isEmpty());
        // Place column borders are white for rows without a place.
        int white = 0;
        for (const auto &op : operationsof(surface, Kind::Line))
            white += op.pen == QColor(255, 255, 255) && op.points[1].x() == 199;
        QCOMPARE(white, 201);
    }

    // Rows done within their cycle are tinted over columns 2 to 5; the total counts row 200.
    void tintandtotal()
    {
        Started s(fixture("household.dat"));
        const auto tinted = tints(s.main()->datadsp());
        QStringList rows;
        for (const auto &op : tinted)
            rows << QString::number(op.points[0].y() / 18);
        QCOMPARE(rows, (QStringList{"0", "1", "2", "5", "6", "7"}));
        QCOMPARE(tinted[1].points.boundingRect(), QRectF(200, 18, 500, 18));
        QCOMPARE(s.find<QLabel>(s.main(), "timesum")->text(), QStringLiteral("総時間計:  6.75"));
        // A week later たたき (5/1) and カビ取り (5/3, 7 days) have run out of their cycles.
        shared::clock::setfixedtoday(QDate(2009, 5, 10));
        s.main()->drawer();
        rows.clear();
        for (const auto &op : tints(s.main()->datadsp()))
            rows << QString::number(op.points[0].y() / 18);
        QCOMPARE(rows, (QStringList{"0", "2", "5", "7"}));
        s.frame->data().worklist[200][hours] = QStringLiteral("2.5");
        s.main()->drawer();
        QCOMPARE(s.find<QLabel>(s.main(), "timesum")->text(), QStringLiteral("総時間計:  9.25"));
    }

    // Typing "," stores "、" while the editor still shows ","; Enter, Down and Up move the
    // editor along the rows, never beyond row 1 or row 200.
    void editing()
    {
        Started s;
        s.presscell(3, 2);
        QCOMPARE(s.main()->selectedX(), 2);
        QCOMPARE(s.main()->selectedY(), 3);
        QCOMPARE(s.editor()->geometry(), QRect(200, 36, 200, 18));
        testsupport::type(s.editor(), QStringLiteral("床,壁"));
        QCOMPARE(s.editor()->text(), QStringLiteral("床,壁"));
        QCOMPARE(s.frame->data().worklist[2][details], QStringLiteral("床、壁"));
        QCOMPARE(operationsof(s.main()->datadsp(), Kind::Text).size(), 1);

        QTest::keyClick(s.editor(), Qt::Key_Return);
        QCOMPARE(s.main()->selectedY(), 4);
        QCOMPARE(s.editor()->y(), 54);
        testsupport::type(s.editor(), QStringLiteral("窓"));
        QTest::keyClick(s.editor(), Qt::Key_Up);
        QTest::keyClick(s.editor(), Qt::Key_Up);
        QCOMPARE(s.main()->selectedY(), 2);
        QTest::keyClick(s.editor(), Qt::Key_Down);
        QCOMPARE(s.editor()->text(), QStringLiteral("床、壁"));
        QCOMPARE(s.frame->data().worklist[3][details], QStringLiteral("窓"));

        s.presscell(1, 1);
        QTest::keyClick(s.editor(), Qt::Key_Up);
        QCOMPARE(s.main()->selectedY(), 1);
        QCOMPARE(s.editor()->y(), 0);

        s.main()->vscroll()->setValue(s.main()->vscroll()->maximum());
        s.presscell(200, 3);
        QTest::keyClick(s.editor(), Qt::Key_Down);
        QTest::keyClick(s.editor(), Qt::Key_Enter);
        QCOMPARE(s.main()->selectedY(), 200);
        QCOMPARE(s.main()->selectedX(), 3);

        // Beyond the grid nothing is selected and the editor stays where it is.
        QTest::mouseClick(s.main()->datadsp(), Qt::LeftButton, {}, QPoint(701, 20));
        QCOMPARE(s.main()->selectedY(), 200);
        QCOMPARE(s.editor()->y(), 199 * 18);
    }

    // "今日" writes today's date only into the completion column, and the row is tinted.
    void todaybutton()
    {
        Started s;
        auto *button = s.find<QPushButton>(s.main(), "cmdToday");
        QCOMPARE(button->text(), QStringLiteral("今日(&N)\n2009/05/03"));
        // Both lines fit in the button, in a face that can be read.
        const QFontMetrics metrics(button->font());
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("2009/05/03")) <= button->width() - 8);
        QVERIFY(2 * metrics.height() <= button->height());
        QVERIFY(QFontInfo(button->font()).pixelSize() >= 10);
        s.presscell(2, 4);
        testsupport::type(s.editor(), QStringLiteral("7"));
        button->click();
        QCOMPARE(s.editor()->text(), QStringLiteral("7"));
        s.presscell(2, 5);
        button->click();
        QCOMPARE(s.editor()->text(), QStringLiteral("2009/05/03"));
        QCOMPARE(s.frame->data().worklist[1][completed], QStringLiteral("2009/05/03"));
        QCOMPARE(tints(s.main()->datadsp()).size(), 1);
    }

    // A full date in the completion column ends left of the list's scroll bar, in the frame as
    // it opens.
    void datesfitbeforescrollbar()
    {
        Started s(testsupport::cp932("玄関,靴箱,4,7,2009/12/28,\r\n"));
        const shared::Surface *surface = s.main()->datadsp();
        const auto texts = operationsof(surface, Kind::Text);
        const auto date = std::find_if(texts.begin(), texts.end(), [](const auto &op) {
            return op.text == QStringLiteral("2009/12/28");
        });
        QVERIFY(date != texts.end());
        const double right = date->points[0].x() + surface->textwidth(date->text, date->font);
        QVERIFY2(right < s.main()->vscroll()->x(),
                 qPrintable(QStringLiteral("the date ends at %1, the scroll bar begins at %2")
                                .arg(right)
                                .arg(s.main()->vscroll()->x())));
        // The caption over the column ends inside the window too.
        for (const QLabel *caption : s.find(s.main(), "titlebar")->findChildren<QLabel *>())
            QVERIFY2(caption->geometry().right() < s.main()->width(),
                     qPrintable(QStringLiteral("%1 %2 %3")
                                    .arg(caption->text())
                                    .arg(caption->geometry().right())
                                    .arg(s.main()->width())));
    }

    // Tab and Shift+Tab move the editor from cell to cell and row to row; from the last
    // cell, or with Ctrl+Tab from any, Tab goes on to the bottom bar's buttons and from the
    // last button back to the editor. Each button has its access key.
    void taborder()
    {
        Started s;
        s.frame->show();
        QVERIFY(QTest::qWaitForWindowActive(s.frame.get()));
        const auto at = [&] {
            return QStringLiteral("%1,%2").arg(s.main()->selectedY()).arg(s.main()->selectedX());
        };
        const auto focused = [] {
            QWidget *w = QApplication::focusWidget();
            return w ? w->objectName() : QString();
        };
        s.presscell(1, 1);
        QStringList visited{at()};
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << at();
        }
        QCOMPARE(visited, (QStringList{"1,1", "1,2", "1,3", "1,4", "1,5", "2,1", "2,2"}));
        testsupport::type(s.editor(), QStringLiteral("窓"));
        QCOMPARE(s.frame->data().worklist[1][details], QStringLiteral("窓"));
        QCOMPARE(s.editor()->geometry(), QRect(200, 18, 200, 18));
        QTest::keyClick(s.editor(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(s.editor(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(at(), QStringLiteral("1,5"));
        QCOMPARE(focused(), QStringLiteral("inputtext"));

        // Ctrl+Tab from the middle of the list to the buttons, and round to the editor.
        QTest::keyClick(s.editor(), Qt::Key_Tab, Qt::ControlModifier);
        QStringList buttons{focused()};
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            buttons << focused();
        }
        QCOMPARE(buttons,
                 (QStringList{"Command1", "Command2", "Command3", "cmdToday", "inputtext"}));
        QCOMPARE(at(), QStringLiteral("1,5"));
        QTest::keyClick(s.editor(), Qt::Key_Backtab, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(focused(), QStringLiteral("cmdToday"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), QStringLiteral("Command3"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), QStringLiteral("inputtext"));
        QCOMPARE(at(), QStringLiteral("1,5"));

        // From the last cell on to the first button; from the first cell back to the last.
        s.main()->vscroll()->setValue(s.main()->vscroll()->maximum());
        s.presscell(200, 5);
        QTest::keyClick(s.editor(), Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("Command1"));
        s.presscell(1, 1);
        QTest::keyClick(s.editor(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), QStringLiteral("cmdToday"));

        // Access keys (a button pressed by its key shows the press a moment before it acts):
        // Alt+N writes today's date into the completion column, Alt+S saves, Alt+I inserts a
        // row and Alt+D deletes it.
        s.presscell(3, 5);
        QTest::keyClick(s.editor(), Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(s.frame->data().worklist[2][completed], QStringLiteral("2009/05/03"));
        QCOMPARE(focused(), QStringLiteral("inputtext"));
        QTest::keyClick(s.editor(), Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(readbytes(s.folder.filePath("cleaning.dat")).contains("2009/05/03"));
        QTest::keyClick(s.editor(), Qt::Key_I, Qt::AltModifier);
        QTRY_COMPARE(s.frame->data().worklist[3][completed], QStringLiteral("2009/05/03"));
        QCOMPARE(s.main()->selectedY(), 4); // the selection stays on its row
        QTest::keyClick(s.editor(), Qt::Key_Up);
        QTest::keyClick(s.editor(), Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(s.frame->data().worklist[2][completed], QStringLiteral("2009/05/03"));
        QCOMPARE(s.frame->data().worklist[3][completed], QString());
        QVERIFY(messages::shown().isEmpty());
    }

    // The view follows the editor down the list in steps of 100 pixels.
    void viewfollowseditor()
    {
        Started s;
        QScrollBar *scroll = s.main()->vscroll();
        const int visible = s.main()->base()->height();
        QCOMPARE(scroll->value(), 0);
        int presses = 0;
        while (s.editor()->y() <= visible) {
            QTest::keyClick(s.editor(), Qt::Key_Down);
            ++presses;
        }
        QCOMPARE(scroll->value(), 100);
        QCOMPARE(s.main()->datadsp()->y(), -100);
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(s.editor(), Qt::Key_Up);
        QCOMPARE(scroll->value(), 100); // not above 100: the view stays
        QCOMPARE(scroll->singleStep(), 5);
        QCOMPARE(scroll->pageStep(), 15);
    }

    // The wheel moves the list three rows a notch, over the grid and over the editor alike.
    void wheelscrollslist()
    {
        Started s;
        QVERIFY(testsupport::turnwheel(s.main()->datadsp(), QPoint(0, -120)));
        QCOMPARE(s.main()->vscroll()->value(), 3 * 18);
        QCOMPARE(s.main()->datadsp()->y(), -3 * 18);
        QVERIFY(testsupport::turnwheel(s.editor(), QPoint(0, 120)));
        QCOMPARE(s.main()->vscroll()->value(), 0);
    }

    // The hidden row-height setting redraws the grid and moves the editor with it; resizing
    // the window lays out the list between its bars.
    void rowheightandresize()
    {
        Started s;
        s.presscell(3, 2);
        s.main()->setrowheight(24);
        QCOMPARE(s.main()->listrowheight(), 24);
        QCOMPARE(s.main()->datadsp()->height(), 200 * 24);
        QCOMPARE(s.editor()->geometry(), QRect(200, 48, 200, 24));
        QCOMPARE(operationsof(s.main()->datadsp(), Kind::Polygon)[0].points.boundingRect(),
                 QRectF(0, 60, 700, 12));
        s.main()->setrowheight(99);
        QCOMPARE(s.main()->listrowheight(), 30);
        QVERIFY(!s.find(s.main(), "HScroll1")->isVisible());

        QMdiSubWindow *sub = s.frame->subwindowof(s.main());
        sub->resize(500, 300);
        const QSize inner = s.main()->size();
        QCOMPARE(s.main()->base()->geometry(), QRect(0, 33, inner.width(), inner.height() - 66));
        QCOMPARE(s.main()->vscroll()->geometry(),
                 QRect(inner.width() - 19, 0, 19, inner.height() - 66));
        QCOMPARE(s.main()->datadsp()->width(), 703);
        QCOMPARE(s.main()->vscroll()->maximum(), 200 * 30 - (inner.height() - 66));
        s.main()->vscroll()->setValue(250);
        QCOMPARE(s.main()->datadsp()->y(), -250);

        // Made as small as it goes, the list keeps its whole bottom bar and rows between its
        // bars.
        sub->resize(100, 50);
        QWidget *toolbar = s.find(s.main(), "toolbar");
        QVERIFY(s.find(toolbar, "cmdToday")->geometry().right() < toolbar->width());
        QCOMPARE(toolbar->y(), s.main()->base()->geometry().bottom() + 1);
        QVERIFY(s.main()->base()->height() >= 3 * 18);
    }

    // Insertion and deletion move tools and memos with their rows; the room panel follows.
    void insertanddelete()
    {
        Started s(fixture("household.dat"));
        s.presscell(4, 2); // 床（ワックス）, in the room 台所 of 4 rows
        QCOMPARE(s.label("lblKoumokusuu"), QStringLiteral(" 4"));
        QCOMPARE(s.frame->data().rowmemos[200], QStringLiteral("隠れた行のメモ"));
        s.find<QPushButton>(s.main(), "Command1")->click();
        QCOMPARE(s.frame->data().rowmemos[200], QString()); // the last row fell off
        QCOMPARE(s.main()->selectedY(), 5);
        QCOMPARE(s.frame->data().worklist[3][details], QString());
        QCOMPARE(s.label("lblKoumokusuu"), QStringLiteral(" 5"));
        QCOMPARE(s.frame->data().toolsofrow(2).size(), 3); // above: unmoved

        s.presscell(3, 2); // 換気扇～フィルター with 3 tools and a memo
        QCOMPARE(s.frame->toolitems()->Cleaningtoolslist().size(), 3);
        QCOMPARE(s.frame->memowindow()->memoinputtext()->toPlainText(),
                 QStringLiteral("フィルターは\n二枚重ね\n"));
        s.find<QPushButton>(s.main(), "Command1")->click();
        QCOMPARE(s.frame->data().toolsofrow(3).size(), 3);
        QCOMPARE(s.frame->data().rowmemos[3], QStringLiteral("フィルターは\r\n二枚重ね\r\n"));
        QCOMPARE(s.frame->toolitems()->Cleaningtoolslist().size(), 3);

        s.presscell(1, 1);
        s.find<QPushButton>(s.main(), "Command2")->click();
        QCOMPARE(s.frame->data().worklist[0][details], QStringLiteral("たたき"));
        QCOMPARE(s.editor()->text(), QString());
        QCOMPARE(s.frame->data().toolsofrow(2).size(), 3);
        QCOMPARE(s.frame->data().rowmemos[2], QStringLiteral("フィルターは\r\n二枚重ね\r\n"));
        QCOMPARE(s.frame->data().worklist[200][details], QString());
        QCOMPARE(s.label("roomlabel"), QString()); // row 1 now opens a room without a name
    }

    // Room hours of the three-row example; a row below the list clears the panel.
    void roompanel()
    {
        Started s(testsupport::cp932("玄関,靴箱,4,,,\r\n台所,床,1,,,\r\n,換気扇,2,7,2009/05/03,\r\n"
                                     ",窓,0.5,,,\r\n"));
        s.presscell(3, 1);
        QCOMPARE(s.label("roomlabel"), QStringLiteral("台所"));
        QCOMPARE(s.label("lblKoumokusuu"), QStringLiteral(" 3"));
        QCOMPARE(s.label("lbltimesum"), QStringLiteral(" 3.5"));
        QCOMPARE(s.label("lblNocompletetimesum"), QStringLiteral(" 1.5"));

        // Hours, cycles and completion dates show in the room's hours as soon as they change.
        s.presscell(4, 4);
        testsupport::type(s.editor(), QStringLiteral("3"));
        QCOMPARE(s.label("lblNocompletetimesum"), QStringLiteral(" 1.5"));
        s.presscell(4, 5);
        s.find<QPushButton>(s.main(), "cmdToday")->click();
        QCOMPARE(s.label("lblNocompletetimesum"), QStringLiteral(" 1"));
        s.presscell(2, 3);
        s.editor()->selectAll();
        testsupport::type(s.editor(), QStringLiteral("2"));
        QCOMPARE(s.label("lbltimesum"), QStringLiteral(" 4.5"));
        QCOMPARE(s.label("lblNocompletetimesum"), QStringLiteral(" 2"));
        s.presscell(4, 4);
        QTest::keyClick(s.editor(), Qt::Key_Backspace);
        QCOMPARE(s.label("lblNocompletetimesum"), QStringLiteral(" 2.5"));

        s.presscell(9, 1);
        for (const char *name :
             {"roomlabel", "lblKoumokusuu", "lbltimesum", "lblNocompletetimesum"})
            QCOMPARE(s.label(name), QString());
        QCOMPARE(s.frame->memowindow()->memoinputtext()->toPlainText(), QString());
    }

    // Assistive technology finds every control of the frame by its caption: the labels that
    // act as buttons as buttons, the editor by the column it edits, the list with its texts.
    void accessiblecontrols()
    {
        Started s(fixture("household.dat"));
        s.presscell(4, 5);
        QCOMPARE(testsupport::accessible::unnamed(s.frame.get()), QStringList());
        QAccessibleInterface *editor = testsupport::accessible::find(
            s.frame.get(), QAccessible::EditableText, QStringLiteral("完了日時(y/m/d)"));
        QVERIFY(editor);
        QCOMPARE(editor->object(), s.editor());
        QAccessibleInterface *list = testsupport::accessible::find(
            s.frame.get(), QAccessible::Graphic, QStringLiteral("ワーキングリスト"));
        QVERIFY(list);
        QVERIFY(list->text(QAccessible::Description).contains(QStringLiteral("台所")));
        QAccessibleInterface *photo = testsupport::accessible::find(
            s.frame.get(), QAccessible::Button, QStringLiteral("写真"));
        QVERIFY(photo);
        photo->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(s.find(s.frame->roompanel(), "roomphotos")->isVisible());
        QVERIFY(testsupport::accessible::find(s.frame.get(), QAccessible::EditableText,
                                              QStringLiteral("消耗品・照明型番 2")));
    }

    // Notes and memos are written back only while their window is the active child.
    void notesandmemoswriteback()
    {
        Started s(fixture("household.dat"));
        s.presscell(7, 2); // 浴室
        auto *note = s.find<QLineEdit>(s.frame->roompanel(), "roommemo1");
        note->setText(QStringLiteral("ignored"));
        QCOMPARE(s.frame->data().rooms[2].notes[1], QString());
        s.activate(s.frame->roompanel());
        note->clear();
        testsupport::type(note, QStringLiteral("電球,60W"));
        QCOMPARE(s.frame->data().rooms[2].notes[1], QStringLiteral("電球、60W"));

        auto *memo = s.frame->memowindow()->memoinputtext();
        s.activate(s.main());
        memo->setPlainText(QStringLiteral("ignored"));
        QCOMPARE(s.frame->data().rowmemos[6], QString());
        s.activate(s.frame->memowindow());
        memo->setPlainText(QStringLiteral("一行目\n二行目"));
        QCOMPARE(s.frame->data().rowmemos[6], QStringLiteral("一行目\r\n二行目"));
        // The texts that mark memos in the file are kept apart from them, so that the whole
        // memo is read again.
        memo->setPlainText(QStringLiteral("一行目\n二行目<memo end><memoNO.006>三行目"));
        // The memo and the note survive saving and the next start.
        QVERIFY(s.main()->saveworkbook().ok);
        s.frame = std::make_unique<frmFrame>(s.folder.path());
        s.frame->start();
        QVERIFY(messages::shown().isEmpty());
        s.presscell(7, 2);
        QCOMPARE(s.frame->memowindow()->memoinputtext()->toPlainText(),
                 QStringLiteral("一行目\n二行目＜memo end＞＜memoNO.006>三行目"));
        QCOMPARE(s.find<QLineEdit>(s.frame->roompanel(), "roommemo1")->text(),
                 QStringLiteral("電球、60W"));
        note = s.find<QLineEdit>(s.frame->roompanel(), "roommemo1");

        // Nothing is written for a row that belongs to no room.
        s.activate(s.main());
        s.presscell(20, 2);
        s.activate(s.frame->roompanel());
        const QList<Room> before = s.frame->data().rooms;
        testsupport::type(note, QStringLiteral("x"));
        QCOMPARE(s.frame->data().rooms.size(), before.size());
        for (int k = 0; k < before.size(); ++k)
            QCOMPARE(s.frame->data().rooms[k].notes, before[k].notes);
    }

    // The place "台所" typed over as "kitchen" keeps its room's photo and notes through a save
    // and the next start. A room whose place is deleted from the list is kept until the user
    // removes it under "消えた部屋".
    void renamedroomkeepsphotoandnotes()
    {
        Started s(testsupport::cp932("台所,床,1,,,\r\n,窓,1,,,\r\n浴室,鏡,1,,,\r\n"
                                     "[roominfo]\r\n台所, 2,kitchen.bmp,LED40W,フィルタ,,\r\n"
                                     "浴室, 1,,防カビ剤,,,\r\n"));
        auto *vanished = s.find(s.frame->roompanel(), "vanishedrooms");
        s.presscell(1, 1);
        s.editor()->selectAll();
        testsupport::type(s.editor(), QStringLiteral("kitchen"));
        QCOMPARE(s.label("roomlabel"), QStringLiteral("kitchen"));
        s.menu("mnuSave")->trigger();
        s.frame = std::make_unique<frmFrame>(s.folder.path());
        s.frame->start();
        const QString saved = shared::cp932::decode(readbytes(s.folder.filePath("cleaning.dat")));
        QVERIFY2(
            saved.contains(QStringLiteral(
                "[roominfo]\r\nkitchen, 2,kitchen.bmp,LED40W,フィルタ,,\r\n浴室, 1,,防カビ剤")),
            qPrintable(saved));
        s.presscell(2, 2);
        QCOMPARE(s.find<QLineEdit>(s.frame->roompanel(), "roommemo1")->text(),
                 QStringLiteral("フィルタ"));

        vanished = s.find(s.frame->roompanel(), "vanishedrooms");
        QVERIFY(!vanished->isVisibleTo(s.frame->roompanel()));
        s.presscell(3, 1);
        s.find<QPushButton>(s.main(), "Command2")->click(); // 浴室 goes from the list
        QVERIFY(vanished->isVisibleTo(s.frame->roompanel()));
        QCOMPARE(s.frame->data().rooms.size(), 2);
        QCOMPARE(s.frame->data().rooms[1].notes[0], QStringLiteral("防カビ剤"));

        frmVanishedrooms dialog(s.frame->edits());
        QCOMPARE(dialog.roomlist()->count(), 1);
        QVERIFY(dialog.roomlist()->item(0)->text().contains(QStringLiteral("防カビ剤")));
        dialog.removechecked(); // nothing checked: says so, removes nothing
        QCOMPARE(s.frame->data().rooms.size(), 2);
        dialog.roomlist()->item(0)->setCheckState(Qt::Checked);
        messages::queueanswer(messages::Answer::Cancel);
        dialog.removechecked();
        QCOMPARE(s.frame->data().rooms.size(), 2);
        messages::queueanswer(messages::Answer::Ok);
        dialog.removechecked();
        QCOMPARE(s.frame->data().rooms.size(), 1);
        QCOMPARE(dialog.roomlist()->count(), 0);
        QCOMPARE(s.frame->data().rooms[0].photo, QStringLiteral("kitchen.bmp"));
    }

    // A photo that is missing or not a picture leaves the panel usable and the table as it was.
    void photos()
    {
        Started s(fixture("household.dat"));
        const QString photos = s.folder.filePath("roomphotosbmp");
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(photos + "/kitchen.bmp"));
        testsupport::writebytes(photos + "/notes.bmp", "not a picture");
        testsupport::writebytes(photos + "/notes.txt", "a note beside the photos");
        frmRoom *room = s.frame->roompanel();

        s.presscell(1, 2); // 玄関: its photo genkan.bmp is missing
        QVERIFY(!room->hasphoto());
        QCOMPARE(s.frame->data().rooms[0].photo, QStringLiteral("genkan.bmp"));

        s.presscell(3, 2); // 台所
        auto *list = s.find<QListWidget>(room, "roomphotos");
        QTest::mouseClick(s.find(room, "lblRoomPhoto"), Qt::LeftButton);
        QVERIFY(list->isVisible());
        // Picture files only, after the way to a picture from elsewhere.
        QStringList listed;
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        QCOMPARE(listed, (QStringList{"ファイルから…", "kitchen.bmp", "notes.bmp"}));
        room->choosephoto(QStringLiteral("notes.bmp"));
        QVERIFY(!list->isVisible());
        QCOMPARE(messages::shown().size(), 1);
        QCOMPARE(s.frame->data().rooms[1].photo, QString());
        room->choosephoto(QStringLiteral("kitchen.bmp"));
        QVERIFY(room->hasphoto());
        // The later 台所 gives its photo to both at the rebuild, so the choice has no effect.
        QCOMPARE(s.frame->data().rooms[1].photo, QString());
        s.presscell(8, 2); // the later 台所
        room->choosephoto(QStringLiteral("kitchen.bmp"));
        QCOMPARE(s.frame->data().rooms[1].photo, QStringLiteral("kitchen.bmp"));
        QCOMPARE(s.frame->data().rooms[3].photo, QStringLiteral("kitchen.bmp"));

        QTest::mouseClick(s.find(room, "roomimagedelete"), Qt::LeftButton);
        QVERIFY(!room->hasphoto());
        QCOMPARE(s.frame->data().rooms[3].photo, QString());

        // Without a room for the selected row nothing changes.
        s.presscell(30, 2);
        const QList<Room> before = s.frame->data().rooms;
        room->choosephoto(QStringLiteral("kitchen.bmp"));
        QTest::mouseClick(s.find(room, "roomimagedelete"), Qt::LeftButton);
        for (int k = 0; k < before.size(); ++k)
            QCOMPARE(s.frame->data().rooms[k].photo, before[k].photo);
    }

    // "ファイルから…" takes a picture from anywhere: it is copied into the photo folder (under
    // a new number where the name is taken by another file), shown keeping its aspect ratio
    // and saved as the room's photo. A name with "," and what is not a picture file are
    // refused with a word, quickly also for a named pipe.
    void photofromoutside()
    {
        Started s(fixture("household.dat"));
        QTemporaryDir elsewhere;
        QImage wide(400, 100, QImage::Format_RGB32);
        wide.fill(Qt::green);
        QVERIFY(wide.save(elsewhere.filePath("kitchen.jpg"), "JPEG"));
        QVERIFY(wide.save(elsewhere.filePath("a,b.png"), "PNG"));
        QCOMPARE(::mkfifo(QFile::encodeName(elsewhere.filePath("pipe.png")).constData(), 0600), 0);
        const QString photos = s.folder.filePath("roomphotosbmp");
        testsupport::writebytes(photos + "/kitchen.jpg", "another file of that name");
        frmRoom *room = s.frame->roompanel();
        auto *list = s.find<QListWidget>(room, "roomphotos");
        const auto choosefile = [&](const QString &path) {
            shared::filedialogs::queuefilename(path);
            QTest::mouseClick(s.find(room, "lblRoomPhoto"), Qt::LeftButton);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(0)).center());
        };

        s.presscell(7, 2); // 浴室
        for (const char *refused : {"a,b.png", "pipe.png", "gone.png"}) {
            messages::clearshown();
            choosefile(elsewhere.filePath(refused));
            QCOMPARE(messages::shown().size(), 1);
            QVERIFY(messages::shown()[0].text.contains(elsewhere.filePath(refused)));
        }
        QCOMPARE(s.frame->data().rooms[2].photo, QStringLiteral("bath.bmp"));

        messages::clearshown();
        choosefile(elsewhere.filePath("kitchen.jpg"));
        QVERIFY(messages::shown().isEmpty());
        QCOMPARE(s.frame->data().rooms[2].photo, QStringLiteral("kitchen (2).jpg"));
        QCOMPARE(readbytes(photos + "/kitchen (2).jpg"),
                 readbytes(elsewhere.filePath("kitchen.jpg")));
        QCOMPARE(readbytes(photos + "/kitchen.jpg"), QByteArray("another file of that name"));
        QVERIFY(room->hasphoto());
        const QRect drawn = room->roomimage()->drawnrect();
        const QSize box = room->roomimage()->size();
        QCOMPARE(drawn.width(), box.width());
        QVERIFY(qAbs(drawn.height() - box.width() / 4) <= 1);
        QCOMPARE(drawn.center().y(), QRect(QPoint(), box).center().y());
        // The same picture again is not copied a second time.
        choosefile(elsewhere.filePath("kitchen.jpg"));
        QCOMPARE(QDir(photos).entryList({"kitchen*"}, QDir::Files).size(), 2);

        s.menu("mnuSave")->trigger();
        QVERIFY(shared::cp932::decode(readbytes(s.folder.filePath("cleaning.dat")))
                    .contains(QStringLiteral("浴室, 1,kitchen (2).jpg,")));
    }

    // Picture names from the workbook that would lead out of their folders are not read:
    // a placeholder stands in, and the file keeps the names as they are.
    void picturenamesstayintheirfolders()
    {
        Started s(testsupport::cp932("台所,床,1,,,\r\n[cleaningtools]\r\n"
                                     "../outside.bmp,toolsbmp/../../outside.bmp,,,,,,,,,\r\n"
                                     "[roominfo]\r\n台所, 1,../outside.bmp,,,,\r\n"));
        writepicture(s.folder.filePath("outside.bmp"));
        writepicture(s.folder.filePath("roomphotosbmp/outside.bmp"));
        s.presscell(2, 2);
        s.presscell(1, 2); // shows the room and the tools again, now that the pictures are there
        frmRoom *room = s.frame->roompanel();
        QVERIFY(!room->hasphoto());
        QVERIFY(room->roomimage()->hasplaceholder());
        frmToolitems *tools = s.frame->toolitems();
        QCOMPARE(tools->Cleaningtoolslist().size(), 2);
        for (int i = 0; i < 2; ++i)
            QVERIFY(!tools->bmpimage(i)->haspicture());
        QCOMPARE(messages::shown().size(), 0);
        s.main()->saveworkbook();
        const QString saved = shared::cp932::decode(readbytes(s.folder.filePath("cleaning.dat")));
        QVERIFY(saved.contains(QStringLiteral("../outside.bmp,toolsbmp/../../outside.bmp,,")));
        QVERIFY(saved.contains(QStringLiteral("台所, 1,../outside.bmp,")));
    }

    // A named pipe, a link to /dev/zero or a folder in place of a room photo or a tool
    // picture does not hold up the window: a placeholder stands in for it, and its tip says
    // why.
    void oddfilesinplaceofpictures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("folder") << "folder";
    }
    void oddfilesinplaceofpictures()
    {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        for (const char *sub : {"roomphotosbmp", "toolsbmp"}) {
            QVERIFY(QDir(folder.path()).mkdir(sub));
            const QByteArray path =
                QFile::encodeName(folder.filePath(sub + QStringLiteral("/x.bmp")));
            if (kind == "fifo")
                QCOMPARE(::mkfifo(path.constData(), 0600), 0);
            else if (kind == "zero")
                QVERIFY(QFile::link("/dev/zero", QString::fromLocal8Bit(path)));
            else
                QVERIFY(QDir().mkdir(QString::fromLocal8Bit(path)));
        }
        testsupport::writebytes(folder.filePath("cleaning.dat"),
                                testsupport::cp932("台所,床,1,,,\r\n[cleaningtools]\r\n"
                                                   "x.bmp,,,,,,,,,,\r\n"
                                                   "[roominfo]\r\n台所, 1,x.bmp,,,,\r\n"));
        frmFrame frame(folder.path());
        frame.start();
        QVERIFY(frame.roompanel()->roomimage()->hasplaceholder());
        QVERIFY(!frame.roompanel()->roomimage()->toolTip().isEmpty());
        QVERIFY(!frame.toolitems()->bmpimage(0)->haspicture());
        QVERIFY(frame.toolitems()->bmpimage(0)->toolTip().contains(QStringLiteral("x.bmp")));
    }

    // A second start of the program ends at once and shows nothing.
    void secondstartendssilently()
    {
        shared::SingleInstance first(QStringLiteral(SWEEPBOOK_PROGRAM));
        QVERIFY(first.acquire());
        QProcess second;
        second.start(QStringLiteral(SWEEPBOOK_PROGRAM), {});
        const bool ended = second.waitForFinished(20000);
        if (!ended) {
            second.kill();
            second.waitForFinished();
        }
        QVERIFY(ended);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
    }
};

SUITE_TEST_MAIN(WindowsTest)
#include "tst_windows.moc"
