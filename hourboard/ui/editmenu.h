#pragma once
// The menu "編集(&E)" of the day page: "元に戻す" and "やり直し" over the shown page's history,
// "以降をずらす…", which moves the selected entry and those after it by the minutes asked for
// in a dialog, and "今から", which moves them so that the selected entry starts at the
// current minute. Works on dated pages and weekday templates alike. Reads the shown rows and
// selectedrow; the changes go through the page's history.

#include <QList>
#include <QObject>

class QAction;
class QKeySequence;
class QMainWindow;
class QMenu;

namespace hourboard {

class EntryEditor;
class PageHistory;
class PageView;
struct Timetable;

class EditMenu : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        QMainWindow *window; // also the parent of the dialog and the messages
        const Timetable &timetable;
        const PageView &view;
        EntryEditor &editor;
        PageHistory &history;
    };
    EditMenu(QMenu *menu, const Parts &parts);

    // The menu's shortcut keys, which the page's boxes leave to it.
    QList<QKeySequence> keys() const;

    // "以降をずらす…" and "今から".
    void shiftrest();
    void shiftfromnow();

    // Makes the items available as the page and its history stand.
    void update();

private:
    bool rowselected() const;
    void shift(int minutes, bool chainonly);

    Parts m;
    QAction *m_undo;
    QAction *m_redo;
    QAction *m_shift;
    QAction *m_now;
    // What the dialog asked last, for its next opening.
    int m_minutes = 0;
    bool m_chainonly = false;
};

} // namespace hourboard
