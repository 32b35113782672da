#pragma once
// Editing the shown page's rows: the buttons "追加", "削除", "▲" and "▼", appending a row
// after the last one, the keys Enter, Up and Down between the boxes, the selected row that
// follows the focus, and typed numbers that become times. Reads and writes entrycount,
// selectedrow, pagechanged and pageloading, and reads hourstart for a new entry's times; the
// rows hold the texts.
//
// Every change of the rows is a step of the page's history (PageHistory): a change of rows is
// done by its step, and text typed into a box is recorded as a step once typed, so that each
// can be undone and redone through the same operations.

#include "hourboard/core/pagechange.h"
#include "hourboard/core/timetable.h"
#include "hourboard/ui/entryrows.h"
#include "hourboard/ui/pagecommands.h"

#include <QObject>
#include <functional>

class QLineEdit;

namespace hourboard {

class PageHistory;
class PageView;

class EntryEditor : public QObject
{
    Q_OBJECT
public:
    // layoutandredraw: lays out the window and redraws the graph after a change of the rows.
    EntryEditor(Timetable &timetable, PageView &view, PageHistory &history,
                std::function<void()> layoutandredraw);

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
    // A change of the rows as a step of the page's history, done now; text names it in the
    // menu. A change that changes nothing is no step.
    void changerows(const RowsChange &change, RowsSelection after, const QString &text);

    // What the rows report.
    void rowfocused(int row, Column column);
    void rownavigation(int row, Column column, int key);
    void rowtextchanged(int row, Column column, const QString &previous);

    // For the history's steps: replaces removecount rows from row at with rows, lays out and
    // redraws, and selects as after says. Returns the rows put in as they stand then.
    std::vector<Entry> applyrows(int at, std::size_t removecount, const std::vector<Entry> &rows,
                                 RowsSelection after);
    // Sets a text of a row back or again, and gives that box the focus.
    void settextfromhistory(int row, Column column, const QString &text);
    int selectedrow() const { return m.selectedrow; }

private:
    Entry newentry() const;
    void givefocus(int row, Column column);
    void select(RowsSelection after);
    void timetextchanged(int row, Column column);

    Timetable &m;
    PageView &m_view;
    EntryRows &m_rows;
    PageHistory &m_history;
    std::function<void()> layoutandredraw;
    bool m_applying = false; // the rows change through a step: nothing typed to record
};

} // namespace hourboard
