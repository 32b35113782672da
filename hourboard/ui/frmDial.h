#pragma once
// The window "円グラフ": the shown page as a 24-hour dial on a sheet of A4 paper, as it comes
// out of the printer (hourboard/core/dial.h), with "印刷", which prints that sheet on the
// system's default printer, and "閉じる". The dial follows the page while the window is open.
//
// Reads the page through the source it is given and changes nothing.

#include "hourboard/core/dial.h"
#include "shared/ui/printing.h"

#include <QWidget>
#include <functional>

class QPushButton;

namespace shared {
class SheetPreview;
class Surface;
} // namespace shared

namespace hourboard {

class frmDial : public QWidget
{
    Q_OBJECT
public:
    // source: the shown page as the dial shows it, at the moment of asking.
    explicit frmDial(std::function<DialSource()> source, QWidget *parent = nullptr);

    // Shows the window at a size that holds the sheet where the screen has the room.
    void open();
    // Draws the dial of the page as it stands.
    void redraw();
    // "印刷": the sheet on the default printer; tells the user when it could not be printed.
    void print();

    // The paper: A4, upright, with margins of 10 millimetres.
    static const shared::printing::Paper &paper();
    // The sheet as the preview shows it at full size and the printer prints it.
    shared::drawing::Page page() const;
    shared::Surface *preview() const;
    const shared::SheetPreview *sheetpreview() const { return DialDsp; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The whole sheet in the window: full size, or smaller where the window is smaller.
    double fittingzoom() const;
    void layout();

    std::function<DialSource()> m_source;
    shared::SheetPreview *DialDsp = nullptr;
    QWidget *toolbar = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
};

} // namespace hourboard
