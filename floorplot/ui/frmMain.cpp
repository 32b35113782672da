/*
 * Builds the plan window out of a top bar, the drawing surface, the area line and a bottom bar,
 * all measured in twips and turned into pixels on placing. The constructor first builds the scene,
 * files, history, underlay and follower around the one Plan member. The three build functions then
 * wire buttons, fields and shortcuts to those objects, and every history change flows back into
 * the fields and the area line. relayout stacks the bars from the window's top and bottom, gives
 * the remainder to the surface and then runs the plan's layout. Underlay calibration is a small
 * state kept in m_calibration and driven by startcalibration, pickpoint and stopcalibration, which
 * also swap the area line's text.
 */
#include "floorplot/ui/frmMain.h"

#include "floorplot/core/areatext.h"
#include "floorplot/core/clipboardtext.h"
#include "floorplot/core/printlayout.h"
#include "floorplot/ui/frmAbout.h"
#include "floorplot/ui/frmManual.h"
#include "floorplot/ui/frmPrint.h"
#include "floorplot/ui/frmStyle.h"
#include "floorplot/ui/picturebutton.h"
#include "floorplot/ui/planfiles.h"
#include "floorplot/ui/planfollower.h"
#include "floorplot/ui/planhistory.h"
#include "floorplot/ui/planitems.h"
#include "floorplot/ui/planscene.h"
#include "floorplot/ui/planunderlay.h"
#include "floorplot/ui/surfaceview.h"
#include "floorplot/ui/tenkeypad.h"
#include "floorplot/ui/widgetplacing.h"
#include "shared/core/dates.h"
#include "shared/core/quoted.h"
#include "shared/core/twips.h"
#include "shared/ui/appearance.h"
#include "shared/ui/messages.h"
#include "shared/ui/noticeline.h"
#include "shared/ui/pagedrawing.h"
#include "shared/ui/platform.h"
#include "shared/ui/printing.h"
#include "shared/ui/windowplacement.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QUndoStack>
#include <QWidgetAction>

