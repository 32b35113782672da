#pragma once
// Printing a page (shared/core/drawinglist.h) on the system's default printer, one printed
// page for each call, without a dialog. Where there is no printer to print on, the result
// says so, with what the printing system says about it.
//
// Test seam: while a hook is set, printpage hands the page to it instead of the printer, so
// that tests of windows never print on a real printer.

#include "shared/core/drawinglist.h"
#include "shared/ui/pagedrawing.h"

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

namespace shared::printing {

struct DefaultPrinter
{
    QString name;    // empty when there is none
    QString problem; // for the user, when there is none: that, and why where the system says
    bool found() const { return !name.isEmpty(); }
};

DefaultPrinter defaultprinter();

struct PrintResult
{
    bool ok = false;
    QString error; // for the user, when nothing was printed
};

// Prints the page on the default printer, its top-left corner at the top-left corner of the
// printer's printable area; texts in the face given. documentname names the job.
PrintResult printpage(const drawing::Page &page, const QFont &face, const QString &documentname);

// The paper a page is printed on, and the margins (millimetres) within which it is laid out;
// where the printer cannot print that near an edge, its own margin is taken there instead.
struct Paper
{
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};
};

// The width and height within the paper's margins, in twips.
QSizeF printablearea(const Paper &paper);

// A page laid out for a printable area given in twips.
using PageLayout = std::function<drawing::Page(QSizeF area)>;

// Prints on the default printer on the paper given: layout lays the page out for the area
// within the margins the printer takes, and the page's top-left corner stands at the area's.
// With a hook set, the hook gets the page laid out for printablearea(paper).
PrintResult printpage(const Paper &paper, const PageLayout &layout, const QFont &face,
                      const QString &documentname);

// The same for a page with pictures, given by their keys.
PrintResult printpage(const Paper &paper, const PageLayout &layout, const QFont &face,
                      const QString &documentname, const drawing::Pictures &pictures);

// Sheets laid out for a printable area given in twips: one page of items for each sheet.
using SheetLayout = std::function<std::vector<drawing::Page>(QSizeF area)>;

// Prints the sheets on the default printer on the paper given, as one document: layout lays
// them out for the area within the margins the printer takes, each sheet's top-left corner
// at the area's. With a hook set, the hook gets each sheet laid out for printablearea(paper),
// in order.
PrintResult printsheets(const Paper &paper, const SheetLayout &layout, const QFont &face,
                        const QString &documentname);

using PrintHook =
    std::function<PrintResult(const drawing::Page &page, const QString &documentname)>;
void setprinthook(PrintHook hook);

} // namespace shared::printing
