/*
 * Builds the window that compares each working-list row's cycle with the logs. open reads the logs
 * from the folder's "logfiles", builds a Reviewmodel from the chart and the list, and shows it
 * through a sorting proxy. Until open has run, m_model is null and the other handlers return early
 * or give nothing. suggestionsofselection turns the selected rows into frequency changes, and the
 * apply button is enabled only when there is at least one. Workbook changes move the model's row
 * tracker, so each review row keeps pointing at its list row.
 */
#include "sweepbook/ui/frmReview.h"

#include "shared/core/dates.h"
#include "shared/core/programfolder.h"
#include "shared/ui/waitpointer.h"
#include "sweepbook/core/cyclereview.h"
#include "sweepbook/ui/reviewmodel.h"
#include "sweepbook/ui/windowparts.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace sweepbook {

frmReview::frmReview(Workbookedits &edits, const QString &folder, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_edits(edits)
    , m_folder(folder)
{
    setObjectName(QStringLiteral("frmReview"));
    setWindowTitle(QStringLiteral("周期の見直し"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    m_span = new QLabel(this);
    m_span->setObjectName(QStringLiteral("span"));
    layout->addWidget(m_span);
    m_notice = noticelabel(this);
    layout->addWidget(m_notice);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("reviewtable"));
    m_table->setAccessibleName(windowTitle());
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    layout->addWidget(m_table, 1);

    m_apply = windowbutton(this, "cmdApply", QStringLiteral("提案を適用(&A)"));
    m_apply->setEnabled(false);
    connect(m_apply, &QPushButton::clicked, this, &frmReview::applysuggestions);
    layout->addLayout(closingbuttons(
        this, {m_apply},
        new QLabel(
            QStringLiteral("行を選んで「提案を適用」を押すと、その行の頻度を提案の日数にします。"),
            this)));
    connect(&m_edits, &Workbookedits::changed, this, &frmReview::workbookchanged);
    resize(760, 560);
}

void frmReview::open()
{
    shared::WaitPointer wait;
    const Worklist &list = m_edits.data().worklist;
    const QString logfolder = shared::infolder(m_folder, QStringLiteral("logfiles"));
    // m_reading keeps the chart, the log count and the names of unreadable and partly read logs,
    // used below for the span text and the notice.
    m_reading = readlogs(logfolder, logfilenames(logfolder), list);

    m_model = new Reviewmodel(list, cyclereview(m_reading.chart, list), this);
    m_sorted = new Reviewsort(this);
    m_sorted->setSourceModel(m_model);
    m_table->setModel(m_sorted);
    QHeaderView *header = m_table->horizontalHeader();
    // In list order until a column is chosen; a third press on a column goes back to it.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorClearable(true);
    m_table->setSortingEnabled(true);
    // Columns as wide as what they show when the window opens; the user may change them.
    m_table->resizeColumnsToContents();
    header->setSectionResizeMode(Reviewmodel::detailscolumn, QHeaderView::Stretch);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmReview::selectionchanged);

    const Logchart &chart = m_reading.chart;
    // A day span of zero is taken to mean there are no records. The count shown is m_reading.logs.
    m_span->setText(chart.dayspan() > 0 ? QStringLiteral("%1 から %2 までの記録 %3 件")
                                              .arg(shared::datetext(chart.firstdate()),
                                                   shared::datetext(chart.lastdate()))
                                              .arg(m_reading.logs)
                                        : QStringLiteral("記録（logfiles）がまだありません。"));
    QStringList said;
    if (!m_reading.unreadable.isEmpty())
        said << QStringLiteral("読めないログ %1 件").arg(m_reading.unreadable.size());
    if (!m_reading.partial.isEmpty())
        said << QStringLiteral("読めない行のあるログ %1 件").arg(m_reading.partial.size());
    shownotice(m_notice, said.join(QStringLiteral("、")));
    // The tooltip names every failing log, one per line, behind the counts in the notice.
    m_notice->setToolTip((m_reading.unreadable + m_reading.partial).join(u'\n'));
}

QList<Cellchange> frmReview::suggestionsofselection() const
{
    QList<Cellchange> cells;
    if (!m_model)
        return cells;
    const QModelIndexList selected = m_table->selectionModel()->selectedRows();
    for (const QModelIndex &index : selected) {
        // Selected indexes are in the proxy's sorted order, so each one is mapped back to its
        // model row before the list row and review are read. A negative list row, or a review
        // without numbers, gives no change.
        const int row = m_sorted->mapToSource(index).row();
        const int listrow = m_model->listrow(row);
        const Cyclereview &review = m_model->review(row);
        if (listrow >= 0 && review.hasnumbers())
            cells.append({listrow, frequency, QString::number(review.suggestion())});
    }
    // Sorted by list row, so the changes reach setcells in list order whatever column the table is
    // sorted by.
    std::sort(cells.begin(), cells.end(),
              [](const Cellchange &a, const Cellchange &b) { return a.row < b.row; });
    return cells;
}

void frmReview::selectionchanged()
{
    m_apply->setEnabled(!suggestionsofselection().isEmpty());
}

void frmReview::applysuggestions()
{
    // Every selected suggestion goes in one setcells call, captioned "提案を適用".
    m_edits.setcells(suggestionsofselection(), QStringLiteral("提案を適用"), this);
}

void frmReview::workbookchanged(const Workbookchange &change)
{
    if (!m_model)
        return;
    // Whole-workbook changes and inserted or deleted rows move the tracker first. Cell changes
    // need only the refresh. Any other kind returns without touching the model.
    if (change.kind == Workbookchange::Kind::all)
        m_model->tracker().followall(change.moved);
    else if (change.kind == Workbookchange::Kind::rowinserted)
        m_model->tracker().inserted(change.rows.first(), change.step, change.restoring);
    else if (change.kind == Workbookchange::Kind::rowdeleted)
        m_model->tracker().deleted(change.rows.first(), change.step, change.restoring);
    else if (change.kind != Workbookchange::Kind::cells)
        return;
    m_model->refresh();
    // After the refresh a selected row may have lost or gained a suggestion, so the button is
    // checked again.
    selectionchanged();
}

} // namespace sweepbook
