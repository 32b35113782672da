/*
 * Builds the settings dialog from an array of six groups of rows, each row holding a chooser and a
 * text field. Rows are pushed in group order, and rule k is read and written through chooser(k)
 * and textfield(k). The constructor fills the fields from the caller's RuleTable, then connects
 * every chooser and field to describe. describe shows the rule of the last focused row, measured
 * against today. Only OK writes the fields back into the caller's table, which is held by
 * reference; any other way of closing leaves it untouched.
 */
#include "binroster/ui/frmSettings.h"

#include "binroster/core/ruledescription.h"
#include "shared/core/dates.h"
#include "shared/core/twips.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace binroster {

// One group of rows of the dialog; places are in twips.
struct frmSettings::Group
{
    // Name stems: each row's widgets get "_" and the row number appended, for example everyweek_0
    // to everyweek_6.
    const char *choosername;
    const char *textname;
    QString heading;
    QRect headingplace;
    QString sidelabel; // "毎月" or "毎週" beside the first row, if any
    QPoint sidelabelplace;
    bool days; // a day chooser (01–31, typing allowed) or a weekday chooser
    int chooserx;
    int chooserwidth;
    int unitx;
    int textx;
    int textwidth;
    int textheight;
    // One row per entry: the chooser sits at this top, and the unit label and text field are
    // placed relative to it.
    std::vector<int> rowtops;
};

namespace {

// Text fields are centred vertically on this height in buildgroup.
constexpr int chooserheight = 300;
constexpr int unitwidth = 465;
constexpr int unitheight = 255;
constexpr double dialogwidth = 8895;
constexpr double dialogheight = 7995;
// The line that describes a rule, added below the fields: the dialog grows by its height.
constexpr double descriptiontop = dialogheight;
// The dialog's fixed height is 7995 + 300 + 135 = 8430 twips.
constexpr double descriptionheight = 300;
constexpr double descriptionmargin = 135;

// Two-digit texts 01 to 31, so item index 0 is day 1.
QStringList daynames()
{
    QStringList names;
    for (int day = 1; day <= 31; ++day)
        names << QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
    return names;
}

QStringList weekdaynames()
{
    // Index 0 is Sunday, through index 6 for Saturday.
    return {QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
            QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土")};
}

QLabel *placedlabel(QWidget *parent, const QString &text, QRect twipsrect)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(
        shared::twips::rect(twipsrect.x(), twipsrect.y(), twipsrect.width(), twipsrect.height()));
    return label;
}

} // namespace

frmSettings::frmSettings(RuleTable &table, QWidget *parent)
    : QDialog(parent)
    , m_table(table)
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("設定"));
    // Fixed, so the rows placed in twips keep their places.
    setFixedSize(shared::twips::rect(0, 0, dialogwidth,
                                     descriptiontop + descriptionheight + descriptionmargin)
                     .size());

    // clang-format off
    const Group groups[] = {
        // chooser, text field, heading and its place, side label and its place, day chooser,
        // chooser x and width, unit x, text x, width and height, row tops
        {"everymonth_day", "everymonth_daytext", QStringLiteral("毎月指定日"), QRect(135, 225, 1185, 255),
         QStringLiteral("毎月"), QPoint(285, 630), true, 765, 840, 1725, 2310, 1590, 285,
         {540, 1050, 1560, 2010, 2490}},
        {"everyweek", "everyweektext", QStringLiteral("毎週指定曜日"), QRect(135, 3105, 1215, 255),
         QStringLiteral("毎週"), QPoint(240, 3720), false, 765, 945, 1860, 2400, 1605, 285,
         {3660, 4200, 4755, 5310, 5895, 6465, 7035}},
        {"firstweek", "firstweektext", QStringLiteral("第一週曜日"), QRect(4725, 210, 1185, 255),
         {}, {}, false, 5040, 1035, 6195, 6720, 1785, 270, {495, 990, 1500}},
        {"Secondweek", "secondweektext", QStringLiteral("第二週曜日"), QRect(4725, 1980, 1185, 255),
         {}, {}, false, 5040, 1020, 6195, 6720, 1785, 270, {2355, 2835, 3315}},
        {"Thirdweek", "thirdweektext", QStringLiteral("第三週曜日"), QRect(4620, 3855, 1185, 255),
         {}, {}, false, 5040, 990, 6195, 6720, 1785, 270, {4110, 4635, 5145}},
        {"fourthweek", "fourthweektext", QStringLiteral("第四週曜日"), QRect(4635, 5640, 1185, 255),
         {}, {}, false, 5040, 960, 6195, 6720, 1785, 270, {6045, 6525, 7020}},
    };
    // clang-format on
    for (const Group &group : groups)
        buildgroup(group);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okcommand"));
    ok->setGeometry(shared::twips::rect(7140, 7440, 1515, 435));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmSettings::storeandclose);

    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("ruledescription"));
    m_description->setGeometry(shared::twips::rect(
        descriptionmargin, descriptiontop, dialogwidth - 2 * descriptionmargin, descriptionheight));
    m_description->setFrameShape(QFrame::StyledPanel);
    m_description->setFrameShadow(QFrame::Sunken);

    // Filled before describe is connected, so filling the rows does not call describe once per
    // row.
    filltable();

    for (int k = 0; k < rulecount; ++k) {
        connect(chooser(k), &QComboBox::currentIndexChanged, this, &frmSettings::describe);
        connect(chooser(k), &QComboBox::editTextChanged, this, &frmSettings::describe);
        connect(textfield(k), &QLineEdit::textChanged, this, &frmSettings::describe);
        // Focus on any of a rule's widgets decides which rule is described.
        chooser(k)->installEventFilter(this);
        if (chooser(k)->lineEdit()) // an editable chooser's line edit takes the focus too
            chooser(k)->lineEdit()->installEventFilter(this);
        textfield(k)->installEventFilter(this);
    }
    describe();
}

