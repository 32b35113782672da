/*
 * Builds the print window for the cleaning plan. The constructor lays the sheet out as pages on
 * the A4 paper below and shows them in a scrolling preview. print sends the pages to the printer.
 * Both paths go through pagesof with the font from pageface, so the preview and the paper break
 * pages the same way; only the area differs. The preview uses the paper's printable area, and
 * printing uses the area that printsheets passes in. The window deletes itself when it is closed.
 */
#include "sweepbook/ui/frmPlanprint.h"

#include "shared/ui/appearance.h"
#include "shared/ui/messages.h"
#include "shared/ui/pagedrawing.h"
#include "shared/ui/printing.h"
#include "shared/ui/sheetpreview.h"
#include "shared/ui/surface.h"
#include "sweepbook/ui/windowparts.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sweepbook {

namespace {

// One paper description, portrait with the same margin on each side, serves both the preview and
// printing, so the two agree on the page.
const shared::printing::Paper paper{QPageSize::A4, QPageLayout::Portrait, {10, 10, 10, 10}};

} // namespace

QFont frmPlanprint::pageface()
{
    return shared::appearance::face(QStringLiteral("ＭＳ Ｐゴシック"), 10.5);
}

std::vector<shared::drawing::Page> frmPlanprint::pagesof(const Plansheet &sheet, QSizeF area)
{
    return planpages(sheet, area, shared::drawing::measurein(pageface()));
}

frmPlanprint::frmPlanprint(const Plansheet &sheet, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_sheet(sheet)
{
    setObjectName(QStringLiteral("frmPlanprint"));
    setWindowTitle(QStringLiteral("掃除プランの印刷"));
    setAttribute(Qt::WA_DeleteOnClose);

    // The sheets at their size, a twip of paper a twip of the screen.
    m_sheets = new shared::SheetPreview(QStringLiteral("page"), windowTitle(), this);
    m_sheets->showsheets(paper, pagesof(m_sheet, shared::printing::printablearea(paper)),
                         pageface(), 1);
    m_view = new QScrollArea(this);
    m_view->setObjectName(QStringLiteral("view"));
    m_view->setWidget(m_sheets);
    m_view->setAlignment(Qt::AlignHCenter);

    m_print = windowbutton(this, "cmdPrint", QStringLiteral("印刷(&P)"));
    connect(m_print, &QPushButton::clicked, this, &frmPlanprint::print);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addLayout(closingbuttons(this, {m_print}));
    resize(m_sheets->width() + 40, 760);
    m_print->setFocus();
}

int frmPlanprint::pagecount() const
{
    return m_sheets->sheetcount();
}

shared::Surface *frmPlanprint::page(int i) const
{
    return m_sheets->sheet(i);
}

void frmPlanprint::print()
{
    // The page builder goes in as a function of the area, so the pages are laid out within the
    // area that printsheets works with. A failure only shows a warning, and the window stays open.
    const shared::printing::PrintResult result = shared::printing::printsheets(
        paper, [this](QSizeF area) { return pagesof(m_sheet, area); }, pageface(),
        plantitle(m_sheet.day));
    if (!result.ok)
        shared::messages::show(this, windowTitle(), result.error, shared::messages::Icon::Warning);
}

} // namespace sweepbook
