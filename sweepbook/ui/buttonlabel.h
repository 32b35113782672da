#pragma once
// A boxed, centred label that acts as a button: a press on it emits pressed().

#include <QColor>
#include <QLabel>

namespace sweepbook {

class ButtonLabel : public QLabel
{
    Q_OBJECT
public:
    ButtonLabel(const QString &text, const QColor &background, QWidget *parent);

Q_SIGNALS:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace sweepbook