namespace floorplot {

namespace {

using shared::twips::rect;
using shared::twips::topixelsrounded;

// The client size in twips; the constructor adds areainfoheight to the height.
constexpr double windowwidth = 9255;
constexpr double windowheight = 6255;
// relayout uses these heights to place the bars, and opendialog uses the bottom one to place the
// shape dialog.
constexpr double topbarheight = 1065;
constexpr double bottombarheight = 780;
// The area line between the surface and the bottom bar.
constexpr double areainfoheight = 315;
// relayout keeps the block of manual, about and exit buttons this far in from the window's right
// edge.
constexpr double buttonbasewidth = 2500;

// The picture buttons of the top bar, each in a cell with its caption under it.
constexpr double toolcellleft = 60;
// Cell k starts at 60 + k × 1200; for k = 2 that is 2460, and the button sits (1200 − 480) / 2 =
// 360 further in, at 2820.
constexpr double toolcellwidth = 1200;
constexpr double buttontop = 90;
constexpr double buttonsize = 480;
constexpr double captiontop = 600;
constexpr double captionheight = 330;

// The window is never narrower than the controls of its bars (the ruler's unit ends the
// bottom bar at 8940; the picture buttons and the buttons at the top bar's right edge take
// 8560) nor lower than both bars with a strip of the plan between them.
constexpr double minimumwidth = 8940;
// That is 1065 + 315 + 780 + 1200 = 3360 twips.
constexpr double minimumheight = topbarheight + areainfoheight + bottombarheight + 1200;

// The manual opens this far right of and below the window's top-left corner, the about box
// twice as far.
constexpr double manualoffset = 600;
// besidewindow turns these offsets into pixels from the window's position.
constexpr double aboutoffset = 1200;

// programtitle heads the message boxes; newwindow looks for programfile in the program folder.
const QString programtitle = QStringLiteral("Floorplot");
const QString programfile = QStringLiteral("floorplot");

namespace messages = shared::messages;

} // namespace

// Members are built in the header's declaration order, which is also the order these helpers need:
// each of them takes m_plan, the underlay also takes the scene and history, and the follower takes
// files, history, underlay and notice line.
frmMain::frmMain(const QString &folder, QWidget *parent)
    : QWidget(parent)
    , m_folder(folder)
    , m_plan(&LabelItem::measure)
    , m_scene(new PlanScene(m_plan, this))
    , m_files(new PlanFiles(m_plan, this))
    , m_history(new PlanHistory(m_plan, this))
    , m_underlay(new PlanUnderlay(m_plan, m_scene, m_history, this))
    , m_notice(new shared::NoticeLine(this))
    , m_follower(new PlanFollower(m_plan, m_files, m_history, m_underlay, m_notice, folder, this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Floorplot"));
    Baseframe = new SurfaceView(m_scene, this);
    areainfo = new QLabel(this);
    areainfo->setObjectName(QStringLiteral("areainfo"));
    // The label keeps 60 twips clear at each end.
    areainfo->setContentsMargins(topixelsrounded(60), 0, topixelsrounded(60), 0);
    areainfo->setAutoFillBackground(true);
    // buildhistory comes after the bars because its change handler writes into ArealengthV and
    // ArealengthH, which buildbottombar creates.
    buildtopbar();
    buildbottombar();
    buildhistory();
    // The window is as high as it was before the area line came, and that line higher.
    resize(shared::clientsize(windowwidth, windowheight + areainfoheight));
    // The minimum keeps the bars' controls whole and leaves some surface; relayout also skips the
    // surface when nothing is left for it.
    shared::setminimumclient(this, minimumwidth, minimumheight);

    // Queued, so the modal dialog opens once control is back in the event loop, not inside the
    // scene's own signal.
    connect(m_scene, &PlanScene::labeldoubleclick, this, &frmMain::opendialog,
            Qt::QueuedConnection);
    // Taking the focus from a length field here leaves the keypad hidden, as the constructor's
    // last step does.
    connect(m_scene, &PlanScene::areaframepressed, this,
            [this] { Baseframe->setFocus(Qt::MouseFocusReason); });
    connect(Baseframe, &SurfaceView::filesdropped, m_files, &PlanFiles::dropfiles);
    connect(m_files, &PlanFiles::captionchanged, this, &QWidget::setWindowTitle);
    connect(m_files, &PlanFiles::planopened, this, &frmMain::showlengths);
    connect(m_scene, &PlanScene::rulerupdated, this, &frmMain::showruler);
    // Queued like the double click; rotatefailed also drops repeats while its box is up.
    connect(m_scene, &PlanScene::rotatefailed, this, &frmMain::rotatefailed, Qt::QueuedConnection);
    connect(m_scene, &PlanScene::labelselected, this, &frmMain::showareainfo);
    connect(Baseframe, &SurfaceView::contextmenuasked, this, &frmMain::showcontextmenu);
    connect(m_notice, &shared::NoticeLine::heightchanged, this, &frmMain::placenotice);
    // Layout runs only now that every bar and the surface exist; showareainfo then fills the line
    // for the starting plan.
    relayout();
    showareainfo();
    // The window starts with the plan, not a length field, in hand: the keypad shows only
    // once the user goes to a length.
    Baseframe->setFocus(Qt::OtherFocusReason);
}

frmMain::~frmMain()
{
    // The QWidget base destroys the fields after this body ends, so removing the filters now keeps
    // their last events away from eventFilter.
    ArealengthV->removeEventFilter(this);
    ArealengthH->removeEventFilter(this);
    // The scene follows the plan: it goes first, while the plan is still there.
    delete m_scene;
}

// Five picture buttons, each centred over its caption cell, then the right-hand block that
// relayout pins to the window's edge.
void frmMain::buildtopbar()
{
    toolbar2 = new QWidget(this);
    toolbar2->setObjectName(QStringLiteral("toolbar2"));
    toolbar2->setAutoFillBackground(true);
    const std::array<QString, 5> captions = {QStringLiteral("新しい ｳｲﾝﾄﾞｳ"),
                                             QStringLiteral("開く"), QStringLiteral("保存"),
                                             QStringLiteral("コピー"), QStringLiteral("貼り付け")};
    const std::array<ToolIcon, 5> icons = {ToolIcon::NewWindow, ToolIcon::Open, ToolIcon::Save,
                                           ToolIcon::Copy, ToolIcon::Paste};
    for (std::size_t k = 0; k < 5; ++k) {
        const double cell = toolcellleft + double(k) * toolcellwidth;
        // Button k and caption k share cell k; the button index is also the order of the captions
        // and icons above.
        Buttons[k] = placed(
            new PictureButton(icons[k], captions[k], toolbar2), QStringLiteral("Buttons%1").arg(k),
            cell + (toolcellwidth - buttonsize) / 2, buttontop, buttonsize, buttonsize);
        Toollabel2[k] =
            placed(new QLabel(captions[k], toolbar2), QStringLiteral("Toollabel2%1").arg(k), cell,
                   captiontop, toolcellwidth, captionheight);
        Toollabel2[k]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // Buttons 0 to 4 are new window, open, save, copy and paste, in the order of the arrays.
    connect(Buttons[0], &PictureButton::clicked, this, &frmMain::newwindow);
    connect(Buttons[1], &PictureButton::clicked, m_files, &PlanFiles::openfile);
    connect(Buttons[2], &PictureButton::clicked, m_files, &PlanFiles::savefile);
    // Ctrl+S saves a plan that has a file into it at once; "保存" asks where, as always.
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, m_files,
            &PlanFiles::quicksave);
    connect(Buttons[3], &PictureButton::clicked, this, &frmMain::clipboardcopy);
    connect(Buttons[4], &PictureButton::clicked, this, &frmMain::clipboardpaste);

    buttonbase = new QWidget(toolbar2);
    buttonbase->setObjectName(QStringLiteral("buttonbase"));
    // The block is 2500 twips wide; its last button ends at 1830 + 600 = 2430.
    buttonbase->resize(topixelsrounded(buttonbasewidth), topixelsrounded(topbarheight));
    cmdManual = placed(new QPushButton(QStringLiteral("説明書"), buttonbase),
                       QStringLiteral("cmdManual"), 60, 330, 630, 420);
    cmdAbout = placed(new QPushButton(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"), buttonbase),
                      QStringLiteral("cmdAbout"), 720, 330, 1080, 420);
    cmdExit = placed(new QPushButton(QStringLiteral("終了"), buttonbase), QStringLiteral("cmdExit"),
                     1830, 330, 600, 420);
    connect(cmdManual, &QPushButton::clicked, this, &frmMain::openmanual);
    connect(cmdAbout, &QPushButton::clicked, this, &frmMain::openabout);
    // close goes through closeEvent, where PlanFiles decides whether the window may shut.
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

// The two length fields with their captions and keypad, the four shape buttons and the ruler, all
// on the bottom bar.
void frmMain::buildbottombar()
{
    Toolbar = new QWidget(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setAutoFillBackground(true);

    caption(Toolbar, QStringLiteral("縦"), 60, 60, 240, Qt::AlignCenter);
    // The fields start with the plan's current length texts.
    ArealengthV = placed(new QLineEdit(m_plan.lengthv(), Toolbar), QStringLiteral("ArealengthV"),
                         300, 30, 900, 300);
    caption(Toolbar, QStringLiteral("ｍ"), 1200, 60, 240, Qt::AlignCenter);
    caption(Toolbar, QStringLiteral("×"), 1440, 60, 240, Qt::AlignCenter);
    caption(Toolbar, QStringLiteral("横"), 1680, 60, 240, Qt::AlignCenter);
    ArealengthH = placed(new QLineEdit(m_plan.lengthh(), Toolbar), QStringLiteral("ArealengthH"),
                         1920, 30, 900, 300);
    caption(Toolbar, QStringLiteral("ｍ"), 2820, 60, 240, Qt::AlignCenter);
    ArealengthV->setAccessibleName(QStringLiteral("縦"));
    ArealengthH->setAccessibleName(QStringLiteral("横"));
    // Each keystroke goes to the history; showlengths blocks these signals when it writes the
    // plan's texts back, so that writing is no new step.
    connect(ArealengthV, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_history->setlengthv(text); });
    connect(ArealengthH, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_history->setlengthh(text); });
    // What is typed into a field in one go is one step; the next go is another.
    for (QLineEdit *field : {ArealengthV, ArealengthH}) {
        connect(field, &QLineEdit::editingFinished, m_history, &PlanHistory::endtyping);
        // The filter lets the undo and redo keys past the field to the window's shortcuts.
        field->installEventFilter(this);
    }
    Tenkeybase = new Tenkeypad(Toolbar);
    Tenkeybase->move(shared::twips::topixelsrounded(180), shared::twips::topixelsrounded(315));
    // The keypad types into whichever of the two attached fields it serves.
    Tenkeybase->attach(ArealengthV);
    Tenkeybase->attach(ArealengthH);

    CmdNew = placed(new QPushButton(QStringLiteral("□ 新規"), Toolbar), QStringLiteral("CmdNew"),
                    3180, 120, 900, 540);
    CmdStyle = placed(new QPushButton(QStringLiteral("■ 形状"), Toolbar),
                      QStringLiteral("CmdStyle"), 4110, 120, 900, 540);
    CmdCopy = placed(new QPushButton(QStringLiteral("〓 複製"), Toolbar), QStringLiteral("CmdCopy"),
                     5040, 120, 900, 540);
    CmdDelate = placed(new QPushButton(QStringLiteral("× 削除"), Toolbar),
                       QStringLiteral("CmdDelate"), 5970, 120, 900, 540);
    // A false return means no shape was added, and refused reports the shape limit; duplicateshape
    // and paste are handled the same way.
    connect(CmdNew, &QPushButton::clicked, this, [this] {
        if (!m_history->newshape())
            refused();
    });
    connect(CmdStyle, &QPushButton::clicked, this, &frmMain::opendialog);
    connect(CmdCopy, &QPushButton::clicked, this, [this] {
        if (!m_history->duplicateshape())
            refused();
    });
    connect(CmdDelate, &QPushButton::clicked, this, [this] { m_history->deleteshape(); });
    // Delete deletes the selected shape as "× 削除" does; a length field that has the focus
    // keeps the key for its text.
    connect(new QShortcut(QKeySequence::Delete, this), &QShortcut::activated, this,
            [this] { m_history->deleteshape(); });

    // The checkbox switches the ruler in the plan; jyougivalue only shows its reading and is
    // filled by showruler.
    jyougiswitch = placed(new QCheckBox(QStringLiteral("定規"), Toolbar),
                          QStringLiteral("jyougiswitch"), 7050, 240, 750, 300);
    jyougivalue = placed(new QLineEdit(QStringLiteral("0"), Toolbar), QStringLiteral("jyougivalue"),
                         7800, 240, 900, 300);
    jyougivalue->setReadOnly(true);
    jyougivalue->setAccessibleName(QStringLiteral("定規"));
    jyougivalue->setAlignment(Qt::AlignRight);
    // This caption ends the bottom bar at 8700 + 240 = 8940, the window's minimum width.
    caption(Toolbar, QStringLiteral("ｍ"), 8700, 240, 240);
    connect(jyougiswitch, &QCheckBox::toggled, this, [this](bool on) { m_plan.setruler(on); });
    // The keypad lies over the bottom bar, in front of what it covers.
    Tenkeybase->raise();
}

// Connects the history, files, underlay and calibration to the scene and the window, and binds
// print, Esc, undo and redo keys.
void frmMain::buildhistory()
{
    // After any step, undo or redo, both fields and the area line show the plan again.
    connect(m_history, &PlanHistory::changed, this, [this] {
        showlengths();
        showareainfo();
    });
    // The scene brackets its edits so the history can take them as a row edit.
    connect(m_scene, &PlanScene::editbegins, m_history, &PlanHistory::beginrowedit);
    connect(m_scene, &PlanScene::editends, m_history, &PlanHistory::endrowedit);
    // An opened plan starts a new history, so undo cannot reach back into the previous plan.
    connect(m_files, &PlanFiles::planopened, m_history, &PlanHistory::clear);
    connect(m_files, &PlanFiles::planopened, this, &frmMain::showareainfo);
    connect(m_files, &PlanFiles::plansaved, m_history, &PlanHistory::setsaved);
    // The files object is given the underlay, which is built after it in the constructor.
    m_files->setunderlay(m_underlay);
    connect(m_scene, &PlanScene::underlaydragbegins, m_underlay, &PlanUnderlay::beginmove);
    connect(m_scene, &PlanScene::underlaydragged, m_underlay, &PlanUnderlay::moveto);
    connect(m_scene, &PlanScene::underlaydragends, m_underlay, &PlanUnderlay::endmove);
    connect(m_scene, &PlanScene::pointpicked, this, &frmMain::pickpoint);
    connect(m_scene, &PlanScene::pickingcancelled, this, &frmMain::stopcalibration);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // stopcalibration returns at once when no calibration runs, so Esc and a cancelled pick are
    // harmless at any other time.
    connect(escape, &QShortcut::activated, this, &frmMain::stopcalibration);
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this,
            &frmMain::printplan);
    // Binds one key sequence to a PlanHistory step through a new shortcut on the window.
    const auto shortcut = [this](const QKeySequence &keys, void (PlanHistory::*step)()) {
        connect(new QShortcut(keys, this), &QShortcut::activated, m_history, step);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), &PlanHistory::undo);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), &PlanHistory::redo);
    // Redo has two keys: Ctrl+Y and Ctrl+Shift+Z.
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &PlanHistory::redo);
}

