/*
 * Builds the timetable's main window, hands each kind of work to a part object, and keeps the
 * panels laid out and the graph drawn. Every part shares the one Timetable `m` by reference. The
 * constructor creates them in a fixed order because each takes references to controls, menu
 * actions or parts made before it. The redraw callback that all parts receive is layoutandredraw,
 * and it does nothing until the graph exists. Closing runs through closeEvent, which writes the
 * data files, then the settings, then the options, and can stop the close at either of the first
 * two steps.
 */
#include "hourboard/ui/frmTime.h"

#include "hourboard/core/dayrecords.h"
#include "hourboard/core/records.h"
#include "hourboard/core/totals.h"
#include "hourboard/ui/caption.h"
#include "hourboard/ui/datepicker.h"
#include "hourboard/ui/frmPrint.h"
#include "hourboard/ui/noticeitem.h"
#include "hourboard/ui/weektoolbar.h"
#include "shared/core/dates.h"
#include "shared/core/numbers.h"
#include "shared/core/programfolder.h"
#include "shared/core/twips.h"
#include "shared/ui/accessibility.h"
#include "shared/ui/appearance.h"
#include "shared/ui/choosers.h"
#include "shared/ui/messages.h"
#include "shared/ui/placedcontrols.h"
#include "shared/ui/platform.h"
#include "shared/ui/surface.h"
#include "shared/ui/textviewer.h"
#include "shared/ui/windowplacement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace hourboard {

namespace {

// Every place in this file is given in twips and turned into a pixel rectangle here.
QRect twipsrect(double left, double top, double width, double height)
{
    return shared::twips::rect(left, top, width, height);
}
namespace messages = shared::messages;

// The whole window's design size, which shared::clientsize turns into the first size of the
// window.
constexpr double designwidth = 8985;  // twips, outer edges
constexpr double designheight = 5940; // twips, outer edges

// Fixed places, in twips of the client area or of the enclosing panel.
constexpr double basepanelleft = 120;
// The page panel's top edge. layoutandredraw hangs the day-sum line and the bottom panel below the
// panel from here.
constexpr double basepaneltop = 720;
// The bottom panel's height. Its lowest control, the memo, ends at 120 + 615 = 735, inside 855.
constexpr double underpanelheight = 855;
constexpr double daysumheight = 270; // the line of the day's planned and free time
// The client area is never narrower than the controls along its top (the hour lists end at
// 8775) nor lower than the top controls, a strip of the page and the bottom panel.
constexpr double minimumwidth = 8775;
// 720 + 735 + 270 + 855 = 2580 twips, the least client height. At that height layoutandredraw
// gives the page panel 735 twips.
constexpr double minimumheight = basepaneltop + 735 + daysumheight + underpanelheight;

// An editable list of the hours 0 to lasthour. Because it is editable, any text can be typed, and
// hourlistchanged keeps only its leading number.
QComboBox *hourlist(QWidget *parent, const char *name, int lasthour, QRect place)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setEditable(true);
    for (int hour = 0; hour <= lasthour; ++hour)
        list->addItem(QString::number(hour));
    list->setGeometry(place);
    shared::opensasexpected(list);
    return list;
}

// Used by layoutandredraw to measure the client area in the same unit as the fixed places.
double pixelstotwips(int pixels)
{
    return shared::twips::frompixels(pixels);
}

} // namespace

