// "cleaningplan.ini" as the plan's window reads it, and a workbook's list as the plan takes it.
// The budgets read are minutes of a day, and written back they read again the same, with
// nothing left unread. From the list and those budgets, the plan never goes beyond the day's
// budget, leaves out only due rows that did not fit, and goes from the most overdue down; the
// strip of the next seven days counts minutes no row can take more than once a day.

#include "shared/core/cp932.h"
#include "shared/fuzz/fuzzcheck.h"
#include "sweepbook/core/cleaningplan.h"
#include "sweepbook/core/planbudget.h"
#include "sweepbook/core/workbookformat.h"

#include <set>

using namespace sweepbook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = shared::cp932::decode(fuzzsupport::bytesof(data, size));

    const Budgetreading reading = readplanbudget(text);
    for (int minutes : reading.budget.minutes)
        FUZZ_CHECK(minutes >= 0 && minutes <= mostbudget);
    const Budgetreading again = readplanbudget(planbudgettext(reading.budget));
    FUZZ_CHECK(again.budget == reading.budget);
    FUZZ_CHECK(again.problems.isEmpty());

    datamanager workbook;
    readworkbooktext(text, workbook);
    const QDate today(2026, 12, 13);
    for (int budget : {0, reading.budget.forday(today), mostbudget}) {
        const std::vector<Duerow> due = duerows(workbook.worklist, today);
        const Plan plan = cleaningplan(workbook.worklist, today, budget);
        FUZZ_CHECK(plan.minutes <= budget);
        FUZZ_CHECK(plan.rows.size() + std::size_t(plan.leftout) == due.size());
        std::set<int> rows;
        qint64 minutes = 0;
        for (std::size_t i = 0; i < plan.rows.size(); ++i) {
            const Duerow &row = plan.rows[i];
            FUZZ_CHECK(rows.insert(row.index).second);
            FUZZ_CHECK(row.minutes >= 0 && row.minutes <= mostbudget);
            FUZZ_CHECK(i == 0 || plan.rows[i - 1].overdue >= row.overdue);
            FUZZ_CHECK(!withincycle(workbook.worklist[std::size_t(row.index)], today));
            minutes += row.minutes;
        }
        FUZZ_CHECK(minutes == plan.minutes);
    }
    const Duestrip strip = duestrip(workbook.worklist, today, reading.budget);
    qint64 mostminutes = 0;
    for (const ListRow &row : workbook.worklist) {
        if (const std::optional<Planitem> item = planitem(row))
            mostminutes += item->minutes;
    }
    for (const Dueday &day : strip)
        FUZZ_CHECK(day.minutes >= 0 && day.minutes <= mostminutes);
    return 0;
}
