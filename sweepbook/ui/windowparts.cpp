/*
 * Builds the pieces the windows share: a hidden, wrapping warning label, named buttons, and a
 * bottom button row that ends with a close button and also closes the window on Escape.
 */
#include "sweepbook/ui/windowparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace sweepbook {

QLabel *noticelabel(QWidget *window)
{
    auto *notice = new QLabel(window);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setWordWrap(true);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette warning = notice->palette();
    warning.setColor(QPalette::WindowText, QColor(170, 40, 30));
    notice->setPalette(warning);
    // Starts hidden; shownotice shows it only for non-empty text, so an empty string hides it
    // again.
    notice->hide();
    return notice;
}

void shownotice(QLabel *notice, const QString &text)
{
    notice->setText(text);
    notice->setVisible(!text.isEmpty());
}

QPushButton *windowbutton(QWidget *window, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, window);
    button->setObjectName(QLatin1String(name));
    return button;
}

QHBoxLayout *closingbuttons(QWidget *window, const QList<QPushButton *> &buttons, QWidget *leading)
{
    auto *row = new QHBoxLayout;
    if (leading)
        row->addWidget(leading);
    // The stretch pushes the buttons and close to the right edge, leaving leading at the left.
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    QPushButton *close = windowbutton(window, "cmdClose", QStringLiteral("閉じる"));
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
    row->addWidget(close);
    // The shortcut is parented to window and has the default window context, so Escape closes it
    // even when the focus is in a child.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
    return row;
}

} // namespace sweepbook
