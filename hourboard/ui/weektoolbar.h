#pragma once
// The week toolbar: laid over the date controls while the day page shows a weekday template.
// Seven weekday labels, Monday first, choose the template; "日程" goes back to the dated page.

#include <QLabel>
#include <QWidget>
#include <array>

class QPushButton;

namespace hourboard {

// A label that reports a click of the left mouse button.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    ClickLabel(const QString &text, QWidget *parent);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class WeekToolbar : public QWidget
{
    Q_OBJECT
public:
    explicit WeekToolbar(QWidget *parent);

    // Shows weekday d (1 Sunday … 7 Saturday) as the chosen one.
    void setchosen(int weekday);
    QLabel *weekswitch(int weekday) const { return m_weekswitch[std::size_t(weekday - 1)]; }

Q_SIGNALS:
    void weekswitchclicked(int weekday);
    void weekmodeendclicked();

private:
    std::array<ClickLabel *, 7> m_weekswitch{};
    QPushButton *m_weekmodeend = nullptr;
};

} // namespace hourboard
