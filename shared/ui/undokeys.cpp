#include "shared/ui/undokeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace shared {

namespace {

bool isundokey(const QKeyEvent *key)
{
    const QKeyCombination combination = key->keyCombination();
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
           combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Z) ||
           combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

class UndoKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) ||
            !isundokey(static_cast<QKeyEvent *>(event)))
            return false;
        // Not taken as the box's own: the key goes to the window's shortcuts, and a press that
        // reaches the box all the same does nothing there.
        event->ignore();
        return true;
    }
};

} // namespace

void leaveundokeys(QWidget *textbox)
{
    textbox->installEventFilter(new UndoKeys(textbox));
}

} // namespace shared