// m_columns is made before the body runs because buildcontrols needs it for the scale labels and
// for the PageView.
frmTime::frmTime(const QString &folder, QWidget *parent)
    : QMainWindow(parent)
    , m_folder(folder)
    , m_columns(rowcolumns(timeboxfont()))
{
    setObjectName(QStringLiteral("frmTime"));
    setWindowTitle(caption());
    resize(shared::clientsize(designwidth, designheight));
    m_client = new QWidget(this);
    // The least client size keeps the top controls and a strip of the page visible at all times.
    shared::setminimumclient(m_client, minimumwidth, minimumheight);
    setCentralWidget(m_client);
    // Controls come first: m_view is created inside buildcontrols, and every part below takes
    // widgets or the view.
    buildcontrols(m_client);
    buildunderpanel(m_client);
    // The history has to exist before the editor, which is given both the view and the history.
    m_history = std::make_unique<PageHistory>(m);
    // One redraw callback is shared by the editor, the pages, the week mode and the sync, so that
    // any change runs the same layout and graph pass.
    const auto redraw = [this] { layoutandredraw(); };
    m_editor = std::make_unique<EntryEditor>(m, *m_view, *m_history, redraw);
    // The menus come after the editor and history, which EditMenu needs, and before TimeSession
    // and WeekMode, which take the View check actions and the Excel actions made here. Menu
    // handlers reach m_week and m_spreadsheet only when triggered, after both exist.
    buildmenus();
    m_session = std::make_unique<TimeSession>(
        folder, m, TimeSession::Controls{this, timestart, timeend, m_display});
    m_pages = std::make_unique<DayPages>(m, *m_view, *m_history, datedsp, memotext, redraw);
    // The two actions are found by object name. If buildmenus renames "mnuExcelwrite" or
    // "mnuExcelcopy", findChild returns null here.
    m_week = std::make_unique<WeekMode>(
        m, *m_pages, *m_session, weektoolbar,
        QList<QWidget *>{datedsp, cmdCalendar, cmdDatebefore, cmdDatenext, cmdToday, cmdweekmode},
        QList<QAction *>{findChild<QAction *>(QStringLiteral("mnuExcelwrite")),
                         findChild<QAction *>(QStringLiteral("mnuExcelcopy"))},
        redraw);
    // The spreadsheet part gets the window's own save and close, so its commands go through the
    // same write and exit path as the File menu.
    m_spreadsheet = std::make_unique<SpreadsheetMenu>(
        folder, m, *m_pages, *m_editor,
        SpreadsheetMenu::Window{this, [this] { return save(); }, [this] { close(); }});
    // The wiring runs only once every part it connects to has been made.
    connectparts();
    // The graph is made last. Any layoutandredraw call before this line returns at once.
    m_graph = std::make_unique<TimeGraph>(titlelabel, m_view->surface(), m_view->barsurface(),
                                          m_columns.scaleorigin());
    // Watching the client area is how a resize reaches layoutandredraw, through eventFilter.
    m_client->installEventFilter(this);
    // followfiles must run before load, because startnotices connects to a signal of m_sync.
    followfiles();
    load();
}

frmTime::~frmTime() = default;

