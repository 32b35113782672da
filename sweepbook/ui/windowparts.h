#pragma once
// Parts that sweepbook's windows of their own (the plan, its print window, the review) have
// alike: a line that tells of what could not be read or written, and the row of buttons along
// the bottom that ends with "閉じる" (Esc closes the window too).

#include <QList>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace sweepbook {

// A line in the warning colour, hidden while it says nothing (see shownotice).
QLabel *noticelabel(QWidget *window);
void shownotice(QLabel *notice, const QString &text);

// A button of the window, named for tests.
QPushButton *windowbutton(QWidget *window, const char *name, const QString &caption);

// The row of buttons: leading (a caption, say) at the left, then the buttons at the right,
// then "閉じる".
QHBoxLayout *closingbuttons(QWidget *window, const QList<QPushButton *> &buttons,
                            QWidget *leading = nullptr);

} // namespace sweepbook
