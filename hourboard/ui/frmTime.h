#pragma once
// The main window of hourboard.

#include <QMainWindow>

namespace hourboard {

class frmTime : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmTime(QWidget *parent = nullptr);
};

} // namespace hourboard
