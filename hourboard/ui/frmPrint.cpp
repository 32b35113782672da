#include "hourboard/ui/frmPrint.h"

#include "hourboard/ui/caption.h"
#include "shared/core/dates.h"
#include "shared/core/twips.h"
#include "shared/ui/appearance.h"
#include "shared/ui/messages.h"
#include "shared/ui/pagedrawing.h"
#include "shared/ui/placedcontrols.h"
#include "shared/ui/printing.h"
#include "shared/ui/surface.h"
#include "shared/ui/windowplacement.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>

namespace hourboard {

namespace {

namespace twips = shared::twips;

// Twips: the window's place and outer size, the preview's width, the bottom bar and the
// scroll bar.
constexpr double windowleft = 3075;
constexpr double windowtop = 3300;
constexpr double windowwidth = 12000;
constexpr double windowheight = 4035;
constexpr double previewwidth = 12600;
constexpr double toolbarheight = 495;
constexpr double scrollbarwidth = 255;
constexpr double smallscroll = 150;
constexpr double largescroll = 1500;

double pixelstotwips(int pixels)
{
    return twips::frompixels(pixels);
}

// The page's face, on the preview and on paper: the fixed-pitch Gothic, whose half-width
// digits keep a start time such as "13:00" clear of the end time beside it.
QFont pageface()
{
    return shared::appearance::face(QStringLiteral("ＭＳ ゴシック"), 11);
}

} // namespace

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

    PrintDsp = new shared::Surface(shared::Surface::Unit::Twips, this);
    PrintDsp->setObjectName(QStringLiteral("PrintDsp"));
    QPalette white = PrintDsp->palette();
    white.setColor(QPalette::Window, Qt::white);
    PrintDsp->setPalette(white);

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setSingleStep(int(smallscroll));
    VScroll1->setPageStep(int(largescroll));
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int value) { PrintDsp->move(0, -twips::topixelsrounded(value)); });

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
}

void frmPrint::openwith(bool keisen, bool timelong)
{
    resize(shared::clientsize(windowwidth, windowheight).width(), height());
    drawpreview();
    CheckLines->setChecked(keisen);
    checktimelong->setChecked(timelong);
}

PageOptions frmPrint::options() const
{
    return {CheckLines->isChecked(), checktimelong->isChecked()};
}

void frmPrint::drawpreview()
{
    PrintDsp->clear();
    m_previewheight = printpageheight(m.entrycount);
    PrintDsp->resize(twips::topixelsrounded(previewwidth), twips::topixelsrounded(m_previewheight));
    shared::drawing::drawonsurface(printpage(m, options()), *PrintDsp, pageface());
    layout();
}

void frmPrint::print()
{
    if (read_onedatedata)
        read_onedatedata();
    const shared::printing::PrintResult result = shared::printing::printpage(
        printpage(m, options()), pageface(), caption() + u' ' + shared::ymdtext(m.pagedate));
    if (!result.ok) {
        shared::messages::show(this, caption(), result.error, shared::messages::Icon::Warning);
    }
}

void frmPrint::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layout();
}

// The bottom bar along the bottom edge, the scroll bar along the right edge above it; the
// preview stays at the top-left corner, moved up by the scroll value.
void frmPrint::layout()
{
    const double clientwidth = pixelstotwips(width());
    const double clientheight = pixelstotwips(height());
    const double visibleheight = std::max(0.0, clientheight - toolbarheight);
    toolbar->setGeometry(twips::rect(0, visibleheight, clientwidth, toolbarheight));
    VScroll1->setGeometry(
        twips::rect(clientwidth - scrollbarwidth, 0, scrollbarwidth, visibleheight));
    const double hidden = m_previewheight - visibleheight;
    VScroll1->setMaximum(int(std::max(0.0, hidden)));
    toolbar->raise();
    VScroll1->raise();
}

} // namespace hourboard
