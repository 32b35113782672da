/*
 * Shows one A4 sheet with the dial in a SheetPreview above a bottom bar of two buttons, and prints
 * the same sheet. Each redraw and each print calls the source anew, so both show the page as it
 * stands at that moment. The sheet's zoom follows the window's size. A resize draws the sheet
 * again only when that zoom changes, and otherwise only moves the sheet and the bar.
 */
#include "hourboard/ui/frmDial.h"

#include "hourboard/ui/caption.h"
#include "hourboard/ui/frmPrint.h"
#include "shared/core/twips.h"
#include "shared/ui/messages.h"
#include "shared/ui/placedcontrols.h"
#include "shared/ui/sheetpreview.h"
#include "shared/ui/windowplacement.h"

#include <QPushButton>
#include <QScreen>

namespace hourboard {

namespace {

namespace twips = shared::twips;

// Twips: the bottom bar with its buttons, and the least client size.
constexpr double toolbarheight = 495;
constexpr double minimumwidth = 4000;
constexpr double minimumheight = 4000;

} // namespace

const shared::printing::Paper &frmDial::paper()
{
    // Made on first call and shared by the preview, page() and printing.
    static const shared::printing::Paper a4{QPageSize::A4, QPageLayout::Portrait, {10, 10, 10, 10}};
    return a4;
}

frmDial::frmDial(std::function<DialSource()> source, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_source(std::move(source))
{
    setObjectName(QStringLiteral("frmDial"));
    setWindowTitle(QStringLiteral("円グラフ"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The window deletes itself when closed and does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);

    DialDsp = new shared::SheetPreview(QStringLiteral("DialDsp"), windowTitle(), this);
    toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setAutoFillBackground(true);
    cmdPrint = shared::placed<QPushButton>(toolbar, "cmdPrint", QStringLiteral("印刷"),
                                           twips::rect(240, 60, 855, 375));
    cmdClose = shared::placed<QPushButton>(toolbar, "cmdClose", QStringLiteral("閉じる"),
                                           twips::rect(1215, 60, 855, 375));
    connect(cmdPrint, &QPushButton::clicked, this, &frmDial::print);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    shared::setminimumclient(this, minimumwidth, minimumheight);
}

void frmDial::open()
{
    // A whole sheet at full size over the bar, in pixels; then at most nine tenths of the screen's
    // room less a nominal frame, at least the minimum size, and centred in that room.
    QSize wanted(
        twips::topixelsrounded(shared::SheetPreview::fullwidth(paper())),
        twips::topixelsrounded(shared::SheetPreview::fullheight(paper(), 1) + toolbarheight));
    if (const QScreen *screen = this->screen()) {
        const QRect room = screen->availableGeometry().marginsRemoved(shared::nominalframe);
        wanted = wanted.boundedTo(room.size() * 9 / 10).expandedTo(minimumSize());
        move(room.topLeft() +
             QPoint((room.width() - wanted.width()) / 2, (room.height() - wanted.height()) / 2));
    }
    resize(wanted);
    redraw();
}

double frmDial::fittingzoom() const
{
    const double widthroom = twips::frompixels(width());
    const double heightroom = twips::frompixels(height()) - toolbarheight;
    // The smaller ratio wins, so the whole sheet fits: a window half a sheet wide and tall enough
    // gives 0.5, and one lower than the bar gives a negative height ratio, raised to 0.05.
    return std::clamp(std::min(widthroom / shared::SheetPreview::fullwidth(paper()),
                               heightroom / shared::SheetPreview::fullheight(paper(), 1)),
                      0.05, 1.0);
}

shared::drawing::Page frmDial::page() const
{
    // Built for the paper's whole printable area, not the zoomed preview.
    return dialpage(m_source(), frmPrint::pagemeasure(), shared::printing::printablearea(paper()));
}

shared::Surface *frmDial::preview() const
{
    return DialDsp->sheetcount() > 0 ? DialDsp->sheet(0) : nullptr;
}

void frmDial::redraw()
{
    const DialSource source = m_source();
    DialDsp->showsheets(
        paper(),
        {dialpage(source, frmPrint::pagemeasure(), shared::printing::printablearea(paper()))},
        frmPrint::pageface(), fittingzoom());
    layout();
}

void frmDial::print()
{
    // The source is read once, so the printed sheet and its document name come from one state of
    // the page.
    const DialSource source = m_source();
    // The printer gives the printable area, and the dial page is built for that area there.
    const shared::printing::PrintResult result = shared::printing::printpage(
        paper(), [&source](QSizeF area) { return dialpage(source, frmPrint::pagemeasure(), area); },
        frmPrint::pageface(), caption() + QStringLiteral(" 円グラフ ") + source.title.trimmed());
    if (!result.ok)
        shared::messages::show(this, caption(), result.error, shared::messages::Icon::Warning);
}

void frmDial::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only a change of zoom draws the sheet again; a resize that keeps the zoom only moves the
    // sheet and the bar.
    if (DialDsp->sheetcount() > 0 && fittingzoom() != DialDsp->zoom())
        redraw();
    else
        layout();
}

// The sheet in the middle of the room above the bottom bar.
void frmDial::layout()
{
    const int barheight = twips::topixelsrounded(toolbarheight);
    // The room above the bar, never negative; the sheet is centred in it, or pinned to the
    // top-left when larger.
    const int above = std::max(0, height() - barheight);
    toolbar->setGeometry(0, above, width(), barheight);
    DialDsp->move(std::max(0, (width() - DialDsp->width()) / 2),
                  std::max(0, (above - DialDsp->height()) / 2));
    // The bar stays over the sheet where the two overlap.
    toolbar->raise();
}

} // namespace hourboard
