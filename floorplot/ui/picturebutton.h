#pragma once
// Buttons(k) of the top bar: a face of 480 × 480 twips, drawn raised or pressed, with its icon
// (Iconpic, 330 × 330) on it. A left press shows the pressed face and shifts the icon; the
// release shows the raised face again and runs the action only when the mouse is still over
// the button. Other mouse buttons run nothing, and a double click runs the action once.
// Tab reaches it: Space presses it as the left button does, Enter runs its action.

#include "floorplot/ui/toolicons.h"

#include <QPoint>
#include <QWidget>

namespace floorplot {

class PictureButton : public QWidget
{
    Q_OBJECT
public:
    PictureButton(ToolIcon icon, const QString &caption, QWidget *parent = nullptr);

    const QString &caption() const { return m_caption; }
    bool ispressed() const { return m_pressed; }
    // Where the icon stands on the face, in twips.
    QPoint iconposition() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    ToolIcon m_icon;
    QString m_caption;
    bool m_pressed = false;
};

} // namespace floorplot
