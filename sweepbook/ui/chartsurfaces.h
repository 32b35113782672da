#pragma once
// The two drawing surfaces of the history chart that grow with the years: the chart dsp with
// a column per day and a band per list row, and the date header datedsp above it with the
// day of the month over each column and the month where it begins. Both are as
// wide as all the days together, but neither keeps a picture: each paint draws only the
// exposed rectangle, straight from the chart's marks.

#include "sweepbook/core/logchart.h"

#include <QColor>
#include <QFont>
#include <QStaticText>
#include <QWidget>
#include <vector>

namespace sweepbook {

// Sizes of the chart in pixels.
struct Chartsizes
{
    int gyouhaba = 25; // height of a row band
    int dayhaba = 15;  // width of a day column

    static constexpr int margin = 200; // the days begin right of the title column
    static constexpr int rowline = 30; // a row line runs this far from each day's left
    static constexpr int rightspare = 30;

    int dayleft(int day) const { return margin + day * dayhaba; }
    int width(int dayspan) const { return margin + rightspare + dayhaba * dayspan; }
    int height() const { return listrows * gyouhaba; }
};

namespace chartcolours {
inline const QColor done(200, 80, 80);
inline const QColor withincycle(255, 255, 150);
inline const QColor separator(220, 220, 220);
inline const QColor line(0, 0, 0);
inline const QColor header(240, 240, 240);
} // namespace chartcolours

// A surface as wide as all the days of a chart, painted a few days at a time.
class DaysSurface : public QWidget
{
    Q_OBJECT
public:
    DaysSurface(const QColor &background, QWidget *parent);

    // Shows the chart at the sizes; the chart must outlive the surface or the next setchart().
    void setchart(const Logchart *chart, Chartsizes sizes);

protected:
    const Logchart *chart() const { return m_chart; }
    const Chartsizes &sizes() const { return m_sizes; }

    struct Days
    {
        int first = 0;
        int last = -1; // none when last < first
    };
    // The days whose drawings meet the rectangle, a day's drawing reaching reach pixels right
    // of its column's left edge.
    Days daysmeeting(const QRect &exposed, int reach) const;

    // Called when the sizes have changed, before the repaint.
    virtual void sizeschanged() {}

private:
    const Logchart *m_chart = nullptr;
    Chartsizes m_sizes;
};

class ChartSurface : public DaysSurface
{
    Q_OBJECT
public:
    explicit ChartSurface(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class DateHeader : public DaysSurface
{
    Q_OBJECT
public:
    explicit DateHeader(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void sizeschanged() override;

private:
    std::vector<QStaticText> m_months; // "1/" to "12/"
    std::vector<QStaticText> m_days;   // "1" to "31"
    int m_widest = 0;
};

} // namespace sweepbook
