#pragma once
// frmManual, "説明書": the program's short manual, beside the main window and not modal.
// Buttons along its top choose a page: the overview text ("概要") or a picture of the main
// window with callouts for the steps of use ("操作手順"); the button of the page shown is
// white. Esc closes it. It reads nothing of
// the plan; the picture comes from a main window of its own with example shapes.

#include "floorplot/ui/flatkey.h"

#include <QWidget>
#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace floorplot {

class frmManual : public QWidget
{
    Q_OBJECT
public:
    explicit frmManual(QWidget *parent = nullptr);

    // The text of the overview page, lines ended by CR LF.
    static QString overviewtext();

    std::array<FlatKey *, 4> manualjump{}; // overview, procedure, and two pages not in use
    QWidget *Manualbase;
    QPlainTextEdit *Manualtext;
    QWidget *Manualbase1;
    QLabel *Image1;
    QPushButton *cmdReSize;

    void showoverview();
    void showprocedure();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The page area and "⇔" follow the window's size; the page inside keeps its size until
    // a page button is pressed again.
    void placepagearea();
    void markpage(int shown);
    void readablesize();

    bool m_picturemade = false;
};

} // namespace floorplot
