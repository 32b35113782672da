#pragma once
// The shape dialog's explanatory pictures: a sample outline of one kind with the letters of
// its sizes (line A = length; rectangle A = width, B = height; circle A = diameter; triangle
// A = left side, B = right side, C = base).

#include "floorplot/core/shapetable.h"

#include <QColor>
#include <QWidget>

namespace floorplot {

class SamplePicture : public QWidget
{
    Q_OBJECT
public:
    SamplePicture(ShapeKind kind, QWidget *parent = nullptr);
    ShapeKind kind() const { return m_kind; }
    QColor outline() const { return m_outline; }
    void setoutline(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShapeKind m_kind;
    QColor m_outline = Qt::black;
};

} // namespace floorplot
