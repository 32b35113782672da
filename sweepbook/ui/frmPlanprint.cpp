#include "sweepbook/ui/frmPlanprint.h"

#include "shared/ui/appearance.h"
#include "shared/ui/messages.h"
#include "shared/ui/pagedrawing.h"
#include "shared/ui/printing.h"
#include "shared/ui/surface.h"
#include "sweepbook/ui/windowparts.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sweepbook {

namespace {

const shared::printing::Paper paper{QPageSize::A4, QPageLayout::Portrait, {10, 10, 10, 10}};
constexpr int pagegap = 16; // pixels between the pages, and around them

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

    auto *pages = new QWidget;
    pages->setObjectName(QStringLiteral("pages"));
    shared::appearance::fillbackground(pages, QColor(160, 160, 160));
    auto *column = new QVBoxLayout(pages);
    column->setContentsMargins(pagegap, pagegap, pagegap, pagegap);
    column->setSpacing(pagegap);
    const QSizeF area = shared::printing::printablearea(paper);
    const std::vector<shared::drawing::Page> laidout = pagesof(m_sheet, area);
    for (std::size_t p = 0; p < laidout.size(); ++p) {
        // The sheet of paper, with the page within its margins.
        auto *sheet = new QWidget;
        shared::appearance::fillbackground(sheet, Qt::white);
        auto *margins = new QVBoxLayout(sheet);
        const QMarginsF millimetres = paper.margins;
        const auto pixels = [](double mm) { return int(mm / 25.4 * 96 + 0.5); };
        margins->setContentsMargins(pixels(millimetres.left()), pixels(millimetres.top()),
                                    pixels(millimetres.right()), pixels(millimetres.bottom()));
        auto *surface = new shared::Surface(shared::Surface::Unit::Twips, sheet);
        surface->setObjectName(QStringLiteral("page%1").arg(p + 1));
        surface->setAccessibleName(QStringLiteral("%1 ページ").arg(p + 1));
        shared::appearance::fillbackground(surface, Qt::white);
        surface->setFixedSize(int(surface->topixels(area.width()) + 0.5),
                              int(surface->topixels(area.height()) + 0.5));
        shared::drawing::drawonsurface(laidout[p], *surface, pageface());
        margins->addWidget(surface);
        column->addWidget(sheet, 0, Qt::AlignHCenter);
        m_pages.push_back(surface);
    }

    m_view = new QScrollArea(this);
    m_view->setObjectName(QStringLiteral("view"));
    m_view->setWidget(pages);
    m_view->setAlignment(Qt::AlignHCenter);

    m_print = windowbutton(this, "cmdPrint", QStringLiteral("印刷(&P)"));
    connect(m_print, &QPushButton::clicked, this, &frmPlanprint::print);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addLayout(closingbuttons(this, {m_print}));
    resize(pages->sizeHint().width() + 40, 760);
    m_print->setFocus();
}

void frmPlanprint::print()
{
    const shared::printing::PrintResult result = shared::printing::printpages(
        paper, [this](QSizeF area) { return pagesof(m_sheet, area); }, pageface(),
        plantitle(m_sheet.day));
    if (!result.ok)
        shared::messages::show(this, windowTitle(), result.error, shared::messages::Icon::Warning);
}

} // namespace sweepbook
