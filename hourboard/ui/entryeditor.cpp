#include "hourboard/ui/entryeditor.h"

#include "hourboard/core/timescale.h"
#include "hourboard/ui/pagehistory.h"
#include "hourboard/ui/pageview.h"
#include "shared/core/numbers.h"
#include "shared/ui/controlhabits.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>

namespace hourboard {

EntryEditor::EntryEditor(Timetable &timetable, PageView &view, PageHistory &history,
                         std::function<void()> layoutandredraw)
    : m(timetable)
    , m_view(view)
    , m_rows(view.rows())
    , m_history(history)
    , layoutandredraw(std::move(layoutandredraw))
{}

Entry EntryEditor::newentry() const
{
    const QString hour = QString::number(std::floor(m.hourstart), 'f', 0) + QStringLiteral(":00");
    return {QStringLiteral("Name"), hour, hour};
}

void EntryEditor::changerows(const RowsChange &change, RowsSelection after, const QString &text)
{
    if (change.changesnothing())
        return;
    m_history.push(new RowsCommand(*this, change, after, text));
}

// The new entry goes in at the selected row; it and all below it move down by one.
void EntryEditor::addentry()
{
    const int at = std::max(std::clamp(m.selectedrow, 0, m.entrycount + 1), 1);
    changerows({at, {}, {newentry()}}, {at, true}, QStringLiteral("追加"));
}

void EntryEditor::appendrow(const Entry &entry)
{
    const int at = m.entrycount + 1;
    changerows({at, {}, {entry}}, {at, true}, QStringLiteral("追加"));
}

void EntryEditor::appendrows(const std::vector<Entry> &entries)
{
    if (entries.empty())
        return;
    // Rows added are a change of the page, empty texts and all; the texts go through the
    // boxes' change handling (typed numbers become times).
    const int at = m.entrycount + 1;
    changerows({at, {}, entries}, {m.entrycount + int(entries.size()), true},
               QStringLiteral("貼り付け"));
}

// The selection stays on the same row number, which then holds the entry that followed the
// deleted one; after the last row it goes to the row above, which takes the focus.
void EntryEditor::deleteentry()
{
    if (m.entrycount == 0)
        return;
    const int selected = std::clamp(m.selectedrow, 1, m.entrycount);
    const bool last = selected == m.entrycount && selected > 1;
    changerows({selected, {m_rows.texts(selected)}, {}}, {last ? selected - 1 : selected, last},
               QStringLiteral("削除"));
}

void EntryEditor::moveup()
{
    const int selected = m.selectedrow;
    if (selected <= 1 || selected > m.entrycount)
        return;
    const Entry above = m_rows.texts(selected - 1);
    const Entry moved = m_rows.texts(selected);
    changerows({selected - 1, {above, moved}, {moved, above}}, {selected - 1, true},
               QStringLiteral("上へ移動"));
}

void EntryEditor::movedown()
{
    const int selected = m.selectedrow;
    if (selected >= m.entrycount || selected < 1)
        return;
    const Entry moved = m_rows.texts(selected);
    const Entry below = m_rows.texts(selected + 1);
    changerows({selected, {moved, below}, {below, moved}}, {selected + 1, true},
               QStringLiteral("下へ移動"));
}

std::vector<Entry> EntryEditor::applyrows(int at, std::size_t removecount,
                                          const std::vector<Entry> &rows, RowsSelection after)
{
    // The rows after those replaced move up or down to follow the new ones, as the row
    // buttons have always moved texts.
    const bool loading = m.pageloading;
    m.pageloading = true;
    m_applying = true;
    const int oldcount = m_rows.count();
    std::vector<Entry> following;
    for (int row = at + int(removecount); row <= oldcount; ++row)
        following.push_back(m_rows.texts(row));
    const int newcount = at - 1 + int(rows.size() + following.size());
    while (m_rows.count() < newcount)
        m_rows.append();
    while (m_rows.count() > newcount)
        m_rows.removelast();
    int row = at;
    for (const Entry &entry : rows)
        m_rows.settexts(row++, entry);
    for (const Entry &entry : following)
        m_rows.settexts(row++, entry);
    m_applying = false;
    m.pageloading = loading;
    m.entrycount = m_rows.count();
    m_view.updatepageheight();
    std::vector<Entry> placed;
    placed.reserve(rows.size());
    for (int i = 0; i < int(rows.size()); ++i)
        placed.push_back(m_rows.texts(at + i));
    layoutandredraw();
    select(after);
    return placed;
}

void EntryEditor::select(RowsSelection after)
{
    if (!after.focus) {
        m.selectedrow = after.row;
        return;
    }
    if (after.row >= 1 && after.row <= m.entrycount) {
        givefocus(after.row, Column::Name);
    } else if (m.entrycount > 0) {
        givefocus(m.entrycount, Column::Name);
    } else {
        m.selectedrow = 0;
        m_view.placeselectshape(1);
    }
}

void EntryEditor::settextfromhistory(int row, Column column, const QString &text)
{
    m_applying = true;
    m_rows.settext(row, column, text);
    m_applying = false;
    layoutandredraw();
    givefocus(row, column);
}

void EntryEditor::givefocus(int row, Column column)
{
    QLineEdit *box = m_rows.box(row, column);
    if (!box)
        return;
    box->setFocus(Qt::OtherFocusReason);
    // A window that is not active gets no focus event; the row is selected all the same.
    if (!box->hasFocus())
        rowfocused(row, column);
}

void EntryEditor::rowfocused(int row, Column column)
{
    m_history.newsession(); // typing in another box is another step
    m_view.placeselectshape(row);
    m_view.scrollintoview(row);
    if (QLineEdit *box = m_rows.box(row, column))
        shared::selectwhole(box);
    m.selectedrow = row;
}

void EntryEditor::rownavigation(int row, Column column, int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (column == Column::Name) {
            givefocus(row, Column::Start);
        } else if (column == Column::Start) {
            givefocus(row, Column::End);
        } else if (m.selectedrow != m.entrycount) {
            givefocus(row + 1, Column::Name);
        } else {
            appendrow(newentry());
        }
    } else if (key == Qt::Key_Up) {
        if (m.selectedrow != 1)
            givefocus(row - 1, column);
    } else if (key == Qt::Key_Down) {
        if (m.selectedrow != m.entrycount)
            givefocus(row + 1, column);
    }
}

void EntryEditor::rowtextchanged(int row, Column column, const QString &previous)
{
    m.pagechanged = true;
    if (!m_applying && !m.pageloading) {
        m_history.push(new FieldCommand(*this, row, column, previous, m_rows.text(row, column),
                                        m_history.session()));
    }
    if (column != Column::Name)
        timetextchanged(row, column);
}

void EntryEditor::timetextchanged(int row, Column column)
{
    const double n = shared::leadingnumber(m_rows.text(row, column));
    if (n >= 300 && n <= 2700) {
        const QString time = number_to_time(n);
        if (!time.isEmpty()) {
            m_rows.settext(row, column, time); // runs this handler again, which redraws
            return;
        }
    }
    if (!m.pageloading)
        layoutandredraw();
}

} // namespace hourboard
