#pragma once
// A flat key drawn by the program: a bordered box with its caption centred, in the button-face
// colour or, lit, in a colour of its own. It acts on the press of any mouse button (and on the
// second press of a double click), reports the mouse moving over it, and never takes the
// keyboard focus. The keys of the numeric keypad and the manual's page buttons are such keys.

#include <QColor>
#include <QWidget>

namespace floorplot {

class FlatKey : public QWidget
{
    Q_OBJECT
public:
    FlatKey(const QString &caption, const QColor &litcolour, QWidget *parent);

    const QString &caption() const { return m_caption; }
    bool islit() const { return m_lit; }
    void setlit(bool lit);

Q_SIGNALS:
    void pressed();
    void hovered();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QString m_caption;
    QColor m_litcolour;
    bool m_lit = false;
};

} // namespace floorplot
