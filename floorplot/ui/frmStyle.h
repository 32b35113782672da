#pragma once
// frmStyle, "形状": edits the selected shape's name, kind, colour and sizes in metres. OK
// checks the sizes against the area lengths, writes the selected row of shapetable (name,
// kind, colour, outline offsets) and rebuilds the shape's outline about its centre; Cancel
// changes nothing. Reads activeshape, its row and elements, activecenter and the two area
// lengths of the plan.

#include "floorplot/core/plan.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace floorplot {

class SamplePicture;
class Tenkeypad;

class frmStyle : public QDialog
{
    Q_OBJECT
public:
    frmStyle(Plan &plan, QWidget *parent = nullptr);

    // Fills every field from the selected shape.
    void fill();
    // Puts the dialog at the main window's lower right, above its bottom bar.
    void placeat(const QWidget *mainwindow, double bottombartwips);

    QLineEdit *ShapeNametitle;
    std::array<QRadioButton *, 5> ShapeStyle{}; // 1 to 4: line, rectangle, circle, triangle
    std::array<QRadioButton *, 4> Shapecolor{};
    QLineEdit *SizeTextA;
    QLineEdit *SizeTextB;
    QLineEdit *SizeTextC;
    std::array<SamplePicture *, 4> pictures{}; // LineDsp, RectDsp, CircleDsp, TriDsp
    QPushButton *CmdOK;
    QPushButton *CmdCancel;
    Tenkeypad *Tenkeybase; // for the three sizes

    int checkedkind() const;
    int checkedcolour() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void kindchosen(int kind);
    void colourchosen(int option);
    void okpressed();

    Plan &m_plan;
    QLabel *m_labelB;
    QLabel *m_unitB;
};

} // namespace floorplot
