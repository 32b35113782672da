#pragma once
// The day page inside its framed panel: the page surface Dsp with the entry rows and the frame
// selectShape that marks the selected row, the bar surface Linedsp on it, and the scroll bar
// VScroll. Keeps the surfaces as tall as the page's rows, scrolls a row into view and fits
// the page to the panel; reads entrycount.

#include "hourboard/core/timetable.h"
#include "hourboard/ui/entryrows.h"
#include "hourboard/ui/rowcolumns.h"

#include <QObject>
#include <QRect>
#include <vector>

class QScrollBar;
class QWidget;

namespace hourboard {

class FrameShape;
class PageSurface;

class PageView : public QObject
{
    Q_OBJECT
public:
    // Builds the page's widgets inside panel, the frame at row 1 and no rows yet.
    PageView(const Timetable &timetable, const RowColumns &columns, QWidget *panel);

    EntryRows &rows() { return *m_rows; }
    const EntryRows &rows() const { return *m_rows; }
    PageSurface *surface() const { return Dsp; }
    PageSurface *barsurface() const { return Linedsp; }

    // The texts of rows 1 to entrycount.
    std::vector<Entry> shownentries() const;
    // Clears what is drawn on Dsp and Linedsp.
    void cleardrawings();

    // Moves selectShape to the row.
    void placeselectshape(int row);
    // Scrolls so that the frame of the row shows; row 1 brings the page back to its top.
    void scrollintoview(int row);
    // The top of the page surface inside its panel, in twips: 0, or negative when scrolled.
    double scrolloffset() const { return m_scrolloffset; }

    // Sizes the surfaces for entrycount rows and shows the scroll bar when they do not fit.
    void updatepageheight();
    // Fits the page to area, the inside of its panel, in pixels.
    void layout(const QRect &area);
    // How much of the bar surface, from its left, the scroll bar does not cover, in twips.
    double visiblebarwidth() const;

private:
    void setscrolloffset(double offset);
    // Gives the rows in view (and one more on either side) their boxes.
    void showvisiblerows();
    double pageheight() const;
    void updatescrollbar();

    const Timetable &m;
    RowColumns m_columns;
    double m_scrolloffset = 0;
    QWidget *m_viewport = nullptr;
    PageSurface *Dsp = nullptr;
    PageSurface *Linedsp = nullptr;
    FrameShape *selectShape = nullptr;
    QScrollBar *VScroll = nullptr;
    EntryRows *m_rows = nullptr;
};

} // namespace hourboard
