#include "hourboard/ui/frmPrint.h"

#include "hourboard/ui/caption.h"
#include "shared/core/dates.h"
#include "shared/core/twips.h"
#include "shared/ui/appearance.h"
#include "shared/ui/messages.h"
#include "shared/ui/pagedrawing.h"
#include "shared/ui/placedcontrols.h"
#include "shared/ui/printing.h"
#include "shared/ui/sheetpreview.h"
#include "shared/ui/surface.h"
#include "shared/ui/wheelscroll.h"
#include "shared/ui/windowplacement.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace hourboard {

namespace {

namespace twips = shared::twips;

// Twips: the window's place and least outer size, the bottom bar and the scroll bar.
constexpr double windowleft = 3075;
constexpr double windowtop = 3300;
constexpr double windowwidth = 12000;
constexpr double windowheight = 4035;
constexpr double toolbarheight = 495;
constexpr double scrollbarwidth = 255;
constexpr double smallscroll = 150;
constexpr double largescroll = 1500;
// Never narrower than the bottom bar's buttons ("閉じる" ends at 8655) nor lower than the
// bar and a strip of the page.
constexpr double minimumwidth = 8655;
constexpr double minimumheight = toolbarheight + 1000;

double pixelstotwips(int pixels)
{
    return twips::frompixels(pixels);
}

} // namespace

// The page's face, on the preview and on paper: the fixed-pitch Gothic, whose half-width
// digits keep a start time such as "13:00" clear of the end time beside it.
QFont frmPrint::pageface()
{
    return shared::appearance::face(QStringLiteral("ＭＳ ゴシック"), 11);
}

PageMeasure frmPrint::pagemeasure()
{
    return {shared::drawing::measurein(pageface()), shared::drawing::lineheightin(pageface())};
}

const shared::printing::Paper &frmPrint::paper()
{
    static const shared::printing::Paper a4{QPageSize::A4, QPageLayout::Portrait, {10, 10, 10, 10}};
    return a4;
}

frmPrint::frmPrint(const Timetable &timetable, std::function<void()> read_onedatedata,
                   QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m(timetable)
    , read_onedatedata(std::move(read_onedatedata))
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("印刷画面"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its main window, whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    m_sheets = new shared::SheetPreview(QStringLiteral("PrintDsp"), windowTitle(), this);

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setSingleStep(int(smallscroll));
    VScroll1->setPageStep(int(largescroll));
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int value) { m_sheets->move(0, -twips::topixelsrounded(value)); });
    // A line of the wheel is one entry row of the page.
    new shared::WheelScroll(this, VScroll1, int(rowheight));

    toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setAutoFillBackground(true);
    CheckLines = shared::placed<QCheckBox>(toolbar, "CheckLines", QStringLiteral("罫線を表示"),
                                           twips::rect(240, 120, 1215, 255));
    checktimelong = shared::placed<QCheckBox>(
        toolbar, "checktimelong", QStringLiteral("時間数表示"), twips::rect(1560, 120, 1455, 255));
    cmdPrint = shared::placed<QPushButton>(toolbar, "cmdPrint", QStringLiteral("印刷"),
                                           twips::rect(6720, 0, 855, 375));
    cmdClose = shared::placed<QPushButton>(toolbar, "cmdClose", QStringLiteral("閉じる"),
                                           twips::rect(7800, 0, 855, 375));
    connect(CheckLines, &QCheckBox::toggled, this, &frmPrint::drawpreview);
    connect(checktimelong, &QCheckBox::toggled, this, &frmPrint::drawpreview);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrint::print);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    move(twips::topixelsrounded(windowleft), twips::topixelsrounded(windowtop));
    resize(shared::clientsize(windowwidth, windowheight));
    shared::setminimumclient(this, minimumwidth, minimumheight);
}

void frmPrint::openwith(bool keisen, bool timelong)
{
    // Wide enough for a whole sheet beside the scroll bar, and as tall as a sheet where the
    // screen has the room; within the screen, where the window then has to move.
    const QSize least = shared::clientsize(windowwidth, windowheight);
    QSize wanted(
        std::max(least.width(),
                 twips::topixelsrounded(shared::SheetPreview::fullwidth(paper()) + scrollbarwidth)),
        std::max(
            least.height(),
            twips::topixelsrounded(shared::SheetPreview::fullheight(paper(), 1) + toolbarheight)));
    QRect place(pos(), wanted);
    if (const QScreen *screen = this->screen()) {
        const QRect room = screen->availableGeometry().marginsRemoved(shared::nominalframe);
        place.setSize(place.size().boundedTo(room.size() * 9 / 10).expandedTo(minimumSize()));
        place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() - place.width())));
        place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() - place.height())));
    }
    move(place.topLeft());
    resize(place.size());
    drawpreview();
    CheckLines->setChecked(keisen);
    checktimelong->setChecked(timelong);
}

PageOptions frmPrint::options() const
{
    return {CheckLines->isChecked(), checktimelong->isChecked()};
}

std::vector<shared::drawing::Page> frmPrint::sheets() const
{
    return printsheets(m, options(), pagemeasure(), shared::printing::printablearea(paper()));
}

shared::drawing::Page frmPrint::page() const
{
    return sheets().front();
}

shared::Surface *frmPrint::preview() const
{
    return m_sheets->sheetcount() > 0 ? m_sheets->sheet(0) : nullptr;
}

double frmPrint::fittingzoom() const
{
    const double room = pixelstotwips(width()) - scrollbarwidth;
    return std::min(1.0, room / shared::SheetPreview::fullwidth(paper()));
}

void frmPrint::drawpreview()
{
    m_sheets->showsheets(paper(), sheets(), pageface(), fittingzoom());
    layout();
}

void frmPrint::print()
{
    if (read_onedatedata)
        read_onedatedata();
    const PageOptions chosen = options();
    const shared::printing::PrintResult result = shared::printing::printsheets(
        paper(),
        [this, chosen](QSizeF area) { return printsheets(m, chosen, pagemeasure(), area); },
        pageface(), caption() + u' ' + shared::ymdtext(m.pagedate));
    if (!result.ok) {
        shared::messages::show(this, caption(), result.error, shared::messages::Icon::Warning);
    }
}

void frmPrint::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_sheets->sheetcount() > 0 && fittingzoom() != m_sheets->zoom())
        drawpreview(); // the sheets follow the window's width
    else
        layout();
}

// The bottom bar along the bottom edge, the scroll bar along the right edge above it; the
// sheets stay at the top-left corner, moved up by the scroll value.
void frmPrint::layout()
{
    const double clientwidth = pixelstotwips(width());
    const double clientheight = pixelstotwips(height());
    const double visibleheight = std::max(0.0, clientheight - toolbarheight);
    toolbar->setGeometry(twips::rect(0, visibleheight, clientwidth, toolbarheight));
    VScroll1->setGeometry(
        twips::rect(clientwidth - scrollbarwidth, 0, scrollbarwidth, visibleheight));
    const double hidden = pixelstotwips(m_sheets->height()) - visibleheight;
    VScroll1->setMaximum(int(std::max(0.0, hidden)));
    toolbar->raise();
    VScroll1->raise();
}

} // namespace hourboard
