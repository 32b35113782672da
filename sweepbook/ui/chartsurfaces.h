#pragma once
// The two drawing surfaces of the history chart that grow with the years: the chart dsp with
// a column per day and a band per list row, and the date header datedsp above it with the
// month where it begins (and the year at the first day and every 1 January) over the day of
// the month, as often as the columns leave room for it. Both are as wide as all the days
// together, but neither keeps a picture: each paint draws only the exposed rectangle,
// straight from the chart's marks and the header's texts.

#include "sweepbook/core/chartheader.h"
#include "sweepbook/core/logchart.h"

#include <QColor>
#include <QFont>
#include <QWidget>
#include <optional>
#include <utility>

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

    // Called when the chart or the sizes have been set, before the repaint.
    virtual void chartset() {}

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

    // The texts shown, in the order of their days.
    const QList<Headertext> &texts() const { return m_texts; }
    // Where a text stands on the surface, in pixels.
    QRect textrect(const Headertext &text) const;
    // The height the two lines of texts need.
    int neededheight() const;

    // The part of the header in view, in its own pixels: where the month of the first day in
    // view has its text out of view on the left, that month and its year stand at the left
    // of the part in view, as long as they do not run into the next month's text.
    void setinview(int left, int width);
    // That text, when there is one: its text and where it stands.
    std::optional<std::pair<QString, QRect>> stickytext() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void chartset() override;

private:
    QList<Headertext> m_texts;
    int m_widest = 0; // of all texts
    int m_inviewleft = 0;
    int m_inviewwidth = 0;
};

} // namespace sweepbook
