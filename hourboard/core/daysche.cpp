/*
 * Builds the "daysche.csv" text for the shown page: a header line keyed by the page date, then one
 * line for each row, name, start and end each passed through storedfield, every line ending in CR
 * LF, and one final CR LF.
 */
#include "hourboard/core/daysche.h"

#include "hourboard/core/records.h"

#include <algorithm>

namespace hourboard {

namespace {

QString withminutes(const QString &time)
{
    return time.contains(u':') ? time : time + QStringLiteral(":00");
}

} // namespace

QString dayschetext(const Timetable &m)
{
    const QString lineend = QStringLiteral("\r\n");
    QString text = datekey(m.pagedate) + QStringLiteral(",in,out") + lineend;
    // A count above the table's size writes only the rows the table holds, and a negative count
    // writes none.
    const int rows = std::clamp(m.entrycount, 0, int(m.entrytable.size()));
    for (int i = 0; i < rows; ++i) {
        const Entry &entry = m.entrytable[std::size_t(i)];
        text += storedfield(entry.name) + u',' + storedfield(withminutes(entry.start)) + u',' +
                storedfield(withminutes(entry.end)) + lineend;
    }
    return text + lineend;
}

} // namespace hourboard
