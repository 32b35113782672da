/*
 * Lays sheets out in twips at zoom 1 as one column: each sheet sits ground twips from the left,
 * below the one before, with a Surface child covering its printable area. showsheets stores the
 * paper and zoom, trims or grows the surface list to the sheet count, places and redraws each
 * surface, then resizes the widget. paintEvent uses the same stored paper and zoom to draw the
 * ground, sheets and area outlines behind the surfaces.
 */
#include "shared/ui/sheetpreview.h"

#include "shared/core/twips.h"
#include "shared/ui/pagedrawing.h"
#include "shared/ui/surface.h"

#include <QPageLayout>
#include <QPainter>

namespace shared {

namespace {

constexpr double ground = 150; // twips of grey around each sheet

QSizeF papertwips(const printing::Paper &paper)
{
    const QPageLayout layout(QPageSize(paper.size), paper.orientation, paper.margins,
                             QPageLayout::Millimeter);
    // A point is 20 twips; fullRect is the whole page regardless of margins, with width and height
    // swapped by the orientation.
    return layout.fullRect(QPageLayout::Point).size() * 20;
}

// The margins in twips.
QMarginsF margintwips(const printing::Paper &paper)
{
    // 1440 twips per inch over 25.4 mm per inch is about 56.7 twips per millimetre, so a 10 mm
    // margin becomes about 567 twips.
    constexpr double twipspermillimetre = 1440 / 25.4;
    return paper.margins * twipspermillimetre;
}

} // namespace

SheetPreview::SheetPreview(const QString &surfacename, const QString &accessiblename,
                           QWidget *parent)
    : QWidget(parent)
    , m_surfacename(surfacename)
    , m_accessiblename(accessiblename)
{
    setObjectName(QStringLiteral("sheets"));
}

double SheetPreview::fullwidth(const printing::Paper &paper)
{
    return papertwips(paper).width() + 2 * ground;
}

double SheetPreview::fullheight(const printing::Paper &paper, int sheets)
{
    // Ground above each sheet plus once below the last: two sheets of height H take 2 × (H + 150)
    // + 150 = 2H + 450 twips.
    return sheets * (papertwips(paper).height() + ground) + ground;
}

QRectF SheetPreview::sheetrect(int index) const
{
    const QSizeF paper = papertwips(m_paper);
    // Sheet 1 starts at 150 + (H + 150) twips, leaving one ground between sheets.
    return QRectF(QPointF(ground, ground + index * (paper.height() + ground)), paper);
}

QRectF SheetPreview::arearect(int index) const
{
    return sheetrect(index).marginsRemoved(margintwips(m_paper));
}

void SheetPreview::showsheets(const printing::Paper &paper,
                              const std::vector<drawing::Page> &sheets, const QFont &face,
                              double zoom)
{
    m_paper = paper;
    m_zoom = zoom;
    // Existing surfaces are reused and only the extra ones at the end deleted, so each sheet's
    // object name stays the same between calls.
    while (m_surfaces.size() > sheets.size()) {
        delete m_surfaces.back();
        m_surfaces.pop_back();
    }
    while (m_surfaces.size() < sheets.size()) {
        auto *surface = new Surface(Surface::Unit::Twips, this);
        const int number = int(m_surfaces.size()) + 1;
        // The first surface takes the bare name and the second takes the name plus "2".
        const QString suffix = number == 1 ? QString() : QString::number(number);
        surface->setObjectName(m_surfacename + suffix);
        surface->setAccessibleName(number == 1 ? m_accessiblename
                                               : m_accessiblename + u' ' + suffix);
        QPalette white = surface->palette();
        white.setColor(QPalette::Window, Qt::white);
        surface->setPalette(white);
        surface->show();
        m_surfaces.push_back(surface);
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        Surface *surface = m_surfaces[i];
        const QRectF area = arearect(int(i));
        surface->setGeometry(twips::rect(area.left() * zoom, area.top() * zoom, area.width() * zoom,
                                         area.height() * zoom));
        surface->clear();
        // Pages are scaled only when the zoom is not 1.
        drawing::drawonsurface(zoom == 1 ? sheets[i] : drawing::scaled(sheets[i], zoom), *surface,
                               face);
    }
    resize(twips::topixelsrounded(fullwidth(paper) * zoom),
           twips::topixelsrounded(fullheight(paper, int(sheets.size())) * zoom));
    update();
}

void SheetPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    const auto pixels = [this](const QRectF &twipsrect) {
        return twips::rect(twipsrect.left() * m_zoom, twipsrect.top() * m_zoom,
                           twipsrect.width() * m_zoom, twipsrect.height() * m_zoom);
    };
    for (int i = 0; i < sheetcount(); ++i) {
        const QRect paper = pixels(sheetrect(i));
        painter.fillRect(paper, Qt::white);
        painter.setPen(QColor(64, 64, 64));
        // Shrunk by one pixel so the outline's right and bottom edges stay inside the sheet's
        // rectangle.
        painter.drawRect(paper.adjusted(0, 0, -1, -1));
        // The printable area, just outside the surface that fills it.
        painter.setPen(QPen(QColor(160, 160, 160), 1, Qt::DotLine));
        painter.drawRect(pixels(arearect(i)).adjusted(-1, -1, 0, 0));
    }
}

} // namespace shared
