/*
 * Builds and runs the main calendar window: a twips-based band surface on top with labels and
 * buttons, a day-grid surface below it, and a notice line at the foot, all placed by
 * placechildren. The shown month is held as two texts, read back with leadingnumber wherever it is
 * needed. drawer repaints both surfaces from these texts, today and m_ruletable. Settings are
 * loaded in the constructor and written back in closeEvent. Between the two, a FolderFollower
 * feeds file changes and conflict copies through the sync functions, and their notices go to the
 * line or, while closing, to a message box.
 */
#include "binroster/ui/frmMain.h"

#include "binroster/core/calendarcolours.h"
#include "binroster/core/ruledescription.h"
#include "binroster/ui/frmSettings.h"
#include "binroster/ui/printcommand.h"
#include "shared/core/dates.h"
#include "shared/core/numbers.h"
#include "shared/core/programfolder.h"
#include "shared/core/quoted.h"
#include "shared/core/textfile.h"
#include "shared/core/twips.h"
#include "shared/ui/appearance.h"
#include "shared/ui/messages.h"
#include "shared/ui/noticeline.h"
#include "shared/ui/pagedrawing.h"
#include "shared/ui/placedcontrols.h"
#include "shared/ui/surface.h"
#include "shared/ui/textviewer.h"
#include "shared/ui/windowplacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <cmath>

namespace binroster {

namespace {

const QString caption = QStringLiteral("Binroster");
const QString version = QStringLiteral("1.0.0");
// Height of the band above the grid. placechildren turns it into pixels, and drawband paints the
// weekday strip in its lowest 300 twips.
constexpr double bandheight = 1335;   // twips
constexpr double designwidth = 8985;  // twips, outer edges
constexpr double designheight = 5325; // twips, outer edges
// The menu button stands in the band's free space right of "settings", level with it.
constexpr double settingsright = 7380 + 1035; // twips
constexpr double menubuttonsize = 375;        // twips
constexpr double menubuttontop = 330;         // twips
constexpr double menubuttonmargin = 60;       // twips
// The window keeps the band's controls whole, the menu button right of "settings", and six
// weeks of days low enough for their numbers.
constexpr double minimumwidth = settingsright + menubuttonmargin + menubuttonsize;
// Band plus six rows of 300 twips: 1335 + 1800 = 3135 twips. The width above comes to 8415 + 60 +
// 375 = 8850 twips.
constexpr double minimumheight = bandheight + 6 * 300;

namespace colours = calendarcolours;
using shared::drawing::qcolour;
const QColor white = qcolour(colours::white);
const QColor black = qcolour(colours::black);

// Fills the label's background and sets its text colour through the palette's WindowText role.
void setbackground(QLabel *label, const QColor &background, const QColor &foreground)
{
    shared::appearance::fillbackground(label, background);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, foreground);
    label->setPalette(palette);
}

// The drawing areas show the desktop's window background colour.
void setwindowbackground(QWidget *area)
{
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, shared::appearance::systemcolour(
                                           shared::appearance::SystemColour::WindowBackground));
    area->setPalette(palette);
}

// A bold copy of the widget's font, used for weekday names, day numbers and labels.
QFont boldfont(const QWidget *widget)
{
    QFont font = widget->font();
    font.setBold(true);
    return font;
}

} // namespace

frmMain::frmMain(const QString &folder, QWidget *parent)
    : QWidget(parent)
    , m_folder(folder)
    , m_settingsfile(settingspath(folder), shared::textfile::settingsfilelimit)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(caption);
    resize(shared::clientsize(designwidth, designheight));
    shared::setminimumclient(this, minimumwidth, minimumheight);
    buildband();
    m_dsp = new shared::Surface(shared::Surface::Unit::Twips, this);
    m_dsp->setObjectName(QStringLiteral("dsp"));
    m_dsp->setAccessibleName(QStringLiteral("カレンダー"));
    setwindowbackground(m_dsp);
    m_dsp->installEventFilter(this);
    // buildcommands puts the menu button on m_toolbar and the context menu on m_dsp, so both must
    // already exist.
    buildcommands();

    // Loading fills m_ruletable and may place the window and set m_loadedstate; that state is
    // applied only later, by showasloaded.
    applyloadedwindow(loadsettings(m_settingsfile, m_ruletable, QDateTime::currentDateTime()));
    m_notice = new shared::NoticeLine(this);
    // When the line appears or changes height the calendar area changes size, so everything is
    // placed and drawn again.
    connect(m_notice, &shared::NoticeLine::heightchanged, this, [this] {
        placechildren();
        drawer();
    });
    // placechildren reads m_notice and m_menubutton, so it runs only after both exist.
    placechildren();
    // The follower is started here, but its first check waits for showasloaded.
    followfolder();

    const QDate today = shared::clock::today();
    setshownmonth(today.year(), today.month());
    drawer();
}

