/*
 * Shows the manual in its own window, with page keys over a white page area and a resize key at
 * the top right. The overview page is a read-only text box sized to the page area. The procedure
 * page is a picture with callouts laid over it, and the picture is made the first time that page
 * shows. Each page hides or raises the other and lights its own key. The window closes on Esc from
 * any of its controls through an event filter on the whole application, and deletes itself when
 * closed.
 */
#include "floorplot/ui/frmManual.h"

#include "floorplot/ui/manualpicture.h"
#include "floorplot/ui/widgetplacing.h"
#include "shared/core/twips.h"
#include "shared/ui/appearance.h"
#include "shared/ui/windowplacement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

namespace floorplot {

namespace {

using shared::appearance::SystemColour;
using shared::appearance::systemcolour;
using shared::twips::topixelsrounded;

// The starting client size; readablesize switches to the second pair, in twips.
constexpr double windowwidth = 10980;
constexpr double windowheight = 7995;
constexpr double readablewidth = 11100;
constexpr double readableheight = 8400;
// The page area's inset from the window's left, top and bottom edges.
constexpr double pagetop = 495;
constexpr double pageleft = 90;
constexpr double pagemargin = 90;
constexpr double resizewidth = 405;
constexpr double resizeheight = 285;

// Fills the widget's background with the colour through its palette's Window role.
void setbackground(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

} // namespace

// Qt::Window makes the manual a window of its own, though it has a parent.
frmManual::frmManual(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmManual"));
    setWindowTitle(QStringLiteral("説明書"));
    // Closing deletes the window, which is what lets frmMain build a fresh one next time.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(shared::clientsize(windowwidth, windowheight));

    const std::array<QString, 4> captions = {QStringLiteral("概要"), QStringLiteral("操作手順"),
                                             QStringLiteral("使用上の注意"),
                                             QStringLiteral("作者情報")};
    for (std::size_t k = 0; k < captions.size(); ++k) {
        // Keys sit 1440 twips apart from 90: at 90, 1530, 2970 and 4410.
        manualjump[k] =
            placed(new FlatKey(captions[k], Qt::white, this), QStringLiteral("manualjump%1").arg(k),
                   90 + double(k) * 1440, 120, 1440, 405);
    }
    // The notices and the author's page have no content in this program.
    manualjump[2]->hide();
    manualjump[3]->hide();
    // Only the first two keys lead to a page.
    connect(manualjump[0], &FlatKey::pressed, this, &frmManual::showoverview);
    connect(manualjump[1], &FlatKey::pressed, this, &frmManual::showprocedure);

    Manualbase = new QWidget(this);
    Manualbase->setObjectName(QStringLiteral("Manualbase"));
    setbackground(Manualbase, Qt::white);

    Manualbase1 = new QWidget(Manualbase);
    Manualbase1->setObjectName(QStringLiteral("Manualbase1"));
    setbackground(Manualbase1, systemcolour(SystemColour::WindowBackground));
    Image1 =
        placed(new QLabel(Manualbase1), QStringLiteral("Image1"), manualpictureplace.x(),
               manualpictureplace.y(), manualpictureplace.width(), manualpictureplace.height());
    Image1->setScaledContents(true);
    for (const ManualLabel &callout : manuallabels()) {
        auto *label = new QLabel(callout.text, Manualbase1);
        label->setFont(calloutfont(callout.style));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, calloutcolour(callout.style));
        label->setPalette(palette);
        label->setAttribute(Qt::WA_TranslucentBackground);
        // A callout with a width wraps inside its twips rectangle; one without is sized to its
        // text and only moved to its point.
        if (callout.place.width() > 0) {
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setGeometry(shared::twips::rect(callout.place.x(), callout.place.y(),
                                                   callout.place.width(), callout.place.height()));
        } else {
            label->adjustSize();
            label->move(topixelsrounded(callout.place.x()), topixelsrounded(callout.place.y()));
        }
    }

    Manualtext = new QPlainTextEdit(Manualbase);
    Manualtext->setObjectName(QStringLiteral("Manualtext"));
    Manualtext->setReadOnly(true);
    Manualtext->setFrameStyle(QFrame::NoFrame);
    Manualtext->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With both scroll bars off, the text shows only as much as the box's size holds.
    Manualtext->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Manualtext->setFont(shared::appearance::face(QStringLiteral("ＭＳ ゴシック"), 11.25));

