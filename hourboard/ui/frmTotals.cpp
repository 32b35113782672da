/*
 * Opens a separate window that totals the time for each entry name over a range of dates and can
 * copy the table. Records come from the source callback at every use, so each total reflects the
 * current pages. The week and month buttons take their range from the shown date and set both date
 * boxes through setrange, which refreshes once. refresh computes the totals, writes the day count
 * and the overall sum, and fills the table. copy uses the last totals computed.
 */
#include "hourboard/ui/frmTotals.h"

#include "shared/ui/appearance.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hourboard {

namespace {

// The calendar pops up and dates show as yyyy/MM/dd.
QDateEdit *dateedit(QWidget *parent, const char *name, const QString &accessible)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAccessibleName(accessible);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    return edit;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// The source is called on every refresh and every range button. The window deletes itself when
// closed and does not count toward quitting the application.
frmTotals::frmTotals(std::function<Records()> source, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_source(std::move(source))
{
    setObjectName(QStringLiteral("frmTotals"));
    setWindowTitle(QStringLiteral("集計"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);

    cmdThisweek = button(this, "cmdThisweek", QStringLiteral("今週"));
    cmdThismonth = button(this, "cmdThismonth", QStringLiteral("今月"));
    dateFrom = dateedit(this, "dateFrom", QStringLiteral("集計の最初の日"));
    dateTo = dateedit(this, "dateTo", QStringLiteral("集計の最後の日"));
    auto *to = new QLabel(QStringLiteral("～"), this);

    // Three read-only columns, name, total and count, selected a whole row at a time.
    grdTotals = new QTableWidget(0, 3, this);
    grdTotals->setObjectName(QStringLiteral("grdTotals"));
    grdTotals->setAccessibleName(QStringLiteral("集計"));
    grdTotals->setHorizontalHeaderLabels(
        {QStringLiteral("名前"), QStringLiteral("合計"), QStringLiteral("回数")});
    grdTotals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTotals->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTotals->verticalHeader()->setVisible(false);
    grdTotals->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdTotals->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    grdTotals->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);

    lblRange = new QLabel(this);
    lblRange->setObjectName(QStringLiteral("lblRange"));
    cmdCopy = button(this, "cmdCopy", QStringLiteral("コピー"));
    cmdCopy->setToolTip(QStringLiteral("表をタブ区切りでクリップボードにコピーします"));
    cmdClose = button(this, "cmdClose", QStringLiteral("閉じる"));

    auto *rangerow = new QHBoxLayout;
    rangerow->addWidget(cmdThisweek);
    rangerow->addWidget(cmdThismonth);
    rangerow->addSpacing(12);
    rangerow->addWidget(dateFrom);
    rangerow->addWidget(to);
    rangerow->addWidget(dateTo);
    rangerow->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblRange, 1);
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(rangerow);
    layout->addWidget(grdTotals, 1);
    layout->addLayout(buttons);

    connect(cmdThisweek, &QPushButton::clicked, this, &frmTotals::thisweek);
    connect(cmdThismonth, &QPushButton::clicked, this, &frmTotals::thismonth);
    // A date change made by hand refreshes at once. Changes made inside setrange are skipped.
    const auto datechanged = [this] {
        if (!m_settingrange)
            refresh();
    };
    connect(dateFrom, &QDateEdit::dateChanged, this, datechanged);
    connect(dateTo, &QDateEdit::dateChanged, this, datechanged);
    connect(cmdCopy, &QPushButton::clicked, this, &frmTotals::copy);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    resize(420, 420);
}

// A newly opened window starts on the week of the shown date.
void frmTotals::open()
{
    thisweek();
}

void frmTotals::thisweek()
{
    setrange(weekof(m_source().shown));
}

void frmTotals::thismonth()
{
    setrange(monthof(m_source().shown));
}

// The flag stops each setDate from refreshing on a half-set range. For example, going from this
// week to this month, the first setDate alone would total the new first day up to the old last
// day.
void frmTotals::setrange(const DateRange &range)
{
    m_settingrange = true;
    dateFrom->setDate(range.first);
    dateTo->setDate(range.last);
    m_settingrange = false;
    refresh();
}

DateRange frmTotals::range() const
{
    return {dateFrom->date(), dateTo->date()};
}

void frmTotals::refresh()
{
    const Records records = m_source();
    m_totals = nametotals(records.schedulelines, records.weeklines, range());
    const DateRange r = range();
    // The abs makes a reversed range count the same number of days. For example, the same day
    // twice gives 1, and Monday to Sunday gives 6 + 1 = 7.
    const qint64 days = std::abs(r.first.daysTo(r.last)) + 1;
    int minutes = 0;
    for (const NameTotal &total : m_totals)
        minutes += total.minutes;
    lblRange->setText(QStringLiteral("%1日間　合計 %2").arg(days).arg(durationtext(minutes)));
    filltable();
}

void frmTotals::filltable()
{
    // One row per total, with the two number columns aligned right.
    grdTotals->setRowCount(int(m_totals.size()));
    for (int row = 0; row < int(m_totals.size()); ++row) {
        const NameTotal &total = m_totals[std::size_t(row)];
        const auto cell = [this, row](int column, const QString &text, bool number) {
            auto *item = new QTableWidgetItem(text);
            if (number)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdTotals->setItem(row, column, item);
        };
        cell(0, total.name, false);
        cell(1, durationtext(total.minutes), true);
        cell(2, QString::number(total.count), true);
    }
}

void frmTotals::copy()
{
    // The text comes from the totals of the last refresh; the records are not read again.
    QApplication::clipboard()->setText(totalsclipboardtext(m_totals));
}

} // namespace hourboard
