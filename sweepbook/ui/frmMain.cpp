/*
 * Shows the working list as a drawn grid with one line editor laid over the selected cell, between
 * a title bar of column captions at the top and a bar of buttons at the bottom, with a notice line
 * over that bar when there is a notice. drawer paints the whole grid again from m_data.worklist,
 * and scrolling moves the surface inside m_base. Typed text goes through storeeditortext into
 * Workbookedits, grouped into steps by session; Workbookedits::changed comes back to showchange,
 * which shows the changes made by other windows and by undo or redo. m_selectedX and m_selectedY
 * count from 1. Every change of the selected row is passed on to the tools, room and memo panels
 * given by setpanels. Loading and saving go through m_file, and m_savedtext, the workbook's text
 * as last loaded or saved, tells haschanges whether anything changed.
 */
#include "sweepbook/ui/frmMain.h"

#include "shared/core/dates.h"
#include "shared/core/numbers.h"
#include "shared/core/quoted.h"
#include "shared/core/twips.h"
#include "shared/ui/appearance.h"
#include "shared/ui/messages.h"
#include "shared/ui/noticeline.h"
#include "shared/ui/surface.h"
#include "shared/ui/undokeys.h"
#include "shared/ui/wheelscroll.h"
#include "sweepbook/core/workbookformat.h"
#include "sweepbook/core/workbooksync.h"
#include "sweepbook/ui/frmMemo.h"
#include "sweepbook/ui/frmRoom.h"
#include "sweepbook/ui/frmToolitems.h"
#include "sweepbook/ui/toolpictures.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <cmath>

