#pragma once
// Controls at the fixed places the windows' layouts give them, named as the layouts name them
// (tests look them up by these names).

#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

namespace shared {

// A control with a text, such as a button or a check box, at place (in pixels) in parent.
template <typename Control>
Control *placed(QWidget *parent, const char *name, const QString &text, QRect place)
{
    auto *control = new Control(text, parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(place);
    return control;
}

// A fixed caption that no code looks up, at place (in pixels) in parent, aligned in its box.
inline QLabel *placedlabel(QWidget *parent, const QString &text, QRect place,
                           Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(alignment);
    return label;
}

} // namespace shared
