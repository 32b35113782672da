#include "sweepbook/ui/frmLogview.h"

#include "shared/ui/windowplacement.h"

namespace sweepbook {

frmLogview::frmLogview(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmLogview"));
    setWindowTitle(QStringLiteral("履歴"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(shared::clientsize(9465, 7140));
}

} // namespace sweepbook
