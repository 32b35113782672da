/*
 * Reads and writes the weekday cleaning budget. readplanbudget turns the file text into a
 * Planbudget and collects a Japanese message for each day that falls back to the default;
 * planbudgettext writes the text back out. Planbudgetfile wraps a GuardedFile and keeps a file
 * stamp, so load skips a file unchanged since this process last read or wrote it.
 */
#include "sweepbook/core/planbudget.h"

#include "shared/core/dates.h"
#include "shared/core/programfolder.h"
#include "shared/core/settingslines.h"
#include "shared/core/textfile.h"
#include "sweepbook/core/logchart.h"

#include <cmath>

namespace sweepbook {

namespace {

// Lower case, because the start of each line is compared after asciilower, so "MINUTES=" matches
// too.
const QString key = QStringLiteral("minutes=");

// Sunday is at index 0; weekdaycaption indexes this array directly, so weekday must be 0 to 6.
const char16_t *const weekdaycaptions[daysperweek] = {u"日", u"月", u"火", u"水",
                                                      u"木", u"金", u"土"};

QString dayname(int weekday)
{
    return weekdaycaption(weekday) + QStringLiteral("曜日");
}

// The numbers after "minutes=" on the first line that begins with it, or none.
std::optional<QString> minutesline(const QString &text)
{
    for (const QString &line : shared::textfile::splitlines(text)) {
        const QString trimmed = line.trimmed();
        if (shared::settingslines::asciilower(trimmed.left(key.size())) == key)
            return trimmed.mid(key.size());
    }
    return std::nullopt;
}

} // namespace

int Planbudget::forday(QDate date) const
{
    return minutes[std::size_t(shared::weekdayfromsunday0(date))];
}

QString weekdaycaption(int weekday)
{
    return QString::fromUtf16(weekdaycaptions[weekday]);
}

// Every day starts at the default and is replaced only by a valid value, so a bad value simply
// keeps 30. Given "30,45", Tuesday to Saturday are reported together in one missing-days message,
// and any values past the seventh are reported and ignored.
Budgetreading readplanbudget(const QString &text)
{
    Budgetreading reading;
    const std::optional<QString> line = minutesline(text);
    if (!line) {
        reading.problems << QStringLiteral("「minutes=」の行がないため、毎日 %1 分として使います。")
                                .arg(defaultbudget);
        return reading;
    }
    const QStringList values = line->split(u',');
    QStringList missing;
    for (int day = 0; day < daysperweek; ++day) {
        if (day >= values.size()) {
            missing << dayname(day);
            continue;
        }
        double value = 0;
        if (readsasnumber(values[day], value) && value >= 0 && value <= mostbudget) {
            // The value is rounded to whole minutes: 45.5 becomes 46.
            reading.budget.minutes[std::size_t(day)] = int(std::lround(value));
        } else {
            reading.problems << QStringLiteral("%1の予算「%2」は 0 から %3 までの分ではないため、"
                                               "%4 分として使います。")
                                    .arg(dayname(day), values[day].trimmed())
                                    .arg(mostbudget)
                                    .arg(defaultbudget);
        }
    }
    if (!missing.isEmpty())
        reading.problems << QStringLiteral("%1の予算がないため、%2 分として使います。")
                                .arg(missing.join(QStringLiteral("、")))
                                .arg(defaultbudget);
    if (values.size() > daysperweek)
        reading.problems << QStringLiteral("「minutes=」の 8 つ目からの値は使いません: %1")
                                .arg(values.mid(daysperweek).join(u','));
    return reading;
}

QString planbudgettext(const Planbudget &budget)
{
    QStringList numbers;
    for (int minutes : budget.minutes)
        numbers << QString::number(minutes);
    return shared::textfile::crlfjoin(
        {QStringLiteral("[cleaningplan]"), key + numbers.join(u','), QString()});
}

Planbudgetfile::Planbudgetfile(const QString &folder)
    : m_file(shared::infolder(folder, QStringLiteral("cleaningplan.ini")),
             shared::textfile::settingsfilelimit)
{}

// The budget is reset before reading, so a file that cannot be read in full leaves the default of
// 30 for every day. Read problems are reported through markpartial, and the stamp is stored last
// so the next load can tell whether the file has changed.
void Planbudgetfile::load(const QDateTime &now)
{
    if (m_stamp && shared::textfile::stampof(path()) == *m_stamp)
        return;
    const QString text = m_file.read(now);
    m_budget = Planbudget();
    m_pending = false;
    if (m_file.status() == shared::GuardedFile::Status::Complete) {
        const Budgetreading reading = readplanbudget(text);
        m_budget = reading.budget;
        if (!reading.problems.isEmpty())
            m_file.markpartial(reading.problems.join(u'\n'), now);
    }
    m_notice = m_file.problemreport();
    m_stamp = shared::textfile::stampof(path());
}

// The budget in memory changes even when the write fails, and it stays pending. A successful write
// updates the stamp, so the next load does not reread the file this process just wrote.
shared::textfile::WriteResult Planbudgetfile::save(const Planbudget &budget, const QDateTime &now)
{
    m_budget = budget;
    const shared::textfile::WriteResult result = m_file.write(planbudgettext(budget), now);
    m_pending = !result.ok;
    if (result.ok) {
        m_notice.clear();
        m_stamp = shared::textfile::stampof(path());
    }
    return result;
}

} // namespace sweepbook
