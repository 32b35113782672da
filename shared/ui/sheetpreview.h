#pragma once
// A print preview of sheets of paper as they come out of the printer, one below the other on
// a grey ground: each sheet white with its outline, its printable area within the margins
// marked by a thin dotted line, and on the area a surface (in twips) with the sheet's items.
// At zoom 1 a twip of the sheet is a twip of the screen (15 to a pixel); a smaller zoom shows
// everything smaller, for a window narrower than a sheet.

#include "shared/core/drawinglist.h"
#include "shared/ui/printing.h"

#include <QFont>
#include <QWidget>
#include <vector>

namespace shared {

class Surface;

class SheetPreview : public QWidget
{
    Q_OBJECT
public:
    // surfacename: the object name of the first sheet's surface; the others add their number
    // ("PrintDsp", "PrintDsp2", …). The accessible names follow the same way from the
    // window's title.
    SheetPreview(const QString &surfacename, const QString &accessiblename, QWidget *parent);

    // Shows the sheets, each page of items drawn in the face, and takes the size they need.
    void showsheets(const printing::Paper &paper, const std::vector<drawing::Page> &sheets,
                    const QFont &face, double zoom);

    // The width and height the sheets take at zoom 1, in twips (sheets and the ground around
    // them).
    static double fullwidth(const printing::Paper &paper);
    static double fullheight(const printing::Paper &paper, int sheets);

    int sheetcount() const { return int(m_surfaces.size()); }
    Surface *sheet(int index) const { return m_surfaces.at(std::size_t(index)); }
    double zoom() const { return m_zoom; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF sheetrect(int index) const; // in twips at zoom 1
    QRectF arearect(int index) const;

    QString m_surfacename;
    QString m_accessiblename;
    printing::Paper m_paper;
    std::vector<Surface *> m_surfaces;
    double m_zoom = 1;
};

} // namespace shared
