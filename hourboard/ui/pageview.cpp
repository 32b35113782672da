/*
 * Lays out and scrolls the day page. Dsp sits in a viewport and is moved up by the scroll offset,
 * a twips value of 0 or below. setscrolloffset is the single path that clamps the offset to
 * VScroll's range, moves Dsp, mirrors the value into VScroll and tells EntryRows which rows get
 * boxes. layout and updatepageheight resize the surfaces from the panel and entrycount, then go
 * through updatescrollbar so the offset is clamped again.
 */
#include "hourboard/ui/pageview.h"

#include "hourboard/ui/pagesurface.h"
#include "shared/core/twips.h"
#include "shared/ui/appearance.h"
#include "shared/ui/wheelscroll.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace hourboard {

namespace {

QRect twipsrect(double left, double top, double width, double height)
{
    return shared::twips::rect(left, top, width, height);
}

double pixelstotwips(int pixels)
{
    return shared::twips::frompixels(pixels);
}

// Fixed places, in twips of the enclosing surface.
constexpr double pagebaseheight = 735; // the page surface without rows
constexpr double scrollbarwidth = 255;
constexpr double selectionleft = 60;
constexpr double selectionheight = 450;
constexpr double smallscroll = 150;
constexpr double largescroll = 1500;

} // namespace

PageView::PageView(const Timetable &timetable, const RowColumns &columns, QWidget *panel)
    : m(timetable)
    , m_columns(columns)
{
    m_viewport = new QWidget(panel);

    Dsp = new PageSurface(Qt::white, m_viewport);
    Dsp->setObjectName(QStringLiteral("Dsp"));
    Dsp->setAccessibleName(QStringLiteral("予定"));
    Linedsp = new PageSurface(Qt::white, Dsp);
    Linedsp->setObjectName(QStringLiteral("Linedsp"));
    Linedsp->setAccessibleName(QStringLiteral("時間帯"));
    selectShape = new FrameShape(
        shared::appearance::systemcolour(shared::appearance::SystemColour::Highlight), Dsp);
    selectShape->setObjectName(QStringLiteral("selectShape"));
    placeselectshape(1);

    VScroll = new QScrollBar(Qt::Vertical, m_viewport);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    VScroll->setSingleStep(int(smallscroll));
    VScroll->setPageStep(int(largescroll));
    VScroll->hide();
    // The bar's value is the negated offset, so a value of 0 means the page top.
    connect(VScroll, &QScrollBar::valueChanged, this,
            [this](int value) { setscrolloffset(-value); });
    // A line of the wheel is one entry row.
    new shared::WheelScroll(m_viewport, VScroll, int(rowheight));

    m_rows = new EntryRows(Dsp, m_columns);
    updatepageheight();
}

std::vector<Entry> PageView::shownentries() const
{
    std::vector<Entry> entries;
    entries.reserve(std::size_t(m.entrycount));
    // Rows are numbered from 1.
    for (int i = 1; i <= m.entrycount; ++i)
        entries.push_back(m_rows->texts(i));
    return entries;
}

void PageView::cleardrawings()
{
    Dsp->clear();
    Linedsp->clear();
}

void PageView::placeselectshape(int row)
{
    selectShape->setGeometry(twipsrect(selectionleft, rowheight * row - 2 * rowheight / 3,
                                       m_columns.selectionwidth(), selectionheight));
}

void PageView::scrollintoview(int row)
{
    const double frametop = rowheight * row - 2 * rowheight / 3;
    const double framebottom = frametop + selectionheight;
    const double visibleheight = pixelstotwips(m_viewport->height());
    double offset = m_scrolloffset;
    // The offset is the negative of the visible top: with an offset of −1000 and 3000 twips
    // visible, twips 1000 to 4000 of the page show. A frame ending below 4000 scrolls it up past
    // the bottom by an extra smallscroll. A frame starting above 1000 aligns its top with the
    // view's top, and this wins when both apply.
    const double visiblebottom = -offset + visibleheight;
    if (framebottom > visiblebottom)
        offset = std::round(offset - (framebottom - visiblebottom) - smallscroll);
    if (frametop < -offset)
        offset = std::round(-frametop);
    // Row 1 always returns the view to the very top, so whatever lies above its frame shows too.
    if (row == 1)
        offset = 0;
    setscrolloffset(offset);
}

void PageView::setscrolloffset(double offset)
{
    // Without the scroll bar the whole page shows from its top.
    const double lowest = VScroll->isHidden() ? 0 : -double(VScroll->maximum());
    m_scrolloffset = std::clamp(offset, lowest, 0.0);
    Dsp->move(0, shared::twips::topixelsrounded(m_scrolloffset));
    // Blocked so that setting the value does not re-enter setscrolloffset through valueChanged.
    const QSignalBlocker blocker(VScroll);
    VScroll->setValue(int(-m_scrolloffset));
    showvisiblerows();
}

void PageView::showvisiblerows()
{
    // Row i's boxes stand from rowheight × (i − 1) + rowheight / 2 down; a row more on either
    // side of the view has its boxes too.
    const double top = -m_scrolloffset;
    const double bottom = top + pixelstotwips(m_viewport->height());
    // For example, with a top of 0 and a view three rows tall, first is floor(−0.5) = −1 and last
    // is ceil(2.5) + 1 = 4; the range is passed to EntryRows as it is.
    const int first = int(std::floor((top - rowheight / 2) / rowheight));
    const int last = int(std::ceil((bottom - rowheight / 2) / rowheight)) + 1;
    m_rows->showrows(first, last);
}

double PageView::pageheight() const
{
    return pagebaseheight + rowheight * m.entrycount;
}

void PageView::updatepageheight()
{
    const int height = shared::twips::topixelsrounded(pageheight());
    Dsp->resize(Dsp->width(), height);
    Linedsp->resize(Linedsp->width(), height);
    updatescrollbar();
}

void PageView::updatescrollbar()
{
    const double visibleheight = pixelstotwips(m_viewport->height());
    // An exact fit still shows the bar, with a range of 0. When the bar is hidden, the
    // setscrolloffset call below clamps the offset to 0.
    if (visibleheight > pageheight()) {
        VScroll->hide();
    } else {
        VScroll->setRange(0, int(std::round(pageheight() - visibleheight)));
        VScroll->show();
        VScroll->raise();
    }
    setscrolloffset(m_scrolloffset);
}

void PageView::layout(const QRect &area)
{
    m_viewport->setGeometry(area);
    const double width = pixelstotwips(m_viewport->width());
    const double height = pixelstotwips(m_viewport->height());
    // The bar stands 60 twips in from the right edge and ends 60 twips above the bottom.
    VScroll->setGeometry(
        twipsrect(width - scrollbarwidth - 60, 0, scrollbarwidth, std::max(0.0, height - 60)));
    updatescrollbar();
    const double dspwidth = std::max(0.0, width - scrollbarwidth);
    // updatescrollbar ran first, so the offset used for Dsp's top is already clamped to the new
    // size.
    Dsp->setGeometry(twipsrect(0, m_scrolloffset, dspwidth, pageheight()));
    const double barsleft = m_columns.barsleft();
    Linedsp->setGeometry(twipsrect(barsleft, 0, std::max(0.0, dspwidth - barsleft), pageheight()));
}

double PageView::visiblebarwidth() const
{
    // The scroll bar, when shown, covers the right end of the bar surface.
    const double barswidth = pixelstotwips(Linedsp->width());
    const double visiblewidth =
        VScroll->isHidden() ? barswidth : pixelstotwips(VScroll->x()) - m_columns.barsleft();
    return std::min(barswidth, visiblewidth);
}

} // namespace hourboard
