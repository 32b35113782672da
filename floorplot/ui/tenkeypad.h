#pragma once
// Tenkeybase: the numeric keypad, a row of twelve keys ("0" to "9", "." and "←") under the
// length fields of a window, shown while one of those fields has the keyboard focus. A key
// types its character into the focused field, "←" erases the character before the caret, as
// keys of the keyboard would; the keys never take the focus themselves. The key under the
// mouse is lit until the field loses the focus.

#include <QWidget>
#include <array>

class QLineEdit;

namespace floorplot {

// One key of the keypad, drawn as a bordered box with its caption.
class KeypadKey : public QWidget
{
    Q_OBJECT
public:
    KeypadKey(const QString &caption, QWidget *parent);
    const QString &caption() const { return m_caption; }
    bool islit() const { return m_lit; }
    void setlit(bool lit);

Q_SIGNALS:
    void pressed();
    void hovered();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QString m_caption;
    bool m_lit = false;
};

class Tenkeypad : public QWidget
{
    Q_OBJECT
public:
    explicit Tenkeypad(QWidget *parent);

    // A field the keypad serves: while it has the focus the keypad shows, and on gaining the
    // focus its caret goes to the end of its text with nothing selected.
    void attach(QLineEdit *field);

    std::array<KeypadKey *, 12> Tenkey{};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void type(int key);
    void light(int key);

    QList<QLineEdit *> m_fields;
};

} // namespace floorplot