void frmTime::buildcontrols(QWidget *client)
{
    // The date box is read-only. A left press on it is taken by eventFilter and opens the calendar
    // instead.
    datedsp = new QLineEdit(client);
    datedsp->setObjectName(QStringLiteral("datedsp"));
    datedsp->setAccessibleName(QStringLiteral("日付"));
    datedsp->setReadOnly(true);
    datedsp->setAlignment(Qt::AlignCenter);
    datedsp->setFont(shared::appearance::face(QStringLiteral("ＭＳ Ｐゴシック"), 12, true));
    datedsp->setGeometry(twipsrect(120, 0, 2055, 405));
    datedsp->setToolTip(QStringLiteral("押すとカレンダーから日付を選べます (Ctrl+G)"));
    datedsp->installEventFilter(this);
    cmdCalendar = shared::placed<QPushButton>(client, "cmdCalendar", QStringLiteral("▼"),
                                              twipsrect(2175, 0, 300, 405));
    cmdCalendar->setAccessibleName(QStringLiteral("カレンダー"));
    cmdCalendar->setToolTip(datedsp->toolTip());
    // The picker is a child of the window rather than the client area, so the client's layout does
    // not place it.
    m_datepicker = new DatePicker(this);

    cmdDatebefore = shared::placed<QPushButton>(client, "cmdDatebefore", QStringLiteral("<<"),
                                                twipsrect(3600, 120, 615, 255));
    cmdDatenext = shared::placed<QPushButton>(client, "cmdDatenext", QStringLiteral(">>"),
                                              twipsrect(4200, 120, 615, 255));
    cmdToday = shared::placed<QPushButton>(client, "cmdToday", QStringLiteral("今日"),
                                           twipsrect(5040, 120, 615, 255));
    cmdweekmode = shared::placed<QPushButton>(client, "cmdweekmode", QStringLiteral("週間"),
                                              twipsrect(6000, 0, 855, 375));

    // The end list runs to 27, past 24, while the start list stops at 23.
    timestart = hourlist(client, "timestart", 23, twipsrect(7080, 120, 735, 300));
    shared::placedlabel(client, QStringLiteral("～"), twipsrect(7815, 120, 225, 300),
                        Qt::AlignCenter);
    timeend = hourlist(client, "timeend", 27, twipsrect(8040, 120, 735, 300));
    shared::accessibility::namelist(timestart, QStringLiteral("表示開始時"));
    shared::accessibility::namelist(timeend, QStringLiteral("表示終了時"));
    // Both lists report every text change, including each key typed into them.
    connect(timestart, &QComboBox::currentTextChanged, this, &frmTime::hourlistchanged);
    connect(timeend, &QComboBox::currentTextChanged, this, &frmTime::hourlistchanged);

    // The week toolbar lies over the same top strip as the date controls. It starts hidden and is
    // given the chosen day monday.
    weektoolbar = new WeekToolbar(client);
    weektoolbar->setGeometry(twipsrect(120, 0, 6975, 450));
    weektoolbar->setchosen(monday);
    weektoolbar->hide();

    // The scale strip draws in twips, and the same surface is passed to TimeGraph as its scale.
    titlelabel = new shared::Surface(shared::Surface::Unit::Twips, client);
    titlelabel->setObjectName(QStringLiteral("titlelabel"));
    titlelabel->setAccessibleName(QStringLiteral("時間目盛り"));
    QPalette strip = titlelabel->palette();
    strip.setColor(QPalette::Window, QColor(240, 240, 240));
    titlelabel->setPalette(strip);
    // Only the first width. layoutandredraw later stretches the strip to the panel's width.
    titlelabel->setGeometry(twipsrect(120, 480, 8655, 255));
    shared::placedlabel(titlelabel, QStringLiteral("予定"), twipsrect(240, 0, 900, 255));
    // The start and end captions take their left edges and widths from m_columns, so they sit over
    // the start and end boxes of the rows.
    shared::placedlabel(titlelabel, QStringLiteral("始"),
                        twipsrect(RowColumns::startleft, 0, m_columns.timewidth, 255));
    shared::placedlabel(titlelabel, QStringLiteral("終"),
                        twipsrect(m_columns.endleft(), 0, m_columns.timewidth, 255));

    // The white, sunken frame that holds the page. layoutandredraw sizes it and fits the view into
    // its contents rectangle.
    BasePanel = new QFrame(client);
    BasePanel->setObjectName(QStringLiteral("BasePanel"));
    BasePanel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    BasePanel->setAutoFillBackground(true);
    QPalette white = BasePanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    BasePanel->setPalette(white);
    m_view = std::make_unique<PageView>(m, m_columns, BasePanel);

    // It has no place yet. layoutandredraw gives it both its place and its text.
    lblDaysum = new QLabel(client);
    lblDaysum->setObjectName(QStringLiteral("lblDaysum"));
    lblDaysum->setAccessibleName(QStringLiteral("予定と空き"));
    lblDaysum->setToolTip(
        QStringLiteral("この日の予定の時間 (重なりは一度だけ) と、残りの空き時間"));
}

