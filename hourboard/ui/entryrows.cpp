#include "hourboard/ui/entryrows.h"

#include "shared/core/twips.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace hourboard {

namespace {

struct Place
{
    const char *name;
    const char16_t *caption; // of the column in the header, for assistive technology
    double left;
    double width;
};

const Place &placeof(Column column)
{
    static const Place places[3] = {
        {"lblName", u"予定", 120, 1455},
        {"inTimeText", u"始", 1680, 450},
        {"outtimeText", u"終", 2280, 450},
    };
    return places[int(column)];
}

constexpr double boxheight = 270;

} // namespace

EntryRows::EntryRows(QWidget *surface)
    : QObject(surface)
    , m_surface(surface)
{}

QLineEdit *EntryRows::makebox(int row, Column column)
{
    const Place &place = placeof(column);
    auto *box = new QLineEdit(m_surface);
    box->setObjectName(QLatin1String(place.name) + QString::number(row));
    box->setAccessibleName(QString::fromUtf16(place.caption) + u' ' + QString::number(row));
    box->setFrame(false);
    if (column != Column::Name) {
        // A time box is just wide enough for "17:30": the line edit's own inner margin goes,
        // and its digits are set a little smaller.
        box->setTextMargins(-2, 0, -2, 0);
        QFont font = box->font();
        font.setPointSizeF(8);
        box->setFont(font);
    }
    box->setGeometry(shared::twips::rect(place.left, rowheight * (row - 1) + rowheight / 2,
                                         place.width, boxheight));
    box->setProperty("row", row);
    box->setProperty("column", int(column));
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this,
            [this, row, column] { Q_EMIT textchanged(row, column); });
    box->show();
    return box;
}

void EntryRows::append()
{
    const int row = count() + 1;
    m_rows.push_back(
        {makebox(row, Column::Name), makebox(row, Column::Start), makebox(row, Column::End)});
}

void EntryRows::removelast()
{
    if (m_rows.empty())
        return;
    const Row row = m_rows.back();
    m_rows.pop_back();
    for (QLineEdit *box : {row.name, row.start, row.end}) {
        box->removeEventFilter(this);
        box->disconnect(this);
        delete box;
    }
}

void EntryRows::removeall()
{
    while (!m_rows.empty())
        removelast();
}

QLineEdit *EntryRows::box(int row, Column column) const
{
    if (row < 1 || row > count())
        return nullptr;
    const Row &boxes = m_rows[std::size_t(row - 1)];
    switch (column) {
    case Column::Name:
        return boxes.name;
    case Column::Start:
        return boxes.start;
    case Column::End:
        return boxes.end;
    }
    return nullptr;
}

Entry EntryRows::texts(int row) const
{
    if (row < 1 || row > count())
        return {};
    const Row &boxes = m_rows[std::size_t(row - 1)];
    return {boxes.name->text(), boxes.start->text(), boxes.end->text()};
}

void EntryRows::settexts(int row, const Entry &entry)
{
    if (row < 1 || row > count())
        return;
    const Row &boxes = m_rows[std::size_t(row - 1)];
    boxes.name->setText(entry.name);
    boxes.start->setText(entry.start);
    boxes.end->setText(entry.end);
}

bool EntryRows::locate(const QObject *watched, int &row, Column &column) const
{
    const QVariant rowvalue = watched->property("row");
    if (!rowvalue.isValid())
        return false;
    row = rowvalue.toInt();
    column = Column(watched->property("column").toInt());
    return true;
}

bool EntryRows::eventFilter(QObject *watched, QEvent *event)
{
    int row = 0;
    Column column = Column::Name;
    if (event->type() == QEvent::FocusIn && locate(watched, row, column)) {
        Q_EMIT focused(row, column);
    } else if (event->type() == QEvent::KeyPress && locate(watched, row, column)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up ||
            key == Qt::Key_Down) {
            Q_EMIT navigationkey(row, column, key);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace hourboard
