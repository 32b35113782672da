#pragma once
// "消えた部屋": the rooms whose place names went from the working list, kept with their photo
// and notes. A place of the same name typed into the list takes them back; here the user
// removes those that are no longer wanted, as one step of the workbook's undo stack.
// Reads and removes records of rooms.

#include "sweepbook/core/datamanager.h"
#include "sweepbook/ui/workbookedits.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace sweepbook {

class frmVanishedrooms : public QDialog
{
    Q_OBJECT
public:
    frmVanishedrooms(Workbookedits &edits, QWidget *parent = nullptr);

    QListWidget *roomlist() const { return m_list; }
    // "削除": removes the checked rooms, after asking.
    void removechecked();

Q_SIGNALS:
    void roomsremoved();

private:
    void fill();

    Workbookedits &m_edits;
    QListWidget *m_list = nullptr;
    QPushButton *m_remove = nullptr;
};

} // namespace sweepbook