void frmTime::buildunderpanel(QWidget *client)
{
    // Only the children have fixed places here. The panel itself is placed along the client's
    // bottom edge by layoutandredraw.
    underpanel = new QWidget(client);
    underpanel->setObjectName(QStringLiteral("underpanel"));
    cmdAppend = shared::placed<QPushButton>(underpanel, "cmdAppend", QStringLiteral("追加"),
                                            twipsrect(120, 240, 735, 375));
    cmdDel = shared::placed<QPushButton>(underpanel, "cmdDel", QStringLiteral("削除"),
                                         twipsrect(915, 240, 735, 375));
    shared::placedlabel(underpanel, QStringLiteral("移動"), twipsrect(1770, 30, 840, 225),
                        Qt::AlignCenter);
    cmdMoveUp = shared::placed<QPushButton>(underpanel, "cmdMoveUp", QStringLiteral("▲"),
                                            twipsrect(1770, 255, 420, 360));
    cmdMovedown = shared::placed<QPushButton>(underpanel, "cmdMovedown", QStringLiteral("▼"),
                                              twipsrect(2190, 255, 420, 360));

    cmdPrintview = shared::placed<QPushButton>(
        underpanel, "cmdPrintview", QStringLiteral("印刷画面"), twipsrect(2760, 240, 975, 375));

    shared::placedlabel(underpanel, QStringLiteral("メモ"), twipsrect(3960, 120, 540, 255));
    memotext = new QPlainTextEdit(underpanel);
    memotext->setObjectName(QStringLiteral("memotext"));
    memotext->setAccessibleName(QStringLiteral("メモ"));
    memotext->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memotext->setGeometry(twipsrect(4560, 120, 4095, 615));
}

void frmTime::buildmenus()
{
    // Makes a named action that calls a member of this window. The action is returned so a caller
    // can add a shortcut or keep the pointer.
    const auto item = [this](QMenu *menu, const char *name, const QString &text, auto handler) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu *file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // The action's triggered signal drops save's bool result.
    item(file, "mnuSave", QStringLiteral("保存"), &frmTime::save)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    item(file, "mnuOpenfolder", QStringLiteral("フォルダを開く"), &frmTime::openfolder);
    file->addSeparator();
    item(file, "mnuQuitnosave", QStringLiteral("保存しないで終了"), &frmTime::quitwithoutsaving);
    file->addSeparator();
    // Goes through close, and so through closeEvent's normal write sequence.
    item(file, "mnuExit", QStringLiteral("通常終了(&X)"), &QWidget::close);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // EditMenu takes the view, the editor and the history. That is why the menus are built after
    // those three exist.
    m_editmenu = new EditMenu(edit, {this, m, *m_view, *m_editor, *m_history});
    // Its keys work in the page's boxes too, in place of the boxes' own undo.
    m_view->rows().setwindowkeys(m_editmenu->keys());
    // This filter lets eventFilter keep the edit menu's keys away from the memo's own undo.
    memotext->installEventFilter(this);

    QMenu *view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    view->setObjectName(QStringLiteral("mnuView"));
    // All three checks redraw when toggled. m_display keeps the pointers that displayoptions and
    // printview read.
    m_display.mnuSougou =
        item(view, "mnuSougou", QStringLiteral("総合グラフを表示"), &frmTime::layoutandredraw);
    m_display.mnuKeisen =
        item(view, "mnuKeisen", QStringLiteral("罫線を表示"), &frmTime::layoutandredraw);
    m_display.mnuTimelong =
        item(view, "mnuTimelong", QStringLiteral("時間数を表示"), &frmTime::layoutandredraw);
    for (QAction *check : {m_display.mnuSougou, m_display.mnuKeisen, m_display.mnuTimelong})
        check->setCheckable(true);
    // The reports read the shown rows through this callback on each use, so they see edits that
    // are not yet stored.
    m_reports = new DayReports(view, this, m, [this] { return m_view->shownentries(); });

    QMenu *page = menuBar()->addMenu(QStringLiteral("ﾍﾟｰｼﾞ(&P)"));
    page->setObjectName(QStringLiteral("mnuPage"));
    item(page, "mnuToday", QStringLiteral("今日"), &frmTime::menutoday)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    item(page, "mnuNextday", QStringLiteral("次の日"), &frmTime::menunextday)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    item(page, "mnuPrevday", QStringLiteral("前の日"), &frmTime::menupreviousday)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    item(page, "mnuGotodate", QStringLiteral("日付を選ぶ..."), &frmTime::opendatepicker)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    page->addSeparator();
    // "月" F1 … "土" F6, "日" F7.
    static const QString weekdaynames[7] = {
        QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"), QStringLiteral("木"),
        QStringLiteral("金"), QStringLiteral("土"), QStringLiteral("日")};
    // Maps F1 to F7 onto the weekday numbers used by switchweekday: i + 2 for Monday to Saturday,
    // and sunday for the last. For example, i = 0 gives weekday 2 on F1, and i = 5 gives 7 on F6.
    for (int i = 0; i < 7; ++i) {
        const int weekday = i == 6 ? sunday : i + 2;
        QAction *action = page->addAction(weekdaynames[i]);
        action->setObjectName(QStringLiteral("mnuWeekday%1").arg(weekday));
        // This relies on the F-key codes being consecutive, as Qt defines them.
        action->setShortcut(QKeySequence(Qt::Key_F1 + i));
        connect(action, &QAction::triggered, this,
                [this, weekday] { m_week->switchweekday(weekday); });
    }

    QMenu *excel = menuBar()->addMenu(QStringLiteral("Excel(&X)"));
    excel->setObjectName(QStringLiteral("mnuExcel"));
    // Calls a SpreadsheetMenu member through a member pointer when the action fires. m_spreadsheet
    // is still null while this runs and is set only later in the constructor.
    const auto spreadsheet = [this, excel](const char *name, const QString &text, auto handler) {
        QAction *action = excel->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this,
                [this, handler] { (*m_spreadsheet.*handler)(); });
    };
    spreadsheet("mnuOpenexcel", QStringLiteral("Excelを起動"), &SpreadsheetMenu::openexcel);
    excel->addSeparator();
    spreadsheet("mnuExcelcopy", QStringLiteral("Excelに出力"), &SpreadsheetMenu::excelcopy);
    spreadsheet("mnuExcelpaste", QStringLiteral("クリップボード経由で貼り付け"),
                &SpreadsheetMenu::excelpaste);
    excel->addSeparator();
    // The constructor finds this action and "mnuExcelcopy" by name and hands them to WeekMode.
    spreadsheet("mnuExcelwrite", QStringLiteral("アプリケーション終了、エクセルで編集"),
                &SpreadsheetMenu::excelwrite);

    QMenu *helpmenu = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    helpmenu->setObjectName(QStringLiteral("mnuHelpmenu"));
    item(helpmenu, "mnuHelp", QStringLiteral("ヘルプ"), &frmTime::help);
}

