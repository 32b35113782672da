#include "floorplot/ui/frmMain.h"

namespace floorplot {

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Floorplot"));
}

} // namespace floorplot
