/*
 * Builds a fixed-size dialog that asks for a signed number of minutes and a check box choice, both
 * preset from the caller's values. Once the dialog is accepted, the caller reads them back through
 * minutes() and chainonly().
 */
#include "hourboard/ui/shiftdialog.h"

#include "hourboard/core/shift.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace hourboard {

ShiftDialog::ShiftDialog(int minutes, bool chainonly, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ShiftDialog"));
    setWindowTitle(QStringLiteral("以降をずらす"));

    m_minutes = new QSpinBox(this);
    m_minutes->setObjectName(QStringLiteral("minutes"));
    // The range is symmetric, so moving earlier and moving later are bounded alike; a preset value
    // outside it is clamped by the spin box.
    m_minutes->setRange(-largestshift, largestshift);
    m_minutes->setValue(minutes);
    m_minutes->setAccessibleName(QStringLiteral("分"));
    m_minutes->setToolTip(QStringLiteral("遅らせる分数。早めるときはマイナスで入力します。"));
    auto *unit = new QLabel(QStringLiteral("分"), this);
    unit->setBuddy(m_minutes);

    m_chainonly = new QCheckBox(QStringLiteral("続いている予定だけ"), this);
    m_chainonly->setObjectName(QStringLiteral("chainonly"));
    m_chainonly->setChecked(chainonly);
    m_chainonly->setToolTip(
        QStringLiteral("選んだ予定から、前の予定の終わりにすぐ始まる予定だけをずらします。"));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    // As the default button, Enter pressed in the spin box accepts the dialog.
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *amount = new QHBoxLayout;
    amount->addWidget(m_minutes, 1);
    amount->addWidget(unit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(amount);
    layout->addWidget(m_chainonly);
    layout->addWidget(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int ShiftDialog::minutes() const
{
    m_minutes->interpretText(); // what is typed counts, even without Enter
    return m_minutes->value();
}

bool ShiftDialog::chainonly() const
{
    return m_chainonly->isChecked();
}

void ShiftDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus is set after the base handler, once the dialog is shown; selecting the text lets a
    // typed number replace the preset one at once.
    m_minutes->setFocus(Qt::OtherFocusReason);
    m_minutes->selectAll();
}

} // namespace hourboard
