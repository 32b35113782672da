#pragma once
// What a day shows: its own dated record, or else the template of its weekday, as the day
// page opens it; and for the page the window shows, its rows as they stand, edits not yet
// stored included. For what reads a day rather than the shown page, as the notifications of
// today's starts.

#include "hourboard/core/records.h"

#include <QDate>
#include <QStringList>

namespace hourboard {

// The page the window shows: a date's page, or in week mode a weekday's template.
struct ShownPage
{
    bool weekmode = false;
    QDate date;          // the dated page's date
    int templateday = 0; // the template's weekday, 1 Sunday, in week mode
    Record record;       // its rows and memo as they stand
};

// What the day shows: the shown page where it is that day, or the template the day shows (in
// week mode, for a day without a record of its own); else its dated record, or else its
// weekday's template; an empty record when it has neither.
Record dayshows(const QStringList &schedulelines, const QStringList &weeklines,
                const ShownPage &shown, QDate day);

} // namespace hourboard
