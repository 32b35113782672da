#pragma once
// The history viewer ("履歴"): a separate top-level window that charts, day by day from the
// first to the last log in "logfiles", when each item of the working list was completed (dark
// red) and which days fell within its cycle afterwards (pale yellow). The title column, the
// date header and the chart scroll together; the chart opens on the latest day. The row
// titles are set in a face that fits the rows (at the smallest size, every title that would
// run into the one above is left out; the pointer shows a row's whole title); Esc closes.
// Reads worklist and the logs; writes nothing.

#include "sweepbook/core/datamanager.h"
#include "sweepbook/core/logchart.h"
#include "sweepbook/ui/chartsurfaces.h"

#include <QWidget>
#include <array>

class QLabel;
class QRadioButton;
class QScrollBar;

namespace shared {
class Surface;
class WheelScroll;
} // namespace shared

namespace sweepbook {

class frmLogview : public QWidget
{
    Q_OBJECT
public:
    frmLogview(const datamanager &data, const QString &folder, QWidget *parent = nullptr);

    // Reads every log, builds the marks and their cycles, and draws.
    void open();
    // Draws the chart at the chosen size and scrolls to the latest day.
    void draw();
    // The size choice: 0 "小", 1 "中", 2 "大".
    void choosesize(int index);
    // The full place and details of the list row under a point of the title column.
    QString titleat(QPoint point) const;

    int gyouhaba() const { return m_sizes.gyouhaba; }
    int dayhaba() const { return m_sizes.dayhaba; }
    const Logreading &reading() const { return m_reading; }

    ChartSurface *dsp() const { return m_dsp; }
    DateHeader *datedsp() const { return m_datedsp; }
    shared::Surface *titledsp() const { return m_titledsp; }
    QWidget *view() const { return m_view; }
    QScrollBar *vscroll() const { return m_vscroll; }
    QScrollBar *hscroll() const { return m_hscroll; }
    QRadioButton *sizeselect(int index) const { return m_sizeselect[std::size_t(index)]; }
    QLabel *notice() const { return m_notice; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildtoolbar();
    void shownotice();
    void drawtitles();
    void layoutview();
    // How far the chart and the title column stand below the top of the view: the date
    // header covers their first band and, where its texts need more room, as much more.
    int chartoffset() const;

    void scrollvertically(int value);
    void scrollhorizontally(int value);

    const datamanager &m_data;
    QString m_folder;
    Logreading m_reading;
    Chartsizes m_sizes;

    QWidget *m_toolbar = nullptr;
    std::array<QLabel *, 2> m_legend{};
    std::array<QRadioButton *, 3> m_sizeselect{};
    QLabel *m_notice = nullptr;
    QWidget *m_view = nullptr;
    ChartSurface *m_dsp = nullptr;
    DateHeader *m_datedsp = nullptr;
    shared::Surface *m_titledsp = nullptr;
    QWidget *m_corner = nullptr;
    QScrollBar *m_vscroll = nullptr;
    QScrollBar *m_hscroll = nullptr;
    shared::WheelScroll *m_wheel = nullptr;
};

} // namespace sweepbook
