#pragma once
// The cleaning plan on paper: an A4 checklist headed "掃除プラン" and the day, with a square
// to tick (ticked already for a row done), the place, what is cleaned and the minutes of every
// row, then the planned total against the budget. Laid out once, in twips, for the preview and the
// printer alike; a plan longer than a page goes on over further pages.

#include "shared/core/drawinglist.h"

#include <QDate>
#include <QSizeF>
#include <QString>
#include <vector>

namespace sweepbook {

struct Planline
{
    QString place;
    QString details;
    int minutes = 0;
    bool done = false; // marked done already: its square is ticked
};

struct Plansheet
{
    QDate day;
    std::vector<Planline> lines;
    int minutes = 0; // planned
    int budget = 0;
};

// "掃除プラン 2026年12月13日（日）".
QString plantitle(QDate day);
// "予定 45 分 / 予算 60 分".
QString plantotal(int minutes, int budget);

// The pages within area (the printable width and height, in twips); measure tells how wide
// texts come out, so that long ones are cut short within their columns.
std::vector<shared::drawing::Page> planpages(const Plansheet &sheet, QSizeF area,
                                             const shared::drawing::Measure &measure);

} // namespace sweepbook
