#pragma once
// "この月を印刷": the shown month on one A4 landscape page of the system's default printer,
// laid out by printedmonth (core) in the printing face and measured as it comes out on paper.

#include "binroster/core/printedmonth.h"
#include "binroster/core/ruletable.h"

#include <QFont>

class QWidget;

namespace binroster {

// The face every text of the printed month is set in; its size is each item's.
QFont printface();

// How texts come out in the printing face on paper.
TextMeasure printmeasure();

// Prints the month; tells the user when it could not be printed (no printer, among others).
void printmonth(QWidget *window, int year, int month, const RuleTable &table);

} // namespace binroster
