/*
 * Builds the window for today's cleaning plan. It holds one budget spin box per weekday, a table
 * of the due rows that fit today's budget, a note of overdue rows left out, and a strip of the
 * days ahead. open reads the budget file and the list's due rows, keeps each row's texts and its
 * completed cell, and hands the list row numbers to a Rowtracker. fit then rebuilds the table for
 * today's budget. Ticking a row writes today's date into its completed cell through Workbookedits,
 * and workbook changes move the tracker so that ticks stay on their rows.
 */
#include "sweepbook/ui/frmPlan.h"

#include "shared/core/dates.h"
#include "shared/ui/messages.h"
#include "sweepbook/ui/duestripview.h"
#include "sweepbook/ui/frmPlanprint.h"
#include "sweepbook/ui/planmodel.h"
#include "sweepbook/ui/windowparts.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace sweepbook {

namespace {

const QString title = QStringLiteral("今日の掃除プラン");

QLabel *boldlabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

frmPlan::frmPlan(Workbookedits &edits, Planbudgetfile &budgetfile, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_edits(edits)
    , m_budgetfile(budgetfile)
{
    setObjectName(QStringLiteral("frmPlan"));
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    m_heading = boldlabel({}, this);
    m_heading->setObjectName(QStringLiteral("heading"));
    layout->addWidget(m_heading);
    auto *budget = new QWidget(this);
    buildbudget(budget);
    layout->addWidget(budget);
    m_notice = noticelabel(this);
    layout->addWidget(m_notice);

    // The model works with entries, which are indexes into m_due, m_texts and m_beforetick. isdone
    // and tick turn an entry into the current list row through m_tracker.
    m_model = new Planmodel([this](int entry) { return isdone(entry); },
                            [this](int entry, bool done) { tick(entry, done); }, this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("plantable"));
    m_table->setAccessibleName(title);
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->setColumnWidth(Planmodel::placecolumn, 130);
    m_table->setColumnWidth(Planmodel::detailscolumn, 240);
    m_table->setColumnWidth(Planmodel::minutescolumn, 60);
    m_table->setColumnWidth(Planmodel::overduecolumn, 80);
    m_table->setColumnWidth(Planmodel::donecolumn, 44);
    // Only the details column stretches with the window. The other columns keep their widths
    // unless the user drags them.
    m_table->horizontalHeader()->setSectionResizeMode(Planmodel::detailscolumn,
                                                      QHeaderView::Stretch);
    layout->addWidget(m_table, 1);

    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("total"));
    layout->addWidget(m_total);
    m_leftout = new QLabel(this);
    m_leftout->setObjectName(QStringLiteral("leftout"));
    layout->addWidget(m_leftout);

    layout->addWidget(boldlabel(QStringLiteral("この先 7 日"), this));
    m_strip = new Duestripview(this);
    m_strip->setObjectName(QStringLiteral("duestrip"));
    layout->addWidget(m_strip);

    m_print = windowbutton(this, "cmdPrint", QStringLiteral("印刷(&P)"));
    connect(m_print, &QPushButton::clicked, this, &frmPlan::print);
    layout->addLayout(closingbuttons(this, {m_print}));
    // Any edit, including an undo or redo made in another window, refreshes the ticks, the rows
    // and the strip here.
    connect(&m_edits, &Workbookedits::changed, this, &frmPlan::workbookchanged);
    resize(640, 640);
}

frmPlan::~frmPlan()
{
    // A box that loses the focus as the window goes (the program ends) would ask this window,
    // no longer there, to save.
    for (QSpinBox *box : m_budgetboxes)
        disconnect(box, nullptr, this, nullptr);
}

void frmPlan::buildbudget(QWidget *parent)
{
    auto *grid = new QGridLayout(parent);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("予算（分）"), parent), 1, 0);
    for (int day = 0; day < daysperweek; ++day) {
        auto *box = new QSpinBox(parent);
        box->setObjectName(QStringLiteral("budget%1").arg(day));
        box->setRange(0, mostbudget);
        box->setAccessibleName(weekdaycaption(day) + QStringLiteral("曜日の予算（分）"));
        auto *caption = new QLabel(weekdaycaption(day), parent);
        caption->setAlignment(Qt::AlignCenter);
        caption->setBuddy(box);
        grid->addWidget(caption, 0, day + 1);
        grid->addWidget(box, 1, day + 1);
        // A changed value refits the plan and redraws the strip at once. Saving waits for
        // editingFinished.
        connect(box, &QSpinBox::valueChanged, this, [this] {
            fit();
            showstrip();
        });
        connect(box, &QSpinBox::editingFinished, this, &frmPlan::savebudget);
        m_budgetboxes[std::size_t(day)] = box;
    }
    grid->setColumnStretch(daysperweek + 1, 1);
}

