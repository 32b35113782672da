#pragma once
// The room panel ("Room"): the room of the selected list row with its name, its item count,
// its total and still open hours, its photo from "roomphotosbmp" and three notes on
// consumables and lamp types. The user picks or clears the photo and types the notes; every
// change is a step of the workbook's undo stack, after which the room table is rebuilt (a note
// typed into one box is one step). A photo can come from anywhere: it is copied into
// "roomphotosbmp". Rooms whose place went from the list keep their photo and notes until the
// user removes them here ("消えた部屋").
// Reads worklist and rooms; writes the photo and notes of rooms.

#include "sweepbook/core/datamanager.h"
#include "sweepbook/ui/workbookedits.h"

#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace sweepbook {

class ButtonLabel;
class PhotoBox;

class frmRoom : public QWidget
{
    Q_OBJECT
public:
    // selectedrow gives the selected row number of the working list.
    frmRoom(Workbookedits &edits, const QString &folder, std::function<int()> selectedrow,
            QWidget *parent = nullptr);

    void showroom(int k);
    void shownoroom();
    // The name of room k, shown again while its place is typed over.
    void showname(int k);
    // The total and open hours of room k, shown again after its rows' hours, cycles or
    // completion dates changed.
    void showhours(int k);

    // "写真": shows the photo list (the pictures of the photo folder, after "ファイルから…"),
    // or hides it when it is shown.
    void togglephotolist();
    // A file chosen in the photo list becomes the photo of the selected row's room.
    void choosephoto(const QString &name);
    // "ファイルから…": a picture chosen anywhere is copied into the photo folder and becomes
    // the photo of the selected row's room.
    void choosephotofile();
    // "取り消し": the selected row's room has no photo any more.
    void removephoto();

    bool hasphoto() const;
    PhotoBox *roomimage() const { return m_roomimage; }

    // "消えた部屋": the rooms whose place went from the list, to be removed by the user.
    void showvanishedrooms();

protected:
    // Coming back to a note begins a new step.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void notechanged(int j, const QString &text);
    // Shows "消えた部屋" while there are such rooms.
    void updatevanished();
    std::optional<int> selectedroom() const;
    // Changes the selected row's room k as one step, with caption; session: a note's.
    void changeroom(int k, const std::function<void(Room &)> &change, const QString &caption,
                    int session = 0);
    // Shows the photo of that name; false, with the reason, where it cannot be read.
    bool showphoto(const QString &name, QString *error = nullptr);
    QString photofolder() const;
    void listitemchosen(QListWidgetItem *item);

    Workbookedits &m_edits;
    datamanager &m_data;
    QString m_folder;
    std::function<int()> m_selectedrow;
    int m_notesession = 0; // what is typed into one note box of the room shown is one step
    int m_notebox = -1;

    QLabel *m_roomlabel = nullptr;
    QLabel *m_lblKoumokusuu = nullptr;
    QLabel *m_lbltimesum = nullptr;
    QLabel *m_lblNocompletetimesum = nullptr;
    PhotoBox *m_roomimage = nullptr;
    QListWidget *m_roomphotos = nullptr;
    ButtonLabel *m_vanished = nullptr;
    std::array<QLineEdit *, notesperroom> m_roommemo{};
};

} // namespace sweepbook
