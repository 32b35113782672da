/*
 * A dialog that shows one checkable line for each room the data reports as vanished, and removes
 * the rooms the user checks. The constructor fills the list through fill. "削除" runs removechecked,
 * which collects the checked room indices, asks for confirmation, and removes those rooms inside
 * one changerooms call on the workbook edits. It then refills the list from the data and emits
 * roomsremoved so the owner can follow.
 */
#include "sweepbook/ui/frmVanishedrooms.h"

#include "shared/ui/messages.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace sweepbook {

namespace {

const QString title = QStringLiteral("Sweepbook");

// One line for a room: its name, then its photo and notes.
QString describe(const Room &room)
{
    QStringList kept;
    if (!room.photo.isEmpty())
        kept << QStringLiteral("写真 ") + room.photo;
    for (const QString &note : room.notes) {
        if (!note.isEmpty())
            kept << note;
    }
    const QString name = room.name.isEmpty() ? QStringLiteral("(名前なし)") : room.name;
    return name + QStringLiteral("：") + kept.join(QStringLiteral("、"));
}

} // namespace

frmVanishedrooms::frmVanishedrooms(Workbookedits &edits, QWidget *parent)
    : QDialog(parent)
    , m_edits(edits)
{
    setObjectName(QStringLiteral("frmVanishedrooms"));
    setWindowTitle(QStringLiteral("消えた部屋"));
    auto *layout = new QVBoxLayout(this);
    auto *explanation = new QLabel(
        QStringLiteral("作業リストから場所の名前が消えた部屋の写真とメモです。\n"
                       "同じ名前の場所をリストに入力すると、その部屋の写真とメモに戻ります。"),
        this);
    layout->addWidget(explanation);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("roomlist"));
    m_list->setAccessibleName(QStringLiteral("消えた部屋"));
    layout->addWidget(m_list);

    auto *buttons = new QDialogButtonBox(this);
    m_remove = buttons->addButton(QStringLiteral("削除(&D)"), QDialogButtonBox::ActionRole);
    m_remove->setObjectName(QStringLiteral("cmdRemove"));
    QPushButton *close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(m_remove, &QPushButton::clicked, this, &frmVanishedrooms::removechecked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(520, 280);
    fill();
}

void frmVanishedrooms::fill()
{
    m_list->clear();
    for (int k : m_edits.data().vanishedrooms()) {
        auto *item = new QListWidgetItem(describe(m_edits.data().rooms[k]), m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // Each item carries its room index, so removechecked works on room indices rather than on
        // positions in the list.
        item->setData(Qt::UserRole, k);
    }
    // With no vanished rooms left, for example after the last one was removed, "削除" is disabled.
    m_remove->setEnabled(m_list->count() > 0);
}

void frmVanishedrooms::removechecked()
{
    namespace messages = shared::messages;
    QList<int> checked;
    QStringList names;
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem *item = m_list->item(i);
        if (item->checkState() == Qt::Checked) {
            checked.prepend(item->data(Qt::UserRole).toInt()); // the last one first
            names << item->text();
        }
    }
    // When nothing is checked, an information message is shown and the data is left unchanged.
    if (checked.isEmpty()) {
        messages::show(this, title, QStringLiteral("削除する部屋に印を付けてください。"),
                       messages::Icon::Information);
        return;
    }
    if (messages::show(this, title,
                       QStringLiteral("次の部屋の写真とメモを削除しますか。\n%1\n"
                                      "(写真のファイルは写真のフォルダに残ります。)")
                           .arg(names.join(u'\n')),
                       messages::Icon::Question,
                       messages::Buttons::OkCancel) != messages::Answer::Ok)
        return;
    // All checked rooms are removed inside a single changerooms call under the caption "消えた部屋の削除",
    // so one undo brings them all back.
    m_edits.changerooms(
        [&checked](datamanager &data) {
            for (int k : std::as_const(checked))
                data.removeroom(k);
        },
        -1, 0, QStringLiteral("消えた部屋の削除"), this);
    // The list is rebuilt from the data, so the removed rooms drop out and the indices stored in
    // the items match the rooms that remain.
    fill();
    emit roomsremoved();
}

} // namespace sweepbook