void frmPlan::open()
{
    m_today = shared::clock::today();
    m_heading->setText(plantitle(m_today));
    m_budgetfile.load(QDateTime::currentDateTime());
    shownotice(m_notice, m_budgetfile.notice());

    const Worklist &list = m_edits.data().worklist;
    // Each vector filled below has one element per entry in m_due's order, so one entry index
    // serves all of them and the tracker.
    m_due = duerows(list, m_today);
    m_texts.clear();
    m_beforetick.clear();
    std::vector<int> rows;
    for (const Duerow &row : m_due) {
        m_texts.push_back(
            {runningplace(list, row.index), list[std::size_t(row.index)][details], row.minutes});
        // This starts as the completed cell's text at opening. tick replaces it each time the row
        // is ticked.
        m_beforetick.push_back(list[std::size_t(row.index)][completed]);
        rows.push_back(row.index);
    }
    m_tracker = Rowtracker(rows);

    const int today = shared::weekdayfromsunday0(m_today);
    for (int day = 0; day < daysperweek; ++day) {
        QSpinBox *box = m_budgetboxes[std::size_t(day)];
        // The blocker stops setValue from triggering a refit per box, so fit and showstrip run
        // once after the loop.
        const QSignalBlocker quiet(box);
        box->setValue(m_budgetfile.budget().minutes[std::size_t(day)]);
        // Today's box stands out.
        QFont font = box->font();
        font.setBold(day == today);
        box->setFont(font);
    }
    fit();
    showstrip();
}

void frmPlan::showbudget(const Planbudget &budget)
{
    for (int day = 0; day < daysperweek; ++day) {
        QSpinBox *box = m_budgetboxes[std::size_t(day)];
        const QSignalBlocker quiet(box);
        box->setValue(budget.minutes[std::size_t(day)]);
    }
    fit();
    showstrip();
}

Planbudget frmPlan::boxesbudget() const
{
    Planbudget budget;
    for (int day = 0; day < daysperweek; ++day)
        budget.minutes[std::size_t(day)] = m_budgetboxes[std::size_t(day)]->value();
    return budget;
}

void frmPlan::finishbudget()
{
    // interpretText takes a number still being typed in a box, so it counts even if the box never
    // lost the focus.
    for (QSpinBox *box : m_budgetboxes)
        box->interpretText();
    savebudget();
}

void frmPlan::fit()
{
    m_plan = fitplan(m_due, boxesbudget().forday(m_today));
    // entries maps a list row index to its entry in m_due. For example, if m_due holds rows 12 and
    // 40, entries[40] is 1, and plan row 40 takes its texts from m_texts[1].
    std::array<int, listrows> entries{};
    for (std::size_t entry = 0; entry < m_due.size(); ++entry)
        entries[std::size_t(m_due[entry].index)] = int(entry);
    std::vector<Planmodel::Line> lines;
    for (const Duerow &row : m_plan.rows) {
        const int entry = entries[std::size_t(row.index)];
        const Planline &texts = m_texts[std::size_t(entry)];
        lines.push_back({entry, texts.place, texts.details, row.minutes, row.overdays});
    }
    m_model->setlines(std::move(lines));
    m_total->setText(plantotal(m_plan.minutes, m_plan.budget));
    m_leftout->setText(QStringLiteral("ほかに期限切れ %1 件（%2 分）は入りません")
                           .arg(m_plan.leftout)
                           .arg(m_plan.leftoutminutes));
    // The note shows only when at least one overdue row did not fit.
    m_leftout->setVisible(m_plan.leftout > 0);
}

