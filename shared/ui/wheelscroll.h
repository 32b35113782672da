#pragma once
// The mouse wheel over a scrolled area moves the area's scroll bars, as it does in any list.
//
// The windows scroll their drawn surfaces with scroll bars of their own beside them, and the
// surfaces and the boxes on them take no wheel events, so a turn of the wheel over them goes
// up to the area that holds them: there it is handed to the bars. The vertical wheel moves the
// vertical bar; a horizontal wheel, or the vertical wheel with Shift held, moves the
// horizontal bar. One notch moves the desktop's number of lines (three, unless the desktop
// says otherwise); a hidden bar is left alone and the wheel goes on to the window.

#include <QObject>
#include <QPointer>
#include <QScrollBar>

class QWheelEvent;

namespace shared {

class WheelScroll : public QObject
{
    Q_OBJECT
public:
    // line: how far one line of the wheel moves the bar, in the bar's own units (a row of the
    // list, say). The router lives as long as the area.
    WheelScroll(QWidget *area, QScrollBar *vertical, int verticalline,
                QScrollBar *horizontal = nullptr, int horizontalline = 0);

    // For areas whose rows or columns change size.
    void setlines(int verticalline, int horizontalline = 0);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Axis
    {
        QPointer<QScrollBar> bar;
        int line = 0;
        double rest = 0; // the part of a step that small wheel turns left over
    };
    bool turn(QWheelEvent *event);
    static bool move(Axis &axis, int delta);

    Axis m_vertical;
    Axis m_horizontal;
};

} // namespace shared
