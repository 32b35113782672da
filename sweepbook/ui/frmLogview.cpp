/*
 * Shows the history chart as a window of its own: a tool bar with two legend squares, three size
 * buttons and a notice, and below it a view holding the chart, the date header, the title column
 * and a corner cover, with two scroll bars beside it. open reads the logs into m_reading, writes
 * the notice and calls draw. draw sizes every surface from m_sizes and the chart's day span and
 * ends scrolled to the latest day. Scrolling repaints nothing: it only moves the child surfaces
 * inside the view. A size choice changes m_sizes and the wheel's steps, then draws again.
 */
#include "sweepbook/ui/frmLogview.h"

#include "shared/core/programfolder.h"
#include "shared/core/twips.h"
#include "shared/ui/appearance.h"
#include "shared/ui/surface.h"
#include "shared/ui/waitpointer.h"
#include "shared/ui/wheelscroll.h"
#include "shared/ui/windowplacement.h"

#include <QButtonGroup>
#include <QHelpEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QToolTip>

namespace sweepbook {

namespace {

using shared::twips::topixelsrounded;

// The tool bar's and the scroll bars' sizes are in twips and are turned into pixels by layoutview;
// titlewidth is in pixels.
constexpr int toolbartwips = 435;
constexpr int scrollbartwips = 315;
constexpr int titlewidth = 189; // 2835 twips
constexpr int scrollstep = 15;
constexpr int scrollpage = 150;

// A choice of size: its button's caption, the button's left edge in twips, and the row height and
// day column width in pixels that choosesize copies into m_sizes.
struct Sizechoice
{
    const char16_t *caption;
    int lefttwips;
    int gyouhaba;
    int dayhaba;
};
constexpr Sizechoice sizechoices[] = {
    {u"小", 3420, 10, 8},
    {u"中", 4260, 15, 10},
    {u"大", 5160, 25, 15},
};
// The index of the button checked at the start, into both sizechoices and m_sizeselect.
constexpr int startsize = 2;
// Never narrower than the tool bar's size buttons ("大" ends at 6000 twips) with the vertical
// bar, nor lower than the tool bar, the horizontal bar and a few rows.
constexpr double minimumwidth = 6000 + scrollbartwips;
constexpr double minimumheight = toolbartwips + scrollbartwips + 1200;

} // namespace

// The tool bar is built first; the view's surfaces, the scroll bars and the wheel follow, and the
// window is laid out at the end.
frmLogview::frmLogview(const datamanager &data, const QString &folder, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_data(data)
    , m_folder(folder)
{
    setObjectName(QStringLiteral("frmLogview"));
    setWindowTitle(QStringLiteral("履歴"));
    // Closing deletes the window, so a QPointer that holds it becomes null.
    setAttribute(Qt::WA_DeleteOnClose);
    buildtoolbar();

    m_view = new QWidget(this);
    m_view->setObjectName(QStringLiteral("view"));
    m_dsp = new ChartSurface(m_view);
    m_dsp->setObjectName(QStringLiteral("dsp"));
    m_dsp->setAccessibleName(QStringLiteral("履歴"));
    m_datedsp = new DateHeader(m_view);
    m_datedsp->setObjectName(QStringLiteral("datedsp"));
    m_datedsp->setAccessibleName(QStringLiteral("日付"));
    m_titledsp = new shared::Surface(shared::Surface::Unit::Pixels, m_view);
    m_titledsp->setObjectName(QStringLiteral("titledsp"));
    m_titledsp->setAccessibleName(QStringLiteral("場所と詳細"));
    const QColor window =
        shared::appearance::systemcolour(shared::appearance::SystemColour::WindowBackground);
    shared::appearance::fillbackground(m_titledsp, window);
    // Over the header's left part, where the title column stands lower than the header.
    m_corner = new QWidget(m_view);
    m_corner->setObjectName(QStringLiteral("corner"));
    shared::appearance::fillbackground(m_corner, window);

    // Both bars start with an empty range; draw and layoutview set the real ranges.
    m_vscroll = new QScrollBar(Qt::Vertical, this);
    m_vscroll->setObjectName(QStringLiteral("VScroll"));
    m_hscroll = new QScrollBar(Qt::Horizontal, this);
    m_hscroll->setObjectName(QStringLiteral("HScroll"));
    for (QScrollBar *bar : {m_vscroll, m_hscroll}) {
        bar->setSingleStep(scrollstep);
        bar->setPageStep(scrollpage);
        bar->setRange(0, 0);
    }
    connect(m_vscroll, &QScrollBar::valueChanged, this, &frmLogview::scrollvertically);
    connect(m_hscroll, &QScrollBar::valueChanged, this, &frmLogview::scrollhorizontally);
    // A line of the wheel is a row band up and down, a day column sideways.
    m_wheel =
        new shared::WheelScroll(m_view, m_vscroll, m_sizes.gyouhaba, m_hscroll, m_sizes.dayhaba);

    // Lets eventFilter answer the title column's tooltip requests.
    m_titledsp->installEventFilter(this);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    resize(shared::clientsize(9465, 7140));
    shared::setminimumclient(this, minimumwidth, minimumheight);
    // Called here as well, so that the view already has its size when draw reads m_view->width().
    layoutview();
}

void frmLogview::buildtoolbar()
{
    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    // Centres the 255-twip legend squares in the tool bar: (435 - 255) / 2 = 90 twips from the
    // top.
    const int squaretop = (toolbartwips - 255) / 2;
    auto label = [this](const QString &text, int lefttwips, int widthtwips) {
        auto *l = new QLabel(text, m_toolbar);
        l->setGeometry(shared::twips::rect(lefttwips, 0, widthtwips, toolbartwips));
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    const struct
    {
        int squareleft;
        const char16_t *caption;
        int captionleft;
    } legend[] = {{120, u"完了日", 420}, {1020, u"完了継続日", 1320}};
    // The squares take their colours in open; here they are only placed.
    for (std::size_t i = 0; i < m_legend.size(); ++i) {
        auto *square = new QLabel(m_toolbar);
        square->setObjectName(QStringLiteral("legend%1").arg(i));
        square->setGeometry(shared::twips::rect(legend[i].squareleft, squaretop, 255, 255));
        m_legend[i] = square;
        label(QString::fromUtf16(legend[i].caption), legend[i].captionleft, 1200);
    }
    label(QStringLiteral("サイズ"), 2820, 600);

    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        const Sizechoice &choice = sizechoices[i];
        auto *button = new QRadioButton(QString::fromUtf16(choice.caption), m_toolbar);
        button->setObjectName(QStringLiteral("sizeselect%1").arg(i));
        button->setGeometry(shared::twips::rect(choice.lefttwips, 0, 840, toolbartwips));
        // The button's id in the group is its index into sizechoices, which choosesize then uses.
        group->addButton(button, i);
        m_sizeselect[std::size_t(i)] = button;
    }
    // Checked before the group is connected, so building the tool bar does not draw.
    m_sizeselect[startsize]->setChecked(true);
    // idToggled fires for the button that goes off as well as for the one that comes on; only the
    // one that comes on leads to choosesize, so each change draws once.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            choosesize(id);
    });