namespace sweepbook {

namespace {

// The place of a list column: left and width in surface pixels, where its caption stands in the
// title bar, and whether its cells are written in the number face.
struct Column
{
    int left; // pixels on the surface
    int width;
    int captionleft; // pixels in the title bar
    const char16_t *caption;
    bool numbers; // hours, days and dates: written in the face with the designs' digits
};

// The lefts and the widths agree with the grid lines that drawer draws at 200, 400, 500, 600 and
// 700.
constexpr Column columns[listfields] = {
    {0, 200, 33, u"場所", false},
    {200, 200, 237, u"詳細", false},
    {400, 100, 420, u"所要時間数(h)", true},
    {500, 100, 541, u"頻度(日)", true},
    {600, 100, 604, u"完了日時(y/m/d)", true},
};
// The grid ends at 700; the surface is 3 pixels wider.
constexpr int gridright = 700;
constexpr int surfacewidth = 703;
constexpr int textinset = 3;
constexpr int barheight = 33; // 495 twips
constexpr int scrollbarwidth = 19;
// How far followeditor scrolls at a time, in pixels.
constexpr int followstep = 100;
// The list keeps the whole bottom bar ("今日" ends it at 10350 twips) and, between its bars, a
// few rows.
constexpr double minimumwidthtwips = 10350;
constexpr int minimumrows = 3;

// donefill fills the rows within their cycle; noborder paints out the top line of a place cell
// that has no place.
const QColor donefill(255, 255, 150);
const QColor gridgrey(150, 150, 150);
const QColor selectionmark(200, 200, 255);
const QColor noborder(255, 255, 255);
const QColor textblack(0, 0, 0);

const QString title = QStringLiteral("Sweepbook");
const QString celledit = QStringLiteral("セルの編集");

// Makes a button's font smaller until its caption, one line or several, fits in the button's
// fixed size.
void fittext(QPushButton *button)
{
    QFont font = button->font();
    int pixels = QFontInfo(font).pixelSize();
    // The access-key marker "&" is not shown, so it is taken out before measuring, and each line
    // is measured by itself.
    const QStringList lines = button->text().remove(u'&').split(u'\n');
    const auto fits = [&] {
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // Leaves 8 pixels across and 2 pixels in height as the button's margin.
        return widest <= button->width() - 8 &&
               metrics.height() * int(lines.size()) <= button->height() - 2;
    };
    // Goes down one pixel at a time and stops at 8 pixels, fitting or not.
    while (pixels > 8 && !fits()) {
        --pixels;
        font.setPixelSize(pixels);
    }
    button->setFont(font);
}

// The column under x, 1 to 5, or 0 beyond the grid.
int columnat(double x)
{
    // Looks from the last column back to the first for the first one whose left edge lies at or
    // before x. x 450 gives 3, the hours column; x 750 or a negative x gives 0.
    for (int c = listfields - 1; c >= 0; --c) {
        if (x >= columns[c].left && x < gridright)
            return c + 1;
    }
    return 0;
}

} // namespace

frmMain::frmMain(Workbookedits &edits, const QString &folder, QWidget *parent)
    : QWidget(parent)
    , m_edits(edits)
    , m_data(edits.data())
    , m_folder(folder)
    , m_file(folder)
    , m_stepcaption(celledit)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("ワーキングリスト"));
    buildtitlebar();

    m_base = new QWidget(this);
    m_base->setObjectName(QStringLiteral("Base"));
    m_datadsp = new shared::Surface(shared::Surface::Unit::Pixels, m_base);
    m_datadsp->setObjectName(QStringLiteral("datadsp"));
    m_datadsp->setAccessibleName(windowTitle());
    QPalette surfacecolours = m_datadsp->palette();
    surfacecolours.setColor(
        QPalette::Window,
        shared::appearance::systemcolour(shared::appearance::SystemColour::WindowBackground));
    m_datadsp->setPalette(surfacecolours);
    // Mouse tracking lets movements without a button pressed reach eventFilter, so trackpointer
    // always knows the cell under the pointer.
    m_datadsp->setMouseTracking(true);
    m_datadsp->setGeometry(0, 0, surfacewidth, shownrows * listrowheight());
    m_datadsp->installEventFilter(this);

    m_vscroll = new QScrollBar(Qt::Vertical, m_base);
    m_vscroll->setObjectName(QStringLiteral("VScroll"));
    m_vscroll->setSingleStep(5);
    m_vscroll->setPageStep(15);
    // Both signals move the surface, so it follows the slider while it is dragged as well as on
    // each change of value.
    connect(m_vscroll, &QScrollBar::valueChanged, this,
            [this](int value) { m_datadsp->move(0, -value); });
    connect(m_vscroll, &QScrollBar::sliderMoved, this,
            [this](int value) { m_datadsp->move(0, -value); });
    // One line of the wheel is one list row.
    m_wheel = new shared::WheelScroll(m_base, m_vscroll, listrowheight());

    // The editor is a child of the surface, so it scrolls with the grid.
    m_inputtext = new QLineEdit(m_datadsp);
    m_inputtext->setObjectName(QStringLiteral("inputtext"));
    m_inputtext->installEventFilter(this);
    // Every change of the editor's text is stored at once; when setText puts in a cell's own text,
    // storeeditortext finds nothing new and records no step.
    connect(m_inputtext, &QLineEdit::textChanged, this, &frmMain::storeeditortext);
    shared::leaveundokeys(m_inputtext);
    connect(&m_edits, &Workbookedits::changed, this, &frmMain::showchange);

    buildtoolbar();
    m_notice = new shared::NoticeLine(this);
    m_notice->setObjectName(QStringLiteral("noticeline"));
    // A notice line that appears or disappears changes the room left for the list, so the bars are
    // laid out again.
    connect(m_notice, &shared::NoticeLine::heightchanged, this, &frmMain::layoutbars);
    resize(shared::twips::topixelsrounded(10500), shared::twips::topixelsrounded(7500));
    // Wide enough for the whole bottom bar, and high enough for both bars and three rows.
    setMinimumSize(shared::twips::topixelsrounded(minimumwidthtwips),
                   2 * barheight + minimumrows * listrowheight());
    layoutbars();
}

void frmMain::buildtitlebar()
{
    m_titlebar = new QWidget(this);
    m_titlebar->setObjectName(QStringLiteral("titlebar"));
    for (std::size_t c = 0; c < std::size(columns); ++c) {
        const Column &column = columns[c];
        auto *caption = new QLabel(QString::fromUtf16(column.caption), m_titlebar);
        caption->move(column.captionleft, shared::twips::topixelsrounded(270));
        m_captions[c] = caption;
    }
}

