/*
 * Builds the date box texts by appending a weekday suffix, taken from a Sunday-first table, to the
 * records' date key.
 */
#include "hourboard/core/daytexts.h"

#include "hourboard/core/records.h"
#include "shared/core/dates.h"

namespace hourboard {

QString weekdaysuffix(QDate date)
{
    static const QString suffixes[7] = {QStringLiteral("(日)"), QStringLiteral("(月)"),
                                        QStringLiteral("(火)"), QStringLiteral("(水)"),
                                        QStringLiteral("(木)"), QStringLiteral("(金)"),
                                        QStringLiteral("(土)")};
    // The table starts with Sunday, so its order matches an index of 0 for Sunday through 6 for
    // Saturday.
    return suffixes[shared::weekdayfromsunday0(date)];
}

QString showndatetext(QDate date)
{
    return datekey(date) + weekdaysuffix(date);
}

} // namespace hourboard
