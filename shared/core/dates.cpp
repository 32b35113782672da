/*
 * Formats and reads the suite's year/month/day texts and keeps a process-wide clock for tests.
 * today() and now() consult a fixed date and a set moment, both held in function-local statics.
 * The set moment wins in now(); the fixed date wins in today().
 */
#include "shared/core/dates.h"

#include <QElapsedTimer>
#include <QStringList>

namespace shared {

int weekdayfromsunday0(QDate date)
{
    // Qt counts Monday 1 to Sunday 7, so the remainder turns Sunday's 7 into 0 and leaves Monday
    // to Saturday as 1 to 6.
    return date.dayOfWeek() % 7;
}

int weekdayfromsunday1(QDate date)
{
    return weekdayfromsunday0(date) + 1;
}

int daysinmonth(int year, int month)
{
    return QDate(year, month, 1).daysInMonth();
}

QString datetext(QDate date)
{
    return QStringLiteral("%1/%2/%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString ymdtext(QDate date)
{
    return QStringLiteral("%1/%2/%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QString eightdigitdate(QDate date)
{
    return datetext(date).remove(u'/');
}

QDate parseymd(QStringView text)
{
    const QList<QStringView> parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return {};
    int values[3];
    for (int i = 0; i < 3; ++i) {
        const QStringView part = parts[i];
        // Limits the year to four digits and the month and day to two. The loop below admits
        // digits only, so signs and inner blanks are rejected before toInt.
        if (part.isEmpty() || part.size() > (i == 0 ? 4 : 2))
            return {};
        for (QChar c : part) {
            if (c < u'0' || c > u'9')
                return {};
        }
        values[i] = part.toInt();
    }
    return QDate(values[0], values[1], values[2]); // invalid for 2009/2/30 and the like
}

namespace clock {

namespace {
QDate &fixedtoday()
{
    static QDate date;
    return date;
}

// The moment a test set and the system's monotonic time when it was set.
struct SetMoment
{
    QDateTime moment;
    QElapsedTimer since;
};
SetMoment &setmoment()
{
    static SetMoment set;
    return set;
}
} // namespace

QDate today()
{
    if (fixedtoday().isValid())
        return fixedtoday();
    return setmoment().moment.isValid() ? now().date() : QDate::currentDate();
}

QDateTime now()
{
    const SetMoment &set = setmoment();
    if (set.moment.isValid())
        return set.moment.addMSecs(set.since.elapsed());
    if (fixedtoday().isValid())
        return QDateTime(fixedtoday(), QTime::currentTime());
    return QDateTime::currentDateTime();
}

void setnow(const QDateTime &moment)
{
    setmoment().moment = moment;
    setmoment().since.start();
}

void setfixedtoday(QDate date)
{
    fixedtoday() = date;
}

} // namespace clock

} // namespace shared