void frmPlan::showstrip()
{
    // The strip uses the clock's date and the whole week's budget, not m_today and one day's
    // minutes.
    m_strip->setstrip(duestrip(m_edits.data().worklist, shared::clock::today(), boxesbudget()));
}

void frmPlan::savebudget()
{
    namespace messages = shared::messages;
    const Planbudget budget = boxesbudget();
    // When the boxes equal the file's budget and no save is pending, nothing is written.
    if (budget == m_budgetfile.budget() && !m_budgetfile.pending())
        return; // nothing changed: the file stays as it is
    shared::textfile::WriteResult result;
    // The save repeats only while the file is read-only and the user agrees to overwrite it. Any
    // other result, or a refusal, leaves the loop.
    for (;;) {
        result = m_budgetfile.save(budget, QDateTime::currentDateTime());
        // A file the user marked read-only is saved over only when they say so.
        if (!result.readonly || !messages::askoverwritereadonly(this, title, result.failedpath))
            break;
        m_budgetfile.allowreadonly();
    }
    if (!result.ok) {
        messages::show(this, title,
                       QStringLiteral("予算を保存できませんでした。\n%1").arg(result.error),
                       messages::Icon::Warning);
        return;
    }
    shownotice(m_notice, m_budgetfile.notice());
    // A save that went well can still carry a notice, which is shown as a warning.
    if (!result.notice.isEmpty())
        messages::show(this, title, result.notice, messages::Icon::Warning);
}

std::optional<bool> frmPlan::isdone(int entry) const
{
    const int row = m_tracker.row(entry);
    // A negative row means the entry's row was deleted, and the model gets no tick state for it.
    // Otherwise a row counts as done only if its completion date is today, so a row done yesterday
    // shows unticked.
    if (row < 0)
        return std::nullopt;
    return completiondate(m_edits.data().worklist[std::size_t(row)]) == shared::clock::today();
}

void frmPlan::tick(int entry, bool done)
{
    const int row = m_tracker.row(entry);
    if (row < 0)
        return;
    QString &before = m_beforetick[std::size_t(entry)];
    const QString &now = m_edits.data().worklist[std::size_t(row)][completed];
    // Ticking remembers the cell's current text. Unticking writes that text back instead of
    // clearing the cell, so an earlier completion date returns.
    if (done)
        before = now;
    m_edits.setcells({{row, completed, done ? shared::datetext(shared::clock::today()) : before}},
                     done ? QStringLiteral("済") : QStringLiteral("済の取り消し"), this);
}

void frmPlan::workbookchanged(const Workbookchange &change)
{
    using Kind = Workbookchange::Kind;
    // Whole-table replacements, inserts and deletes move the tracker. Kinds other than these and
    // cells leave the window as it is.
    if (change.kind == Kind::all)
        m_tracker.followall(change.moved);
    else if (change.kind == Kind::rowinserted)
        m_tracker.inserted(change.rows.first(), change.step, change.restoring);
    else if (change.kind == Kind::rowdeleted)
        m_tracker.deleted(change.rows.first(), change.step, change.restoring);
    else if (change.kind != Kind::cells)
        return;
    // A cell change can only alter ticks, while row changes may move or remove entries, so every
    // row is refreshed.
    if (change.kind == Kind::cells)
        m_model->refreshticks();
    else
        m_model->refreshrows();
    showstrip();
}

Plansheet frmPlan::sheet() const
{
    // The sheet lists the table's lines as shown. A line whose row is gone prints as not done.
    Plansheet sheet{m_today, {}, m_plan.minutes, m_plan.budget};
    for (const Planmodel::Line &line : m_model->lines())
        sheet.lines.push_back(
            {line.place, line.details, line.minutes, isdone(line.entry).value_or(false)});
    return sheet;
}

frmPlanprint *frmPlan::printwindow() const
{
    return m_printwindow;
}

void frmPlan::print()
{
    // There is only one print window at a time. The previous one closes before a new one is built
    // from the current sheet.
    if (m_printwindow)
        m_printwindow->close();
    m_printwindow = new frmPlanprint(sheet(), this);
    m_printwindow->show();
    m_printwindow->raise();
    m_printwindow->activateWindow();
}

} // namespace sweepbook
