#pragma once
// Placing a control in twips, as the window layouts give them, under its control name.

#include "shared/core/twips.h"

#include <QLabel>
#include <QString>
#include <QWidget>

namespace floorplot {

template <typename Widget>
Widget *placed(Widget *widget, const QString &name, double left, double top, double width,
               double height)
{
    widget->setObjectName(name);
    widget->setGeometry(shared::twips::rect(left, top, width, height));
    return widget;
}

// A fixed caption ("縦", "ｍ", "A") one text line high.
inline QLabel *caption(QWidget *parent, const QString &text, double left, double top, double width,
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(shared::twips::rect(left, top, width, 300));
    label->setAlignment(alignment);
    return label;
}

} // namespace floorplot
