#pragma once
// The room panel ("Room"): the room of the selected list row with its name, its item count,
// its total and still open hours, its photo from "roomphotosbmp" and three notes on
// consumables and lamp types. The user picks or clears the photo and types the notes; every
// change asks the working list to rebuild the room table. A photo can come from anywhere: it is
// copied into "roomphotosbmp". Rooms whose place went from the list
// keep their photo and notes until the user removes them here ("消えた部屋").
// Reads worklist and rooms; writes the photo and notes of rooms.

#include "sweepbook/core/datamanager.h"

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
    frmRoom(datamanager &data, const QString &folder, std::function<int()> selectedrow,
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

Q_SIGNALS:
    void roominfomakerequested();

private:
    void notechanged(int j, const QString &text);
    // Shows "消えた部屋" while there are such rooms.
    void updatevanished();
    std::optional<int> selectedroom() const;
    // Shows the photo of that name; false, with the reason, where it cannot be read.
    bool showphoto(const QString &name, QString *error = nullptr);
    QString photofolder() const;
    void listitemchosen(QListWidgetItem *item);

    datamanager &m_data;
    QString m_folder;
    std::function<int()> m_selectedrow;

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
