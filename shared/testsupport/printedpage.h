#pragma once
// Pages printed for real. Tests registered with PRINTER (suite_add_test, cmake/run-with-printer)
// print on a printing system of their own whose default printer writes each job as a PDF file.
// These helpers wait for the files, render them with pdftoppm as the page comes out, and
// compare a rendered page with the preview surface that showed it.

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace shared {
class Surface;
}

namespace testsupport {

// The folder the PDF printer writes into; empty when the test runs without a printer.
QString printeroutput();

// Why the test cannot print on a printer of its own; empty when the default printer is the
// PDF printer of the test's own printing system.
QString ownprinterproblem();

// Waits until the printing system has no job left and count PDF files lie in the output
// folder, for at most timeoutms; returns them oldest first (fewer when it timed out).
QStringList printedfiles(int count, int timeoutms = 60000);

// A page of a PDF (the first unless another is named) rendered at dpi, lines and texts
// without smoothing; a null image when pdftoppm cannot render it.
QImage renderedpdf(const QString &pdf, int dpi, int page = 1);

// The number of pages of a PDF; 0 when pdfinfo cannot read it.
int pdfpages(const QString &pdf);

// Where a page printed and rendered at 96 dots per inch, the preview's own scale of 15 twips
// to a pixel, differs from the preview surface's drawing of it, with the preview's top-left
// corner at origin in the rendered page. Empty when every filled box, line and text of the
// preview stands on the page where the preview has it, in its colour, within tolerance
// pixels, and the page shows nothing the preview does not.
QStringList pagedifferences(const QImage &printed, QPoint origin, shared::Surface &preview,
                            int tolerance = 2);

} // namespace testsupport