    // Starts at 6300 twips, to the right of the last size button (5160 + 840 = 6000).
    m_notice = label({}, 6300, 3000);
    m_notice->setObjectName(QStringLiteral("notice"));
    QPalette warning = m_notice->palette();
    warning.setColor(QPalette::WindowText, chartcolours::done);
    m_notice->setPalette(warning);
}

void frmLogview::open()
{
    shared::WaitPointer wait;
    // Reads the logs against the working list; what could not be read stays in m_reading for
    // shownotice.
    m_reading =
        readlogchart(shared::infolder(m_folder, QStringLiteral("logfiles")), m_data.worklist);
    shownotice();
    const QColor colours[] = {chartcolours::done, chartcolours::withincycle};
    for (std::size_t i = 0; i < m_legend.size(); ++i)
        shared::appearance::fillbackground(m_legend[i], colours[i]);
    draw();
}

// With 2 unreadable logs and 1 partly read log the text is "読めないログ 2 件、読めない行のあるログ 1 件" and the tip
// lists three names, the last one with " (一部の行)" added. When every log was read, text and tip are
// both empty.
void frmLogview::shownotice()
{
    // Logs that could not be read at all, and logs with list lines that could not be read
    // (those lines leave no mark): which ones, in the tip.
    QStringList said;
    QStringList names;
    if (const qsizetype count = m_reading.unreadable.size(); count > 0) {
        said << QStringLiteral("読めないログ %1 件").arg(count);
        names << m_reading.unreadable;
    }
    if (const qsizetype count = m_reading.partial.size(); count > 0) {
        said << QStringLiteral("読めない行のあるログ %1 件").arg(count);
        for (const QString &name : m_reading.partial)
            names << name + QStringLiteral(" (一部の行)");
    }
    m_notice->setText(said.join(QStringLiteral("、")));
    m_notice->setToolTip(names.join(u'\n'));
}

