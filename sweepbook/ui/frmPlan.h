#pragma once
// "今日の掃除プラン": what to clean today in the time there is. At the top the minutes of each
// weekday (boxes 日 to 土, kept in "cleaningplan.ini" and written when a box is left); under
// them the plan: the rows of the working list that are due, most overdue first, as many as fit
// in today's budget, each with the check box "済" that marks its row done today as "今日"
// does. Then the planned minutes against the budget, the due rows that did not fit, and the
// strip "この先 7 日" of the minutes falling due on each of the next days. "印刷" shows the
// plan as a checklist on A4 paper, to be printed from there.
// The plan is worked out when the window opens and stays as it is until it is opened again: a
// row ticked stays in it. Reads worklist; writes completion dates through the workbook's undo
// stack, and cleaningplan.ini.

#include "sweepbook/core/cleaningplan.h"
#include "sweepbook/core/planbudget.h"
#include "sweepbook/core/planpage.h"
#include "sweepbook/core/rowtracker.h"
#include "sweepbook/ui/workbookedits.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

namespace sweepbook {

class Duestripview;
class Planmodel;
class frmPlanprint;

class frmPlan : public QWidget
{
    Q_OBJECT
public:
    frmPlan(Workbookedits &edits, Planbudgetfile &budgetfile, QWidget *parent = nullptr);
    ~frmPlan() override;

    // Reads the budgets and works out the plan from the list as it stands.
    void open();

    const Plan &plan() const { return m_plan; }
    // The plan as it goes on paper.
    Plansheet sheet() const;
    // "印刷": the checklist's print window.
    void print();

    // The budgets as the boxes have them, and new budgets into the boxes (another program
    // changed "cleaningplan.ini"); the plan is fitted to them.
    Planbudget boxesbudget() const;
    void showbudget(const Planbudget &budget);
    // A budget typed into a box that still has the focus, saved as leaving the box saves it
    // (the program is ending).
    void finishbudget();

    QSpinBox *budgetbox(int weekday) const { return m_budgetboxes[std::size_t(weekday)]; }
    QTableView *table() const { return m_table; }
    Planmodel *model() const { return m_model; }
    QLabel *total() const { return m_total; }
    QLabel *leftout() const { return m_leftout; }
    QLabel *notice() const { return m_notice; }
    Duestripview *strip() const { return m_strip; }
    frmPlanprint *printwindow() const;

private:
    void buildbudget(QWidget *parent);
    // The plan within today's budget as the boxes have it.
    void fit();
    void showstrip();
    // A box was left: the budgets into the file, when they changed.
    void savebudget();
    void workbookchanged(const Workbookchange &change);
    // Whether the row of a due entry is done today; none when it went from the list.
    std::optional<bool> isdone(int entry) const;
    // "済" ticked (today's date into the row) or cleared (the date it had before back).
    void tick(int entry, bool done);

    Workbookedits &m_edits;
    Planbudgetfile &m_budgetfile;
    QDate m_today;
    std::vector<Duerow> m_due;         // as the window opened
    std::vector<Planline> m_texts;     // of each due row, as the window opened
    std::vector<QString> m_beforetick; // of each due row: its completion before "済"
    Rowtracker m_tracker;              // where each due row is now
    Plan m_plan;

    std::array<QSpinBox *, daysperweek> m_budgetboxes{};
    QLabel *m_heading = nullptr;
    QLabel *m_notice = nullptr;
    QTableView *m_table = nullptr;
    Planmodel *m_model = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_leftout = nullptr;
    Duestripview *m_strip = nullptr;
    QPushButton *m_print = nullptr;
    QPointer<frmPlanprint> m_printwindow;
};

} // namespace sweepbook
