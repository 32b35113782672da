#pragma once
// The entry rows of the day page: for row i (1 to count()) a name, a start time and an end
// time, shown in a name box, a start time box and an end time box placed one rowheight below
// the other on the page surface. The rows hold the shown page's texts; they report focus, the
// navigation keys and text changes, and leave what those mean to the window.
//
// A page may hold many thousands of rows, more than any window shows, so a row's three boxes
// are made only when it first comes into view or is asked for (to take the focus, say); until
// then its texts are kept without boxes, and a change of them is reported all the same. The
// boxes of a page go together when the page is left.

#include "hourboard/core/timetable.h"
#include "hourboard/ui/rowcolumns.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <vector>

class QKeyEvent;

class QLineEdit;
class QWidget;

namespace hourboard {

enum class Column { Name, Start, End };

class EntryRows : public QObject
{
    Q_OBJECT
public:
    EntryRows(QWidget *surface, const RowColumns &columns);

    int count() const { return int(m_texts.size()); }

    // Adds row count() + 1 with empty texts.
    void append();
    // Removes the last row, or all of them.
    void removelast();
    void removeall();

    // The box of a row, made (placed and shown) when the row has none yet; nullptr for a row
    // that does not exist.
    QLineEdit *box(int row, Column column);
    // Makes the boxes of the rows from first to last that have none: the rows in view.
    void showrows(int first, int last);
    // How many rows have their boxes.
    int rowswithboxes() const;

    QString text(int row, Column column) const;
    Entry texts(int row) const;
    // Sets a text; a change is reported as one typed in the box is.
    void settext(int row, Column column, const QString &text);
    void settexts(int row, const Entry &entry);

    // Keys that the window's menus take even while a box has the focus (the boxes' own undo
    // and word selection give way to the page's).
    void setwindowkeys(const QList<QKeySequence> &keys) { m_windowkeys = keys; }
    // Whether a key event is one of the keys.
    static bool iskey(const QKeyEvent *event, const QList<QKeySequence> &keys);

Q_SIGNALS:
    void focused(int row, Column column);
    // Enter, Up or Down pressed in a box; the box does not see the key.
    void navigationkey(int row, Column column, int key);
    // previous: the text before the change.
    void textchanged(int row, Column column, const QString &previous);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Boxes
    {
        QLineEdit *name = nullptr;
        QLineEdit *start = nullptr;
        QLineEdit *end = nullptr;
    };
    void makeboxes(int row);
    QLineEdit *makebox(int row, Column column);
    void keeptaborder(int row);
    void newlayer();
    bool locate(const QObject *watched, int &row, Column &column) const;

    QWidget *m_surface;
    RowColumns m_columns;
    // The boxes lie on a layer of their own over the surface, which goes with them all at once.
    QWidget *m_layer = nullptr;
    std::vector<Entry> m_texts;
    std::vector<Boxes> m_boxes; // made as rows come into view
    int m_rowswithboxes = 0;
    QList<QKeySequence> m_windowkeys;
};

} // namespace hourboard
