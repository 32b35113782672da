#include "shared/ui/choosers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>

namespace shared {

namespace {

// Drops a list down on a left press right of its typing box.
class ArrowPress : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *chooser = qobject_cast<QComboBox *>(watched);
        if (!chooser || event->type() != QEvent::MouseButtonPress || !chooser->lineEdit())
            return false;
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::LeftButton ||
            press->position().x() <= chooser->lineEdit()->geometry().right())
            return false;
        chooser->showPopup();
        return true;
    }
};

} // namespace

void opensasexpected(QComboBox *chooser)
{
    chooser->setMaxVisibleItems(std::max(chooser->count(), chooser->maxVisibleItems()));
    chooser->view()->setFont(chooser->font());
    chooser->installEventFilter(new ArrowPress(chooser));
}

} // namespace shared