    cmdReSize = new QPushButton(QStringLiteral("⇔"), this);
    cmdReSize->setObjectName(QStringLiteral("cmdReSize"));
    cmdReSize->setToolTip(QStringLiteral("読みやすいサイズ"));
    cmdReSize->setAccessibleName(QStringLiteral("読みやすいサイズ"));
    cmdReSize->resize(shared::twips::rect(0, 0, resizewidth, resizeheight).size());
    connect(cmdReSize, &QPushButton::clicked, this, &frmManual::readablesize);

    // Keys reach the window before its controls: Esc closes it wherever the focus is.
    qApp->installEventFilter(this);

    // The page area is placed before showoverview, which sizes the text box from Manualbase's
    // size.
    placepagearea();
    showoverview();
}

QString frmManual::overviewtext()
{
    const QStringList lines = {
        QString(),
        QStringLiteral(" Floorplot "),
        QString(),
        QString(),
        QStringLiteral("  このソフトは、部屋の片付けや日曜大工、イベントの準備などに使える、"),
        QStringLiteral("  シンプルな物の配置シミュレーターです。"),
        QStringLiteral("  実際の空間を真上から見た二次元の座標で編集するので、物と空いている"),
        QStringLiteral("  場所の割合がひと目でわかり、置き場所をスムーズに決められます。"),
        QString(),
        QStringLiteral("  たとえば自宅の書斎では、仕事や勉強がはかどるように物の並びを考える"),
        QStringLiteral("  ときに役立ちます。"),
        QStringLiteral("  本棚や大きな机は動かすのに時間も手間もかかるので、実際に置き場所を"),
        QStringLiteral("  試してみるのは大変でした。このソフトなら、動かす前に配置を決めて、"),
        QStringLiteral("  シミュレーションしておくことができます。"),
        QString(),
        QStringLiteral("  新しい家具を買い入れるときにも、部屋を歩き回って測らなくても、"),
        QStringLiteral("  家具の大きさや置く部屋を決めるのに役立ちます。"),
        QString(),
    };
    // The lines are joined with CR LF; showoverview turns that back into LF for the text box.
    return lines.join(QStringLiteral("\r\n"));
}

bool frmManual::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Only keys meant for this window close it; Esc in other windows, and events of objects
        // that are not widgets, pass on.
        if (widget && widget->window() == this) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmManual::markpage(int shown)
{
    // Only the key of the shown page is lit, the hidden keys included in the loop.
    for (std::size_t k = 0; k < manualjump.size(); ++k)
        manualjump[k]->setlit(int(k) == shown);
}

void frmManual::showoverview()
{
    markpage(0);
    // The picture page steps aside: none of it shows below the text page.
    Manualbase1->hide();
    const QSize area = Manualbase->size();
    // The text box leaves 30 twips free at the right and 90 at the bottom of the page area.
    Manualtext->setGeometry(0, 0, area.width() - topixelsrounded(30),
                            area.height() - topixelsrounded(90));
    Manualtext->raise();
    Manualtext->setPlainText(overviewtext().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmManual::showprocedure()
{
    markpage(1);
    // The picture is made once and kept for later visits to this page.
    if (!m_picturemade) {
        Image1->setPixmap(QPixmap::fromImage(manualpicture()));
        m_picturemade = true;
    }
    Manualbase1->setGeometry(QRect(QPoint(0, 0), Manualbase->size()));
    Manualbase1->show();
    Manualbase1->raise();
}

void frmManual::readablesize()
{
    // A maximized, minimized or full-screen state is cleared first, or the resize would not show.
    setWindowState(windowState() &
                   ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    resize(shared::clientsize(readablewidth, readableheight));
}

void frmManual::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placepagearea();
}

void frmManual::placepagearea()
{
    if (isMinimized())
        return;
    // The page area keeps the same inset left and right; a window 732 pixels wide with a 6-pixel
    // inset gives a page 720 wide.
    const int left = topixelsrounded(pageleft);
    const int top = topixelsrounded(pagetop);
    const int margin = topixelsrounded(pagemargin);
    Manualbase->setGeometry(left, top, width() - 2 * left, height() - top - margin);
    // The resize key stays at the window's top-right corner.
    cmdReSize->move(width() - cmdReSize->width(), 0);
}

} // namespace floorplot