void frmMain::buildband()
{
    using shared::twips::rect;
    m_toolbar = new shared::Surface(shared::Surface::Unit::Twips, this);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setAccessibleName(QStringLiteral("曜日"));
    setwindowbackground(m_toolbar);

    m_yearlabel = shared::placed<QLabel>(m_toolbar, "yearlabel", {}, rect(180, 0, 1095, 255));
    m_yearlabel->setAlignment(Qt::AlignCenter);

    m_monthlabel = shared::placed<QLabel>(m_toolbar, "monthlabel", {}, rect(180, 300, 675, 675));
    m_monthlabel->setFont(shared::appearance::face(QStringLiteral("ＭＳ Ｐゴシック"), 36));
    m_monthlabel->setAlignment(Qt::AlignCenter);
    setbackground(m_monthlabel, white, black);

    m_monthenglish =
        shared::placed<QLabel>(m_toolbar, "monthenglish", {}, rect(1080, 660, 1155, 315));
    m_monthenglish->setFont(shared::appearance::face(QStringLiteral("ＭＳ Ｐゴシック"), 14.25));
    setbackground(m_monthenglish, white, black);

    m_todaylabel = shared::placed<QLabel>(m_toolbar, "todaylabel", {}, rect(5040, 0, 1755, 255));
    m_todaylabel->setAlignment(Qt::AlignCenter);
    setbackground(m_todaylabel, QColor(128, 128, 128), white);
    QLabel *marker = shared::placed<QLabel>(m_toolbar, "Label3", {}, rect(5040, 240, 435, 195));
    setbackground(marker, QColor(128, 128, 128), white);

    auto *before = shared::placed<QPushButton>(
        m_toolbar, "beforecommand", QStringLiteral("<< before"), rect(3780, 300, 1035, 435));
    auto *today = shared::placed<QPushButton>(m_toolbar, "todaycommand", QStringLiteral("today"),
                                              rect(4920, 480, 675, 375));
    auto *next = shared::placed<QPushButton>(m_toolbar, "nextcommand", QStringLiteral("next >>"),
                                             rect(5700, 300, 1035, 435));
    auto *settings = shared::placed<QPushButton>(
        m_toolbar, "Settingcommand", QStringLiteral("settings"), rect(7380, 300, 1035, 435));
    connect(before, &QPushButton::clicked, this, &frmMain::previousmonth);
    connect(today, &QPushButton::clicked, this, &frmMain::thismonth);
    connect(next, &QPushButton::clicked, this, &frmMain::nextmonth);
    connect(settings, &QPushButton::clicked, this, &frmMain::opensettings);
}

// The same action object later goes into the context menu and the popup menu, so each command has
// one shortcut and one handler wherever it appears.
QAction *frmMain::command(const QString &text, const QKeySequence &key, void (frmMain::*run)())
{
    auto *action = new QAction(text, this);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, run);
    addAction(action); // the key works wherever the focus is in the window
    return action;
}