void frmMain::buildtoolbar()
{
    using shared::twips::rect;
    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));

    // Reached by Tab from the list and by their access keys; a click leaves the focus where
    // it was.
    std::size_t made = 0;
    // The buttons go into m_buttons in the order they are made: 0 "行挿入", 1 "行削除", 2 "保存" and 3
    // "今日". focusbutton and buttontab rely on this order.
    auto button = [&](const char *name, const QString &caption, QRect place) {
        auto *b = new QPushButton(caption, m_toolbar);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place);
        // With TabFocus only, a click does not take the focus from the editor.
        b->setFocusPolicy(Qt::TabFocus);
        // The filter's buttontab moves Tab and Shift+Tab from button to button and back into the
        // list.
        b->installEventFilter(this);
        m_buttons[made++] = b;
        return b;
    };
    connect(button("Command1", QStringLiteral("行挿入(&I)"), rect(0, 45, 1410, 390)),
            &QPushButton::clicked, this, &frmMain::insertrow);
    connect(button("Command2", QStringLiteral("行削除(&D)"), rect(1425, 30, 1380, 390)),
            &QPushButton::clicked, this, &frmMain::deleterow);
    connect(button("Command3", QStringLiteral("保存(&S)"), rect(3165, 60, 1170, 360)),
            &QPushButton::clicked, this, &frmMain::save);
    m_cmdToday = button("cmdToday", QStringLiteral("今日(&N)"), rect(8955, 0, 1395, 420));
    connect(m_cmdToday, &QPushButton::clicked, this, &frmMain::writetoday);
    // Ctrl+Tab leaves the list for the buttons. As a shortcut of this window it comes before
    // the frame's own Ctrl+Tab, which goes on to the next child window.
    for (const auto &[keys, index] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 0},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_Backtab), 3},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), 3}}) {
        auto *shortcut = new QShortcut(keys, this, [this, index = index] { focusbutton(index); });
        // The shortcuts work only while the focus is in this window or one of its children.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    }

    // When the workbook was last saved, said briefly beside the buttons.
    m_savestatus = new QLabel(m_toolbar);
    m_savestatus->setObjectName(QStringLiteral("savestatus"));
    m_savestatus->setGeometry(rect(4470, 120, 2700, 270));

    m_timesum = new QLabel(m_toolbar);
    m_timesum->setObjectName(QStringLiteral("timesum"));
    m_timesum->setGeometry(rect(7260, 120, 1635, 270));

    // The row-height setting is kept but offers no visible control.
    m_hscroll1 = new QScrollBar(Qt::Horizontal, m_toolbar);
    m_hscroll1->setObjectName(QStringLiteral("HScroll1"));
    // Moving the bar calls setrowheight. The value is set before the connection is made, so
    // building the bar does not draw.
    m_hscroll1->setRange(8, 30);
    m_hscroll1->setValue(18);
    m_hscroll1->hide();
    connect(m_hscroll1, &QScrollBar::valueChanged, this, &frmMain::setrowheight);
}

void frmMain::setpanels(frmToolitems *tools, frmRoom *room, frmMemo *memo)
{
    // Any of the three may be null; givetools, rowselected and refreshroom check for that first.
    m_tools = tools;
    m_room = room;
    m_memo = memo;
}

int frmMain::listrowheight() const
{
    // The row height is kept as text, and its leading number is the height in pixels.
    return int(shared::leadingnumber(m_habasizevalue));
}

void frmMain::setrowheight(int pixels)
{
    // Any height outside 8 to 30 pixels is brought to the nearest end. A height equal to the one
    // kept as text does nothing.
    pixels = std::clamp(pixels, 8, 30);
    const QString text = QString::number(pixels);
    if (text == m_habasizevalue)
        return;
    m_habasizevalue = text;
    drawer();
    const int h = listrowheight();
    m_wheel->setlines(h);
    // The editor stays on the selected row at the new height.
    m_inputtext->setGeometry(m_inputtext->x(), h * (m_selectedY - 1), m_inputtext->width(), h);
}

QString frmMain::cell(int row, int column) const
{
    // Both numbers count from 1: cell(1, 1) is the place of the first row.
    return m_data.worklist[std::size_t(row - 1)][std::size_t(column - 1)];
}