// Wires the controls to the parts of the window that handle them.
void frmTime::connectparts()
{
    DayPages *pages = m_pages.get();
    // Any change of the date text goes to DayPages, which opens that date's page.
    connect(datedsp, &QLineEdit::textChanged, pages, &DayPages::datedspchanged);
    connect(cmdDatebefore, &QPushButton::clicked, pages, &DayPages::previousday);
    connect(cmdDatenext, &QPushButton::clicked, pages, &DayPages::nextday);
    connect(cmdToday, &QPushButton::clicked, pages, &DayPages::today);
    connect(cmdCalendar, &QPushButton::clicked, this, &frmTime::opendatepicker);
    // A day chosen in the calendar opens that day's page, just as the arrow buttons do.
    connect(m_datepicker, &DatePicker::chosen, pages, &DayPages::gotodate);
    // The memo's changes go to the page here and, further down, to the reports.
    connect(memotext, &QPlainTextEdit::textChanged, pages, &DayPages::memochanged);

    WeekMode *week = m_week.get();
    // The week button starts week mode. The toolbar's end button saves it and leaves.
    connect(cmdweekmode, &QPushButton::clicked, week, &WeekMode::weekload);
    connect(weektoolbar, &WeekToolbar::weekswitchclicked, week, &WeekMode::switchweekday);
    connect(weektoolbar, &WeekToolbar::weekmodeendclicked, week, &WeekMode::weeksave);

    EntryRows *rows = &m_view->rows();
    // Row focus, navigation keys and typing all go to the editor, which keeps the page model in
    // step.
    connect(rows, &EntryRows::focused, m_editor.get(), &EntryEditor::rowfocused);
    connect(rows, &EntryRows::navigationkey, m_editor.get(), &EntryEditor::rownavigation);
    connect(rows, &EntryRows::textchanged, m_editor.get(), &EntryEditor::rowtextchanged);
    connect(cmdAppend, &QPushButton::clicked, m_editor.get(), &EntryEditor::addentry);
    connect(cmdDel, &QPushButton::clicked, m_editor.get(), &EntryEditor::deleteentry);
    connect(cmdMoveUp, &QPushButton::clicked, m_editor.get(), &EntryEditor::moveup);
    connect(cmdMovedown, &QPushButton::clicked, m_editor.get(), &EntryEditor::movedown);
    connect(cmdPrintview, &QPushButton::clicked, this, &frmTime::printview);
    // This connection is made after the editor's, so Qt calls the editor first and the reports see
    // the updated page.
    connect(rows, &EntryRows::textchanged, m_reports, &DayReports::pagechanged);
    connect(memotext, &QPlainTextEdit::textChanged, m_reports, &DayReports::pagechanged);
}