// When it is called with a button that is not checked, it checks that button and returns; the
// toggle brings it back here with the button checked, and only that second call changes the sizes.
// index must be 0 to 2.
void frmLogview::choosesize(int index)
{
    QRadioButton *button = m_sizeselect[std::size_t(index)];
    if (!button->isChecked()) {
        button->setChecked(true); // comes back here through the button's toggle
        return;
    }
    m_sizes.gyouhaba = sizechoices[index].gyouhaba;
    m_sizes.dayhaba = sizechoices[index].dayhaba;
    m_wheel->setlines(m_sizes.gyouhaba, m_sizes.dayhaba);
    draw();
}

// The scroll values go to 0 and the surfaces are moved to the origin before anything is resized.
// setValue(0) emits nothing when the value is already 0, so the moves are also called directly.
void frmLogview::draw()
{
    shared::WaitPointer wait;
    m_vscroll->setValue(0);
    m_hscroll->setValue(0);
    scrollvertically(0);
    scrollhorizontally(0);

    const Logchart &chart = m_reading.chart;
    const int width = m_sizes.width(chart.dayspan());
    const int height = m_sizes.height();
    m_dsp->setchart(&chart, m_sizes);
    m_datedsp->setchart(&chart, m_sizes);
    m_dsp->resize(width, height);
    m_titledsp->resize(titlewidth, height);
    // The header is one band plus 3 pixels high, plus any extra that chartoffset reports.
    m_datedsp->resize(width, m_sizes.gyouhaba + 3 + chartoffset());
    m_corner->setGeometry(0, 0, titlewidth, chartoffset());
    m_corner->stackUnder(m_titledsp);
    // setchart can change the header's needed height, and with it chartoffset, so the chart and
    // the titles are placed again.
    scrollvertically(0);
    m_vscroll->setRange(0, std::max(0, height + chartoffset() - m_view->height()));
    // Where the chart is narrower than the view, the range is negative, so that the chart's
    // right edge comes to the view's right edge: the latest day stands at the right.
    const int horizontal = width - m_view->width();
    // A chart 300 wide in a view 500 wide gives the range -200 to 0, and the value -200 moves the
    // chart to x 200, so its right edge meets the view's at 500. A chart 800 wide gives 0 to 300
    // and the value 300, which puts its edge at 500 as well.
    m_hscroll->setRange(std::min(0, horizontal), std::max(0, horizontal));

    drawtitles();
    m_hscroll->setValue(horizontal);
}

namespace {

// The face of the row titles at a row height: the windows' face where its lines fit the rows,
// else smaller, down to the smallest that can still be read.
QFont titlefont(int gyouhaba)
{
    constexpr int smallest = 11;
    QFont font = shared::appearance::uifont();
    // Starts from the UI face's pixel size and goes down one pixel at a time until the line height
    // is at most gyouhaba - 2. The last size tried is 12 pixels; if even that does not fit, the
    // font stays at 12.
    for (int pixels = font.pixelSize(); pixels > smallest; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() <= gyouhaba - 2)
            break;
    }
    return font;
}

} // namespace

