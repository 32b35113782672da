#pragma once
// The history viewer ("履歴"): a separate top-level window that will chart, day by day, when
// each item of the list was done, from the logs in "logfiles". For now it stands at its size.
// Reads nothing yet.

#include <QWidget>

namespace sweepbook {

class frmLogview : public QWidget
{
    Q_OBJECT
public:
    explicit frmLogview(QWidget *parent = nullptr);
};

} // namespace sweepbook
