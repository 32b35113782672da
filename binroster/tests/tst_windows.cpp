#include "binroster/core/settings.h"
#include "binroster/ui/frmMain.h"
#include "binroster/ui/frmSettings.h"
#include "shared/core/cp932.h"
#include "shared/core/dates.h"
#include "shared/core/textfile.h"
#include "shared/core/twips.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/filedialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/noticeline.h"
#include "shared/ui/printing.h"
#include "shared/ui/surface.h"
#include "shared/ui/textviewer.h"
#include "shared/ui/windowplacement.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

using namespace binroster;
namespace messages = shared::messages;
using Kind = shared::Surface::Operation::Kind;

namespace {

const QDate today(2026, 12, 13); // a Sunday; December 2026 begins on a Tuesday

QString fileline(const QString &folder, int number)
{
    const QString text = shared::cp932::decode(testsupport::readbytes(settingspath(folder)));
    return text.split(QStringLiteral("\r\n")).value(number - 1);
}

// The texts drawn on a surface, with their top-left corners.
QList<QPair<QPointF, QString>> texts(const shared::Surface *surface)
{
    QList<QPair<QPointF, QString>> found;
    for (const auto &op : surface->operations()) {
        if (op.kind == Kind::Text)
            found.append({op.points.first(), op.text});
    }
    return found;
}

bool hastext(const shared::Surface *surface, QPointF at, const QString &text)
{
    for (const auto &[point, drawn] : texts(surface)) {
        if (drawn == text && qAbs(point.x() - at.x()) < 0.01 && qAbs(point.y() - at.y()) < 0.01)
            return true;
    }
    return false;
}

void click(QWidget *window, const char *name)
{
    auto *button = window->findChild<QPushButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The centre of a day cell of the calendar area, in its pixels.
QPoint cellcentre(const shared::Surface *dsp, int row, int column)
{
    return QPoint(dsp->width() * (2 * column + 1) / 14, dsp->height() * (2 * row + 1) / 12);
}

// The tooltip the calendar shows at a point, as plain text; empty when it shows none.
QString tooltipat(shared::Surface *dsp, QPoint at)
{
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("(a tooltip that does not go away)");
    QHelpEvent help(QEvent::ToolTip, at, dsp->mapToGlobal(at));
    QApplication::sendEvent(dsp, &help);
    if (!QToolTip::isVisible())
        return {};
    QTextDocument document;
    document.setHtml(QToolTip::text());
    return document.toPlainText().replace(QChar::LineSeparator, u'\n');
}

// Opens a popup menu with open, then clicks its entry named text; whether there was one.
bool choosefrompopup(const std::function<void()> &open, const QString &text)
{
    bool chosen = false;
    QTimer::singleShot(0, [text, &chosen] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                chosen = true;
                return;
            }
        }
        menu->close();
    });
    open();
    return chosen;
}

// The entry of the calendar's context menu, opened on a day.
bool fromcontextmenu(shared::Surface *dsp, const QString &text)
{
    return choosefrompopup(
        [dsp] {
            const QPoint at = cellcentre(dsp, 2, 2);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, dsp->mapToGlobal(at));
            QApplication::sendEvent(dsp, &event);
        },
        text);
}

// The entry of the menu button's menu.
bool frommenubutton(QWidget *window, const QString &text)
{
    return choosefrompopup(
        [window] {
            QTest::mouseClick(window->findChild<QToolButton *>("menucommand"), Qt::LeftButton);
        },
        text);
}

