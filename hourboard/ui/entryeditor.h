#pragma once
// Editing the shown page's rows: the buttons "追加", "削除", "▲" and "▼", appending a row
// after the last one, the keys Enter, Up and Down between the boxes, the selected row that
// follows the focus, and typed numbers that become times. Reads and writes entrycount,
// selectedrow, pagechanged and pageloading, and reads hourstart for a new entry's times; the
// rows hold the texts.

#include "hourboard/core/timetable.h"
#include "hourboard/ui/entryrows.h"

#include <QObject>
#include <functional>

class QLineEdit;

namespace hourboard {

class PageView;

class EntryEditor : public QObject
{
    Q_OBJECT
public:
    // layoutandredraw: lays out the window and redraws the graph after a change of the rows.
    EntryEditor(Timetable &timetable, PageView &view, std::function<void()> layoutandredraw);

    // "追加", "削除", "▲", "▼".
    void addentry();
    void deleteentry();
    void moveup();
    void movedown();
    // Appends a row with the texts after the last one and gives it the focus.
    void appendrow(const Entry &entry);
    // Appends a row for each entry, as appendrow does one after the other, and gives the last
    // one the focus; the window is laid out and redrawn once, at the end.
    void appendrows(const std::vector<Entry> &entries);

    // What the rows report.
    void rowfocused(int row, Column column);
    void rownavigation(int row, Column column, int key);
    void rowtextchanged(int row, Column column);

private:
    Entry newentry() const;
    void givefocus(int row, Column column);
    void timetextchanged(int row, Column column);

    Timetable &m;
    PageView &m_view;
    EntryRows &m_rows;
    std::function<void()> layoutandredraw;
};

} // namespace hourboard