QMenu *frmMain::contextmenu()
{
    // The menu is built anew on every call, so undo, redo and the underlay entries read their
    // state now; the previous menu is deleted first.
    delete m_contextmenu;
    m_contextmenu = new QMenu(this);
    m_contextmenu->setObjectName(QStringLiteral("contextmenu"));
    QUndoStack *stack = m_history->stack();
    QAction *undo =
        m_contextmenu->addAction(QStringLiteral("元に戻す"), m_history, &PlanHistory::undo);
    // The keys shown here are the ones buildhistory binds to the window.
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo->setEnabled(stack->canUndo());
    QAction *redo =
        m_contextmenu->addAction(QStringLiteral("やり直し"), m_history, &PlanHistory::redo);
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    redo->setEnabled(stack->canRedo());
    m_contextmenu->addSeparator();
    QAction *print = m_contextmenu->addAction(QStringLiteral("印刷…"), this, &frmMain::printplan);
    print->setShortcut(QKeySequence::Print);
    m_contextmenu->addSeparator();
    m_contextmenu->addAction(QStringLiteral("下絵…"), m_underlay, &PlanUnderlay::choose);
    // Calibration needs a loaded picture, so its entry is enabled only when there is one.
    const bool shown = !m_underlay->picture().isNull();
    m_contextmenu->addAction(QStringLiteral("縮尺を合わせる"), this, &frmMain::startcalibration)
        ->setEnabled(shown);
    // 濃さ: the slider changes the underlay as it moves; the whole change is one step.
    auto *strength = new QWidgetAction(m_contextmenu);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(topixelsrounded(300), 2, topixelsrounded(150), 2);
    auto *caption = new QLabel(QStringLiteral("濃さ"), row);
    auto *slider = new QSlider(Qt::Horizontal, row);
    slider->setObjectName(QStringLiteral("strength"));
    slider->setAccessibleName(QStringLiteral("濃さ"));
    // The slider runs from weakest to 100 percent, 5 per arrow key and 10 per page key.
    slider->setRange(weakest, 100);
    slider->setSingleStep(5);
    slider->setPageStep(10);
    // With no underlay the slider shows defaultstrength, and its row is disabled below.
    const int before = m_underlay->underlay() ? m_underlay->underlay()->strength : defaultstrength;
    slider->setValue(before);
    auto *value = new QLabel(QStringLiteral("%1 %").arg(before), row);
    // The value label is kept as wide as "100 %", so the slider does not shift as the number
    // changes length.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("100 %")));
    layout->addWidget(caption);
    layout->addWidget(slider);
    layout->addWidget(value);
    row->setEnabled(m_underlay->underlay().has_value());
    strength->setDefaultWidget(row);
    m_contextmenu->addAction(strength);
    // One connection rewrites the value label, the other passes the new percent to the underlay.
    connect(slider, &QSlider::valueChanged, this,
            [value](int percent) { value->setText(QStringLiteral("%1 %").arg(percent)); });
    connect(slider, &QSlider::valueChanged, m_underlay, &PlanUnderlay::setstrength);
    m_contextmenu->addAction(QStringLiteral("下絵を外す"), m_underlay, &PlanUnderlay::remove)
        ->setEnabled(m_underlay->underlay().has_value());
    return m_contextmenu;
}

