#pragma once
// Tenkeybase: the numeric keypad, a row of twelve keys ("0" to "9", "." and "←") under the
// length fields of a window, shown while one of those fields has the keyboard focus. A key
// types its character into the focused field, "←" erases the character before the caret, as
// keys of the keyboard would; the keys never take the focus themselves. The key under the
// mouse is lit until the field loses the focus.

#include "floorplot/ui/flatkey.h"

#include <QWidget>
#include <array>

class QLineEdit;

namespace floorplot {

class Tenkeypad : public QWidget
{
    Q_OBJECT
public:
    explicit Tenkeypad(QWidget *parent);

    // A field the keypad serves: while it has the focus the keypad shows, and on gaining the
    // focus its caret goes to the end of its text with nothing selected.
    void attach(QLineEdit *field);

    std::array<FlatKey *, 12> Tenkey{};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void type(int key);
    void light(int key);

    QList<QLineEdit *> m_fields;
};

} // namespace floorplot
