#pragma once
// "消えた部屋": the rooms whose place names went from the working list, kept with their photo
// and notes. A place of the same name typed into the list takes them back; here the user
// removes those that are no longer wanted.
// Reads and removes records of rooms.

#include "sweepbook/core/datamanager.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace sweepbook {

class frmVanishedrooms : public QDialog
{
    Q_OBJECT
public:
    frmVanishedrooms(datamanager &data, QWidget *parent = nullptr);

    QListWidget *roomlist() const { return m_list; }
    // "削除": removes the checked rooms, after asking.
    void removechecked();

Q_SIGNALS:
    void roomsremoved();

private:
    void fill();

    datamanager &m_data;
    QListWidget *m_list = nullptr;
    QPushButton *m_remove = nullptr;
};

} // namespace sweepbook