LoadResult frmMain::loadworkbook()
{
    const QDate today = shared::clock::today();
    // The "今日" button shows today's date on its second line, and fittext makes the caption fit the
    // button.
    m_cmdToday->setText(QStringLiteral("今日(&N)\n") + shared::datetext(today));
    fittext(m_cmdToday);
    m_data.clear();
    // checkfolders gives the folders it could not make; they are added after the loading notice,
    // with a blank line between the two.
    const QStringList missing = checkfolders(m_folder);
    shiptoolpictures(m_folder);
    LoadResult result = m_file.loadworkbook(m_data, QDateTime::currentDateTime());
    if (!missing.isEmpty()) {
        const QString folders =
            QStringLiteral("次のフォルダを作れませんでした:\n") + missing.join(u'\n');
        result.notice =
            result.notice.isEmpty() ? folders : result.notice + QStringLiteral("\n\n") + folders;
    }

    drawer();
    placeeditor(m_selectedX, m_selectedY);
    m_inputtext->setText(cell(m_selectedY, m_selectedX));
    m_inputtext->show();
    givetools();
    // The room table is built before rowselected asks which room a row belongs to.
    m_data.roominfomake();
    rowselected();
    // The undo stack is emptied, so undo cannot go back past the load, and the text is kept so
    // that haschanges is false right after loading.
    m_edits.clear();
    m_savedtext = workbooktext(m_data);
    return result;
}

void frmMain::takechange(const shared::FileChange &change)
{
    const WorkbookSync taken =
        takeworkbookchange(m_file.datafile(), change, m_data, QDateTime::currentDateTime());
    // Tables that were taken in replace the whole workbook as one undo step; the file's text
    // becomes the saved text, so what was just read does not count as an unsaved change.
    if (taken.tables)
        m_edits.replaceall(*taken.tables, QStringLiteral("ほかのプログラムの変更"));
    if (!taken.filetext.isNull())
        m_savedtext = taken.filetext;
    tell(taken.notice);
}

void frmMain::takeconflictcopy(const shared::conflictcopies::Copy &copy)
{
    // Like takechange, but the tables are those merged from the conflict copy and the workbook.
    const WorkbookSync merged =
        mergeworkbookconflict(m_file.datafile(), copy, m_data, QDateTime::currentDateTime());
    if (merged.tables)
        m_edits.replaceall(*merged.tables, QStringLiteral("競合コピーの取り込み"));
    if (!merged.filetext.isNull())
        m_savedtext = merged.filetext;
    tell(merged.notice);
}

void frmMain::tell(const shared::SyncNotice &notice)
{
    // An empty notice leaves the notice line as it is.
    if (!notice.isempty())
        m_notice->shownotice(notice.text, notice.details);
}

SaveResult frmMain::saveworkbook()
{
    // A change of the file that came just now is taken in before the tables are written.
    if (m_follower)
        m_follower->checknow();
    SaveResult result;
    QDateTime now;
    // Tries again after each yes to overwriting a read-only file, and stops at the first save that
    // reports no read-only file or after a no.
    for (;;) {
        now = QDateTime::currentDateTime();
        result = m_file.saveworkbook(m_data, shared::clock::today(), now);
        // A file the user marked read-only is saved over only when they say so.
        if (result.readonly.isEmpty() ||
            !shared::messages::askoverwritereadonly(this, title, result.readonly))
            break;
        m_file.allowreadonly(result.readonly);
    }
    // The time is written with the C locale as hours and minutes, with no leading zero on the
    // hour.
    const QString time = QLocale::c().toString(now.time(), QStringLiteral("H:mm"));
    if (result.ok) {
        // The saved text changes only when the save succeeds; after a failure haschanges stays
        // true.
        m_savedtext = workbooktext(m_data);
        m_savestatus->setText(QStringLiteral("保存しました ") + time);
    } else {
        m_savestatus->setText(QStringLiteral("保存できませんでした ") + time);
    }
    return result;
}

void frmMain::save()
{
    reportsave(saveworkbook());
}

bool frmMain::haschanges() const
{
    // Compares the workbook's text, not a count of steps, so changes undone back to the saved
    // state count as no change.
    return workbooktext(m_data) != m_savedtext;
}

QString frmMain::savednotice(const SaveResult &result)
{
    QStringList notices;
    if (!result.notice.isEmpty())
        notices.append(result.notice);
    // The characters that could not be written are listed in quotes.
    if (!result.unmappable.isEmpty())
        notices.append(
            QStringLiteral("次の文字はファイルに書けないため「?」として保存しました:\n%1")
                .arg(shared::quoted(result.unmappable)));
    return notices.join(QStringLiteral("\n\n"));
}

