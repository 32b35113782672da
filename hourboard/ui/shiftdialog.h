#pragma once
// The dialog "以降をずらす": how many minutes to move the selected entry and those after it
// (earlier with a minus), and whether only the chain that follows it without a gap moves.

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace hourboard {

class ShiftDialog : public QDialog
{
    Q_OBJECT
public:
    // Opens on the minutes and the choice last made.
    ShiftDialog(int minutes, bool chainonly, QWidget *parent = nullptr);

    int minutes() const;
    bool chainonly() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QSpinBox *m_minutes;
    QCheckBox *m_chainonly;
};

} // namespace hourboard
