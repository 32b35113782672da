#pragma once
// Calendar dates as the suite writes and reads them, and the one clock every program asks
// for today's date.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

namespace shared {

// Weekday with Sunday 0 to Saturday 6.
int weekdayfromsunday0(QDate date);
// Weekday with Sunday 1 to Saturday 7.
int weekdayfromsunday1(QDate date);

int daysinmonth(int year, int month);

// "2009/05/03": four-digit year, month and day with leading zeros.
QString datetext(QDate date);
// "2009/5/3": no leading zeros.
QString ymdtext(QDate date);
// "20090503".
QString eightdigitdate(QDate date);

// Reads year/month/day with "/" between the parts, leading zeros optional and blanks around
// the text allowed ("2009/5/3", " 2009/05/03 "). Anything else gives an invalid date.
QDate parseymd(QStringView text);

// Today's date. Tests fix it with setfixedtoday(); an invalid date returns to the clock.
namespace clock {
QDate today();
void setfixedtoday(QDate date);

// The date and time now, to the millisecond. Tests set the moment with setnow(): the clock
// then runs on from it as time passes (timers set for a moment of that clock fire when it
// comes); an invalid moment returns to the system's clock. With only today fixed, now is that
// day at the system's time of day.
QDateTime now();
void setnow(const QDateTime &moment);
} // namespace clock

} // namespace shared
