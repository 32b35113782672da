/*
 * A panel showing the room of the working list's selected row: its name, item count, total and
 * still-open hours, photo and notes. The caller supplies selectedrow, and selectedroom maps it to
 * a room index through the workbook data; showroom or shownoroom fills the panel. Choosing,
 * importing or removing a photo and typing a note all go through changeroom, which hands the edit
 * to Workbookedits with a caption. Note edits share a session number until focus enters a box,
 * another box is typed in, or another room is shown. The "消えた部屋" button shows only while the data
 * has vanished rooms.
 */
#include "sweepbook/ui/frmRoom.h"

#include "shared/core/dates.h"
#include "shared/core/numbers.h"
#include "shared/core/programfolder.h"
#include "shared/core/twips.h"
#include "shared/ui/appearance.h"
#include "shared/ui/filedialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/picturefile.h"
#include "shared/ui/undokeys.h"
#include "sweepbook/ui/activechild.h"
#include "sweepbook/ui/buttonlabel.h"
#include "sweepbook/ui/frmVanishedrooms.h"
#include "sweepbook/ui/photobox.h"
#include "sweepbook/ui/photoimport.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardPaths>

namespace sweepbook {

namespace {

// Places a label at a rectangle the caller has already worked out; boxed adds a frame.
QLabel *label(QWidget *parent, const char *name, const QString &text, QRect place,
              bool boxed = false)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(place);
    if (boxed)
        l->setFrameShape(QFrame::Box);
    return l;
}

} // namespace

frmRoom::frmRoom(Workbookedits &edits, const QString &folder, std::function<int()> selectedrow,
                 QWidget *parent)
    : QWidget(parent)
    , m_edits(edits)
    , m_data(edits.data())
    , m_folder(folder)
    , m_selectedrow(std::move(selectedrow))
{
    using shared::twips::rect;
    setObjectName(QStringLiteral("frmRoom"));
    setWindowTitle(QStringLiteral("Room"));
    // Sizes and places are given in twips and turned into pixels through shared::twips.
    resize(shared::twips::topixelsrounded(9000), shared::twips::topixelsrounded(2000));

    m_roomlabel = label(this, "roomlabel", {}, rect(210, 75, 1155, 285));
    m_roomlabel->setFont(shared::appearance::face(QStringLiteral("ＭＳ Ｐゴシック"), 14.25));
    label(this, "Label5", QStringLiteral("項目数"), rect(270, 585, 885, 210));
    m_lblKoumokusuu = label(this, "lblKoumokusuu", {}, rect(1395, 540, 705, 240), true);
    // The item count label fills its background with the system window colours, unlike the other
    // value labels.
    m_lblKoumokusuu->setAutoFillBackground(true);
    QPalette windowcolours = m_lblKoumokusuu->palette();
    windowcolours.setColor(
        QPalette::Window,
        shared::appearance::systemcolour(shared::appearance::SystemColour::WindowBackground));
    windowcolours.setColor(QPalette::WindowText, shared::appearance::systemcolour(
                                                     shared::appearance::SystemColour::WindowText));
    m_lblKoumokusuu->setPalette(windowcolours);
    label(this, "Label3", QStringLiteral("所要時間計"), rect(150, 855, 990, 210));
    m_lbltimesum = label(this, "lbltimesum", {}, rect(1395, 855, 705, 240), true);
    QLabel *open =
        label(this, "Label4", QStringLiteral("所要時間未完了分"), rect(150, 1155, 945, 450));
    open->setWordWrap(true);
    m_lblNocompletetimesum =
        label(this, "lblNocompletetimesum", {}, rect(1395, 1170, 705, 240), true);

    auto *photo = new ButtonLabel(QStringLiteral("写真"), QColor(192, 255, 255), this);
    photo->setObjectName(QStringLiteral("lblRoomPhoto"));
    photo->setGeometry(rect(3375, 75, 735, 270));
    connect(photo, &ButtonLabel::pressed, this, &frmRoom::togglephotolist);
    auto *remove = new ButtonLabel(QStringLiteral("取り消し"), QColor(255, 192, 192), this);
    remove->setObjectName(QStringLiteral("roomimagedelete"));
    remove->setGeometry(rect(4470, 75, 705, 270));
    connect(remove, &ButtonLabel::pressed, this, &frmRoom::removephoto);

    m_roomimage = new PhotoBox(this);
    m_roomimage->setObjectName(QStringLiteral("roomimage"));
    m_roomimage->setAccessibleName(QStringLiteral("部屋の写真"));
    m_roomimage->setGeometry(rect(3570, 345, 1800, 1170));

    m_roomphotos = new QListWidget(this);
    m_roomphotos->setObjectName(QStringLiteral("roomphotos"));
    m_roomphotos->setAccessibleName(QStringLiteral("写真のファイル"));
    m_roomphotos->setGeometry(rect(3735, 435, 1710, 1350));
    m_roomphotos->hide();
    connect(m_roomphotos, &QListWidget::itemClicked, this, &frmRoom::listitemchosen);
    connect(m_roomphotos, &QListWidget::itemActivated, this, &frmRoom::listitemchosen);

    m_vanished = new ButtonLabel(QStringLiteral("消えた部屋"), QColor(255, 255, 192), this);
    m_vanished->setObjectName(QStringLiteral("vanishedrooms"));
    m_vanished->setGeometry(rect(7320, 45, 1020, 255));
    m_vanished->hide();
    connect(m_vanished, &ButtonLabel::pressed, this, &frmRoom::showvanishedrooms);

    const QString notes = QStringLiteral("消耗品・照明型番");
    label(this, "infolabel01", notes, rect(5715, 60, 1530, 240));
    const QRect places[notesperroom] = {rect(5730, 330, 2610, 285), rect(5715, 735, 2610, 285),
                                        rect(5715, 1140, 2610, 285)};
    for (int j = 0; j < notesperroom; ++j) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("roommemo%1").arg(j));
        box->setAccessibleName(QStringLiteral("%1 %2").arg(notes).arg(j + 1));
        box->setGeometry(places[j]);
        connect(box, &QLineEdit::textChanged, this,
                [this, j](const QString &text) { notechanged(j, text); });
        shared::leaveundokeys(box);
        // The panel's eventFilter resets the note session when this box gets focus.
        box->installEventFilter(this);
        m_roommemo[std::size_t(j)] = box;
    }
}

