#pragma once
// frmMain, the plan window: a top bar with the file tools and the manual, about and exit
// buttons, the drawing surface Baseframe with the area frame and the shapes, and a bottom bar
// with the two area lengths ("縦", "横") and the shape buttons. Reads and writes the plan:
// the area lengths, shapetable, the drawn elements, the selection and the plan state; saves
// and opens plan files.

#include "floorplot/core/plan.h"

#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace floorplot {

class PlanFiles;
class PlanScene;
class SurfaceView;

class frmMain : public QWidget
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    Plan &plan() { return m_plan; }
    PlanScene *scene() const { return m_scene; }
    PlanFiles *files() const { return m_files; }

    // Lays out the bars and the surface and runs the plan's layout pass.
    void relayout();
    // The shape dialog for the selected shape.
    void opendialog();
    // A plan file named on the command line, opened before the window shows.
    void opencommandline(const QString &text);

    QWidget *toolbar2;
    QWidget *buttonbase;
    QWidget *Toolbar;
    SurfaceView *Baseframe;
    QLineEdit *ArealengthV;
    QLineEdit *ArealengthH;
    QPushButton *CmdNew;
    QPushButton *CmdStyle;
    QPushButton *CmdCopy;
    QPushButton *CmdDelate;
    QCheckBox *jyougiswitch;
    QLineEdit *jyougivalue;
    std::array<QToolButton *, 5> Buttons{}; // new window, open, save, copy, paste
    QPushButton *cmdManual;
    QPushButton *cmdAbout;
    QPushButton *cmdExit;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildtopbar();
    void buildbottombar();
    void showlengths();
    void refused();

    Plan m_plan;
    PlanScene *m_scene;
    PlanFiles *m_files;
};

} // namespace floorplot