void frmMain::reportsave(const SaveResult &result)
{
    namespace messages = shared::messages;
    // A failed save shows the error and any notice; a good save shows a message only when there is
    // a notice, and nothing at all otherwise.
    if (!result.ok)
        messages::show(
            this, title,
            QStringLiteral("保存できませんでした。\n%1\n入力した内容はこのまま残っています。")
                    .arg(result.error) +
                (result.notice.isEmpty() ? QString() : QStringLiteral("\n\n") + result.notice),
            messages::Icon::Warning);
    else if (const QString notice = savednotice(result); !notice.isEmpty())
        messages::show(this, title, notice, messages::Icon::Warning);
}

// Paints the whole grid again on the cleared surface; every change of text, selection or row
// height comes through here.
void frmMain::drawer()
{
    using shared::Surface;
    m_datadsp->clear();
    m_timesum->setText(QStringLiteral("総時間計: ") +
                       shared::signednumbertext(m_data.totalhours()));

    const double h = listrowheight();
    const QDate today = shared::clock::today();
    for (int i = 0; i < listrows; ++i) {
        // The rows within their cycle are filled from the details column to the grid's right edge,
        // leaving the place column as it is.
        if (m_data.withincycle(i, today))
            m_datadsp->polygon(
                QPolygonF({{200, i * h}, {700, i * h}, {700, (i + 1) * h}, {200, (i + 1) * h}}),
                gridgrey, donefill);
    }
    const double s = m_selectedY - 1;
    // The selection mark fills the lower half of the selected row. With a row height of 18 and row
    // 3 selected, s is 2 and the mark runs from round(36 + 9) = 45 down to 54.
    const double marktop = std::round(s * h + h / 2);
    m_datadsp->polygon(
        QPolygonF({{0, marktop}, {700, marktop}, {700, (s + 1) * h}, {0, (s + 1) * h}}),
        selectionmark, selectionmark);

    const int height = int(shownrows * h);
    m_datadsp->resize(surfacewidth, height);
    // The surface's height may have changed, so the scroll range is set again.
    m_vscroll->setMaximum(std::max(0, height - m_base->height()));

    for (int x : {200, 400, 500, 600, 700})
        m_datadsp->line({double(x), 0}, {double(x), shownrows * h}, gridgrey);
    // The lines between rows start at x 200; in the place column each row draws its own top line,
    // below.
    for (int i = 1; i <= shownrows; ++i)
        m_datadsp->line({200, i * h}, {700, i * h}, gridgrey);

    const QFont texts = m_datadsp->font();
    const QFont numbers = shared::appearance::numberfont();
    for (int i = 0; i < listrows; ++i) {
        const ListRow &row = m_data.worklist[std::size_t(i)];
        for (int f = 0; f < listfields; ++f) {
            if (!row[std::size_t(f)].isEmpty())
                m_datadsp->text({double(columns[f].left + textinset), textinset + i * h},
                                row[std::size_t(f)], textblack,
                                columns[f].numbers ? numbers : texts);
        }
        // A row with no place gets a white top line in the place column, so its place cell runs
        // into the one above it.
        m_datadsp->line({0, i * h}, {199, i * h}, row[place].isEmpty() ? noborder : gridgrey);
    }
    m_datadsp->update();
}

void frmMain::setselectedX(int column)
{
    // A new column redraws the grid; a new row goes through rowselected, which also updates the
    // panels.
    if (column == m_selectedX)
        return;
    m_selectedX = column;
    drawer();
}

void frmMain::setselectedY(int row)
{
    if (row == m_selectedY)
        return;
    m_selectedY = row;
    rowselected();
}

void frmMain::givetools()
{
    if (!m_tools)
        return;
    m_tools->erase();
    // The tools panel is given the tools of the selected row, counted from 0.
    m_tools->settools(m_data.toolsofrow(m_selectedY - 1));
    m_tools->dsp();
}

void frmMain::rowselected()
{
    drawer();
    givetools();
    if (m_room) {
        if (const std::optional<int> room = m_data.roomofrow(m_selectedY))
            m_room->showroom(*room);
        else
            m_room->shownoroom();
    }
    // The memo window is given the selected row counted from 0.
    if (m_memo)
        m_memo->showmemo(m_selectedY - 1);
}

