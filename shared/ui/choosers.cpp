#include "shared/ui/choosers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace shared {

namespace {

// A left press right of a list's typing box that misses the inner part of the arrow is
// passed on as a press on the arrow's middle, so that the list drops down as from the arrow.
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
        QStyleOptionComboBox option;
        option.initFrom(chooser);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        QStyle *style = chooser->style();
        if (style->hitTestComplexControl(QStyle::CC_ComboBox, &option, press->position().toPoint(),
                                         chooser) == QStyle::SC_ComboBoxArrow)
            return false;
        const QRect arrow =
            style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, chooser);
        QMouseEvent onarrow(press->type(), QPointF(arrow.center()), press->globalPosition(),
                            press->button(), press->buttons(), press->modifiers());
        QCoreApplication::sendEvent(chooser, &onarrow);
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
