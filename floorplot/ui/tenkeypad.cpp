/*
 * Keeps a hidden row of twelve keys that appears while an attached line edit has the focus. Each
 * key types into that field by sending it a key press and a key release, so the field's own key
 * handling does the editing. attach installs the pad as an event filter on a field. That filter
 * shows and hides the pad and moves the caret, and type finds its target through the application's
 * focus widget.
 */
#include "floorplot/ui/tenkeypad.h"

#include "floorplot/ui/widgetplacing.h"
#include "shared/ui/appearance.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace floorplot {

namespace {

using shared::appearance::SystemColour;
using shared::appearance::systemcolour;

// Sizes in twips. Key k starts at 240 × k, so key 11 spans 2640 to 2895, inside the pad's 3015.
constexpr double padwidth = 3015;
constexpr double padheight = 510;
constexpr double keytop = 120;
constexpr double keywidth = 255;
constexpr double keyheight = 375;
constexpr double keypitch = 240;
// Keys 0 to 9 type their digit, key 10 the point, and key 11 this erasing key.
constexpr int backspacekey = 11;

const QColor litcolour(240, 240, 128);

QString keycaption(int key)
{
    if (key < 10)
        return QString::number(key);
    return key == 10 ? QStringLiteral(".") : QStringLiteral("←");
}

// Delivers a key to a field as the keyboard would: a press and a release.
void sendkey(QWidget *field, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(field, &release);
}

} // namespace

Tenkeypad::Tenkeypad(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Tenkeybase"));
    resize(shared::twips::rect(0, 0, padwidth, padheight).size());
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, systemcolour(SystemColour::WindowBackground));
    setPalette(background);
    setFocusPolicy(Qt::NoFocus);
    for (int key = 0; key < 12; ++key) {
        auto *button = placed(new FlatKey(keycaption(key), litcolour, this),
                              QStringLiteral("Tenkey%1").arg(key), keypitch * key, keytop, keywidth,
                              keyheight);
        button->setFont(shared::appearance::face(QStringLiteral("ＭＳ ゴシック"), 9.75, true));
        connect(button, &FlatKey::pressed, this, [this, key] { type(key); });
        connect(button, &FlatKey::hovered, this, [this, key] { light(key); });
        Tenkey[std::size_t(key)] = button;
    }
    hide();
}

void Tenkeypad::attach(QLineEdit *field)
{
    m_fields.append(field);
    field->installEventFilter(this);
}

bool Tenkeypad::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field || !m_fields.contains(field))
        return false;
    if (event->type() == QEvent::FocusIn) {
        raise();
        show();
        // After the field's own handling of the focus (which may select all of it or place
        // the caret under the mouse).
        QTimer::singleShot(0, field, [field] {
            if (field->hasFocus())
                field->end(false);
        });
    } else if (event->type() == QEvent::FocusOut) {
        hide();
        for (FlatKey *key : Tenkey)
            key->setlit(false);
    }
    // The filter always returns false, so the field still handles every event it receives.
    return false;
}

void Tenkeypad::type(int key)
{
    // The focused widget is the target, not the last field watched; a focus elsewhere, or on a
    // field that was never attached, makes the key do nothing.
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!field || !m_fields.contains(field))
        return;
    if (key == backspacekey)
        sendkey(field, Qt::Key_Backspace, QString());
    else if (key == 10)
        sendkey(field, Qt::Key_Period, QStringLiteral("."));
    else
        sendkey(field, Qt::Key_0 + key, QString::number(key));
}

void Tenkeypad::light(int key)
{
    for (FlatKey *other : Tenkey)
        other->setlit(false);
    Tenkey[std::size_t(key)]->setlit(true);
}

} // namespace floorplot
