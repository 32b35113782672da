#pragma once
// The main window of floorplot.

#include <QMainWindow>

namespace floorplot {

class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
};

} // namespace floorplot
