/*
 * Keeps the texts of every row in m_texts, and beside it m_boxes, whose slots stay empty until
 * makeboxes gives a row its three line edits on the current layer. A row's texts change in one of
 * two ways. Through its box, the textChanged handler writes into m_texts and reports the old text.
 * Through settext, a row without boxes is written and reported directly. One event filter watches
 * the surface, to keep the layer its size, and every box, turning focus and navigation keys into
 * signals. removeall swaps the whole layer for a new one.
 */
#include "hourboard/ui/entryrows.h"

#include "shared/core/twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <utility>

namespace hourboard {

namespace {

// Twips: the height of every box.
constexpr double boxheight = 270;

// Maps a column to the Entry member holding its text; Name, like any value outside the three,
// falls through to name.
QString Entry::*fieldof(Column column)
{
    switch (column) {
    case Column::Name:
        break;
    case Column::Start:
        return &Entry::start;
    case Column::End:
        return &Entry::end;
    }
    return &Entry::name;
}

} // namespace

EntryRows::EntryRows(QWidget *surface, const RowColumns &columns)
    : QObject(surface)
    , m_surface(surface)
    , m_columns(columns)
{
    newlayer();
    m_surface->installEventFilter(this);
}

void EntryRows::newlayer()
{
    m_layer = new QWidget(m_surface);
    m_layer->setObjectName(QStringLiteral("rowlayer"));
    m_layer->setGeometry(m_surface->rect());
    m_layer->show();
}

QLineEdit *EntryRows::makebox(int row, Column column)
{
    // The name (its object name, and its caption in the header for assistive technology) and
    // the place of each column's box.
    static const char *const names[3] = {"lblName", "inTimeText", "outtimeText"};
    static const char16_t *const captions[3] = {u"予定", u"始", u"終"};
    // Only the end column's left depends on the columns given; the other two lefts are fixed.
    const double lefts[3] = {RowColumns::nameleft, RowColumns::startleft, m_columns.endleft()};
    const double widths[3] = {RowColumns::namewidth, m_columns.timewidth, m_columns.timewidth};
    const int at = int(column);
    auto *box = new QLineEdit(m_layer);
    box->setObjectName(QLatin1String(names[at]) + QString::number(row));
    box->setAccessibleName(QString::fromUtf16(captions[at]) + u' ' + QString::number(row));
    box->setFrame(false);
    if (column != Column::Name) {
        // The line edit's own inner margin goes, so that the time box shows every time whole.
        box->setTextMargins(-2, 0, -2, 0);
        box->setFont(timeboxfont());
    }
    // Row r's boxes start half a row below row r - 1's top: row 1 at rowheight / 2, row 3 at 2.5 ×
    // rowheight, in twips.
    box->setGeometry(shared::twips::rect(lefts[at], rowheight * (row - 1) + rowheight / 2,
                                         widths[at], boxheight));
    // Set before the connection below, so making a box late shows what was kept while the row had
    // none and reports no change.
    box->setText(text(row, column));
    // locate reads these two properties back in the event filter.
    box->setProperty("row", row);
    box->setProperty("column", int(column));
    box->installEventFilter(this);
    // row and column are captured by value, so the handler always writes that row's slot of
    // m_texts and reports the text it replaced.
    connect(box, &QLineEdit::textChanged, this, [this, row, column](const QString &typed) {
        QString &kept = m_texts[std::size_t(row - 1)].*fieldof(column);
        const QString previous = std::exchange(kept, typed);
        Q_EMIT textchanged(row, column, previous);
    });
    box->show();
    return box;
}

void EntryRows::makeboxes(int row)
{
    Boxes &boxes = m_boxes[std::size_t(row - 1)];
    // A row with a name box has all three, so each row's boxes are made at most once.
    if (boxes.name)
        return;
    boxes = {makebox(row, Column::Name), makebox(row, Column::Start), makebox(row, Column::End)};
    ++m_rowswithboxes;
    keeptaborder(row);
}

// Tab goes through the rows in their order, whatever order their boxes were made in: the new
// row's boxes go before those of the next row that has boxes.
void EntryRows::keeptaborder(int row)
{
    const Boxes &boxes = m_boxes[std::size_t(row - 1)];
    // Looks only at later rows; when none has boxes, the tab order is left as it is.
    for (std::size_t next = std::size_t(row); next < m_boxes.size(); ++next) {
        if (!m_boxes[next].name)
            continue;
        // The new row's three boxes go in right after whatever precedes that later row's name box,
        // so that they come before it.
        QWidget *before = m_boxes[next].name->previousInFocusChain();
        QWidget::setTabOrder(before, boxes.name);
        QWidget::setTabOrder(boxes.name, boxes.start);
        QWidget::setTabOrder(boxes.start, boxes.end);
        return;
    }
}

void EntryRows::showrows(int first, int last)
{
    // Clamped to 1..count(): showrows(-2, 5) on three rows makes rows 1 to 3, and makeboxes skips
    // rows that have boxes.
    for (int row = std::max(first, 1); row <= std::min(last, count()); ++row)
        makeboxes(row);
}

int EntryRows::rowswithboxes() const
{
    return m_rowswithboxes;
}

void EntryRows::append()
{
    // The two vectors grow and shrink together, so index row - 1 names the same row in both.
    m_texts.emplace_back();
    m_boxes.emplace_back();
}

void EntryRows::removelast()
{
    if (m_texts.empty())
        return;
    // Copied before the pop, as the box pointers are needed after their slot is gone.
    const Boxes boxes = m_boxes.back();
    m_texts.pop_back();
    m_boxes.pop_back();
    if (!boxes.name)
        return;
    --m_rowswithboxes;
    // Filter and connections go first, so nothing from a dying box reaches the handler that
    // indexes m_texts by its row.
    for (QLineEdit *box : {boxes.name, boxes.start, boxes.end}) {
        box->removeEventFilter(this);
        box->disconnect(this);
        delete box;
    }
}

void EntryRows::removeall()
{
    m_texts.clear();
    m_boxes.clear();
    m_rowswithboxes = 0;
    // All boxes go with their layer, at a cost that does not grow with the square of their
    // number, as taking them one by one from the surface would.
    m_layer->hide();
    QWidget *old = m_layer;
    // The new layer is in place before the old one goes, so m_layer points at a live widget
    // throughout.
    newlayer();
    // Boxes are cut off before deletion, as their handlers would index the now empty m_texts.
    for (QObject *child : old->children())
        child->disconnect(this);
    delete old;
}

QLineEdit *EntryRows::box(int row, Column column)
{
    if (row < 1 || row > count())
        return nullptr;
    // Asking for a box makes the row's boxes, so a row out of view can still take the focus.
    makeboxes(row);
    const Boxes &boxes = m_boxes[std::size_t(row - 1)];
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

QString EntryRows::text(int row, Column column) const
{
    if (row < 1 || row > count())
        return {};
    return m_texts[std::size_t(row - 1)].*fieldof(column);
}

Entry EntryRows::texts(int row) const
{
    if (row < 1 || row > count())
        return {};
    return m_texts[std::size_t(row - 1)];
}

void EntryRows::settext(int row, Column column, const QString &text)
{
    if (row < 1 || row > count())
        return;
    const Boxes &boxes = m_boxes[std::size_t(row - 1)];
    // With boxes, the text goes through the box so it and m_texts stay in step; without, it is
    // kept and reported here, and an unchanged text reports nothing.
    if (boxes.name) {
        box(row, column)->setText(text); // the box reports the change
        return;
    }
    QString &kept = m_texts[std::size_t(row - 1)].*fieldof(column);
    if (kept == text)
        return;
    const QString previous = std::exchange(kept, text);
    Q_EMIT textchanged(row, column, previous);
}

void EntryRows::settexts(int row, const Entry &entry)
{
    settext(row, Column::Name, entry.name);
    settext(row, Column::Start, entry.start);
    settext(row, Column::End, entry.end);
}

bool EntryRows::iskey(const QKeyEvent *event, const QList<QKeySequence> &keys)
{
    // The keypad modifier is dropped, so a key pressed on the keypad matches the sequence of the
    // same key without it.
    const QKeySequence pressed(
        QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    return keys.contains(pressed);
}

bool EntryRows::locate(const QObject *watched, int &row, Column &column) const
{
    const QVariant rowvalue = watched->property("row");
    // Only the boxes carry a row property; any other watched object gives false.
    if (!rowvalue.isValid())
        return false;
    row = rowvalue.toInt();
    column = Column(watched->property("column").toInt());
    return true;
}

bool EntryRows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_surface) {
        // The layer is kept as large as the surface, so boxes lower down are not cut off.
        if (event->type() == QEvent::Resize)
            m_layer->setGeometry(m_surface->rect());
        return QObject::eventFilter(watched, event);
    }
    int row = 0;
    Column column = Column::Name;
    if (event->type() == QEvent::ShortcutOverride &&
        iskey(static_cast<QKeyEvent *>(event), m_windowkeys)) {
        return true; // left to the window: the box does not take it
    }
    if (event->type() == QEvent::FocusIn && locate(watched, row, column)) {
        Q_EMIT focused(row, column);
    } else if (event->type() == QEvent::KeyPress && locate(watched, row, column)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Any other key goes on to the box as usual.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up ||
            key == Qt::Key_Down) {
            Q_EMIT navigationkey(row, column, key);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace hourboard