// Ends any calibration, checks the lengths, builds the page content with title, date, area line
// and the underlay, asks for paper and denominator, then prints.
void frmMain::printplan()
{
    stopcalibration();
    PrintContent content = printcontent(m_plan);
    if (!m_plan.lengthsvalid()) {
        messages::show(this, programtitle,
                       QStringLiteral("縦と横に 0 より大きい長さを入れてから印刷してください。"),
                       messages::Icon::Warning, messages::Buttons::Ok);
        return;
    }
    const QString file = m_files->planfile();
    // A plan without a file prints as "無題".
    content.title = file.isEmpty() ? QStringLiteral("無題") : filenameof(file);
    content.date = shared::datetext(shared::clock::today());
    // The printed area line is measured for the whole plan, with an empty selection.
    content.arealine = areainfotext(m_area.measure(m_plan), {});
    const QImage picture = m_underlay->picture();
    if (m_underlay->underlay() && !picture.isNull()) {
        // The picture given to the printer is the one read: its pixels are larger than the
        // whole picture's by as much as it was scaled down.
        Underlay placement = *m_underlay->underlay();
        // For example, a picture 4000 pixels wide read at 1000 with 0.01 m per pixel prints at
        // 0.01 × 4000 / 1000 = 0.04 m per pixel.
        const QSize whole = m_underlay->picturesize();
        if (whole.width() > 0)
            placement.metresperpixel *= double(whole.width()) / picture.width();
        content.underlay = PrintedUnderlay{QStringLiteral("underlay"), picture.size(), placement};
    }
    frmPrint dialog(content, paperoptions(content), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::optional<frmPrint::Choice> choice = dialog.choice();
    if (!choice)
        return;
    const QFont face = shared::appearance::face(QStringLiteral("ＭＳ ゴシック"), 10);
    const shared::drawing::Measure measure = shared::drawing::measurein(face);
    const int denominator = choice->denominator;
    // printpage asks the first callback for the page laid out in its printable area, and the last
    // for a picture by name; every name gets the read underlay picture.
    const shared::printing::PrintResult printed = shared::printing::printpage(
        choice->paper.paper,
        [&](QSizeF area) { return printedplan(content, denominator, area, measure); }, face,
        QStringLiteral("Floorplot ") + content.title,
        [&picture](const QString &) { return picture; });
    if (!printed.ok)
        messages::show(this, programtitle, printed.error, messages::Icon::Warning,
                       messages::Buttons::Ok);
}

// Without a picture there is nothing to pick on, and the call does nothing.
void frmMain::startcalibration()
{
    if (m_underlay->picture().isNull())
        return;
    // The ruler is switched off so that clicks on the surface go to picking.
    m_plan.setruler(false);
    m_calibration = 1;
    m_scene->setpicking(true);
    Baseframe->viewport()->setCursor(Qt::CrossCursor);
    showareainfo();
}

// Returns the scene and cursor to normal and the area line to its figures; called when no
// calibration runs, it does nothing.
void frmMain::stopcalibration()
{
    if (m_calibration == 0)
        return;
    m_calibration = 0;
    m_scene->setpicking(false);
    Baseframe->viewport()->unsetCursor();
    showareainfo();
}

// Takes the first and the second point in underlay pixels; a click outside the picture ends the
// calibration.
void frmMain::pickpoint(QPointF scenepoint)
{
    const std::optional<QPointF> pixel = m_underlay->pixelat(scenepoint);
    if (!pixel) {
        stopcalibration();
        return;
    }
    if (m_calibration == 1) {
        m_calibrationfrom = *pixel;
        m_calibration = 2;
        showareainfo();
        return;
    }
    // The state is reset before the message and the dialog below, so further picks no longer land
    // here.
    stopcalibration();
    const Underlay &underlay = *m_underlay->underlay();
    const QPointF apart = *pixel - m_calibrationfrom;
    // The distance under the current scale; for points 300 and 400 pixels apart on each axis, 500
    // pixels at 0.01 m per pixel give 5 m, offered as the default.
    const double now = std::hypot(apart.x(), apart.y()) * underlay.metresperpixel;
    // Written as a negation so that a zero distance and a NaN are both refused.
    if (!(now > 0)) {
        messages::show(this, programtitle,
                       QStringLiteral("同じ点が 2 回選ばれました。離れた 2 点を選んでください。"),
                       messages::Icon::Warning, messages::Buttons::Ok);
        return;
    }
    bool ok = false;
    // Lengths from 0.001 to 100000 m with three decimals; Cancel leaves the scale as it was.
    const double metres = QInputDialog::getDouble(
        this, QStringLiteral("縮尺を合わせる"), QStringLiteral("選んだ 2 点の間の実際の長さ (m):"),
        now, 0.001, 100000, 3, &ok);
    if (ok)
        m_underlay->calibrate(m_calibrationfrom, *pixel, metres);
}

void frmMain::showcontextmenu(QPoint global)
{
    contextmenu()->popup(global);
}

void frmMain::showareainfo()
{
    // While calibrating, the line asks for point 1 or point 2, after m_calibration.
    if (m_calibration > 0) {
        const QString text =
            QStringLiteral("縮尺を合わせる：下絵の上で、長さのわかる 2 点の %1 点目をクリックして"
                           "ください（Esc でやめる）。")
                .arg(m_calibration);
        areainfo->setText(text);
        areainfo->setAccessibleName(text);
        return;
    }
    // Otherwise the line shows the plan's area figures together with the selected shape's measure.
    const std::optional<AreaFigures> figures = m_area.measure(m_plan);
    const SelectedMeasure selected = selectedmeasure(m_plan);
    const QString text = areainfotext(figures, selected);
    areainfo->setText(text);
    areainfo->setAccessibleName(text);
    areainfo->setToolTip(areainfotooltip(figures, selected));
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // The length fields leave 元に戻す and やり直し to the plan's history, which puts their
    // texts back with everything else.
    if (event->type() == QEvent::ShortcutOverride &&
        (watched == ArealengthV || watched == ArealengthH)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeyCombination combination = key->keyCombination();
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            combination == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
            combination == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z)) {
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The message names the limit on the number of shapes.
void frmMain::refused()
{
    messages::show(this, programtitle, QStringLiteral("図形は 32767 個までしか作れません。"),
                   messages::Icon::Warning, messages::Buttons::Ok);
}

void frmMain::rotatefailed()
{
    // One message at a time, however many moves failed meanwhile.
    if (m_rotatefailureshowing)
        return;
    // The flag is set for as long as show runs, so a failure delivered meanwhile returns at once.
    m_rotatefailureshowing = true;
    messages::show(this, QStringLiteral("シェイプ回転エラー"),
                   QStringLiteral("シェイプの回転に失敗しました。"), messages::Icon::Critical,
                   messages::Buttons::OkCancel);
    m_rotatefailureshowing = false;
}

void frmMain::showruler()
{
    const Ruler &ruler = m_plan.ruler();
    // Blocked, so setting the box from the plan does not call setruler back.
    const QSignalBlocker block(jyougiswitch);
    jyougiswitch->setChecked(ruler.on);
    jyougivalue->setText(ruler.reading);
}

void frmMain::newwindow()
{
    // The program file in the program folder is started as a separate process; on failure its
    // error follows the message on a new line.
    const shared::platform::LaunchResult started =
        shared::platform::startdetached(shared::infolder(m_folder, programfile));
    if (!started.ok) {
        messages::show(this, programtitle,
                       QStringLiteral("新しいウィンドウを開けませんでした。\r\n") + started.error,
                       messages::Icon::Warning, messages::Buttons::Ok);
    }
}

void frmMain::clipboardcopy()
{
    const int active = m_plan.activeshape();
    // Only a selected shape that is not deleted is copied; with none, the clipboard is left as it
    // is.
    if (m_plan.shapecount() == 0 || active < 1 || m_plan.row(active).deleted)
        return;
    QGuiApplication::clipboard()->setText(clipboardtext(m_plan.row(active)));
}

void frmMain::clipboardpaste()
{
    // The text parses either to a ShapeRow or to a refusal with a reason, a line number and the
    // offending text.
    const auto pasted = parseclipboardtext(QGuiApplication::clipboard()->text());
    if (const auto *refusal = std::get_if<ClipboardRefusal>(&pasted)) {
        // Ordinary text is none of ours and is passed over in silence.
        QString problem;
        if (refusal->reason == ClipboardRefusal::Short) {
            problem = QStringLiteral("クリップボードのシェイプは途中で切れているため、"
                                     "貼り付けられません。");
        } else if (refusal->reason == ClipboardRefusal::NoNumber) {
            problem = QStringLiteral("クリップボードのシェイプの %1 行目「%2」が数値ではないため、"
                                     "貼り付けられません。")
                          .arg(refusal->line)
                          .arg(shared::quoted(refusal->text));
        } else if (refusal->reason == ClipboardRefusal::Comma) {
            problem = QStringLiteral("クリップボードのシェイプの名前「%1」には「,」があり、"
                                     "ファイルに保存できないため、貼り付けられません。")
                          .arg(shared::quoted(refusal->text));
        }
        // A refusal with a reason other than the three above leaves problem empty, and nothing is
        // shown.
        if (!problem.isEmpty())
            messages::show(this, programtitle, problem, messages::Icon::Warning,
                           messages::Buttons::Ok);
        return;
    }
    // A false return means the row was not added, and refused reports the limit.
    if (!m_history->paste(std::get<ShapeRow>(pasted)))
        refused();
}

QPoint frmMain::besidewindow(double twips) const
{
    const int offset = shared::twips::topixelsrounded(twips);
    // The offset is applied on both axes from the window's top-left; if a pixel is 15 twips, 600
    // twips give 40 pixels.
    return pos() + QPoint(offset, offset);
}

void frmMain::openmanual()
{
    // frmManual deletes itself on close, the QPointer then reads null, and the next call builds a
    // new manual.
    if (!m_manual)
        m_manual = new frmManual(this);
    m_manual->move(besidewindow(manualoffset));
    m_manual->show();
    m_manual->raise();
    m_manual->activateWindow();
}

frmManual *frmMain::manual() const
{
    return m_manual;
}

void frmMain::openabout()
{
    // The about box is modal and lives only for this call.
    frmAbout about(this);
    about.move(besidewindow(aboutoffset));
    about.exec();
}

void frmMain::showlengths()
{
    // Blocked, so putting the plan's texts into the fields is no new history step.
    const QSignalBlocker blockv(ArealengthV);
    const QSignalBlocker blockh(ArealengthH);
    ArealengthV->setText(m_plan.lengthv());
    ArealengthH->setText(m_plan.lengthh());
}

void frmMain::placenotice()
{
    // The line lies over the plan's foot, so that the plan keeps its scale and place while
    // notices come and go.
    if (m_notice->isHidden())
        return;
    // QRect::bottom is top + height − 1, hence the + 1; with a surface from 71 to 370 and a
    // 40-pixel notice, the notice starts at 331, never above the surface's top.
    const int height = m_notice->sizeHint().height();
    const QRect surface = Baseframe->geometry();
    m_notice->setGeometry(surface.left(), std::max(surface.top(), surface.bottom() + 1 - height),
                          surface.width(), height);
    m_notice->raise();
}

void frmMain::relayout()
{
    // Minimized windows keep their last layout; changeEvent lays out again once the state changes.
    if (isMinimized())
        return;
    const int top = topixelsrounded(topbarheight);
    const int bottom = topixelsrounded(bottombarheight);
    const int line = topixelsrounded(areainfoheight);
    toolbar2->setGeometry(0, 0, width(), top);
    Toolbar->setGeometry(0, height() - bottom, width(), bottom);
    areainfo->setGeometry(0, height() - bottom - line, width(), line);
    buttonbase->move(width() - topixelsrounded(buttonbasewidth), 0);
    // Say the window is 500 pixels high with bars of 71 and 52 and a 21-pixel line: 500 − 71 − 52
    // − 21 = 356 pixels are left for the surface.
    const int surfaceheight = height() - top - bottom - line;
    if (width() <= 0 || surfaceheight <= 0)
        return;
    Baseframe->place(QRect(0, top, width(), surfaceheight));
    // The plan gets the surface's size in twips before its own layout pass, which depends on it.
    m_plan.setsurface(Baseframe->sizetwips());
    m_plan.relayout();
    placenotice();
}

void frmMain::opendialog()
{
    // The ruler goes off even when no shape is selected and no dialog opens.
    m_plan.setruler(false);
    if (m_plan.activeshape() < 1)
        return;
    frmStyle dialog(m_plan, this);
    dialog.fill();
    dialog.placeat(this, bottombarheight + areainfoheight);
    // Everything the dialog changes between these two calls becomes one history step named "形状".
    m_history->beginrowedit(m_plan.activeshape());
    dialog.exec();
    m_history->endrowedit(QStringLiteral("形状"));
}

void frmMain::opencommandline(const QString &text)
{
    m_files->opencommandline(text);
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void frmMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A change of window state, such as a restore from minimized, relays out the window, since
    // relayout skips minimized windows.
    if (event->type() == QEvent::WindowStateChange)
        relayout();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // PlanFiles decides whether the window may close.
    if (m_files->mayclose())
        event->accept();
    else
        event->ignore();
}

} // namespace floorplot
