/*
 * A modal dialog that edits the plan's selected shape. The constructor places every control at
 * fixed twip positions, links the three size fields to a keypad, and starts on rectangle and the
 * first colour. fill then loads the selected shape over those defaults, and placeat sets the
 * dialog against the main window. Choosing a kind shows only that kind's sample and hides B where
 * the kind has none; choosing a colour tints every sample's outline. OK reads the options and
 * fields, checks them against the plan's area lengths, and closes the dialog only when the check
 * passes and the plan takes the style.
 */
#include "floorplot/ui/frmStyle.h"

#include "floorplot/core/stylecheck.h"
#include "floorplot/ui/samplepicture.h"
#include "floorplot/ui/tenkeypad.h"
#include "floorplot/ui/widgetplacing.h"
#include "shared/core/numbers.h"
#include "shared/core/twips.h"
#include "shared/ui/appearance.h"
#include "shared/ui/controlhabits.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/windowplacement.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

namespace floorplot {

namespace {

// Client size in twips; placeat subtracts the same numbers so the dialog's right and bottom edges
// meet the main window's.
constexpr double dialogwidth = 3045;
constexpr double dialogheight = 4980;

// option is an index from 0 to 3 into shapecolours, in the same order as the colour buttons and
// checkedcolour.
QColor optioncolour(int option)
{
    return shared::appearance::fromcolournumber(quint32(shapecolours[std::size_t(option)]));
}

} // namespace

frmStyle::frmStyle(Plan &plan, QWidget *parent)
    : QDialog(parent, shared::dialogflags)
    , m_plan(plan)
{
    setObjectName(QStringLiteral("frmStyle"));
    setWindowTitle(QStringLiteral("形状"));
    setModal(true);
    setFixedSize(shared::clientsize(dialogwidth, dialogheight));

    ShapeNametitle = placed(new QLineEdit(QStringLiteral("NewShape"), this),
                            QStringLiteral("ShapeNametitle"), 120, 120, 2685, 330);
    ShapeNametitle->setAccessibleName(QStringLiteral("名前"));

    auto *kinds = placed(new QGroupBox(QStringLiteral("形状"), this), QStringLiteral("kinds"), 120,
                         540, 1320, 960);
    auto *kindgroup = new QButtonGroup(this);
    // Index 0 is left empty so the kind values 1 to 4 index these arrays and ShapeStyle directly;
    // kindchosen and checkedkind rely on that.
    const std::array<QString, 5> kindcaptions = {QString(), QStringLiteral("-"),
                                                 QStringLiteral("□"), QStringLiteral("○"),
                                                 QStringLiteral("△")};
    // For assistive technology the signs are said with their meaning.
    const std::array<QString, 5> kindnames = {QString(), QStringLiteral("線"),
                                              QStringLiteral("長方形"), QStringLiteral("円"),
                                              QStringLiteral("三角形")};
    // Two columns of two: kinds 1 and 2 sit at x 150 and 720 on y 300, and kinds 3 and 4 at the
    // same x on y 630.
    for (int k = 1; k <= 4; ++k) {
        auto *option = new QRadioButton(kindcaptions[std::size_t(k)], kinds);
        placed(option, QStringLiteral("ShapeStyle%1").arg(k), 150 + ((k - 1) % 2) * 570,
               300 + ((k - 1) / 2) * 330, 540, 300);
        // The accessible name pairs the sign with its word, for example "□ 長方形".
        option->setAccessibleName(kindcaptions[std::size_t(k)] + u' ' + kindnames[std::size_t(k)]);
        kindgroup->addButton(option, k);
        ShapeStyle[std::size_t(k)] = option;
    }

    auto *colours = placed(new QGroupBox(QStringLiteral("色"), this), QStringLiteral("colours"),
                           1500, 540, 1305, 960);
    auto *colourgroup = new QButtonGroup(this);
    const std::array<QString, 4> colournames = {QStringLiteral("黒"), QStringLiteral("赤"),
                                                QStringLiteral("緑"), QStringLiteral("紺")};
    for (int c = 0; c < 4; ++c) {
        // Every colour option shows the same "■" and differs only by palette, so the colour's word
        // goes into the accessible name, for example "■ 赤".
        auto *option = new QRadioButton(QStringLiteral("■"), colours);
        option->setAccessibleName(QStringLiteral("■ ") + colournames[std::size_t(c)]);
        placed(option, QStringLiteral("Shapecolor%1").arg(c), 150 + (c % 2) * 570,
               300 + (c / 2) * 330, 540, 300);
        QPalette palette = option->palette();
        // The text roles of the palette are set to the option's colour so the square is drawn in
        // that colour.
        palette.setColor(QPalette::WindowText, optioncolour(c));
        palette.setColor(QPalette::ButtonText, optioncolour(c));
        option->setPalette(palette);
        colourgroup->addButton(option, c);
        Shapecolor[std::size_t(c)] = option;
    }

    auto *sizes = placed(new QGroupBox(QStringLiteral("サイズ"), this), QStringLiteral("sizes"),
                         120, 1560, 2685, 1110);
    caption(sizes, QStringLiteral("A"), 150, 330, 300);
    SizeTextA = placed(new QLineEdit(sizes), QStringLiteral("SizeTextA"), 450, 300, 1650, 300);
    SizeTextA->setAccessibleName(QStringLiteral("A"));
    caption(sizes, QStringLiteral("ｍ"), 2190, 330, 300);
    // B's caption and unit are kept so kindchosen can hide them together with the field.
    m_labelB = caption(sizes, QStringLiteral("B"), 150, 690, 300);
    SizeTextB = placed(new QLineEdit(sizes), QStringLiteral("SizeTextB"), 450, 660, 1650, 300);
    SizeTextB->setAccessibleName(QStringLiteral("B"));
    m_unitB = caption(sizes, QStringLiteral("ｍ"), 2190, 690, 300);

    const std::array<QString, 4> picturenames = {
        QStringLiteral("LineDsp"), QStringLiteral("RectDsp"), QStringLiteral("CircleDsp"),
        QStringLiteral("TriDsp")};
    // All four samples share one place; kindchosen leaves only the one of the chosen kind visible.
    for (int k = 1; k <= 4; ++k) {
        auto *picture = new SamplePicture(ShapeKind(k), this);
        placed(picture, picturenames[std::size_t(k - 1)], 150, 2760, 2655, 1200);
        picture->setAccessibleName(QStringLiteral("見本: ") + kindnames[std::size_t(k)]);
        pictures[std::size_t(k - 1)] = picture;
    }
    // The C field and its captions are children of the triangle's sample, so they are visible only
    // while that sample is.
    SamplePicture *triangle = pictures[3];
    caption(triangle, QStringLiteral("C"), 570, 870, 300);
    SizeTextC = placed(new QLineEdit(triangle), QStringLiteral("SizeTextC"), 870, 840, 1050, 300);
    SizeTextC->setAccessibleName(QStringLiteral("C"));
    caption(triangle, QStringLiteral("ｍ"), 1980, 870, 300);

    CmdOK = placed(new QPushButton(QStringLiteral("確認"), this), QStringLiteral("CmdOK"), 360,
                   4050, 1020, 390);
    CmdCancel = placed(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), QStringLiteral("CmdCancel"),
                       1545, 4050, 1020, 390);
    CmdOK->setDefault(true);