QString frmRoom::photofolder() const
{
    return shared::infolder(m_folder, QStringLiteral("roomphotosbmp"));
}

// Returns whether a picture is now shown. An empty name clears the box and returns false. An
// unreadable file leaves a placeholder with its name and error, and fills error only when the
// caller passes one.
bool frmRoom::showphoto(const QString &name, QString *error)
{
    if (name.isEmpty()) {
        m_roomimage->clear();
        return false;
    }
    // Read at twice the box's size, so that it stays sharp where the box grows.
    const shared::picturefile::Picture picture = shared::picturefile::readinfolder(
        photofolder(), name, m_roomimage->size() * m_roomimage->devicePixelRatioF() * 2);
    if (!picture.ok()) {
        m_roomimage->setplaceholder(name, picture.error);
        if (error)
            *error = picture.error;
        return false;
    }
    m_roomimage->setpicture(picture.image);
    return true;
}

bool frmRoom::hasphoto() const
{
    return m_roomimage->haspicture();
}

void frmRoom::showname(int k)
{
    m_roomlabel->setText(m_data.rooms[k].name);
    // The label grows to the name's width instead of cutting it off.
    m_roomlabel->adjustSize();
}

void frmRoom::showroom(int k)
{
    // Showing a room starts a fresh note session, so typing here never joins the previous room's
    // session.
    m_notesession = 0;
    const Room &room = m_data.rooms[k];
    showname(k);
    updatevanished();
    m_lblKoumokusuu->setText(room.itemcount);
    showphoto(room.photo); // a missing or unreadable photo shows no picture
    for (int j = 0; j < notesperroom; ++j)
        m_roommemo[std::size_t(j)]->setText(room.notes[std::size_t(j)]);
    showhours(k);
}

void frmRoom::showhours(int k)
{
    // The hours are worked out against today's date each time the room is shown.
    const RoomHours hours = m_data.roomhours(k, shared::clock::today());
    m_lbltimesum->setText(shared::signednumbertext(hours.total));
    m_lblNocompletetimesum->setText(shared::signednumbertext(hours.open));
}

void frmRoom::shownoroom()
{
    m_notesession = 0;
    m_roomlabel->clear();
    updatevanished();
    m_lblKoumokusuu->clear();
    m_lbltimesum->clear();
    m_lblNocompletetimesum->clear();
    m_roomimage->clear();
    for (QLineEdit *box : m_roommemo)
        box->clear();
}

std::optional<int> frmRoom::selectedroom() const
{
    // Empty when the selected row belongs to no room.
    return m_data.roomofrow(m_selectedrow());
}

void frmRoom::changeroom(int k, const std::function<void(Room &)> &change, const QString &caption,
                         int session)
{
    // The change is applied to the room inside the workbook data through the callback. The row
    // handed on is one less than what selectedrow returns.
    m_edits.changerooms([k, &change](datamanager &data) { change(data.rooms[k]); },
                        m_selectedrow() - 1, session, caption, this);
}

namespace {
const QString fromfile = QStringLiteral("ファイルから…");
const QString title = QStringLiteral("Sweepbook");
} // namespace