// ---- Load, exit and the file menu -------------------------------------------------------

void frmTime::load()
{
    // The files are read first, then today's page is opened from them, and only then are notices
    // built from the pages.
    m_session->load();
    m_pages->openfirstpage(shared::clock::today());
    startnotices();
}

// "開始を通知する": today's starts told on the desktop, from the pages as they stand.
void frmTime::startnotices()
{
    // The shown page is taken afresh at each call, so the notices count edits on screen that are
    // not yet stored.
    const auto dayshows = [this](QDate day) {
        const ShownPage shown{m.weekmode(),
                              m.pagedate,
                              m.templateday,
                              {m_view->shownentries(), shownmemo(m.pagememo)}};
        return hourboard::dayshows(m.schedulelines, m.weeklines, shown, day);
    };
    // The notice item adds itself to the View menu, which it finds by object name. Its check
    // starts from the stored options, and toggling it writes the options back.
    m_notices = new NoticeItem(
        menuBar()->findChild<QMenu *>(QStringLiteral("mnuView")), dayshows,
        m_session->boardoptions().notify, [this](bool on) { m_session->setboardoptions({on}); },
        this);
    // Any change of a page, or another page shown, may move a start.
    connect(m_history.get(), &PageHistory::changed, &notifier(), &StartNotifier::reschedule);
    // m_sync already exists here, because followfiles ran in the constructor before load.
    connect(m_sync.get(), &TimeSync::recordschanged, &notifier(), &StartNotifier::reschedule);
}

// Valid only once startnotices has run. Until then m_notices is null.
StartNotifier &frmTime::notifier()
{
    return m_notices->notifier();
}

void frmTime::followfiles()
{
    // The sync watches the data files and, through the page callbacks and redraw, refreshes the
    // shown page when they change outside this window.
    m_sync = std::make_unique<TimeSync>(
        m_folder, TimeSync::Page{m, *m_pages, *m_view, [this] { layoutandredraw(); }},
        m_session->datafiles(), this);
    // For the settings file: the current text, how text read from disk is compared, and how new
    // text is taken in and then redrawn.
    m_sync->followsettings({&m_session->settingsfile(),
                            [this] { return m_session->settingstextnow(); }, &scheduleiniasread,
                            [this](const QString &text) {
                                m_session->takesettings(text);
                                layoutandredraw();
                            }});
    m_sync->followsettings(
        {&m_session->optionsfile(), [this] { return m_session->optionstextnow(); },
         [](const QString &text) { return boardoptionstext(text, readboardoptions(text)); },
         [this](const QString &text) {
             m_session->takeoptions(text);
             // Options may arrive before startnotices has made the notice item, so the check mark
             // is updated only once it exists.
             if (m_notices)
                 m_notices->setchecked(m_session->boardoptions().notify);
         }});
}

void frmTime::showasloaded()
{
    // Whether the window opens maximised comes from the settings file that the session read.
    if (m_session->loadedmaximised())
        showMaximized();
    else
        show();
    // Load problems are reported once the window is visible, and file watching starts only after
    // that.
    m_session->reportloadproblems();
    m_sync->start();
}

