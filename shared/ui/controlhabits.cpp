#include "shared/ui/controlhabits.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace shared {

namespace {

const char *const followed = "shared.beginningshown";

// Whether the user is at the box: it has the focus, or will have it again when its window is
// active again.
bool beingedited(const QLineEdit *box)
{
    return box->window()->focusWidget() == box;
}

// After a text was set (typing leaves the box modified, setting a text does not).
void showbeginning(QLineEdit *box)
{
    if (!box->isModified() && !beingedited(box) && !box->hasSelectedText())
        box->setCursorPosition(0);
}

class ControlHabits : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return pressesbutton(watched, static_cast<QKeyEvent *>(event));
        case QEvent::Polish:
            if (auto *box = qobject_cast<QLineEdit *>(watched))
                follow(box);
            break;
        case QEvent::FocusOut:
            if (auto *box = qobject_cast<QLineEdit *>(watched))
                leave(box, static_cast<QFocusEvent *>(event)->reason());
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool pressesbutton(QObject *watched, const QKeyEvent *key)
    {
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Inside a dialog the button takes Enter itself.
        if (button->autoDefault() || button->isDefault())
            return false;
        if (!key->isAutoRepeat() && button->isEnabled())
            button->click();
        return true;
    }

    // From its first showing on, the box shows the beginning of each text it is given.
    static void follow(QLineEdit *box)
    {
        if (box->property(followed).toBool())
            return;
        box->setProperty(followed, true);
        QObject::connect(box, &QLineEdit::textChanged, box, [box] { showbeginning(box); });
        showbeginning(box);
    }

    // Leaving a box for another control (not for another window, nor for a menu or a list
    // that opens from it) scrolls it back to its beginning.
    static void leave(QLineEdit *box, Qt::FocusReason reason)
    {
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return;
        box->deselect();
        box->setCursorPosition(0);
    }
};

} // namespace

void installcontrolhabits(QApplication &app)
{
    app.installEventFilter(new ControlHabits(&app));
}

void selectwhole(QLineEdit *box)
{
    const int length = int(box->text().size());
    box->setSelection(length, -length);
}

} // namespace shared
