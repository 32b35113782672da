#pragma once
// The print window of the cleaning plan ("掃除プランの印刷"): the plan's checklist as it comes
// out on A4 paper, one sheet under the other, "印刷", which prints the same pages with the same
// drawing on the system's default printer as one document, and "閉じる".
// Shows the plan it was given; reads and writes none of the workbook.

#include "sweepbook/core/planpage.h"

#include <QFont>
#include <QWidget>
#include <vector>

class QPushButton;
class QScrollArea;

namespace shared {
class SheetPreview;
class Surface;
} // namespace shared

namespace sweepbook {

class frmPlanprint : public QWidget
{
    Q_OBJECT
public:
    explicit frmPlanprint(const Plansheet &sheet, QWidget *parent = nullptr);

    // The face of the pages, on the screen and on paper.
    static QFont pageface();
    // The pages of the sheet within a printable area (twips).
    static std::vector<shared::drawing::Page> pagesof(const Plansheet &sheet, QSizeF area);

    int pagecount() const;
    shared::Surface *page(int i) const;

    // "印刷": the pages as one document on the default printer.
    void print();

private:
    Plansheet m_sheet;
    shared::SheetPreview *m_sheets = nullptr;
    QScrollArea *m_view = nullptr;
    QPushButton *m_print = nullptr;
};

} // namespace sweepbook
