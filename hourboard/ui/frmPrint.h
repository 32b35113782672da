#pragma once
// The print window "印刷画面": the shown page as it comes out on paper (its date, memo and
// entries with their bars on an hour scale), two check boxes for the ruled lines and the time
// lengths, and "印刷", which draws the same page, with the same drawing, on the system's
// default printer, one printed document each time. The preview shows the sheets of A4 paper
// with their outlines and margins, and the page on them as the printer puts it there: scaled
// to the printable width, its rows going on to further sheets where one is full.
//
// Reads pagedate, pagememo, entrytable, entrycount and the hour range, and changes none of
// them; before printing it has the shown rows taken into entrytable again, so that the paper
// shows the page as it stands.

#include "hourboard/core/printpage.h"
#include "hourboard/core/timetable.h"
#include "shared/ui/printing.h"

#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QPushButton;
class QScrollBar;

namespace shared {
class SheetPreview;
class Surface;
} // namespace shared

namespace hourboard {

class frmPrint : public QWidget
{
    Q_OBJECT
public:
    // read_onedatedata: takes the shown rows into entrytable.
    frmPrint(const Timetable &timetable, std::function<void()> read_onedatedata,
             QWidget *parent = nullptr);

    // Opens the window: draws the preview, then sets the check boxes as the day page's menu
    // items "罫線を表示" and "時間数を表示" stand (a box that changes draws it again).
    void openwith(bool keisen, bool timelong);

    // Draws the sheets on the preview, as many as the page needs.
    void drawpreview();
    // "印刷": the page on the default printer; tells the user when it could not be printed.
    void print();

    PageOptions options() const;
    // The page's face and how texts come out in it, on the preview and on paper.
    static QFont pageface();
    static PageMeasure pagemeasure();
    // The paper the page is printed on: A4, upright, with margins of 10 millimetres.
    static const shared::printing::Paper &paper();
    // The sheets as the preview shows them at full size and the printer prints them, and the
    // first of them.
    std::vector<shared::drawing::Page> sheets() const;
    shared::drawing::Page page() const;
    // The surface of the first sheet's printable area, and the preview of all sheets.
    shared::Surface *preview() const;
    const shared::SheetPreview *sheetpreview() const { return m_sheets; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layout();
    // How large the sheets show: full size, or smaller where the window is narrower.
    double fittingzoom() const;

    const Timetable &m;
    std::function<void()> read_onedatedata;

    shared::SheetPreview *m_sheets = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QWidget *toolbar = nullptr;
    QCheckBox *CheckLines = nullptr;
    QCheckBox *checktimelong = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
};

} // namespace hourboard
