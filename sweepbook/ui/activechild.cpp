/*
 * Walks up from the panel to its nearest enclosing MDI subwindow and answers whether that
 * subwindow is its area's current one, otherwise false.
 */
#include "sweepbook/ui/activechild.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace sweepbook {

bool isactivechild(const QWidget *panel)
{
    for (const QWidget *w = panel; w; w = w->parentWidget()) {
        if (const auto *sub = qobject_cast<const QMdiSubWindow *>(w))
            return sub->mdiArea() && sub->mdiArea()->currentSubWindow() == sub;
    }
    return false;
}

} // namespace sweepbook
