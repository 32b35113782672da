#pragma once
// frmMain, the plan window: a top bar with the picture buttons (new window, open, save, copy,
// paste) and the manual, about and exit buttons, the drawing surface Baseframe with the area
// frame and the shapes, the area line areainfo under it (floor, furniture and free floor in
// m² and 畳), and a bottom bar with the two area lengths ("縦", "横") and their keypad, the
// shape buttons and the ruler. Every change of the plan is a step of its history (元に戻す,
// やり直し: Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and the surface's context menu). Reads and writes the
// plan: the area lengths, shapetable, the drawn elements, the selection and the plan state; saves
// and opens plan files; carries shapes through the desktop's clipboard; starts further windows of
// the program from the program folder. While it runs it follows the plan's file and its
// underlay's (planfollower.h), telling in a quiet line over the plan's foot what came.

#include "floorplot/core/floorarea.h"
#include "floorplot/core/plan.h"
#include "shared/core/programfolder.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace shared {
class NoticeLine;
}

namespace floorplot {

class PictureButton;
class PlanFiles;
class PlanFollower;
class PlanHistory;
class PlanUnderlay;
class PlanScene;
class SurfaceView;
class Tenkeypad;
class frmManual;

class frmMain : public QWidget
{
    Q_OBJECT
public:
    // folder: the program folder, where the program file for a new window is found.
    explicit frmMain(const QString &folder = shared::programfolder(), QWidget *parent = nullptr);
    ~frmMain() override;

    Plan &plan() { return m_plan; }
    PlanScene *scene() const { return m_scene; }
    PlanFiles *files() const { return m_files; }
    PlanHistory *history() const { return m_history; }
    PlanUnderlay *underlay() const { return m_underlay; }
    PlanFollower *follower() const { return m_follower; }
    // The quiet line over the foot of the plan: what another program changed in the plan's
    // files, and the choice when the window holds edits of its own.
    shared::NoticeLine *noticeline() const { return m_notice; }

    // Lays out the bars and the surface and runs the plan's layout pass.
    void relayout();
    // The shape dialog for the selected shape.
    void opendialog();
    // A plan file named on the command line, opened before the window shows.
    void opencommandline(const QString &text);

    // The picture buttons' actions that this window carries out itself.
    void newwindow();
    void clipboardcopy();
    void clipboardpaste();
    // The manual beside the window, and the about box.
    void openmanual();
    void openabout();
    frmManual *manual() const;
    // The context menu of the plan, as the surface shows it at a point of the scene.
    QMenu *contextmenu();
    // The area line after a change of the plan or the selection.
    void showareainfo();
    // 印刷…: the dialog "印刷", then the page on the default printer.
    void printplan();
    // 縮尺を合わせる: two points picked on the underlay, then their distance asked.
    void startcalibration();
    bool calibrating() const { return m_calibration > 0; }

    QWidget *toolbar2;
    QWidget *buttonbase;
    QWidget *Toolbar;
    SurfaceView *Baseframe;
    QLabel *areainfo;
    QLineEdit *ArealengthV;
    QLineEdit *ArealengthH;
    QPushButton *CmdNew;
    QPushButton *CmdStyle;
    QPushButton *CmdCopy;
    QPushButton *CmdDelate;
    QCheckBox *jyougiswitch;
    QLineEdit *jyougivalue;
    Tenkeypad *Tenkeybase;
    std::array<PictureButton *, 5> Buttons{}; // new window, open, save, copy, paste
    std::array<QLabel *, 5> Toollabel2{};
    QPushButton *cmdManual;
    QPushButton *cmdAbout;
    QPushButton *cmdExit;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildtopbar();
    void buildbottombar();
    void buildhistory();
    void showcontextmenu(QPoint global);
    void pickpoint(QPointF scenepoint);
    void stopcalibration();
    void showlengths();
    void showruler();
    void placenotice();
    void refused();
    void rotatefailed();
    QPoint besidewindow(double twips) const;

    QString m_folder;
    Plan m_plan;
    PlanScene *m_scene;
    PlanFiles *m_files;
    PlanHistory *m_history;
    PlanUnderlay *m_underlay;
    shared::NoticeLine *m_notice;
    PlanFollower *m_follower;
    FloorArea m_area;
    int m_calibration = 0; // 0 off, 1 and 2: the point to pick next
    QPointF m_calibrationfrom;
    QMenu *m_contextmenu = nullptr;
    QPointer<frmManual> m_manual;
    bool m_rotatefailureshowing = false;
};

} // namespace floorplot
