#pragma once
// The texts of the date box: the date as its records key it, followed by the weekday.

#include <QDate>
#include <QString>

namespace hourboard {

// "(日)" to "(土)".
QString weekdaysuffix(QDate date);

// "2004/1/1(木)".
QString showndatetext(QDate date);

} // namespace hourboard
