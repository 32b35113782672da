#pragma once
// The three check marks of the menu "表示(&V)": "総合グラフを表示", "罫線を表示" and
// "時間数を表示", read and set as the display options they stand for.

#include "hourboard/core/timesettings.h"

#include <QAction>

namespace hourboard {

struct DisplayChecks
{
    QAction *mnuSougou = nullptr;
    QAction *mnuKeisen = nullptr;
    QAction *mnuTimelong = nullptr;

    DisplayOptions options() const
    {
        return {mnuSougou->isChecked(), mnuKeisen->isChecked(), mnuTimelong->isChecked()};
    }
    void setoptions(const DisplayOptions &options) const
    {
        mnuSougou->setChecked(options.totalgraph);
        mnuKeisen->setChecked(options.keisengraph);
        mnuTimelong->setChecked(options.timelong);
    }
};

} // namespace hourboard
