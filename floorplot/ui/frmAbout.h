#pragma once
// frmAbout, "ﾊﾞｰｼﾞｮﾝ情報": the program's title and version; closes on OK or Esc. Modal.

#include <QDialog>

class QPushButton;

namespace floorplot {

class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    static QString versiontext();

    QPushButton *cmdOK;
};

} // namespace floorplot