void frmMain::placeeditor(int column, int row)
{
    const int h = listrowheight();
    const Column &c = columns[column - 1];
    // The editor covers the whole cell: the column's left and width, one row high.
    m_inputtext->setGeometry(c.left, h * (row - 1), c.width, h);
    // The editor writes in the face of the cell under it.
    m_inputtext->setFont(c.numbers ? shared::appearance::numberfont() : m_datadsp->font());
    // Assistive technology names the editor by the caption of the column it is in.
    m_inputtext->setAccessibleName(QString::fromUtf16(c.caption));
    // What is typed into this cell from now on is one step.
    m_session = m_edits.newsession();
}

// Each comma is stored as "、".
void frmMain::storeeditortext(const QString &text)
{
    QString stored = text;
    stored.replace(u',', u'、');
    const int index = m_selectedY - 1;
    const auto field = Field(m_selectedX - 1);
    // Text equal to the cell's text, as after a setText of the cell itself, records no step.
    if (stored == m_data.worklist[std::size_t(index)][field])
        return;
    // A renamed place takes its room's photo and notes along.
    m_edits.setcell(index, field, stored, m_session, m_stepcaption, this);
    // During a key press the grid is drawn once, at the end of keypressed.
    if (!m_inkeypress)
        drawer();
    refreshroom();
}

void frmMain::refreshroom()
{
    // The room's hours count the hours of its rows, and its open hours their cycles and
    // completion dates: what changed shows there at once.
    if (!m_room)
        return;
    if (const std::optional<int> room = m_data.roomofrow(m_selectedY)) {
        m_room->showname(*room);
        m_room->showhours(*room);
    }
}

void frmMain::showreplaced(const QList<int> &moved)
{
    const int h = listrowheight();
    const int was = m_selectedY - 1;
    // moved maps each old row index to its new one. When the selected row went out of the shown
    // rows, or has no entry, the selection keeps its number.
    const int now = moved.value(was, -1);
    const int scroll = m_vscroll->value();
    if (now >= 0 && now < shownrows)
        m_selectedY = now + 1;
    placeeditor(m_selectedX, m_selectedY);
    m_inputtext->setText(cell(m_selectedY, m_selectedX));
    rowselected();
    // The row keeps its place in the view.
    m_vscroll->setValue(scroll + (m_selectedY - 1 - was) * h);
}

void frmMain::showchange(const Workbookchange &change)
{
    using Kind = Workbookchange::Kind;
    if (change.kind == Kind::all) {
        showreplaced(change.moved);
        return;
    }
    const bool cells = change.kind == Kind::cells;
    // This window shows what it changes as it changes it, and each panel what it changes.
    if (change.origin == this || (!change.replay && !cells))
        return;
    const int row = change.rows.value(0, -1);
    bool drawn = false;
    if (change.replay && row >= 0 && row < shownrows) {
        // Undone or redone: the change is shown where it is, on its row, a cell in its column.
        const bool samerow = row + 1 == m_selectedY;
        // An undone or redone change of a cell also selects that cell's column.
        if (cells && change.field >= 0)
            m_selectedX = change.field + 1;
        m_selectedY = row + 1;
        placeeditor(m_selectedX, m_selectedY);
        // A change of a cell on the row already selected needs no new drawing of the row; any
        // other change goes through rowselected.
        if (!samerow || !cells) {
            rowselected();
            drawn = true;
        }
        bringeditorintoview();
    } else if (change.replay && !cells) {
        rowselected();
        drawn = true;
    }
    // The editor's text is read again when the change is undone or redone, or when the change
    // touched the selected row.
    if (change.replay || change.rows.contains(m_selectedY - 1))
        m_inputtext->setText(cell(m_selectedY, m_selectedX));
    if (!drawn) {
        drawer();
        refreshroom();
    }
}

void frmMain::bringeditorintoview()
{
    const int top = m_inputtext->y();
    const int bottom = top + m_inputtext->height();
    // Scrolls as little as needed: to the editor's top when it is above the view, or so that its
    // bottom meets the view's bottom.
    if (top < m_vscroll->value())
        m_vscroll->setValue(top);
    else if (bottom > m_vscroll->value() + m_base->height())
        m_vscroll->setValue(bottom - m_base->height());
}

