#pragma once
// The minutes a household has for cleaning on each weekday, kept in "cleaningplan.ini" in the
// program folder: the line "[cleaningplan]", the line "minutes=" with seven numbers from
// Sunday to Saturday, then an empty line; code page 932, CR LF. A missing or unreadable file
// means 30 minutes every day; a day whose number cannot be read is 30 minutes, and the file
// stays as it is (with a copy beside it) until the user changes a budget.

#include "shared/core/guardedfile.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace sweepbook {

inline constexpr int daysperweek = 7;
inline constexpr int defaultbudget = 30;
inline constexpr int mostbudget = 1440; // the minutes of a day

struct Planbudget
{
    std::array<int, daysperweek> minutes{
        defaultbudget, defaultbudget, defaultbudget, defaultbudget,
        defaultbudget, defaultbudget, defaultbudget}; // Sunday first

    int forday(QDate date) const;
    bool operator==(const Planbudget &) const = default;
};

// "日", "月" … "土": the captions of the weekdays, Sunday first.
QString weekdaycaption(int weekday);

struct Budgetreading
{
    Planbudget budget;
    QStringList problems; // what could not be read, for the user
};

// Reads the text of the file: the numbers of the line "minutes=" (the key in any letter case),
// each a number from 0 to 1440 as a whole (rounded to whole minutes); 30 for a day whose number
// is missing or cannot be read.
Budgetreading readplanbudget(const QString &text);

// The whole text of the file, CR LF line ends included.
QString planbudgettext(const Planbudget &budget);

// The file in the program folder, read when the plan is opened and written when the user has
// changed a budget.
class Planbudgetfile
{
public:
    explicit Planbudgetfile(const QString &folder);

    QString path() const { return m_file.path(); }
    // The file as followed while the program runs (a change another program made is adopted on it).
    shared::GuardedFile &guarded() { return m_file; }

    // Reads the file, unless it is as this process last read or wrote it (a file that could
    // not be read in full is then not copied again).
    void load(const QDateTime &now);
    const Planbudget &budget() const { return m_budget; }
    // What the user must be told about the file as it was read; empty when all is well.
    const QString &notice() const { return m_notice; }

    // Writes the budget through the suite's guarded writer. The budget in memory is the new one
    // whether or not it could be written; one that could not is pending until it is.
    shared::textfile::WriteResult save(const Planbudget &budget, const QDateTime &now);
    bool pending() const { return m_pending; }
    // The user said to save over the read-only file: from now on, for this run, it is.
    void allowreadonly() { m_file.allowreadonly(); }

private:
    shared::GuardedFile m_file;
    Planbudget m_budget;
    QString m_notice;
    bool m_pending = false;
    std::optional<shared::textfile::FileStamp> m_stamp; // as last read or written
};

} // namespace sweepbook
