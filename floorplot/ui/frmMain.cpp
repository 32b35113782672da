#include "floorplot/ui/frmMain.h"

#include "floorplot/ui/frmStyle.h"
#include "floorplot/ui/planfiles.h"
#include "floorplot/ui/planitems.h"
#include "floorplot/ui/planscene.h"
#include "floorplot/ui/surfaceview.h"
#include "floorplot/ui/widgetplacing.h"
#include "shared/core/twips.h"
#include "shared/ui/messages.h"
#include "shared/ui/windowplacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

namespace floorplot {

namespace {

using shared::twips::rect;
using shared::twips::topixelsrounded;

constexpr double windowwidth = 9255;
constexpr double windowheight = 6255;
constexpr double topbarheight = 1065;
constexpr double bottombarheight = 780;
constexpr double buttonbasewidth = 2500;

} // namespace

frmMain::frmMain(QWidget *parent)
    : QWidget(parent)
    , m_plan(&LabelItem::measure)
    , m_scene(new PlanScene(m_plan, this))
    , m_files(new PlanFiles(m_plan, this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Floorplot"));
    Baseframe = new SurfaceView(m_scene, this);
    buildtopbar();
    buildbottombar();
    resize(shared::clientsize(windowwidth, windowheight));

    connect(m_scene, &PlanScene::labeldoubleclick, this, &frmMain::opendialog,
            Qt::QueuedConnection);
    connect(m_scene, &PlanScene::areaframepressed, this,
            [this] { Baseframe->setFocus(Qt::MouseFocusReason); });
    connect(Baseframe, &SurfaceView::filesdropped, m_files, &PlanFiles::dropfiles);
    connect(m_files, &PlanFiles::captionchanged, this, &QWidget::setWindowTitle);
    connect(m_files, &PlanFiles::planopened, this, &frmMain::showlengths);
    relayout();
}

frmMain::~frmMain()
{
    // The scene follows the plan: it goes first, while the plan is still there.
    delete m_scene;
}

void frmMain::buildtopbar()
{
    toolbar2 = new QWidget(this);
    toolbar2->setObjectName(QStringLiteral("toolbar2"));
    toolbar2->setAutoFillBackground(true);
    const std::array<QString, 5> captions = {QStringLiteral("新しい ｳｲﾝﾄﾞｳ"),
                                             QStringLiteral("開く"), QStringLiteral("保存"),
                                             QStringLiteral("コピー"), QStringLiteral("貼り付け")};
    const std::array<QStyle::StandardPixmap, 5> icons = {
        QStyle::SP_FileDialogNewFolder, QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogContentsView};
    for (std::size_t k = 0; k < 5; ++k) {
        auto *button = placed(new QToolButton(toolbar2), QStringLiteral("Buttons%1").arg(k),
                              90 + double(k) * 1290, 45, 1260, 975);
        button->setText(captions[k]);
        button->setIcon(style()->standardIcon(icons[k]));
        button->setIconSize(QSize(22, 22));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        Buttons[k] = button;
    }
    // New window, copy and paste come with the clipboard and the toolbar pictures.
    for (std::size_t k : {0u, 3u, 4u})
        Buttons[k]->setEnabled(false);
    connect(Buttons[1], &QToolButton::clicked, m_files, &PlanFiles::openfile);
    connect(Buttons[2], &QToolButton::clicked, m_files, &PlanFiles::savefile);

    buttonbase = new QWidget(toolbar2);
    buttonbase->setObjectName(QStringLiteral("buttonbase"));
    buttonbase->resize(topixelsrounded(buttonbasewidth), topixelsrounded(topbarheight));
    cmdManual = placed(new QPushButton(QStringLiteral("説明書"), buttonbase),
                       QStringLiteral("cmdManual"), 60, 330, 630, 420);
    cmdAbout = placed(new QPushButton(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"), buttonbase),
                      QStringLiteral("cmdAbout"), 720, 330, 1080, 420);
    cmdExit = placed(new QPushButton(QStringLiteral("終了"), buttonbase), QStringLiteral("cmdExit"),
                     1830, 330, 600, 420);
    // The manual and the about box come with their own windows.
    cmdManual->setEnabled(false);
    cmdAbout->setEnabled(false);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

void frmMain::buildbottombar()
{
    Toolbar = new QWidget(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setAutoFillBackground(true);

    caption(Toolbar, QStringLiteral("縦"), 60, 60, 240, Qt::AlignCenter);
    ArealengthV = placed(new QLineEdit(m_plan.lengthv(), Toolbar), QStringLiteral("ArealengthV"),
                         300, 30, 900, 300);
    caption(Toolbar, QStringLiteral("ｍ"), 1200, 60, 240, Qt::AlignCenter);
    caption(Toolbar, QStringLiteral("×"), 1440, 60, 240, Qt::AlignCenter);
    caption(Toolbar, QStringLiteral("横"), 1680, 60, 240, Qt::AlignCenter);
    ArealengthH = placed(new QLineEdit(m_plan.lengthh(), Toolbar), QStringLiteral("ArealengthH"),
                         1920, 30, 900, 300);
    caption(Toolbar, QStringLiteral("ｍ"), 2820, 60, 240, Qt::AlignCenter);
    connect(ArealengthV, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_plan.setlengthv(text); });
    connect(ArealengthH, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_plan.setlengthh(text); });

    CmdNew = placed(new QPushButton(QStringLiteral("□ 新規"), Toolbar), QStringLiteral("CmdNew"),
                    3180, 120, 900, 540);
    CmdStyle = placed(new QPushButton(QStringLiteral("■ 形状"), Toolbar),
                      QStringLiteral("CmdStyle"), 4110, 120, 900, 540);
    CmdCopy = placed(new QPushButton(QStringLiteral("〓 複製"), Toolbar), QStringLiteral("CmdCopy"),
                     5040, 120, 900, 540);
    CmdDelate = placed(new QPushButton(QStringLiteral("× 削除"), Toolbar),
                       QStringLiteral("CmdDelate"), 5970, 120, 900, 540);
    connect(CmdNew, &QPushButton::clicked, this, [this] {
        if (!m_plan.newshape())
            refused();
    });
    connect(CmdStyle, &QPushButton::clicked, this, &frmMain::opendialog);
    connect(CmdCopy, &QPushButton::clicked, this, [this] {
        if (!m_plan.duplicateshape())
            refused();
    });
    connect(CmdDelate, &QPushButton::clicked, this, [this] { m_plan.deleteshape(); });

    // The ruler comes with its measuring pad; its switch and readout stand here already.
    jyougiswitch = placed(new QCheckBox(QStringLiteral("定規"), Toolbar),
                          QStringLiteral("jyougiswitch"), 7050, 240, 750, 300);
    jyougivalue = placed(new QLineEdit(QStringLiteral("0"), Toolbar), QStringLiteral("jyougivalue"),
                         7800, 240, 900, 300);
    jyougivalue->setReadOnly(true);
    jyougivalue->setAlignment(Qt::AlignRight);
    caption(Toolbar, QStringLiteral("ｍ"), 8700, 240, 240);
    jyougiswitch->setEnabled(false);
    jyougivalue->setEnabled(false);
}

void frmMain::refused()
{
    shared::messages::show(this, QStringLiteral("Floorplot"),
                           QStringLiteral("図形は 32767 個までしか作れません。"),
                           shared::messages::Icon::Warning, shared::messages::Buttons::Ok);
}

void frmMain::showlengths()
{
    const QSignalBlocker blockv(ArealengthV);
    const QSignalBlocker blockh(ArealengthH);
    ArealengthV->setText(m_plan.lengthv());
    ArealengthH->setText(m_plan.lengthh());
}

void frmMain::relayout()
{
    if (isMinimized())
        return;
    const int top = topixelsrounded(topbarheight);
    const int bottom = topixelsrounded(bottombarheight);
    toolbar2->setGeometry(0, 0, width(), top);
    Toolbar->setGeometry(0, height() - bottom, width(), bottom);
    buttonbase->move(width() - topixelsrounded(buttonbasewidth), 0);
    const int surfaceheight = height() - top - bottom;
    if (width() <= 0 || surfaceheight <= 0)
        return;
    Baseframe->place(QRect(0, top, width(), surfaceheight));
    m_plan.setsurface(Baseframe->sizetwips());
    m_plan.relayout();
}

void frmMain::opendialog()
{
    if (m_plan.activeshape() < 1)
        return;
    frmStyle dialog(m_plan, this);
    dialog.fill();
    dialog.placeat(this, bottombarheight);
    dialog.exec();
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
    if (event->type() == QEvent::WindowStateChange)
        relayout();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (m_files->mayclose())
        event->accept();
    else
        event->ignore();
}

} // namespace floorplot