void frmMain::trackpointer(QPointF position)
{
    const double h = listrowheight();
    m_selXdsp = columnat(position.x());
    // The row counts from 1: floor((y + h) / h), within 1 and shownrows. With h 18 and y 40 this
    // is floor(58 / 18) = 3, and 40 lies in row 3's band from 36 to 54.
    m_selYdsp = std::clamp(int(std::floor((position.y() + h) / h)), 1, shownrows);
}

void frmMain::pressat(QPointF position)
{
    trackpointer(position);
    if (m_selXdsp == 0)
        return; // beyond the grid: the selection and the editor stay as they are
    m_inputtext->show();
    // The editor is placed first, which begins a new step, before the selection changes and before
    // setText.
    placeeditor(m_selXdsp, m_selYdsp);
    setselectedX(m_selXdsp);
    setselectedY(m_selYdsp);
    m_inputtext->setText(cell(m_selYdsp, m_selXdsp));
    m_inputtext->setFocus();
    // Without the selection, the cursor stands after the cell's last character.
    m_inputtext->end(false); // typing goes on from the end of the cell's text
}

void frmMain::keypressed(QKeyEvent *event)
{
    // m_inkeypress keeps storeeditortext from drawing while the key is handled; the grid is drawn
    // once, at the end.
    m_inkeypress = true;
    const int key = event->key();
    const bool control = event->modifiers() & Qt::ControlModifier; // Ctrl+Tab: a shortcut
    const bool down = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
    // Tab goes to the right, from the last column to the next row's first column, and from the
    // last cell to the first button. Shift+Tab goes the other way, to the last button.
    if (key == Qt::Key_Tab && !control) {
        if (m_selectedX < listfields)
            moveeditor(m_selectedX + 1, m_selectedY);
        else if (m_selectedY < shownrows)
            moveeditor(1, m_selectedY + 1);
        else
            focusbutton(0); // from the last cell on to the bottom bar
    } else if (key == Qt::Key_Backtab && !control) {
        if (m_selectedX > 1)
            moveeditor(m_selectedX - 1, m_selectedY);
        else if (m_selectedY > 1)
            moveeditor(listfields, m_selectedY - 1);
        else
            focusbutton(int(m_buttons.size()) - 1);
    } else if (down || key == Qt::Key_Up) {
        // Enter and Down go one row down and Up one row up; at the first or the last shown row the
        // editor stays where it is.
        const int row = m_selectedY + (down ? 1 : -1);
        if (row >= 1 && row <= shownrows)
            moveeditor(m_selectedX, row);
    } else {
        // The filter takes every key press on the editor, so any other key is handed to the editor
        // directly.
        static_cast<QObject *>(m_inputtext)->event(event);
    }
    followeditor();
    drawer();
    m_inkeypress = false;
}

void frmMain::moveeditor(int column, int row)
{
    // The selection changes first, then placeeditor begins a new step for the cell it moves to.
    setselectedX(column);
    setselectedY(row);
    placeeditor(m_selectedX, m_selectedY);
    m_inputtext->setText(cell(m_selectedY, m_selectedX));
    m_inputtext->setFocus();
}

void frmMain::focusbutton(int index)
{
    m_buttons[std::size_t(index)]->setFocus(Qt::TabFocusReason);
}

