#pragma once
// The main window of sweepbook.

#include <QMainWindow>

namespace sweepbook {

class frmFrame : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmFrame(QWidget *parent = nullptr);
};

} // namespace sweepbook
