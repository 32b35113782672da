#pragma once
// The window "集計": for a range of dates (this week, this month, or any two dates) a table of
// each entry name's total time and number of entries, largest first, which "コピー" puts on
// the clipboard as tab-separated rows for a spreadsheet. The totals follow the page while the
// window is open.
//
// Reads the records through the source it is given and changes nothing.

#include "hourboard/core/totals.h"

#include <QWidget>
#include <functional>
#include <vector>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace hourboard {

class frmTotals : public QWidget
{
    Q_OBJECT
public:
    // The records as the pages show them, the shown page included, and the shown date.
    struct Records
    {
        QStringList schedulelines;
        QStringList weeklines;
        QDate shown;
    };
    explicit frmTotals(std::function<Records()> source, QWidget *parent = nullptr);

    // Shows the window with the week of the shown date.
    void open();
    // "今週" and "今月": the week (Monday to Sunday) or the month of the shown date.
    void thisweek();
    void thismonth();
    void setrange(const DateRange &range);
    DateRange range() const;
    // Counts again over the range.
    void refresh();
    // "コピー": the table on the clipboard.
    void copy();

    const std::vector<NameTotal> &totals() const { return m_totals; }

private:
    void filltable();

    std::function<Records()> m_source;
    std::vector<NameTotal> m_totals;
    bool m_settingrange = false;

    QPushButton *cmdThisweek = nullptr;
    QPushButton *cmdThismonth = nullptr;
    QDateEdit *dateFrom = nullptr;
    QDateEdit *dateTo = nullptr;
    QTableWidget *grdTotals = nullptr;
    QLabel *lblRange = nullptr;
    QPushButton *cmdCopy = nullptr;
    QPushButton *cmdClose = nullptr;
};

} // namespace hourboard