// Sends a key to whatever has the focus in the window, as the keyboard does.
void press(QWidget *window, QKeyCombination key)
{
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : window, key.key(), key.keyboardModifiers());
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
        shared::filedialogs::clearasked();
    }

    void firststartwritesdefaults()
    {
        QTemporaryDir dir;
        {
            frmMain window(dir.path());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(window.ruletable(), RuleTable{});
            window.close();
        }
        QCOMPARE(fileline(dir.path(), 2), QStringLiteral("  for  Binroster  "));
        QCOMPARE(fileline(dir.path(), 10), QStringLiteral("0=-1,"));
        QCOMPARE(fileline(dir.path(), 33), QStringLiteral("23=-1,"));
        QVERIFY(messages::shown().isEmpty());
    }

    // The placement read is applied, and written back as it was.
    void placementroundtrip()
    {
        QTemporaryDir dir;
        testsupport::writebytes(
            settingspath(dir.path()),
            "mainleft=1200\r\nMainTop=1500\r\nmainwidth=9000\r\nmainheight=6000\r\n");
        frmMain window(dir.path());
        window.showasloaded();
        QCOMPARE(window.pos(), QPoint(80, 100));
        window.close();
        QCOMPARE(fileline(dir.path(), 5), QStringLiteral("mainleft=1200"));
        QCOMPARE(fileline(dir.path(), 6), QStringLiteral("maintop=1500"));
        QCOMPARE(fileline(dir.path(), 7), QStringLiteral("mainwidth=9000"));
        QCOMPARE(fileline(dir.path(), 8), QStringLiteral("mainheight=6000"));
    }

    void minimisedatexit()
    {
        QTemporaryDir dir;
        frmMain window(dir.path());
        window.showMinimized();
        window.close();
        QCOMPARE(fileline(dir.path(), 5), QStringLiteral("mainleft=500"));
        QCOMPARE(fileline(dir.path(), 8), QStringLiteral("mainheight=5000"));
    }

    void stateread_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("state 2") << QByteArray("mainwindowstate=2\r\n") << true;
        QTest::newRow("state 1.6 rounds to 2") << QByteArray("mainwindowstate=1.6\r\n") << true;
        QTest::newRow("state 3 refused") << QByteArray("mainwindowstate=3\r\n") << false;
        QTest::newRow("reading stopped") << QByteArray("mainwindowstate=2\r\n0=1\r\n") << false;
    }
    void stateread()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, maximised);
        QTemporaryDir dir;
        testsupport::writebytes(settingspath(dir.path()), file);
        frmMain window(dir.path());
        window.showasloaded();
        QCOMPARE(window.isMaximized(), maximised);
        messages::clearshown();
    }

    void drawsthemonth()
    {
        QTemporaryDir dir;
        frmMain window(dir.path());
        window.ruletable()[8] = {3, QStringLiteral("燃えないごみ")}; // every Wednesday
        window.ruletable()[12] = {1, QStringLiteral("びん")};        // first Monday: 7th
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.drawer();

        QCOMPARE(window.findChild<QLabel *>("yearlabel")->text(), QStringLiteral("2026"));
        QCOMPARE(window.findChild<QLabel *>("monthlabel")->text(), QStringLiteral("12"));
        QCOMPARE(window.findChild<QLabel *>("monthenglish")->text(), QStringLiteral("December"));
        QCOMPARE(window.findChild<QLabel *>("todaylabel")->text(),
                 QStringLiteral("本日 2026/12/13"));

        const shared::Surface *dsp = window.calendar();
        const double w = dsp->widthunits() / 7;
        const double h = dsp->heightunits() / 6;
        // The 1st is a Tuesday: cell 2. The 13th (today) stands in row 2, column 0.
        QVERIFY(hastext(dsp, {w * 2, 30}, QStringLiteral(" 1")));
        QVERIFY(hastext(dsp, {0, h * 2 + 30}, QStringLiteral(" 13")));
        QVERIFY(hastext(dsp, {w * 3 + 120, 200}, QStringLiteral("燃えないごみ")));         // 2nd
        QVERIFY(hastext(dsp, {w * 3 + 120, h * 4 + 200}, QStringLiteral("燃えないごみ"))); // 30th
        QVERIFY(hastext(dsp, {w * 1 + 120, h + 200}, QStringLiteral("びん")));             // 7th
        int greens = 0;
        for (const auto &op : dsp->operations()) {
            if (op.kind == Kind::Box && op.fill == QColor(150, 255, 150)) {
                ++greens;
                QCOMPARE(op.points[0], QPointF(0, h * 2));
                QCOMPARE(op.pen, QColor(150, 150, 150));
            }
        }
        QCOMPARE(greens, 1);

        // The band: seven weekday boxes, Sunday red with white text, Saturday blue.
        const shared::Surface *band = window.band();
        const double bw = dsp->widthunits() / 7;
        QVERIFY(hastext(band, {bw / 2, 1335 - 270}, QStringLiteral("日")));
        QVERIFY(hastext(band, {bw * 6 + bw / 2, 1335 - 270}, QStringLiteral("土")));
        QList<QColor> fills;
        for (const auto &op : band->operations()) {
            if (op.kind == Kind::Box)
                fills << op.fill;
        }
        QCOMPARE(fills.size(), 7);
        QCOMPARE(fills.first(), QColor(200, 80, 80));
        QCOMPARE(fills[3], QColor(255, 255, 255));
        QCOMPARE(fills.last(), QColor(80, 80, 200));

        // In another month today is not marked.
        click(&window, "nextcommand");
        for (const auto &op : dsp->operations())
            QVERIFY(op.fill != QColor(150, 255, 150));
    }

    void navigation()
    {
        QTemporaryDir dir;
        frmMain window(dir.path());
        window.show();
        window.setshownmonth(2010, 1);
        click(&window, "beforecommand");
        QCOMPARE(window.yeartext(), QStringLiteral("2009"));
        QCOMPARE(window.monthtext(), QStringLiteral("12"));
        QCOMPARE(window.findChild<QLabel *>("monthenglish")->text(), QStringLiteral("December"));
        click(&window, "nextcommand");
        QCOMPARE(window.yeartext(), QStringLiteral("2010"));
        QCOMPARE(window.monthtext(), QStringLiteral("1"));
        QCOMPARE(window.findChild<QLabel *>("monthenglish")->text(), QStringLiteral("January"));
        click(&window, "todaycommand");
        QCOMPARE(window.yeartext(), QStringLiteral("2026"));
        QCOMPARE(window.monthtext(), QStringLiteral("12"));
    }

    void dialogshowsthetable()
    {
        RuleTable table;
        table[0] = {14, QStringLiteral("資源ごみ")};
        table[16] = {2, QStringLiteral("びん")};
        table[12] = {0.5, QStringLiteral("x")};
        table[3] = {40, QStringLiteral("out of list")};
        frmSettings dialog(table);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("設定"));
        QCOMPARE(dialog.findChild<QComboBox *>("everymonth_day_0")->currentText(),
                 QStringLiteral("15"));
        QCOMPARE(dialog.findChild<QComboBox *>("Secondweek_1")->currentText(),
                 QStringLiteral("火"));
        QCOMPARE(dialog.findChild<QLineEdit *>("secondweektext_1")->text(), QStringLiteral("びん"));
        QCOMPARE(dialog.chooser(16), dialog.findChild<QComboBox *>("Secondweek_1"));
        QCOMPARE(dialog.chooser(12)->currentIndex(), 0); // 0.5 rounds to 0
        QCOMPARE(dialog.chooser(3)->currentIndex(), -1);
        QCOMPARE(dialog.chooser(3)->currentText(), QString());
        QCOMPARE(dialog.chooser(5)->currentIndex(), -1);
        QVERIFY(dialog.chooser(0)->isEditable());
        QVERIFY(!dialog.chooser(5)->isEditable());
    }

    void dialogokwritesthetable()
    {
        RuleTable table;
        table[0] = {14, QStringLiteral("資源ごみ")};
        table[1] = {4, QStringLiteral("typed over")};
        table[12] = {0.5, QStringLiteral("x")};
        frmSettings dialog(table);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QComboBox *second = dialog.findChild<QComboBox *>("Secondweek_1");
        second->setCurrentIndex(2);
        QLineEdit *text = dialog.findChild<QLineEdit *>("secondweektext_1");
        testsupport::type(text, QStringLiteral("びん・缶"));
        // A day typed by hand, not picked from the list, chooses nothing.
        QComboBox *typed = dialog.findChild<QComboBox *>("everymonth_day_1");
        typed->lineEdit()->selectAll();
        QTest::keyClicks(typed->lineEdit(), QStringLiteral("07"));
        QTest::mouseClick(dialog.findChild<QPushButton *>("okcommand"), Qt::LeftButton);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(table[16], (Rule{2, QStringLiteral("びん・缶")}));
        QCOMPARE(table[0], (Rule{14, QStringLiteral("資源ごみ")}));
        QCOMPARE(table[1], (Rule{-1, QStringLiteral("typed over")}));
        QCOMPARE(table[12], (Rule{0, QStringLiteral("x")}));
        QCOMPARE(table[5], Rule{});
    }

    void dialogcloseboxdiscards()
    {
        RuleTable table;
        table[5] = {1, QStringLiteral("燃えるごみ")};
        const RuleTable before = table;
        frmSettings dialog(table);
        dialog.show();
        dialog.chooser(5)->setCurrentIndex(4);
        testsupport::type(dialog.textfield(5), QStringLiteral("追加"));
        dialog.close();
        QCOMPARE(table, before);
    }

    // The settings button opens the dialog modally; the month is redrawn after it closes.
    void settingsbuttonredraws()
    {
        QTemporaryDir dir;
        frmMain window(dir.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool edited = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<frmSettings *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->chooser(8)->setCurrentIndex(3); // every Wednesday
            dialog->textfield(8)->setText(QStringLiteral("プラ"));
            QTest::mouseClick(dialog->findChild<QPushButton *>("okcommand"), Qt::LeftButton);
            edited = true;
        });
        click(&window, "Settingcommand");
        QVERIFY(edited);
        QCOMPARE(window.ruletable()[8], (Rule{3, QStringLiteral("プラ")}));
        int drawn = 0;
        for (const auto &[point, text] : texts(window.calendar()))
            drawn += text == QStringLiteral("プラ");
        QCOMPARE(drawn, 5);
    }

    // A file that cannot be read in full is copied before it is rewritten, and the user told.
    void partialfileiskeptbeforerewrite()
    {
        QTemporaryDir dir;
        const QByteArray original = testsupport::readbytes(SUITE_FIXTURE("partial.ini"));
        testsupport::writebytes(settingspath(dir.path()), original);
        {
            frmMain window(dir.path());
            QCOMPARE(window.ruletable()[5], (Rule{1, QStringLiteral("燃えるごみ")}));
            QCOMPARE(window.ruletable()[7], Rule{});
            window.showasloaded();
            QCOMPARE(window.size(), shared::clientsize(8985, 5325)); // placement not applied
            QCOMPARE(messages::shown().size(), 1);
            const QString text = messages::shown().first().text;
            QVERIFY(text.contains(settingspath(dir.path())));
            QVERIFY(text.contains(QStringLiteral("6=3")));
            const QStringList backups =
                QDir(dir.path()).entryList({QStringLiteral("binroster.ini.backup-*")});
            QCOMPARE(backups.size(), 1);
            QVERIFY(text.contains(backups.first()));
            QCOMPARE(testsupport::readbytes(dir.filePath(backups.first())), original);
            window.close();
        }
        QCOMPARE(messages::shown().size(), 1); // told once only
        QCOMPARE(fileline(dir.path(), 15), QStringLiteral("5=1,燃えるごみ"));
        QCOMPARE(fileline(dir.path(), 17), QStringLiteral("7=-1,"));
    }

    void failedsaveistold()
    {
        QTemporaryDir dir;
        const QByteArray old("0=1,a\r\n");
        testsupport::writebytes(settingspath(dir.path()), old);
        frmMain window(dir.path());
        window.show();
        {
            testsupport::FileSizeLimit limit(40);
            window.close();
        }
        QCOMPARE(testsupport::readbytes(settingspath(dir.path())), old);
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown().first().text.contains(QStringLiteral("保存できませんでした")));
        QVERIFY(messages::shown().first().text.contains(settingspath(dir.path())));
    }

    void unreadablefileisneveroverwritten()
    {
        QTemporaryDir dir;
        QDir().mkdir(settingspath(dir.path())); // a folder where the file should be
        frmMain window(dir.path());
        window.showasloaded();
        QCOMPARE(messages::shown().size(), 1);
        window.close();
        QCOMPARE(messages::shown().size(), 2);
        QVERIFY(QFileInfo(settingspath(dir.path())).isDir());
    }

    // Started with something in the settings file's place that is no settings file, the
    // window shows with a notice that names the file and says why; ending without saving
    // leaves everything on disk as it was.
    void startswithanoddfile_data() { testsupport::addoddfiles(); }
    void startswithanoddfile()
    {
        QTemporaryDir dir;
        testsupport::makeoddfile(settingspath(dir.path()));
        const QStringList before = testsupport::folderstate(dir.path());
        testsupport::HangGuard guard;
        frmMain window(dir.path());
        window.showasloaded();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown()[0].text.contains(settingspath(dir.path())));
        QCOMPARE(window.ruletable(), RuleTable{});
        messages::queueanswer(messages::Answer::No); // end without saving
        QVERIFY(window.close());
        QCOMPARE(messages::shown().size(), 2);
        QVERIFY(messages::shown()[1].text.contains(settingspath(dir.path())));
        QCOMPARE(testsupport::folderstate(dir.path()), before);
    }

    // A settings file the user marked read-only is written over only when they say so (and
    // stays read-only); saying no leaves it, and the closing save then asks as a failed save.
    void readonlyfileatexit_data() { testsupport::addreadonlyanswers(); }
    void readonlyfileatexit()
    {
        QFETCH(bool, overwrite);
        QTemporaryDir dir;
        const QString path = settingspath(dir.path());
        const QByteArray old("0=1,a\r\n");
        testsupport::writebytes(path, old);
        testsupport::markreadonly(path);
        frmMain window(dir.path());
        window.show();
        window.ruletable()[1] = {2, QStringLiteral("b")};
        messages::queueanswer(overwrite ? messages::Answer::Yes : messages::Answer::No);
        if (!overwrite)
            messages::queueanswer(messages::Answer::No); // end without saving
        QVERIFY(window.close());
        QVERIFY(messages::shown()[0].text.contains(path));
        QVERIFY(messages::shown()[0].text.contains(QStringLiteral("読み取り専用")));
        QCOMPARE(messages::shown()[0].buttons, messages::Buttons::YesNo);
        QCOMPARE(messages::shown().size(), overwrite ? 1 : 2);
        if (overwrite) {
            QCOMPARE(fileline(dir.path(), 11), QStringLiteral("1=2,b"));
        } else {
            QCOMPARE(testsupport::readbytes(path), old);
            QVERIFY(messages::shown()[1].text.contains(QStringLiteral("読み取り専用")));
        }
        QVERIFY(testsupport::ismarkedreadonly(path));
    }

    // A fault at any step of the closing save: the file stays as it was, no temporary file
    // is left, the user is told which file and why and may keep the window, and the rules
    // are saved once the fault is gone.
    void savefaults_data() { testsupport::addsavefaults(); }
    void savefaults()
    {
        QTemporaryDir dir;
        const QByteArray old("0=1,a\r\n");
        testsupport::writebytes(settingspath(dir.path()), old);
        frmMain window(dir.path());
        window.show();
        window.ruletable()[8] = {3, QString(3000, u'プ')}; // more than one piece to write
        {
            testsupport::SaveFault fault;
            QVERIFY(!window.close()); // the question's safe answer keeps the window
            QVERIFY(fault.met());
        }
        QCOMPARE(messages::shown().size(), 1);
        const QString told = messages::shown()[0].text;
        testsupport::checkfaulttold(told, settingspath(dir.path()));
        QCOMPARE(messages::shown()[0].buttons, messages::Buttons::YesNoCancel);
        QCOMPARE(testsupport::readbytes(settingspath(dir.path())), old);
        QVERIFY(testsupport::savingfiles(dir.path()).isEmpty());
        QVERIFY(window.isVisible());

        QVERIFY(window.close());
        QCOMPARE(messages::shown().size(), 1);
        QCOMPARE(fileline(dir.path(), 18), QStringLiteral("8=3,") + QString(3000, u'プ'));
    }

    // Rules saved by another process just before the window closes: taken in by the closing
    // save where they can be read (their rule is written, nothing needs a copy), and kept as a
    // copy before the closing save writes over them where they cannot, the user told where.
    void filechangedbyanotherprocessbeforeclosing_data()
    {
        QTest::addColumn<QByteArray>("theirs");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("rule5");
        QTest::newRow("readable") << QByteArray("0=1,a\r\n5=2,theirs\r\n") << true << "5=2,theirs";
        QTest::newRow("cannot be read") << QByteArray("0=1,a\r\n5=2\r\n") << false << "5=-1,";
    }
    void filechangedbyanotherprocessbeforeclosing()
    {
        QFETCH(QByteArray, theirs);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        testsupport::writebytes(settingspath(dir.path()), "0=1,a\r\n");
        frmMain window(dir.path());
        window.show();
        const int other = testsupport::inchildprocess(
            [&] {
                return shared::textfile::writebytes(settingspath(dir.path()), theirs).ok ? 0 : 1;
            },
            false);
        QCOMPARE(other, 0);
        QVERIFY(window.close());
        const QStringList copies =
            QDir(dir.path()).entryList({QStringLiteral("binroster.ini.backup-*")}, QDir::Files);
        QCOMPARE(copies.size(), readable ? 0 : 1);
        QCOMPARE(messages::shown().size(), readable ? 0 : 1);
        if (!readable) {
            QCOMPARE(testsupport::readbytes(dir.filePath(copies[0])), theirs);
            QVERIFY(messages::shown()[0].text.contains(dir.filePath(copies[0])));
        }
        QTEST(fileline(dir.path(), 15), "rule5");
    }

    // The file changed by another program while the window is open (the sync engine brings the
    // other PC's rules, writing a temporary file and renaming it): read again when nothing was
    // changed here, merged with what was, shown at once with a quiet line, the window left
    // where this PC has it; the closing save writes the result without copies or questions.
    void followsthefile_data()
    {
        QTest::addColumn<bool>("changedhere");
        QTest::addColumn<QString>("told");
        QTest::newRow("unchanged here") << false << "読み直しました";
        QTest::newRow("changed here") << true << "この画面の変更とまとめました";
    }
    void followsthefile()
    {
        QFETCH(bool, changedhere);
        QTemporaryDir dir;
        const QString ini = settingspath(dir.path());
        testsupport::writebytes(ini, testsupport::cp932(QStringLiteral("5=1,燃えるごみ\r\n")));
        frmMain window(dir.path());
        window.show();
        const shared::Placement before = shared::placementof(&window);
        const int fullheight = window.calendar()->height();
        if (changedhere)
            window.ruletable()[12] = {2, QStringLiteral("びん")};

        RuleTable theirs;
        theirs[5] = {1, QStringLiteral("燃えるごみ")};
        theirs[7] = {3, QStringLiteral("資源ごみ")};
        QVERIFY(
            shared::textfile::write(ini, settingstext(theirs, {3000, 3000, 6000, 6000}, false)).ok);

        QTRY_VERIFY(window.noticeline()->isVisible());
        QCOMPARE(window.ruletable()[7], theirs[7]);
        const Rule kepthere = changedhere ? Rule{2, QStringLiteral("びん")} : Rule{};
        QCOMPARE(window.ruletable()[12], kepthere);
        QFETCH(QString, told);
        QVERIFY2(window.noticeline()->text().contains(told),
                 qPrintable(window.noticeline()->text()));
        QCOMPARE(window.noticeline()->details().isEmpty(), !changedhere);
        // Shown at once: Wednesday 9 December holds the new label; the calendar makes room for
        // the line; the window stays where it was.
        const auto drawn = texts(window.calendar());
        QVERIFY(std::any_of(drawn.begin(), drawn.end(), [](const auto &text) {
            return text.second == QStringLiteral("資源ごみ");
        }));
        QVERIFY(window.calendar()->height() < fullheight);
        QVERIFY(window.calendar()->geometry().bottom() < window.noticeline()->geometry().top());
        QCOMPARE(shared::placementof(&window).left, before.left);
        QCOMPARE(shared::placementof(&window).width, before.width);

        QVERIFY(window.close());
        QCOMPARE(messages::shown().size(), 0);
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("binroster.ini.backup-*")}).isEmpty());
        QCOMPARE(fileline(dir.path(), 17), QStringLiteral("7=3,資源ごみ"));
        QCOMPARE(fileline(dir.path(), 22),
                 changedhere ? QStringLiteral("12=2,びん") : QStringLiteral("12=-1,"));
    }

    // A conflict copy left by a sync engine while the calendar was not running is merged at
    // start: the rules of both PCs, in the file and on screen, the copy kept renamed, a notice.
    void conflictcopyatstart()
    {
        QTemporaryDir dir;
        testsupport::writebytes(settingspath(dir.path()),
                                testsupport::cp932(QStringLiteral("5=1,燃えるごみ\r\n")));
        const QString copy = dir.filePath("binroster.sync-conflict-20261213-101500-EFJ3XJ2.ini");
        testsupport::writebytes(copy, testsupport::cp932(QStringLiteral("7=3,資源ごみ\r\n")));
        frmMain window(dir.path());
        window.showasloaded();
        QCOMPARE(window.ruletable()[5], (Rule{1, QStringLiteral("燃えるごみ")}));
        QCOMPARE(window.ruletable()[7], (Rule{3, QStringLiteral("資源ごみ")}));
        QCOMPARE(fileline(dir.path(), 15), QStringLiteral("5=1,燃えるごみ"));
        QCOMPARE(fileline(dir.path(), 17), QStringLiteral("7=3,資源ごみ"));
        QVERIFY(!QFile::exists(copy));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("binroster.merged-*.ini")}).size(), 1);
        QVERIFY(window.noticeline()->isVisible());
        QCOMPARE(window.noticeline()->text(),
                 QStringLiteral("競合コピーを binroster.ini にまとめました。"));
        QVERIFY(window.noticeline()->details().contains(
            QStringLiteral("競合コピー binroster.sync-conflict-20261213-101500-EFJ3XJ2.ini")));
        QVERIFY(window.noticeline()->details().contains(QStringLiteral("毎週指定曜日 3")));
    }

    // While the settings dialog is open, a change of the file waits; after OK it is merged
    // with what the dialog stored.
    void changewaitsforthedialog()
    {
        QTemporaryDir dir;
        const QString ini = settingspath(dir.path());
        testsupport::writebytes(ini, testsupport::cp932(QStringLiteral("5=1,燃えるごみ\r\n")));
        frmMain window(dir.path());
        window.show();
        RuleTable duringdialog;
        testsupport::whenmodalopens<frmSettings>([&](frmSettings *dialog) {
            QVERIFY(
                shared::textfile::write(ini, QStringLiteral("5=1,燃えるごみ\r\n7=3,資源ごみ\r\n"))
                    .ok);
            QTest::qWait(3 * window.follower()->quiettime());
            duringdialog = window.ruletable();
            dialog->chooser(12)->setCurrentIndex(2);
            dialog->textfield(12)->setText(QStringLiteral("びん"));
            QTest::mouseClick(dialog->findChild<QPushButton *>("okcommand"), Qt::LeftButton);
        });
        window.opensettings();
        QCOMPARE(duringdialog[7], Rule{});
        QCOMPARE(window.ruletable()[7], (Rule{3, QStringLiteral("資源ごみ")}));
        QCOMPARE(window.ruletable()[12], (Rule{2, QStringLiteral("びん")}));
        QVERIFY(window.noticeline()->text().contains(QStringLiteral("まとめました")));
    }

    // A rule line of a megabyte without its comma: the notice quotes a short piece of it, so
    // that it is the size of a notice and shows at once.
    void noticequotesashortpieceoftheline()
    {
        QTemporaryDir dir;
        const QByteArray line = "3=" + QByteArray(1000000, 'x');
        testsupport::writebytes(settingspath(dir.path()), "0=1,a\r\n" + line + "\r\n");
        frmMain window(dir.path());
        window.showasloaded();
        QCOMPARE(messages::shown().size(), 1);
        const QString notice = messages::shown()[0].text;
        QVERIFY2(notice.size() < 1000, qPrintable(notice.left(2000)));
        QVERIFY(notice.contains(QStringLiteral("2 行目")));
        QVERIFY(notice.contains(QStringLiteral("3=xxxxxxxx")));
        QCOMPARE(window.ruletable()[0], (Rule{1, QStringLiteral("a")}));
    }

    // The line below the fields describes the rule whose field has the focus, as the fields
    // stand; it is added below every other control.
    void dialogdescribesthefocusedrule()
    {
        RuleTable table;
        table[16] = {3, QStringLiteral("缶")}; // second Wednesday
        frmSettings dialog(table);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLabel *line = dialog.findChild<QLabel *>("ruledescription");
        QVERIFY(line);
        for (QWidget *child : dialog.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child != line)
                QVERIFY2(child->geometry().bottom() < line->geometry().top(),
                         qPrintable(child->objectName()));
        }
        QVERIFY(line->geometry().bottom() < dialog.height());
        QCOMPARE(dialog.findChild<QPushButton *>("okcommand")->geometry(),
                 shared::twips::rect(7140, 7440, 1515, 435));

        QTest::mouseClick(dialog.textfield(16), Qt::LeftButton);
        QCOMPARE(line->text(), QStringLiteral("第 2 水曜日 (毎月 8〜14 日の水曜日)　次回 "
                                              "2027/1/13(水)、2027/2/10(水)、2027/3/10(水)"));

        // A change shows at once, before OK.
        dialog.chooser(16)->setCurrentIndex(1);
        QCOMPARE(line->text(), QStringLiteral("第 2 月曜日 (毎月 8〜14 日の月曜日)　次回 "
                                              "2026/12/14(月)、2027/1/11(月)、2027/2/8(月)"));
        dialog.textfield(16)->clear();
        QVERIFY(line->text().contains(QStringLiteral("ラベルが空")));

        // A day typed but not picked from the list chooses nothing, and the line says so.
        QComboBox *day = dialog.chooser(0);
        QTest::mouseClick(day->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(day->lineEdit(), QStringLiteral("07"));
        QCOMPARE(dialog.describedrule(), 0);
        QCOMPARE(line->text(), QStringLiteral("日が選ばれていないため、どの日にも当たりません"));
        day->setCurrentIndex(6);
        QVERIFY(line->text().startsWith(QStringLiteral("毎月 7 日　ラベルが空")));
        QCOMPARE(table[16], (Rule{3, QStringLiteral("缶")})); // nothing stored before OK
    }

    // Hovering a day shows its date, weekday and labels in full; labels are never markup.
    void daytooltips()
    {
        QTemporaryDir dir;
        frmMain window(dir.path());
        const QString longlabel = QStringLiteral("プラスチック製容器包装（洗ってから）");
        window.ruletable()[8] = {3, QStringLiteral("燃えない<b>ごみ</b>")}; // every Wednesday
        window.ruletable()[16] = {3, longlabel};                            // the 9th
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.drawer();
        shared::Surface *dsp = window.calendar();

        // December 2026 begins on a Tuesday: the 9th stands in row 1, column 3.
        QCOMPARE(tooltipat(dsp, cellcentre(dsp, 1, 3)),
                 QStringLiteral("2026/12/9(水)\n燃えない<b>ごみ</b>\n") + longlabel);
        QCOMPARE(tooltipat(dsp, cellcentre(dsp, 2, 0)),
                 QStringLiteral("2026/12/13(日)\n収集はありません"));
        QCOMPARE(tooltipat(dsp, cellcentre(dsp, 0, 0)), QString()); // before the 1st

        // Another month takes the tooltip of the day no longer shown away.
        QVERIFY(!tooltipat(dsp, cellcentre(dsp, 1, 3)).isEmpty());
        click(&window, "nextcommand");
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // Enter presses the focused button, as Space does.
    void enterpressesbuttons()
    {
        QTemporaryDir dir;
        frmMain window(dir.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *next = window.findChild<QPushButton *>("nextcommand");
        next->setFocus();
        QTest::keyClick(next, Qt::Key_Return);
        QCOMPARE(window.yeartext() + u'/' + window.monthtext(), QStringLiteral("2027/1"));
        QTest::keyClick(next, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(next, Qt::Key_Space);
        QCOMPARE(window.yeartext() + u'/' + window.monthtext(), QStringLiteral("2027/3"));
        bool opened = false;
        testsupport::whenmodalopens<frmSettings>([&opened](frmSettings *dialog) {
            opened = true;
            dialog->close();
        });
        auto *settings = window.findChild<QPushButton *>("Settingcommand");
        settings->setFocus();
        QTest::keyClick(settings, Qt::Key_Return);
        QVERIFY(opened);
    }

    // Made as small as it goes, the window keeps the band's controls whole and apart.
    void minimumsize()
    {
        QTemporaryDir dir;
        frmMain window(dir.path());
        window.show();
        window.resize(100, 100);
        const QRect settings = window.findChild<QPushButton *>("Settingcommand")->geometry();
        const QRect menu = window.findChild<QToolButton *>("menucommand")->geometry();
        QVERIFY(menu.left() > settings.right());
        QVERIFY(menu.right() < window.width());
        QVERIFY(window.calendar()->height() >= 6 * 20);
    }

    // The dialog: no minimise or maximise box; a long label shows its beginning; a day chooser
    // drops down all 31 days at once, in the dialog's font, from a press anywhere on its arrow.
    void dialogwindowandchoosers()
    {
        RuleTable table;
        const QString longlabel = QStringLiteral("プラスチック製容器包装（第二・第四水曜日）");
        table[16] = {2, longlabel};
        frmSettings dialog(table);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!(dialog.windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

        QCOMPARE(dialog.textfield(16)->cursorPosition(), 0);
        dialog.textfield(16)->setFocus();
        dialog.textfield(16)->end(false);
        dialog.chooser(17)->setFocus(Qt::TabFocusReason);
        QCOMPARE(dialog.textfield(16)->cursorPosition(), 0);

        // The press on the arrow's edge; the release, as on a real display, goes to the list
        // that has dropped down and grabbed the mouse.
        QComboBox *days = dialog.chooser(0);
        const QPoint edge(days->width() - 1, days->height() / 2);
        QTest::mousePress(days, Qt::LeftButton, {}, edge);
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QTest::mouseRelease(popup, Qt::LeftButton, {},
                            popup->mapFromGlobal(days->mapToGlobal(edge)));
        QAbstractItemView *list = days->view();
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->model()->rowCount(), 31);
        QVERIFY(list->visualRect(list->model()->index(30, 0)).bottom() <
                list->viewport()->height());
        QCOMPARE(list->verticalScrollBar()->maximum(), 0);
        QCOMPARE(QFontInfo(list->font()).family(), QFontInfo(dialog.font()).family());
        QCOMPARE(QFontInfo(list->font()).pixelSize(), QFontInfo(dialog.font()).pixelSize());
        days->hidePopup();
    }

    // Assistive technology finds every control of the window and of the dialog by name: the
    // choosers and label fields by their group and row.
    void accessiblecontrols()
    {
        QTemporaryDir dir;
        frmMain window(dir.path());
        window.ruletable()[5] = {1, QStringLiteral("燃えるごみ")};
        window.drawer();
        window.show();
        QCOMPARE(testsupport::accessible::unnamed(&window), QStringList());
        QAccessibleInterface *calendar = testsupport::accessible::find(
            &window, QAccessible::Graphic, QStringLiteral("カレンダー"));
        QVERIFY(calendar);
        QVERIFY(calendar->text(QAccessible::Description).contains(QStringLiteral("燃えるごみ")));
        QVERIFY(testsupport::accessible::find(&window, QAccessible::ButtonMenu,
                                              QStringLiteral("メニュー")));

        frmSettings dialog(window.ruletable());
        dialog.show();
        QCOMPARE(testsupport::accessible::unnamed(&dialog), QStringList());
        // A list names itself by its entry once one is picked; its caption stays its description.
        QAccessibleInterface *chooser = testsupport::accessible::find(
            &dialog, QAccessible::ComboBox, QStringLiteral("第二週曜日 2"));
        QVERIFY(chooser);
        QCOMPARE(chooser->object(), dialog.chooser(16));
        dialog.chooser(16)->setCurrentIndex(3);
        QCOMPARE(chooser->text(QAccessible::Description), QStringLiteral("第二週曜日 2"));
        QAccessibleInterface *field = testsupport::accessible::find(
            &dialog, QAccessible::EditableText, QStringLiteral("毎週指定曜日 1 の表示"));
        QVERIFY(field);
        QCOMPARE(field->object(), dialog.textfield(5));
    }

    // The menu button opens the help text ("binrosterhelp.txt" in the program folder, also
    // F1) in the suite's text viewer, and the about box.
    void helpandabout()
    {
        QTemporaryDir dir;
        frmMain window(dir.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Without the help text, F1 says why.
        press(&window, Qt::Key_F1);
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown()[0].text.contains(dir.filePath("binrosterhelp.txt")));
        QVERIFY(!window.findChild<shared::TextViewer *>());

        testsupport::writebytes(dir.filePath("binrosterhelp.txt"),
                                testsupport::cp932(QStringLiteral("ゴミ出しの手引き\r\n")));
        QVERIFY(frommenubutton(&window, QStringLiteral("ヘルプ")));
        auto *viewer = window.findChild<shared::TextViewer *>();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Binroster ヘルプ"));
        QCOMPARE(viewer->textbox()->toPlainText(), QStringLiteral("ゴミ出しの手引き"));

        QVERIFY(frommenubutton(&window, QStringLiteral("バージョン情報")));
        QCOMPARE(messages::shown().size(), 2);
        QCOMPARE(messages::shown()[1].title, QStringLiteral("バージョン情報"));
        QCOMPARE(messages::shown()[1].text,
                 QStringLiteral("Binroster\nﾊﾞｰｼﾞｮﾝ 1.0.0\n"
                                "ゴミの収集日を月ごとのカレンダーに表示します。"));
    }

    // PageUp and PageDown step the month, Home shows today's, wherever the focus is.
    void keys()
    {
        QTemporaryDir dir;
        frmMain window(dir.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.findChild<QPushButton *>("Settingcommand")->setFocus();
        press(&window, Qt::Key_PageDown);
        QCOMPARE(window.yeartext() + u'/' + window.monthtext(), QStringLiteral("2027/1"));
        QCOMPARE(window.findChild<QLabel *>("monthenglish")->text(), QStringLiteral("January"));
        press(&window, Qt::Key_PageUp);
        press(&window, Qt::Key_PageUp);
        QCOMPARE(window.yeartext() + u'/' + window.monthtext(), QStringLiteral("2026/11"));
        press(&window, Qt::Key_Home);
        QCOMPARE(window.yeartext() + u'/' + window.monthtext(), QStringLiteral("2026/12"));

        // Ctrl+E asks where to export.
        press(&window, Qt::CTRL | Qt::Key_E);
        QCOMPARE(messages::shown().size(), 1); // nothing to export yet: said, no dialog
        QVERIFY(shared::filedialogs::asked().isEmpty());
        window.ruletable()[5] = {1, QStringLiteral("燃えるごみ")};
        press(&window, Qt::CTRL | Qt::Key_E);
        QCOMPARE(shared::filedialogs::asked().size(), 1);
        QCOMPARE(shared::filedialogs::asked().first().caption,
                 QStringLiteral("カレンダーに書き出す"));
    }

    // The export is reached from the calendar's context menu and from the band's menu button,
    // which stands in the band's free space at its right end.
    void exportbymouse()
    {
        QTemporaryDir dir;
        frmMain window(dir.path());
        window.ruletable()[16] = {3, QStringLiteral("缶")};
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto *button = window.findChild<QToolButton *>("menucommand");
        QVERIFY(button);
        QVERIFY(window.band()->rect().contains(button->geometry()));
        for (QWidget *other : window.band()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (other != button)
                QVERIFY2(!other->geometry().intersects(button->geometry()),
                         qPrintable(other->objectName()));
        }
        QCOMPARE(window.findChild<QPushButton *>("Settingcommand")->geometry(),
                 shared::twips::rect(7380, 300, 1035, 435));

        const QString menutext = QStringLiteral("カレンダーに書き出す…");
        const QString first = dir.filePath(QStringLiteral("from-menu.ics"));
        shared::filedialogs::queuefilename(first);
        QVERIFY(frommenubutton(&window, menutext));
        QVERIFY(testsupport::readbytes(first).contains("RRULE:FREQ=MONTHLY;BYDAY=2WE"));

        // Typed without a suffix, the name gets ".ics".
        shared::filedialogs::queuefilename(dir.filePath(QStringLiteral("from-calendar")));
        QVERIFY(fromcontextmenu(window.calendar(), menutext));
        QVERIFY(testsupport::readbytes(dir.filePath(QStringLiteral("from-calendar.ics")))
                    .contains("SUMMARY:缶"));
        QVERIFY(messages::shown().isEmpty());
    }

    // Ctrl+P, the context menu and the menu button print the month shown; without a printer
    // the user is told why.
    void printing()
    {
        QStringList printed;
        shared::printing::setprinthook([&](const shared::drawing::Page &page, const QString &) {
            printed << (page.empty() ? QString() : page.front().text);
            return shared::printing::PrintResult{true, {}};
        });
        QTemporaryDir dir;
        frmMain window(dir.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        press(&window, Qt::CTRL | Qt::Key_P);
        press(&window, Qt::Key_PageDown);
        QVERIFY(frommenubutton(&window, QStringLiteral("この月を印刷")));
        window.nextmonth();
        QVERIFY(fromcontextmenu(window.calendar(), QStringLiteral("この月を印刷")));
        QCOMPARE(printed, (QStringList{"2026 年 12 月", "2027 年 1 月", "2027 年 2 月"}));
        QVERIFY(messages::shown().isEmpty());

        shared::printing::setprinthook({});
        window.printshownmonth(); // no printer in this test's world
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY2(messages::shown().first().text.startsWith(QStringLiteral("印刷できません。")),
                 qPrintable(messages::shown().first().text));
    }

    // A name typed without a suffix whose ".ics" file exists is asked about under that name;
    // a file that cannot be written is reported and the old one is left.
    void exportquestionsandfailures()
    {
        QTemporaryDir dir;
        frmMain window(dir.path());
        window.ruletable()[5] = {1, QStringLiteral("燃えるごみ")};
        const QString existing = dir.filePath(QStringLiteral("gomi.ics"));
        testsupport::writebytes(existing, "old");

        shared::filedialogs::queuefilename(dir.filePath(QStringLiteral("gomi")));
        messages::queueanswer(messages::Answer::No); // back to the dialog, then cancelled
        window.exportcalendar();
        QCOMPARE(testsupport::readbytes(existing), QByteArray("old"));
        QCOMPARE(messages::shown().size(), 1);
        QVERIFY(messages::shown().first().text.contains(QStringLiteral("gomi.ics")));
        QCOMPARE(shared::filedialogs::asked().size(), 2);

        shared::filedialogs::queuefilename(existing);
        messages::queueanswer(messages::Answer::Yes);
        {
            testsupport::FileSizeLimit limit(100);
            window.exportcalendar();
        }
        QCOMPARE(testsupport::readbytes(existing), QByteArray("old"));
        QCOMPARE(messages::shown().size(), 3);
        QVERIFY(messages::shown().last().text.contains(QStringLiteral("書き出せませんでした")));
        QVERIFY(messages::shown().last().text.contains(existing));
    }
};

SUITE_TEST_MAIN(WindowsTest)
#include "tst_windows.moc"