void frmTime::closeEvent(QCloseEvent *event)
{
    // Set by quitwithoutsaving: the window closes without storing the page or writing any file.
    if (m_discarding) {
        event->accept();
        return;
    }
    // The sync is told before any file is written, and told again with stayopen if the close is
    // cancelled.
    m_sync->closing();
    // On exit the shown page is stored only if it changed. Save stores it every time.
    m_pages->storeshownpage(DayPages::Store::IfChanged);
    // Stay keeps the window open, Discard closes it without writing the settings or options, and
    // both Written and NotWritten go on to the settings file.
    switch (m_session->writedatafiles(true)) {
    case TimeSession::WriteOutcome::Stay:
        m_sync->stayopen();
        event->ignore();
        return;
    case TimeSession::WriteOutcome::Discard:
        event->accept();
        return;
    case TimeSession::WriteOutcome::Written:
    case TimeSession::WriteOutcome::NotWritten:
        break;
    }
    // The settings writer can also keep the window open. In that case the options are not written
    // either.
    if (m_session->iniwriter() == TimeSession::WriteOutcome::Stay) {
        m_sync->stayopen();
        event->ignore();
        return;
    }
    // Reached only when the close goes ahead. The options writer's result does not affect the
    // close.
    m_session->optionswriter();
    event->accept();
}

void frmTime::quitwithoutsaving()
{
    // The flag is never cleared, so closeEvent takes the bypass path for this close.
    m_discarding = true;
    close();
}

bool frmTime::save()
{
    // The sync hears of the save before the page is stored and the files are written.
    m_sync->beforesave();
    m_pages->storeshownpage(DayPages::Store::Always);
    // True only for Written. Stay, Discard and NotWritten all count as a failed save.
    return m_session->writedatafiles(false) == TimeSession::WriteOutcome::Written;
}

void frmTime::openfolder()
{
    const shared::platform::LaunchResult result = shared::platform::opendesktop(m_folder);
    // A failed launch is shown as a warning with the platform's error text.
    if (!result.ok)
        messages::show(this, caption(), result.error, messages::Icon::Warning);
}

void frmTime::help()
{
    // The help text is read from "help.txt" in the program folder.
    const shared::platform::LaunchResult result =
        shared::TextViewer::showfile(this, shared::infolder(m_folder, QStringLiteral("help.txt")),
                                     caption() + QStringLiteral(" ヘルプ"));
    if (!result.ok)
        messages::show(this, caption(),
                       QStringLiteral("ヘルプを開けませんでした。\n%1").arg(result.error),
                       messages::Icon::Warning);
}

// ---- Print preview ---------------------------------------------------------------------

void frmTime::printview()
{
    // The shown rows are read into the model before the window is opened or raised, so an open
    // print window also has the current page.
    m_pages->read_onedatedata();
    // m_print is a QPointer, so once the print window is deleted it becomes null and a new window
    // is made.
    if (m_print) {
        m_print->raise();
        m_print->activateWindow();
        return;
    }
    // The print window gets a callback to read the shown page again whenever it needs to.
    m_print = new frmPrint(
        m, [this] { m_pages->read_onedatedata(); }, this);
    // The ruled-line and duration checks are passed only when the window opens. Later toggles do
    // not reach an open print window.
    m_print->openwith(m_display.mnuKeisen->isChecked(), m_display.mnuTimelong->isChecked());
    m_print->show();
}

frmPrint *frmTime::printwindow() const
{
    return m_print;
}

// ---- Page menu -------------------------------------------------------------------------

void frmTime::menutoday()
{
    // Week mode is saved and left before the page moves, and the same holds for the next two
    // commands.
    if (m.weekmode())
        m_week->weeksave();
    m_pages->today();
}

void frmTime::menunextday()
{
    if (m.weekmode())
        m_week->weeksave();
    m_pages->nextday();
}

void frmTime::menupreviousday()
{
    if (m.weekmode())
        m_week->weeksave();
    m_pages->previousday();
}

