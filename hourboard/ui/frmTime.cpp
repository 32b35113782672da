#include "hourboard/ui/frmTime.h"

namespace hourboard {

frmTime::frmTime(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Hourboard"));
}

} // namespace hourboard