void frmRoom::togglephotolist()
{
    // A second press on "写真" hides the list again.
    if (m_roomphotos->isVisible()) {
        m_roomphotos->hide();
        return;
    }
    // The folder is listed afresh, so that photos put there meanwhile can be chosen.
    m_roomphotos->clear();
    auto *other = new QListWidgetItem(fromfile, m_roomphotos);
    QFont italic = other->font();
    italic.setItalic(true);
    other->setFont(italic);
    // The "ファイルから…" entry is marked in UserRole, so listitemchosen can tell it from a file that
    // happens to have the same name.
    other->setData(Qt::UserRole, true);
    // Only these extensions are listed, sorted by name without regard to case.
    m_roomphotos->addItems(QDir(photofolder())
                               .entryList({QStringLiteral("*.bmp"), QStringLiteral("*.png"),
                                           QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")},
                                          QDir::Files, QDir::Name | QDir::IgnoreCase));
    // Within the panel, so that its last entries can be scrolled to.
    m_roomphotos->resize(m_roomphotos->width(), std::clamp(height() - m_roomphotos->y() - 4,
                                                           shared::twips::topixelsrounded(600),
                                                           shared::twips::topixelsrounded(1350)));
    m_roomphotos->show();
    m_roomphotos->raise();
}

void frmRoom::listitemchosen(QListWidgetItem *item)
{
    if (item->data(Qt::UserRole).toBool())
        choosephotofile();
    else
        choosephoto(item->text());
}

void frmRoom::choosephotofile()
{
    namespace messages = shared::messages;
    m_roomphotos->hide();
    if (!selectedroom())
        return; // the selected row belongs to no room
    QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QDir::homePath();
    const QString source = shared::filedialogs::getopenfilename(
        this, QStringLiteral("写真を選ぶ"), start,
        QStringLiteral("写真 (*.bmp *.png *.jpg *.jpeg *.BMP *.PNG *.JPG *.JPEG);;"
                       "すべてのファイル (*)"));
    if (source.isEmpty())
        return;
    // The file is copied into the photo folder first. It is then chosen by the name importphoto
    // reports, so it passes the same checks as a listed photo.
    const ImportedPhoto imported = importphoto(source, photofolder());
    if (!imported.ok) {
        messages::show(this, title, imported.error, messages::Icon::Warning);
        return;
    }
    choosephoto(imported.name);
}

void frmRoom::choosephoto(const QString &name)
{
    namespace messages = shared::messages;
    m_roomphotos->hide();
    if (name.isEmpty())
        return;
    const std::optional<int> room = selectedroom();
    if (!room)
        return; // the selected row belongs to no room
    // A comma is refused rather than replaced, since the stored name must match the file on disk.
    if (name.contains(u',')) {
        messages::show(this, title,
                       QStringLiteral("名前に「,」を含む写真は登録できません:\n%1").arg(name),
                       messages::Icon::Warning);
        return;
    }
    // The picture is shown before anything is stored, and only a readable one is stored. On
    // failure the room's stored photo is shown again, so the box agrees with the workbook.
    if (QString reason; !showphoto(name, &reason)) {
        showphoto(m_data.rooms[*room].photo);
        messages::show(this, title,
                       QStringLiteral("写真として読めませんでした:\n%1\n%2")
                           .arg(shared::infolder(photofolder(), name), reason),
                       messages::Icon::Warning);
        return;
    }
    changeroom(
        *room, [&name](Room &changed) { changed.photo = name; }, QStringLiteral("写真"));
}

void frmRoom::removephoto()
{
    m_roomphotos->hide();
    const std::optional<int> room = selectedroom();
    if (!room)
        return;
    // The box is cleared at once; the stored name is cleared through changeroom.
    m_roomimage->clear();
    changeroom(
        *room, [](Room &changed) { changed.photo.clear(); }, QStringLiteral("写真の取り消し"));
}

void frmRoom::updatevanished()
{
    const qsizetype count = m_data.vanishedrooms().size();
    m_vanished->setVisible(count > 0);
    m_vanished->setToolTip(
        QStringLiteral("作業リストから場所の名前が消えた部屋の写真とメモ: %1 件").arg(count));
}

void frmRoom::showvanishedrooms()
{
    frmVanishedrooms dialog(m_edits, this);
    connect(&dialog, &frmVanishedrooms::roomsremoved, this, &frmRoom::updatevanished);
    // Modal. The button's visibility and count are refreshed each time the dialog removes rooms.
    dialog.exec();
}

bool frmRoom::eventFilter(QObject *watched, QEvent *event)
{
    // Focus entering any note box ends the current typing session, so the next edit takes a new
    // session number.
    if (event->type() == QEvent::FocusIn)
        m_notesession = 0;
    return QWidget::eventFilter(watched, event);
}

void frmRoom::notechanged(int j, const QString &text)
{
    if (!isactivechild(this))
        return;
    const std::optional<int> room = selectedroom();
    if (!room)
        return;
    // A "," would split the note when the workbook is read again.
    QString stored = text;
    stored.replace(u',', u'、');
    // Text equal to the stored note, such as the text showroom puts in, writes nothing. For
    // example, "A,B" becomes "A、B", and if that is already stored, nothing changes.
    if (stored == m_data.rooms[*room].notes[std::size_t(j)])
        return;
    // Edits share one session number from newsession. A new number is taken when the session was
    // reset or a different box is typed in. Typing in box 0 and then box 1 gives two sessions.
    if (m_notesession == 0 || m_notebox != j) {
        m_notesession = m_edits.newsession();
        m_notebox = j;
    }
    changeroom(
        *room, [j, &stored](Room &changed) { changed.notes[std::size_t(j)] = stored; },
        QStringLiteral("消耗品・照明型番"), m_notesession);
}

} // namespace sweepbook
