#include "sweepbook/ui/frmFrame.h"

namespace sweepbook {

frmFrame::frmFrame(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Sweepbook"));
}

} // namespace sweepbook