    // The keypad lies under the size fields A and B, over the upper part of the pictures.
    Tenkeybase = new Tenkeypad(this);
    // 15 and 2730 twips from the dialog's top-left, which puts it under the A and B fields.
    Tenkeybase->move(shared::twips::topixelsrounded(15), shared::twips::topixelsrounded(2730));
    for (QLineEdit *field : {SizeTextA, SizeTextB, SizeTextC})
        Tenkeybase->attach(field);
    ShapeNametitle->installEventFilter(this);

    connect(kindgroup, &QButtonGroup::idClicked, this, &frmStyle::kindchosen);
    connect(colourgroup, &QButtonGroup::idClicked, this, &frmStyle::colourchosen);
    connect(CmdOK, &QPushButton::clicked, this, &frmStyle::okpressed);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Kind 2 is the rectangle, so a new dialog shows the rectangle sample with A and B.
    kindchosen(2);
    colourchosen(0);
}

bool frmStyle::eventFilter(QObject *watched, QEvent *event)
{
    // The name is taken whole on coming to it, however it was reached.
    if (watched == ShapeNametitle && event->type() == QEvent::FocusIn) {
        // Selecting on the next event-loop pass lets the click or key that gave focus finish
        // first. The focus check skips the selection if focus has already moved on.
        QTimer::singleShot(0, ShapeNametitle, [this] {
            if (ShapeNametitle->hasFocus())
                shared::selectwhole(ShapeNametitle);
        });
    }
    return QDialog::eventFilter(watched, event);
}

