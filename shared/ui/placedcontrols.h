#pragma once
// Controls at the fixed places the windows' layouts give them, named as the layouts name them
// (tests look them up by these names).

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

} // namespace shared