bool frmMain::buttontab(QPushButton *button, QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
        return false;
    const int last = int(m_buttons.size()) - 1;
    // The button's place in m_buttons; beyond either end the focus goes back to the editor.
    const int index =
        int(std::find(m_buttons.begin(), m_buttons.end(), button) - m_buttons.begin());
    const int next = index + (key == Qt::Key_Tab ? 1 : -1);
    if (next < 0 || next > last)
        m_inputtext->setFocus(key == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    else
        focusbutton(next);
    return true;
}

void frmMain::followeditor()
{
    const int top = m_inputtext->y();
    // Scrolls 100 pixels at a time: down only when the editor's top is below the view and there is
    // that much range left, up only when the editor is above the view and the bar stands past 100.
    if (top > m_vscroll->value() + m_base->height() &&
        m_vscroll->value() + followstep < m_vscroll->maximum())
        m_vscroll->setValue(m_vscroll->value() + followstep);
    if (m_vscroll->value() > top && m_vscroll->value() > followstep)
        m_vscroll->setValue(m_vscroll->value() - followstep);
}

void frmMain::writetoday()
{
    // Works only while the completion date column is selected.
    if (m_selectedX != completed + 1)
        return;
    // Today's date is a step of its own, apart from what was typed before and after it.
    m_session = m_edits.newsession();
    m_stepcaption = QStringLiteral("今日");
    m_inputtext->setText(shared::datetext(shared::clock::today()));
    m_stepcaption = celledit;
    m_session = m_edits.newsession();
    m_inputtext->setFocus();
}

void frmMain::insertrow()
{
    // The step rebuilds the room table too.
    m_edits.insertrow(m_selectedY - 1, this);
    // What is typed next is a new step, apart from the insertion.
    m_session = m_edits.newsession();
    drawer();
    // The selection moves down with the row that was pushed down, except when it is on the last
    // shown row.
    if (m_selectedY < shownrows) {
        m_inputtext->move(m_inputtext->x(), m_inputtext->y() + listrowheight());
        setselectedY(m_selectedY + 1);
    }
    rowselected();
}

void frmMain::deleterow()
{
    m_edits.deleterow(m_selectedY - 1, this);
    m_session = m_edits.newsession();
    drawer();
    // The editor shows the row that has now come to the selected place.
    m_inputtext->setText(cell(m_selectedY, m_selectedX));
    givetools();
    rowselected();
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse events on the surface are only watched; the surface still gets them.
    if (watched == m_datadsp) {
        if (event->type() == QEvent::MouseMove)
            trackpointer(static_cast<QMouseEvent *>(event)->position());
        else if (event->type() == QEvent::MouseButtonPress)
            pressat(static_cast<QMouseEvent *>(event)->position());
    } else if (watched == m_inputtext && event->type() == QEvent::KeyPress) {
        // Each key press on the editor is taken here and handled by keypressed.
        keypressed(static_cast<QKeyEvent *>(event));
        return true;
    } else if (watched == m_inputtext && event->type() == QEvent::FocusIn) {
        m_session = m_edits.newsession(); // coming back to the cell begins a new step
    } else if (event->type() == QEvent::KeyPress) {
        if (auto *button = qobject_cast<QPushButton *>(watched);
            button && buttontab(button, static_cast<QKeyEvent *>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::layoutbars()
{
    const int width = this->width();
    const int height = this->height();
    m_titlebar->setGeometry(0, 0, width, barheight);
    m_toolbar->setGeometry(0, height - barheight, width, barheight);
    const int notice = m_notice->isHidden() ? 0 : m_notice->sizeHint().height();
    // The notice line stands just above the bottom bar, at its own height while it is shown and at
    // 0 while it is hidden; the list gets what is left between the bars.
    m_notice->setGeometry(0, height - barheight - notice, width, notice);
    m_base->setGeometry(0, barheight, width, std::max(0, height - 2 * barheight - notice));
    // The vertical bar stands over the right edge of m_base, which holds the surface.
    m_vscroll->setGeometry(m_base->width() - scrollbarwidth, 0, scrollbarwidth, m_base->height());
    m_vscroll->setMaximum(std::max(0, m_datadsp->height() - m_base->height()));
    fitcaptions();
}

void frmMain::fitcaptions()
{
    // A caption over numbers is in their face; one that would run past the window's edge (the
    // last caption lies close to it) is set a little smaller, so that it is read whole.
    constexpr int smallest = 9;
    for (std::size_t c = 0; c < std::size(columns); ++c) {
        QLabel *caption = m_captions[c];
        QFont font = columns[c].numbers ? shared::appearance::numberfont() : this->font();
        int pixels = QFontInfo(font).pixelSize();
        // Makes the font smaller, one pixel at a time down to 9, while the caption would run past
        // the title bar's right edge.
        while (pixels > smallest &&
               caption->x() + QFontMetrics(font).horizontalAdvance(caption->text()) >
                   m_titlebar->width()) {
            font.setPixelSize(--pixels);
        }
        caption->setFont(font);
        caption->adjustSize();
    }
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // While the window is minimised the bars stay as they are; the next resize lays them out.
    if (!isMinimized())
        layoutbars();
}

} // namespace sweepbook