// Falls back to 2, the rectangle, when no kind option is checked.
int frmStyle::checkedkind() const
{
    for (int k = 1; k <= 4; ++k) {
        if (ShapeStyle[std::size_t(k)]->isChecked())
            return k;
    }
    return 2;
}

// Falls back to the first colour when none is checked.
int frmStyle::checkedcolour() const
{
    for (int c = 0; c < 4; ++c) {
        if (Shapecolor[std::size_t(c)]->isChecked())
            return c;
    }
    return 0;
}

// Called both by the button group, whose ids are the kind values, and from code with a kind from 1
// to 4.
void frmStyle::kindchosen(int kind)
{
    ShapeStyle[std::size_t(kind)]->setChecked(true);
    for (SamplePicture *picture : pictures)
        picture->setVisible(int(picture->kind()) == kind);
    // Only rectangle and triangle take a B size, so a line or a circle hides the B field, its
    // caption and its unit.
    const bool withb = kind == int(ShapeKind::Rectangle) || kind == int(ShapeKind::Triangle);
    for (QWidget *widget : std::initializer_list<QWidget *>{SizeTextB, m_labelB, m_unitB})
        widget->setVisible(withb);
}

void frmStyle::colourchosen(int option)
{
    Shapecolor[std::size_t(option)]->setChecked(true);
    for (SamplePicture *picture : pictures)
        picture->setoutline(optioncolour(option));
}

// With no shape selected (activeshape below 1) every field keeps what it held.
void frmStyle::fill()
{
    const int active = m_plan.activeshape();
    if (active < 1)
        return;
    const ShapeRow &row = m_plan.row(active);
    ShapeNametitle->setText(m_plan.elements(active).label.caption);
    // When kindof gives no kind, the kind options stay as they were.
    const auto kind = kindof(row);
    if (kind)
        kindchosen(int(*kind));
    const auto colour = std::find(shapecolours.begin(), shapecolours.end(), row.color);
    // A row colour not among shapecolours checks the first option and draws the samples in black,
    // without calling colourchosen.
    if (colour != shapecolours.end()) {
        colourchosen(int(colour - shapecolours.begin()));
    } else {
        Shapecolor[0]->setChecked(true);
        for (SamplePicture *picture : pictures)
            picture->setoutline(Qt::black);
    }
    // All three sizes are written whatever the kind, so hidden fields also carry the shape's
    // values.
    const Sizes sizes = shapesizes(row);
    SizeTextA->setText(sizetext(sizes.a));
    SizeTextB->setText(sizetext(sizes.b));
    SizeTextC->setText(sizetext(sizes.c));
}

// Example in twips: main left 1000, width 12000 gives left 1000 + 12000 − 3045 = 9955; top 500,
// height 9000 with a 600 bar gives 500 + 9000 − 600 − 4980 = 3920. A result below zero is clamped
// to 0.
void frmStyle::placeat(const QWidget *mainwindow, double bottombartwips)
{
    const shared::Placement main = shared::placementof(mainwindow);
    const double left = std::max(0.0, main.left + main.width - dialogwidth);
    const double top = std::max(0.0, main.top + main.height - bottombartwips - dialogheight);
    move(shared::twips::topixelsrounded(left), shared::twips::topixelsrounded(top));
}

void frmStyle::okpressed()
{
    namespace messages = shared::messages;
    m_plan.setchanged(true);
    StyleInput input;
    input.kind = ShapeKind(checkedkind());
    input.name = ShapeNametitle->text();
    // leadingnumber takes the number at the start of each field's text.
    input.a = shared::leadingnumber(SizeTextA->text());
    input.b = shared::leadingnumber(SizeTextB->text());
    input.c = shared::leadingnumber(SizeTextC->text());
    input.lengthv = m_plan.valuev();
    input.lengthh = m_plan.valueh();
    const StyleProblem problem = checkstyle(input);
    // On a warning the dialog stays open with the fields as typed, so the user can correct them.
    if (problem != StyleProblem::None) {
        const StyleMessage message = stylemessage(problem, input);
        messages::show(this, message.title, message.text, messages::Icon::Warning,
                       messages::Buttons::Ok);
        return;
    }
    // The colour passed is the shapecolours value of the checked option, not the option's index.
    if (!m_plan.applystyle(input.kind, input.name, input.a, input.b, input.c,
                           shapecolours[std::size_t(checkedcolour())])) {
        const StyleMessage message = unexpectedstylefailure();
        messages::show(this, message.title, message.text, messages::Icon::Critical,
                       messages::Buttons::OkCancel);
        return;
    }
    accept();
}

} // namespace floorplot