void frmMain::buildcommands()
{
    QAction *previous =
        command(QStringLiteral("前の月"), QKeySequence(Qt::Key_PageUp), &frmMain::previousmonth);
    QAction *next =
        command(QStringLiteral("次の月"), QKeySequence(Qt::Key_PageDown), &frmMain::nextmonth);
    QAction *current =
        command(QStringLiteral("今月"), QKeySequence(Qt::Key_Home), &frmMain::thismonth);
    m_printaction = command(QStringLiteral("この月を印刷"), QKeySequence(Qt::CTRL | Qt::Key_P),
                            &frmMain::printshownmonth);
    m_exportaction = command(QStringLiteral("カレンダーに書き出す…"),
                             QKeySequence(Qt::CTRL | Qt::Key_E), &frmMain::exportcalendar);

    auto *separator = new QAction(this);
    separator->setSeparator(true);
    // With ActionsContextMenu, the actions added to m_dsp form its right-click menu; the separator
    // splits navigation from print and export.
    m_dsp->addActions({previous, next, current, separator, m_printaction, m_exportaction});
    m_dsp->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_menubutton = new QToolButton(m_toolbar);
    m_menubutton->setObjectName(QStringLiteral("menucommand"));
    m_menubutton->setText(QStringLiteral("≡"));
    m_menubutton->setToolTip(QStringLiteral("メニュー"));
    m_menubutton->setAccessibleName(m_menubutton->toolTip());
    // InstantPopup opens the menu on any click, and the style sheet hides the drop arrow so only
    // the glyph shows.
    m_menubutton->setPopupMode(QToolButton::InstantPopup);
    m_menubutton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    // Help goes through command so F1 works across the window; about has no shortcut and is a
    // plain action used only in the menu.
    QAction *help = command(QStringLiteral("ヘルプ"), QKeySequence(Qt::Key_F1), &frmMain::showhelp);
    auto *about = new QAction(QStringLiteral("バージョン情報"), this);
    connect(about, &QAction::triggered, this, &frmMain::showabout);
    auto *helpseparator = new QAction(this);
    helpseparator->setSeparator(true);
    auto *menu = new QMenu(m_menubutton);
    menu->addActions({m_printaction, m_exportaction, helpseparator, help, about});
    m_menubutton->setMenu(menu);
}

void frmMain::applyloadedwindow(const LoadResult &loaded)
{
    // Without window settings the window keeps its design size and the normal state.
    if (!loaded.window)
        return;
    const WindowSettings &window = *loaded.window;
    if (window.hasplacement() &&
        !shared::applyplacement(this, {window.left, window.top, window.width, window.height}))
        return; // a refused placement takes the state with it
    // The stored state is rounded to the nearest integer. 1 means minimized and 2 maximized to
    // showasloaded; any other value, such as 0 or 3, leaves the normal state.
    const double state = std::nearbyint(window.state);
    if (state == 1 || state == 2)
        m_loadedstate = int(state);
}

// Uses m_follower, so it must run after the constructor; the load report and the first folder
// check come after the window is shown.
void frmMain::showasloaded()
{
    if (m_loadedstate == 1)
        showMinimized();
    else if (m_loadedstate == 2)
        showMaximized();
    else
        show();
    reportloadproblem();
    m_follower->checknow(); // conflict copies left while the calendar was not running
}

// Only the settings file is followed. Changes, conflict copies and files that keep changing each
// end up as a notice through tell.
void frmMain::followfolder()
{
    m_follower = new shared::FolderFollower(m_folder, this);
    m_follower->follow(&m_settingsfile);
    connect(m_follower, &shared::FolderFollower::changed, this, &frmMain::takechange);
    connect(m_follower, &shared::FolderFollower::conflictcopyfound, this,
            [this](shared::GuardedFile *, const shared::conflictcopies::Copy &copy) {
                takeconflictcopy(copy);
            });
    connect(m_follower, &shared::FolderFollower::keptchanging, this,
            [this](const QString &path) { tell(shared::syncnotice::keptchanging(path)); });
    m_follower->start();
}

// The sync function updates m_ruletable and the guarded file. Only a change to the rules forces a
// repaint, but the notice is passed to tell either way.
void frmMain::takechange(const shared::FileChange &change)
{
    const SyncOutcome outcome =
        binroster::takechange(m_settingsfile, change, m_ruletable, QDateTime::currentDateTime());
    if (outcome.ruleschanged)
        drawer();
    tell(outcome.notice);
}

void frmMain::takeconflictcopy(const shared::conflictcopies::Copy &copy)
{
    const SyncOutcome outcome =
        mergecopy(m_settingsfile, copy, m_ruletable, QDateTime::currentDateTime());
    if (outcome.ruleschanged)
        drawer();
    tell(outcome.notice);
}

