#pragma once
// The menu "Excel(&X)" of the day page: starting the spreadsheet program, handing it the shown
// page as "daysche.csv", closing the timetable to edit "schedule.csv" in it, and taking rows
// copied from it through the clipboard. Reads pagedate, entrytable and entrycount; the paste
// appends rows to the shown page.
//
// What does not work is said: a "daysche.csv" that cannot be written is not opened (the old
// one would show another page), the timetable closes for editing only once both data files
// are written and the spreadsheet program was started, and a paste says what it could not
// take (a last row without a line break, more rows than a page takes).

#include "hourboard/core/timetable.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace hourboard {

class DayPages;
class EntryEditor;

class SpreadsheetMenu : public QObject
{
    Q_OBJECT
public:
    struct Window
    {
        QWidget *widget = nullptr; // also the parent of the message boxes
        // Stores the shown page and writes both data files ("保存"); false when they could not
        // be written, which the user was told.
        std::function<bool()> save;
        // Closes the window: the normal end of the program.
        std::function<void()> close;
    };

    // folder: the program folder, where "daysche.csv" and "schedule.csv" are.
    SpreadsheetMenu(const QString &folder, Timetable &timetable, DayPages &pages,
                    EntryEditor &editor, Window window);

    void openexcel();  // "Excelを起動"
    void excelcopy();  // "Excelに出力"
    void excelpaste(); // "クリップボード経由で貼り付け"
    void excelwrite(); // "アプリケーション終了、エクセルで編集"

private:
    void warn(const QString &text);

    QString m_folder;
    Timetable &m;
    DayPages &m_pages;
    EntryEditor &m_editor;
    Window m_window;
};

} // namespace hourboard
