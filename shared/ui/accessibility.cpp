/*
 * Gives widgets the program draws itself a role for assistive technology. setrole stores the role
 * in a dynamic property and installs, once per process, a factory that Qt consults for interfaces;
 * the factory answers only for widgets bearing that property. It builds a DrawnControl that reads
 * the name, checked state and drawn texts from the widget's properties and presses the widget with
 * a synthetic mouse click. checkedchanged and namelist keep what assistive technology hears in
 * step with later changes.
 */
#include "shared/ui/accessibility.h"

#include "shared/ui/surface.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>
#include <mutex>

namespace shared::accessibility {

namespace {

// Dynamic property holding the role as an int; its presence alone decides whether the factory
// answers for a widget.
const char *const roleproperty = "shared.accessiblerole";

// The mouse's press and release at the middle of the control.
void click(QWidget *control)
{
    // Local coordinates, e.g. (40, 12) for an 80×24 control; the release carries no buttons held,
    // as after a real click.
    const QPointF middle = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(middle);
    QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(control, &release);
}

class DrawnControl : public QAccessibleWidget
{
public:
    DrawnControl(QWidget *control, QAccessible::Role role)
        : QAccessibleWidget(control, role)
    {}

    QString text(QAccessible::Text kind) const override
    {
        // An explicit accessible name wins; otherwise the "text" property is used, which gives an
        // empty string for widgets that lack it.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->property("text").toString();
        if (kind == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            // What a surface shows, in the order it was drawn.
            if (const auto *surface = qobject_cast<const Surface *>(widget()))
                return drawntexts(*surface);
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Only check boxes report checkable, and checked is read from the property each time state
        // is asked, so a change only needs announcing.
        if (role() == QAccessible::CheckBox) {
            state.checkable = true;
            state.checked = widget()->property("checked").toBool();
        }
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // The press or toggle action is placed ahead of the base class's actions.
        if (pressable())
            names.prepend(role() == QAccessible::CheckBox ? toggleAction() : pressAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        // On a disabled control the action is consumed without a click rather than passed to the
        // base class.
        if (pressable() && (name == pressAction() || name == toggleAction())) {
            if (widget()->isEnabled())
                click(widget());
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    bool pressable() const
    {
        return role() == QAccessible::Button || role() == QAccessible::CheckBox ||
               role() == QAccessible::PageTab;
    }

    static QString drawntexts(const Surface &surface)
    {
        QStringList texts;
        for (const Surface::Operation &operation : surface.operations()) {
            if (operation.kind == Surface::Operation::Kind::Text)
                texts << operation.text;
        }
        return texts.join(u'\n');
    }
};

// Returning nullptr for objects without the role property leaves them to Qt's other factories and
// built-in interfaces.
QAccessibleInterface *drawncontrols(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(roleproperty);
    if (!role.isValid())
        return nullptr;
    return new DrawnControl(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

} // namespace

void setrole(QWidget *control, QAccessible::Role role)
{
    static std::once_flag installed;
    // call_once keeps repeated setrole calls from installing the factory more than once, even from
    // several threads.
    std::call_once(installed, [] { QAccessible::installFactory(drawncontrols); });
    control->setProperty(roleproperty, int(role));
    // An interface made earlier (a caption set while assistive technology was listening makes
    // one) goes, so that the next one asked for has the role.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(control)) {
        // An existing interface that already has this role is kept.
        if (made->role() != role)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

void checkedchanged(QWidget *control)
{
    // Only the checked flag is set, so the event names that one state; the new value comes from
    // state().
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}

void namelist(QComboBox *list, const QString &caption)
{
    list->setAccessibleName(caption);
    list->setAccessibleDescription(caption);
    // The typing box of an editable list is a separate widget and needs the caption itself; lists
    // that are not editable have no typing box.
    if (list->lineEdit())
        list->lineEdit()->setAccessibleName(caption);
}

} // namespace shared::accessibility