// While closing, the line would vanish with the window. So only a notice that kept a copy is
// shown, in a box, and other notices are dropped.
void frmMain::tell(const SyncNotice &notice)
{
    if (m_closing) {
        // The line goes with the window: what the user must hear of (a version kept as a copy)
        // is told in a box.
        if (!notice.keptcopy.isEmpty())
            shared::messages::show(this, caption, notice.text + u'\n' + notice.details,
                                   shared::messages::Icon::Information);
        return;
    }
    m_notice->shownotice(notice.text, notice.details);
}

void frmMain::reportloadproblem()
{
    const QString text = m_settingsfile.problemreport();
    if (!text.isEmpty())
        shared::messages::show(this, caption, text, shared::messages::Icon::Warning);
}

// Does not redraw; every caller calls drawer afterwards. The numbers are stored unpadded, for
// example 3 rather than 03.
void frmMain::setshownmonth(int year, int month)
{
    m_yeartext = QString::number(year);
    m_monthtext = QString::number(month);
}

void frmMain::previousmonth()
{
    int year = int(shared::leadingnumber(m_yeartext));
    // Month 1 minus one gives 0, which wraps to month 12 of the year before.
    int month = int(shared::leadingnumber(m_monthtext)) - 1;
    if (month == 0) {
        month = 12;
        --year;
    }
    setshownmonth(year, month);
    drawer();
}

void frmMain::nextmonth()
{
    int year = int(shared::leadingnumber(m_yeartext));
    int month = int(shared::leadingnumber(m_monthtext)) + 1;
    // Month 12 plus one gives 13, which wraps to month 1 of the next year.
    if (month == 13) {
        month = 1;
        ++year;
    }
    setshownmonth(year, month);
    drawer();
}

void frmMain::thismonth()
{
    const QDate today = shared::clock::today();
    setshownmonth(today.year(), today.month());
    drawer();
}

void frmMain::opensettings()
{
    // A change of the file waits until the dialog has stored its rules, and is then merged.
    m_follower->hold();
    frmSettings dialog(m_ruletable, this);
    dialog.exec();
    // The calendar is redrawn before the follower is released; a change held during the dialog
    // arrives afterwards and redraws again if it changes the rules.
    drawer();
    m_follower->release();
}

void frmMain::printshownmonth()
{
    printmonth(this, int(shared::leadingnumber(m_yeartext)),
               int(shared::leadingnumber(m_monthtext)), m_ruletable);
}

void frmMain::exportcalendar()
{
    m_export.run(m_ruletable);
}

void frmMain::showhelp()
{
    // The help text is read from the program folder; if it cannot be opened, the viewer's reason
    // is shown in a warning.
    const shared::platform::LaunchResult result = shared::TextViewer::showfile(
        this, shared::infolder(m_folder, QStringLiteral("binrosterhelp.txt")),
        caption + QStringLiteral(" ヘルプ"));
    if (!result.ok)
        shared::messages::show(this, caption,
                               QStringLiteral("ヘルプを開けませんでした。\n%1").arg(result.error),
                               shared::messages::Icon::Warning);
}

void frmMain::showabout()
{
    shared::messages::showabout(this, caption, version,
                                QStringLiteral("ゴミの収集日を月ごとのカレンダーに表示します。"));
}

void frmMain::drawer()
{
    drawband();
    drawcalendar();
}

void frmMain::drawband()
{
    m_toolbar->clear();
    // Divides the calendar area's width, not the band's, into seven columns, so the weekday strip
    // lines up with the day grid below. With the band's 1335 twips the strip runs from 1035 to
    // 1305.
    const double w = m_dsp->widthunits() / 7;
    const double H = bandheight;
    const QFont bold = boldfont(this);
    for (int i = 0; i < 7; ++i) {
        const QColor fill = qcolour(colours::weekdayfill(i));
        m_toolbar->box({w * i, H - 300}, {w * (i + 1), H - 30}, fill, fill);
        m_toolbar->text({w * i + w / 2, H - 270}, weekdayshortname(i),
                        qcolour(colours::weekdayink(i)), bold);
    }
    m_yearlabel->setText(m_yeartext);
    m_monthlabel->setText(m_monthtext);
    m_todaylabel->setText(QStringLiteral("本日 ") + shared::datetext(shared::clock::today()));
    m_monthenglish->setText(monthenglish(shared::leadingnumber(m_monthtext)));
    // The longest names are wider than the label's design width in the fonts found here;
    // the label grows to show the whole name.
    m_monthenglish->resize(
        std::max(shared::twips::topixelsrounded(1155), m_monthenglish->sizeHint().width()),
        m_monthenglish->height());
}

