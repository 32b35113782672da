#pragma once
// The strip "この先 7 日": a bar for today and each of the next six days, as high as the minutes
// that fall due that day, against a line at that day's budget; a day whose minutes go beyond
// its budget is red, so that a pile-up shows before it happens. Under each bar its date and
// weekday, over it its minutes and budget. The pointer, and assistive technology, read each
// day in words.

#include "sweepbook/core/cleaningplan.h"

#include <QWidget>

namespace sweepbook {

class Duestripview : public QWidget
{
    Q_OBJECT
public:
    explicit Duestripview(QWidget *parent = nullptr);

    void setstrip(const Duestrip &strip);
    const Duestrip &strip() const { return m_strip; }

    // "12月13日（日）: 45 分（予算 30 分）".
    static QString describe(const Dueday &day);
    // The bar of a day, in the widget's pixels.
    QRect barrect(int day) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static inline const QColor withinbudget{110, 160, 215};
    static inline const QColor overbudget{215, 80, 70};

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The column of a day, and the area its bar stands in.
    QRect column(int day) const;
    QRect barsarea(int day) const;
    int scale() const; // the minutes the full height of a bar stands for

    Duestrip m_strip{};
};

} // namespace sweepbook