bool frmSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int k = 0; k < rulecount; ++k) {
            if (watched == chooser(k) || watched == textfield(k) ||
                watched == chooser(k)->lineEdit()) {
                // describe runs again only when the focused rule changes; edits within the same
                // rule reach describe through the connected signals.
                if (m_describedrule != k) {
                    m_describedrule = k;
                    describe();
                }
                break;
            }
        }
    }
    // Focus events are always passed on, never eaten.
    return QDialog::eventFilter(watched, event);
}

void frmSettings::describe()
{
    if (m_describedrule < 0) {
        m_description->setText(QStringLiteral("選んだ欄の決まりと、次の収集日をここに表示します"));
        return;
    }
    // Reads the fields as they stand, not m_table, so edits not yet stored show at once.
    m_description->setText(ruledescription(fieldstable(), m_describedrule, shared::clock::today()));
}

void frmSettings::buildgroup(const Group &group)
{
    placedlabel(this, group.heading, group.headingplace);
    if (!group.sidelabel.isEmpty())
        placedlabel(this, group.sidelabel,
                    QRect(group.sidelabelplace, QSize(unitwidth, unitheight)));
    const QString unit = group.days ? QStringLiteral("日") : QStringLiteral("曜日");
    for (std::size_t row = 0; row < group.rowtops.size(); ++row) {
        const int top = group.rowtops[row];
        const QString suffix = u'_' + QString::number(row);

        auto *chooser = new QComboBox(this);
        chooser->setObjectName(QLatin1String(group.choosername) + suffix);
        chooser->addItems(group.days ? daynames() : weekdaynames());
        if (group.days) {
            chooser->setEditable(true);
            chooser->setInsertPolicy(QComboBox::NoInsert);
            chooser->setCompleter(nullptr); // what is typed stays as typed
        }
        chooser->setGeometry(
            shared::twips::rect(group.chooserx, top, group.chooserwidth, chooserheight));
        m_choosers.push_back(chooser);

        placedlabel(this, unit, QRect(group.unitx, top + 30, unitwidth, unitheight));

        auto *field = new QLineEdit(this);
        field->setObjectName(QLatin1String(group.textname) + suffix);
        field->setGeometry(shared::twips::rect(group.textx,
                                               top + (chooserheight - group.textheight) / 2,
                                               group.textwidth, group.textheight));
        m_textfields.push_back(field);
    }
}

void frmSettings::filltable()
{
    for (int k = 0; k < rulecount; ++k) {
        const Rule &rule = m_table[std::size_t(k)];
        QComboBox *box = chooser(k);
        // The stored choice is a number rounded to the nearest index, so 2.6 picks item 3.
        const double picked = std::nearbyint(rule.choice);
        // A choice outside the list (only a hand-edited file holds one) shows nothing picked.
        box->setCurrentIndex(picked >= 0 && picked < box->count() ? int(picked) : -1);
        if (box->isEditable() && box->currentIndex() < 0)
            box->setEditText(QString());
        textfield(k)->setText(rule.text);
    }
}

int frmSettings::pickedindex(const QComboBox *chooser)
{
    const int index = chooser->currentIndex();
    if (index < 0)
        return -1;
    // Typed text that differs from the selected item gives −1; typing "5" while "05" is selected
    // counts as nothing picked.
    if (chooser->isEditable() && chooser->currentText() != chooser->itemText(index))
        return -1;
    return index;
}

RuleTable frmSettings::fieldstable() const
{
    RuleTable table;
    for (int k = 0; k < rulecount; ++k)
        table[std::size_t(k)] = {double(pickedindex(chooser(k))), textfield(k)->text()};
    return table;
}

void frmSettings::storeandclose()
{
    // Overwrites the caller's table through the reference; accept ends exec in the caller.
    m_table = fieldstable();
    accept();
}

} // namespace binroster