void frmMain::drawcalendar()
{
    // Hidden here because the grid is about to change under it.
    if (QToolTip::isVisible())
        QToolTip::hideText(); // it would speak of a day no longer shown
    m_dsp->clear();
    const double w = m_dsp->widthunits() / 7;
    const double h = m_dsp->heightunits() / 6;
    const int year = int(shared::leadingnumber(m_yeartext));
    const int month = int(shared::leadingnumber(m_monthtext));
    // Kept in m_cells so tooltips read the grid as drawn. Cells outside the month have day 0 and
    // get no text.
    m_cells = builddaycells(year, month, m_ruletable);
    const DayCells &cells = m_cells;
    const QDate today = shared::clock::today();

    // All 42 boxes are drawn before any text, so no cell's fill is painted over text drawn
    // earlier.
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            const DayCell &cell = cells[std::size_t(r * 7 + c)];
            // Only a cell of the shown month can match today; every other cell gets an invalid
            // QColor as its fill.
            const bool istoday = cell.day != 0 && QDate(year, month, cell.day) == today;
            m_dsp->box({w * c, h * r}, {w * (c + 1), h * (r + 1)}, qcolour(colours::grid),
                       istoday ? qcolour(colours::today) : QColor());
        }
    }

    const QFont bold = boldfont(this);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            const DayCell &cell = cells[std::size_t(r * 7 + c)];
            if (cell.day == 0)
                continue;
            // The leading space sets the number off the cell's left line. Labels start 120 twips
            // in, one per 200 twips down: slot 0 at 200 and slot 2 at 600 below the cell's top.
            m_dsp->text({w * c, h * r + 30}, u' ' + QString::number(cell.day),
                        qcolour(colours::dayink(c)), bold);
            for (int slot = 0; slot < labelslots; ++slot) {
                const QString &label = cell.labels[std::size_t(slot)];
                if (!label.isEmpty())
                    m_dsp->text({w * c + 120, h * r + 200 * (slot + 1)}, label, black, bold);
            }
        }
    }
}

void frmMain::placechildren()
{
    using shared::twips::topixelsrounded;
    // Stacks band, calendar and notice from top to bottom. A hidden notice takes no height, and on
    // a tiny window the calendar's height stops at 0.
    const int band = topixelsrounded(bandheight);
    const int notice = m_notice->isHidden() ? 0 : m_notice->sizeHint().height();
    m_toolbar->setGeometry(0, 0, width(), band);
    m_dsp->setGeometry(0, band, width(), std::max(0, height() - band - notice));
    if (notice > 0)
        m_notice->setGeometry(0, height() - notice, width(), notice);
    const int size = topixelsrounded(menubuttonsize);
    // The menu button keeps to the window's right edge but never moves left of 8415 + 60 = 8475
    // twips; a narrower window leaves it there.
    const int left = std::max(topixelsrounded(settingsright + menubuttonmargin),
                              width() - size - topixelsrounded(menubuttonmargin));
    m_menubutton->setGeometry(left, topixelsrounded(menubuttontop), size, size);
}