void frmTime::opendatepicker()
{
    if (m.weekmode())
        m_week->weeksave();
    // The calendar marks every day that has a line whose key parses as a valid date.
    QSet<qint64> pagedays;
    for (const QString &line : m.schedulelines) {
        const QDate day = keydate(line);
        if (day.isValid())
            pagedays.insert(day.toJulianDay());
    }
    // The shown page has its entries, whether or not they are stored yet.
    if (m.entrycount > 0)
        pagedays.insert(m.pagedate.toJulianDay());
    // The calendar opens under the date box, on the shown date, with those days marked.
    m_datepicker->openunder(datedsp, m.pagedate, pagedays);
}

// ---- Layout and graph -------------------------------------------------------------------

DisplayOptions frmTime::displayoptions() const
{
    return m_display.options();
}

void frmTime::hourlistchanged()
{
    // Only the leading number of each list's text is used. For example, start "8" and end "20"
    // give a span of 12.
    m.hourstart = shared::leadingnumber(timestart->currentText());
    m.hourend = shared::leadingnumber(timeend->currentText());
    m.hourspan = m.hourend - m.hourstart;
    layoutandredraw();
}

void frmTime::layoutandredraw()
{
    // The early return also catches resize events that arrive while the constructor is still
    // running.
    if (!m_graph)
        return; // still building the window
    const double clientwidth = pixelstotwips(m_client->width());
    const double clientheight = pixelstotwips(m_client->height());

    // The panel is the client width less 300 twips, never negative. For example, a client 8775
    // twips wide gives a panel 8475 wide.
    const double panelwidth = std::max(0.0, clientwidth - 300);
    // The panel height is what remains after the top 720, the 270 day-sum line and the 855 bottom
    // panel. A client 2580 twips high gives 735.
    const double panelheight =
        std::max(0.0, clientheight - underpanelheight - daysumheight - basepaneltop);
    BasePanel->setGeometry(twipsrect(basepanelleft, basepaneltop, panelwidth, panelheight));
    // Under the bars, from the scale's first hour.
    const double daysumleft = basepanelleft + m_columns.scaleorigin() - 60;
    // The line reaches from under the first hour to the panel's right edge, with its width clamped
    // at 0.
    lblDaysum->setGeometry(twipsrect(daysumleft, basepaneltop + panelheight,
                                     std::max(0.0, panelwidth + basepanelleft - daysumleft),
                                     daysumheight));
    // The bottom panel spans the full client width along its bottom edge.
    underpanel->setGeometry(
        twipsrect(0, clientheight - underpanelheight, clientwidth, underpanelheight));
    // The view is fitted inside the frame's contents rectangle, so it stays within the frame's
    // border.
    m_view->layout(BasePanel->contentsRect());
    titlelabel->setGeometry(twipsrect(120, 480, panelwidth, 255));

    // The span is worked out again here because the hours can change without going through
    // hourlistchanged.
    m.hourspan = m.hourend - m.hourstart;
    const std::vector<Entry> entries = m_view->shownentries();
    // The graph, the day-sum text and the reports are all drawn from the same list of shown rows.
    m_graph->redraw(entries, shownrange({m.hourstart, m.hourend}), displayoptions(),
                    m_view->visiblebarwidth());
    lblDaysum->setText(daysumtext(daysum(entries)));
    m_reports->pagechanged();
}

bool frmTime::eventFilter(QObject *watched, QEvent *event)
{
    // A ShortcutOverride for an edit-menu key is stopped before the memo can claim it, so the key
    // reaches the page's undo and redo instead of the memo's own.
    if (watched == memotext && event->type() == QEvent::ShortcutOverride &&
        EntryRows::iskey(static_cast<QKeyEvent *>(event), m_editmenu->keys()))
        return true; // the memo's undo is the page's

    // The left press is consumed, so the read-only date box gets no caret or selection and the
    // calendar opens instead.
    if (watched == datedsp && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        opendatepicker();
        return true;
    }
    // Resizes are not consumed. The client still gets them after the layout pass.
    if (watched == m_client && event->type() == QEvent::Resize)
        layoutandredraw();
    return QMainWindow::eventFilter(watched, event);
}

} // namespace hourboard