void frmLogview::drawtitles()
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // Row i's band begins at (i + 1) * g; band 0 lies under the date header.
    const double g = m_sizes.gyouhaba;
    const QFont font = titlefont(m_sizes.gyouhaba);
    const QFontMetrics metrics(font);
    const int lineheight = metrics.height();
    // The text is set this far below the band's top, at most 3 pixels. When the line is taller
    // than the row, the integer division gives a negative number, and the clamp makes it 0.
    const int inset = std::clamp((m_sizes.gyouhaba - lineheight) / 2, 0, 3);
    // Each column's texts in their own width; one that would run into the text above it
    // is left out.
    struct Column
    {
        int left;
        int width;
        double bottom = -1e9; // of the last text drawn
    };
    // The place column runs from 3 to 97 pixels and the details column from 103 to two pixels
    // short of the title width; the separator lies at 100.
    Column columns[] = {{3, 100 - 3 - 3}, {103, titlewidth - 103 - 2}};
    m_titledsp->clear();
    for (int i = 0; i < listrows; ++i) {
        const double top = (i + 1) * g;
        m_titledsp->line({0, top}, {600, top}, black);
        // A row with no place has the line at its top painted out in the place column, so it reads
        // as part of the place above it.
        if (m_data.worklist[std::size_t(i)][place].isEmpty())
            m_titledsp->line({0, top}, {100, top}, white);
        m_titledsp->line({100, i * g}, {100, top}, black);
    }
    // The texts over the lines, each on its own ground: a text higher than its row reads
    // clearly over the next row's line.
    for (int i = 0; i < listrows; ++i) {
        const ListRow &row = m_data.worklist[std::size_t(i)];
        const double top = (i + 1) * g;
        const QString *texts[] = {&row[place], &row[details]};
        for (std::size_t c = 0; c < std::size(columns); ++c) {
            Column &column = columns[c];
            // A text is only ever skipped when the line is taller than the row. With g 10 and a
            // line height of 15 the inset is 0, row i ends 15 below its top and row i + 1 begins
            // only 10 below it, so every second title is drawn.
            if (texts[c]->isEmpty() || top + inset < column.bottom)
                continue;
            const QString shown = metrics.elidedText(*texts[c], Qt::ElideRight, column.width);
            const QPointF at(column.left, top + inset);
            // Where the text is taller than its row, a box in the window colour goes under it,
            // covering the next row's line.
            if (lineheight > m_sizes.gyouhaba - inset)
                m_titledsp->box(at + QPointF(-2, 1),
                                at + QPointF(metrics.horizontalAdvance(shown), lineheight - 1), {},
                                m_titledsp->palette().color(QPalette::Window));
            m_titledsp->text(at, shown, black, font);
            column.bottom = top + inset + lineheight;
        }
    }
}

QString frmLogview::titleat(QPoint point) const
{
    // The same bands as drawtitles: a y within [g, 2g) is row 0, and anything above that is no
    // row.
    const int i = point.y() / m_sizes.gyouhaba - 1;
    if (i < 0 || i >= listrows)
        return {};
    QString roomplace;
    // Goes up to the nearest row that has a place. If row 3 has "台所" and row 4 has no place and
    // the details "換気扇", a point on row 4 gives "台所  換気扇".
    for (int r = i; r >= 0 && roomplace.isEmpty(); --r)
        roomplace = m_data.worklist[std::size_t(r)][place];
    const QString &what = m_data.worklist[std::size_t(i)][details];
    if (roomplace.isEmpty() && what.isEmpty())
        return {};
    return roomplace + QStringLiteral("  ") + what;
}

bool frmLogview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_titledsp && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString title = titleat(help->pos());
        if (title.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), title, m_titledsp);
        // The tooltip event is always taken here, so the surface's own tooltip never shows over
        // the title column.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int frmLogview::chartoffset() const
{
    // By default the header covers one band plus 3 pixels. If it needs 30 pixels with g 25, the
    // chart stands 30 - 28 = 2 pixels lower.
    return std::max(0, m_datedsp->neededheight() - (m_sizes.gyouhaba + 3));
}

void frmLogview::scrollvertically(int value)
{
    // The chart and the titles move up together and keep the header's offset; the header itself
    // stays at the top of the view.
    m_dsp->move(m_dsp->x(), chartoffset() - value);
    m_titledsp->move(0, chartoffset() - value);
}

void frmLogview::scrollhorizontally(int value)
{
    m_dsp->move(-value, m_dsp->y());
    m_datedsp->move(-value, 0);
    // The title column covers the header's left part.
    m_datedsp->setinview(value + titlewidth, m_view->width() - titlewidth);
}

void frmLogview::layoutview()
{
    // Lays out in pixels: the tool bar at the top, the vertical bar at the right, the horizontal
    // bar under the view, and the view in what is left.
    const int bar = topixelsrounded(scrollbartwips);
    const int top = topixelsrounded(toolbartwips);
    m_toolbar->setGeometry(0, 0, width(), top);
    m_notice->resize(std::max(0, width() - m_notice->x()), m_notice->height());
    const int viewwidth = std::max(0, width() - bar);
    const int viewheight = std::max(0, height() - top - bar);
    m_view->setGeometry(0, top, viewwidth, viewheight);
    m_hscroll->setGeometry(0, top + viewheight, viewwidth, bar);
    m_vscroll->setGeometry(viewwidth, top, bar, viewheight);
    // The ranges are reckoned again for the new view size; the header is then told how wide the
    // visible part is now.
    m_vscroll->setRange(0, std::max(0, m_dsp->height() + chartoffset() - viewheight));
    m_hscroll->setRange(0, std::max(0, m_dsp->width() - viewwidth));
    scrollhorizontally(m_hscroll->value());
}

void frmLogview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutview();
}

} // namespace sweepbook