// Converts the pixel point to surface units and divides by the cell size, giving row * 7 + column;
// row 2, column 3 gives 17. Points outside the six-by-seven grid, or on an area with no size, give
// −1.
int frmMain::cellat(QPoint point) const
{
    const double w = m_dsp->widthunits() / 7;
    const double h = m_dsp->heightunits() / 6;
    if (w <= 0 || h <= 0)
        return -1;
    const int column = int(std::floor(m_dsp->fromunits(point.x()) / w));
    const int row = int(std::floor(m_dsp->fromunits(point.y()) / h));
    if (column < 0 || column > 6 || row < 0 || row > 5)
        return -1;
    return row * 7 + column;
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dsp && event->type() == QEvent::ToolTip) {
        showdaytooltip(static_cast<QHelpEvent *>(event));
        // Returning true marks the event as handled, so the surface shows no tooltip of its own.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::showdaytooltip(QHelpEvent *event)
{
    const int k = cellat(event->pos());
    // Outside the grid or on an empty cell, the tip is hidden and the event ignored.
    if (k < 0 || m_cells[std::size_t(k)].day == 0) {
        QToolTip::hideText();
        event->ignore();
        return;
    }
    const double w = m_dsp->widthunits() / 7;
    const double h = m_dsp->heightunits() / 6;
    // The cell's pixel rectangle ends one pixel before the next cell, so QToolTip hides the tip
    // once the mouse leaves that day.
    const QRect cell(QPoint(int(m_dsp->topixels(w * (k % 7))), int(m_dsp->topixels(h * (k / 7)))),
                     QPoint(int(m_dsp->topixels(w * (k % 7 + 1))) - 1,
                            int(m_dsp->topixels(h * (k / 7 + 1))) - 1));
    const QString text = daydescription(int(shared::leadingnumber(m_yeartext)),
                                        int(shared::leadingnumber(m_monthtext)),
                                        m_cells[std::size_t(k)], m_ruletable);
    // Labels are shown as typed, never read as markup.
    QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap),
                       m_dsp, cell);
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    // Column and row sizes come from the calendar area's size, so every resize places the children
    // again and redraws.
    QWidget::resizeEvent(event);
    placechildren();
    drawer();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // A change of the file that came just now is taken in before the rules are written; one
    // that comes while the user is asked something below waits, and the save keeps a copy of
    // it.
    m_closing = true;
    // checknow comes before hold, so a change already waiting is merged into m_ruletable before
    // that table is written.
    m_follower->checknow();
    m_follower->hold();
    // The rules live only in this window until they are written: a failed write lets the user
    // try again, end without saving, or keep the window.
    while (!savesettings()) {
        const shared::messages::AfterFailedSave answer = shared::messages::askafterfailedsave(
            this, caption,
            QStringLiteral("設定を保存できませんでした。\nファイル: %1\n理由: %2")
                .arg(m_settingsfile.path(), m_lastsaveerror));
        // Discard leaves the loop and closes without saving. Stay undoes m_closing and the hold,
        // so the window runs on as before.
        if (answer == shared::messages::AfterFailedSave::Discard)
            break;
        if (answer == shared::messages::AfterFailedSave::Stay) {
            m_closing = false;
            m_follower->release();
            event->ignore();
            return;
        }
    }
    event->accept();
}

bool frmMain::savesettings()
{
    const shared::Placement placement = shared::placementof(this);
    const WindowSettings window{placement.left, placement.top, placement.width, placement.height};
    // isMinimized is stored with the placement, so the next start can read the state back.
    const QString text = settingstext(m_ruletable, window, isMinimized());
    const auto warn = [this](const QString &message) {
        shared::messages::show(this, caption, message, shared::messages::Icon::Warning);
    };
    // The loop runs again only after the user agrees to write over a read-only file; allowreadonly
    // is called and the same text is written once more.
    for (;;) {
        const auto written = m_settingsfile.write(text, QDateTime::currentDateTime());
        if (!written.notice.isEmpty())
            warn(written.notice);
        // Set on every attempt, empty or not, so closeEvent shows the latest reason.
        m_lastsaveerror = written.error;
        if (written.readonly &&
            shared::messages::askoverwritereadonly(this, caption, m_settingsfile.path())) {
            m_settingsfile.allowreadonly();
            continue;
        }
        // The user is told which characters became "?" only when the write succeeded.
        if (written.ok && !written.unmappable.isEmpty()) {
            warn(QStringLiteral(
                     "次の文字は設定ファイルに保存できないため「?」として保存しました: %1")
                     .arg(shared::quoted(written.unmappable)));
        }
        return written.ok;
    }
}

} // namespace binroster
