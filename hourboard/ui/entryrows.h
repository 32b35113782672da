#pragma once
// The entry rows of the day page: for row i (1 to count()) a name box, a start time box and an
// end time box, placed one rowheight below the other on the page surface. The rows hold the
// shown page's texts; they report focus, the navigation keys and text changes, and leave what
// those mean to the window.

#include "hourboard/core/timetable.h"

#include <QObject>
#include <vector>

class QLineEdit;
class QWidget;

namespace hourboard {

enum class Column { Name, Start, End };

class EntryRows : public QObject
{
    Q_OBJECT
public:
    explicit EntryRows(QWidget *surface);

    int count() const { return int(m_rows.size()); }

    // Creates row count() + 1, placed and shown, with empty texts.
    void append();
    // Destroys the last row, or all of them.
    void removelast();
    void removeall();

    QLineEdit *box(int row, Column column) const;
    Entry texts(int row) const;
    void settexts(int row, const Entry &entry);

Q_SIGNALS:
    void focused(int row, Column column);
    // Enter, Up or Down pressed in a box; the box does not see the key.
    void navigationkey(int row, Column column, int key);
    void textchanged(int row, Column column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row
    {
        QLineEdit *name;
        QLineEdit *start;
        QLineEdit *end;
    };
    QLineEdit *makebox(int row, Column column);
    bool locate(const QObject *watched, int &row, Column &column) const;

    QWidget *m_surface;
    std::vector<Row> m_rows;
};

} // namespace hourboard
