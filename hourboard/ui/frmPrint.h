#pragma once
// The print window "印刷画面": the shown page as it comes out on paper (its date, memo and
// entries with their bars on an hour scale), two check boxes for the ruled lines and the time
// lengths, and "印刷", which draws the same page, with the same drawing, on the system's
// default printer, one printed page each time.
//
// Reads pagedate, pagememo, entrytable, entrycount and the hour range, and changes none of
// them; before printing it has the shown rows taken into entrytable again, so that the paper
// shows the page as it stands.

#include "hourboard/core/printpage.h"
#include "hourboard/core/timetable.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QPushButton;
class QScrollBar;

namespace shared {
class Surface;
}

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

    // Draws the page on the preview, sized for its rows.
    void drawpreview();
    // "印刷": the page on the default printer; tells the user when it could not be printed.
    void print();

    PageOptions options() const;
    const shared::Surface *preview() const { return PrintDsp; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layout();

    const Timetable &m;
    std::function<void()> read_onedatedata;

    double m_previewheight = 0; // twips
    shared::Surface *PrintDsp = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QWidget *toolbar = nullptr;
    QCheckBox *CheckLines = nullptr;
    QCheckBox *checktimelong = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
};

} // namespace hourboard
