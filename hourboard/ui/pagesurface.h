#pragma once
// The drawing surfaces of the day page, and the frame that marks the selected row.

#include "shared/ui/surface.h"

#include <QColor>
#include <QWidget>

namespace hourboard {

// A twips surface that can show a single-line border around its edge, drawn over what it
// keeps. The border does not move the surface's origin.
class PageSurface : public shared::Surface
{
    Q_OBJECT
public:
    explicit PageSurface(const QColor &background, QWidget *parent = nullptr);

    void setborder(bool on);
    bool border() const { return m_border; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_border = false;
};

// An outline rectangle that lets the mouse through to what lies under it.
class FrameShape : public QWidget
{
    Q_OBJECT
public:
    FrameShape(const QColor &colour, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};

} // namespace hourboard
