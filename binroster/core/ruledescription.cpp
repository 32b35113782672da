/*
 * Puts rules and days into Japanese text for the settings dialog and the day tooltips. nextdates
 * rebuilds month grids with builddaycells, so its dates and its shown flags follow the same slot
 * placement as the calendar. ruledescription joins rulemeaning with those dates, or gives the
 * reason a rule marks no day.
 */
#include "binroster/core/ruledescription.h"

#include <QStringList>

namespace binroster {

namespace {

// The month of the first day plus twelve more.
constexpr int monthslookedat = 13; // the month of the first day and a year after it

} // namespace

QString weekdayname(int weekday)
{
    const QString name = weekdayshortname(weekday);
    // An out-of-range weekday stays empty instead of becoming just "曜日".
    return name.isEmpty() ? name : name + QStringLiteral("曜日");
}

QString weekdayshortname(int weekday)
{
    static const QString names[7] = {
        QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
        QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土")};
    return weekday >= 0 && weekday < 7 ? names[weekday] : QString();
}

QString datewithweekday(QDate date)
{
    // dayOfWeek counts 1 for Monday to 7 for Sunday; taking it modulo 7 turns Sunday into 0, as
    // the name list expects.
    return QStringLiteral("%1/%2/%3(%4)")
        .arg(date.year())
        .arg(date.month())
        .arg(date.day())
        .arg(weekdayshortname(date.dayOfWeek() % 7));
}

QString rulemeaning(int index, const Rule &rule)
{
    const int entry = chosenentry(index, rule);
    if (entry < 0)
        return {};
    switch (rulekind(index)) {
    case RuleKind::MonthlyDay:
        return QStringLiteral("毎月 %1 日").arg(entry + 1);
    case RuleKind::Weekly:
        return QStringLiteral("毎週 ") + weekdayname(entry);
    case RuleKind::WeekOfMonth: {
        const int week = ruleweek(index);
        // Week 2 with entry 3 gives "第 2 水曜日 (毎月 8〜14 日の水曜日)". The %2 appears twice, so the
        // weekday name fills both places.
        return QStringLiteral("第 %1 %2 (毎月 %3〜%4 日の%2)")
            .arg(week)
            .arg(weekdayname(entry))
            .arg(week * 7 - 6)
            .arg(week * 7);
    }
    }
    return {};
}

std::vector<CollectionDay> nextdates(const RuleTable &table, int index, QDate from, int count)
{
    std::vector<CollectionDay> found;
    const Rule &rule = table[std::size_t(index)];
    // Whole months are scanned from the 1st, and days before `from` are skipped below.
    QDate month(from.year(), from.month(), 1);
    for (int m = 0; m < monthslookedat && int(found.size()) < count;
         ++m, month = month.addMonths(1)) {
        // The full table is passed, so other rules compete for the day's slots, and that decides
        // shown.
        const DayCells cells = builddaycells(month.year(), month.month(), table);
        for (const DayCell &cell : cells) {
            if (!rulematches(index, rule, cell))
                continue;
            const QDate date(month.year(), month.month(), cell.day);
            if (date < from)
                continue;
            // shown is true only when this rule's index holds one of the four slots.
            const bool shown = std::find(cell.labelrules.begin(), cell.labelrules.end(), index) !=
                               cell.labelrules.end();
            found.push_back({date, shown});
            // This break ends the month; the outer loop's count test then ends the search.
            if (int(found.size()) == count)
                break;
        }
    }
    return found;
}

QString ruledescription(const RuleTable &table, int index, QDate today)
{
    const Rule &rule = table[std::size_t(index)];
    const QString meaning = rulemeaning(index, rule);
    if (meaning.isEmpty()) {
        // meaning is empty only when chosenentry gives −1, so the reason names a day or a weekday
        // depending on the kind.
        return rulekind(index) == RuleKind::MonthlyDay
                   ? QStringLiteral("日が選ばれていないため、どの日にも当たりません")
                   : QStringLiteral("曜日が選ばれていないため、どの日にも当たりません");
    }
    const QString gap = QStringLiteral("　");
    if (rule.text.isEmpty())
        return meaning + gap + QStringLiteral("ラベルが空のため、カレンダーには何も表示されません");
    // Uses the default count of three.
    const std::vector<CollectionDay> days = nextdates(table, index, today);
    if (days.empty())
        return meaning + gap + QStringLiteral("1 年以内に当たる日はありません");
    QStringList dates;
    bool crowded = false;
    for (const CollectionDay &day : days) {
        // "※" marks each date whose label was crowded out; the explanation is added once after the
        // list.
        dates << datewithweekday(day.date) + (day.shown ? QString() : QStringLiteral("※"));
        crowded = crowded || !day.shown;
    }
    QString line = meaning + gap + QStringLiteral("次回 ") + dates.join(QStringLiteral("、"));
    if (crowded)
        line += gap + QStringLiteral("※ 1 日 4 件を超えるため表示されません");
    return line;
}

QString daydescription(int year, int month, const DayCell &cell, const RuleTable &table)
{
    QStringList lines{datewithweekday(QDate(year, month, cell.day))};
    for (const QString &label : cell.labels) {
        if (!label.isEmpty())
            lines << label;
    }
    for (int index : cell.crowdedout)
        lines << table[std::size_t(index)].text + QStringLiteral("（表示は 1 日 4 件まで）");
    // A list holding only the date line means the day has no label, either shown or crowded out.
    if (lines.size() == 1)
        lines << QStringLiteral("収集はありません");
    return lines.join(u'\n');
}

} // namespace binroster
