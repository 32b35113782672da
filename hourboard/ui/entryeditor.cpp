#include "hourboard/ui/entryeditor.h"

#include "hourboard/core/timescale.h"
#include "hourboard/ui/pageview.h"
#include "shared/core/numbers.h"
#include "shared/ui/controlhabits.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>

namespace hourboard {

EntryEditor::EntryEditor(Timetable &timetable, PageView &view,
                         std::function<void()> layoutandredraw)
    : m(timetable)
    , m_view(view)
    , m_rows(view.rows())
    , layoutandredraw(std::move(layoutandredraw))
{}

Entry EntryEditor::newentry() const
{
    const QString hour = QString::number(std::floor(m.hourstart), 'f', 0) + QStringLiteral(":00");
    return {QStringLiteral("Name"), hour, hour};
}

void EntryEditor::addentry()
{
    m_rows.append();
    m.entrycount = m_rows.count();
    m_view.updatepageheight();
    m.pageloading = true;
    m.selectedrow = std::clamp(m.selectedrow, 0, m.entrycount);
    for (int i = m.entrycount; i >= std::max(m.selectedrow, 1) + 1; --i)
        m_rows.settexts(i, m_rows.texts(i - 1));
    if (m.selectedrow == 0)
        m.selectedrow = 1;
    m_rows.settexts(m.selectedrow, newentry());
    givefocus(m.selectedrow, Column::Name);
    m.pageloading = false;
    layoutandredraw();
}

void EntryEditor::appendrow(const Entry &entry)
{
    m_rows.append();
    m.entrycount = m_rows.count();
    m_view.updatepageheight();
    layoutandredraw();
    m_rows.settexts(m.entrycount, entry);
    givefocus(m.entrycount, Column::Name);
}

void EntryEditor::appendrows(const std::vector<Entry> &entries)
{
    if (entries.empty())
        return;
    // Putting the texts in runs the boxes' change handling (the page is changed, typed numbers
    // become times) without a redraw for each box.
    const bool loading = m.pageloading;
    m.pageloading = true;
    for (const Entry &entry : entries) {
        m_rows.append();
        m.entrycount = m_rows.count();
        m_rows.settexts(m.entrycount, entry);
    }
    m.pageloading = loading;
    // Rows added are a change of the page, empty texts and all.
    m.pagechanged = true;
    m_view.updatepageheight();
    layoutandredraw();
    givefocus(m.entrycount, Column::Name);
}

void EntryEditor::deleteentry()
{
    if (m.entrycount == 0)
        return;
    const int oldcount = m.entrycount;
    const int selected = std::clamp(m.selectedrow, 1, oldcount);
    for (int i = selected; i <= oldcount - 1; ++i)
        m_rows.settexts(i, m_rows.texts(i + 1));
    m_rows.removelast();
    m.entrycount = m_rows.count();
    m_view.updatepageheight();
    if (selected == oldcount && selected > 1) {
        m.selectedrow = selected - 1;
        givefocus(m.selectedrow, Column::Name);
    }
    m.pagechanged = true;
    layoutandredraw();
}

void EntryEditor::moveup()
{
    const int selected = m.selectedrow;
    if (selected <= 1 || selected > m.entrycount)
        return;
    const Entry above = m_rows.texts(selected - 1);
    m_rows.settexts(selected - 1, m_rows.texts(selected));
    m_rows.settexts(selected, above);
    m.selectedrow = selected - 1;
    givefocus(m.selectedrow, Column::Name);
}

void EntryEditor::movedown()
{
    const int selected = m.selectedrow;
    if (selected >= m.entrycount || selected < 1)
        return;
    const Entry below = m_rows.texts(selected + 1);
    m_rows.settexts(selected + 1, m_rows.texts(selected));
    m_rows.settexts(selected, below);
    m.selectedrow = selected + 1;
    givefocus(m.selectedrow, Column::Name);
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

void EntryEditor::rowtextchanged(int row, Column column)
{
    m.pagechanged = true;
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
