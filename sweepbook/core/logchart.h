#pragma once
// The history chart: for every day from the first to the last history log and every row of
// the working list, whether the row's item was completed that day (read from the logs) or the
// day lies within the cycle that began at an earlier completion. One byte per day and row;
// the chart holds nothing else that grows with the years.

#include "sweepbook/core/datamanager.h"

#include <QByteArrayView>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace sweepbook {

enum Chartmark : std::uint8_t { nomark = 0, donemark = 1, cyclemark = 2 };

// A history log's date from its file name: "20090503.lgf" (the extension in any case). Other
// names, and dates before 1900 or after 2999, give an invalid date.
QDate logdate(const QString &filename);

// The log files of a folder in date order; files with other names are left out.
QStringList logfilenames(const QString &logfolder);

// Whether the whole text reads as a number (blanks around it allowed), and its value.
bool readsasnumber(QStringView text, double &value);

class Logchart
{
public:
    // A chart of dayspan days from firstdate, without marks.
    Logchart(QDate firstdate = {}, int dayspan = 0);

    QDate firstdate() const { return m_firstdate; }
    QDate lastdate() const { return m_dayspan > 0 ? m_firstdate.addDays(m_dayspan - 1) : QDate(); }
    int dayspan() const { return m_dayspan; }

    Chartmark mark(int day, int row) const
    {
        return Chartmark(m_chartmarks[std::size_t(day) * listrows + std::size_t(row)]);
    }
    void setmark(int day, int row, Chartmark mark)
    {
        m_chartmarks[std::size_t(day) * listrows + std::size_t(row)] = mark;
    }

    // Marks the days within each cycle: after every completion day of row r, the following
    // days while k <= frequency - 1, up to the next completion or the end of the chart. A
    // frequency that does not read as a number as a whole gives no cycle days.
    void markcycles(const Worklist &worklist);

    // Bytes held for the marks.
    std::size_t markbytes() const { return m_chartmarks.size(); }

private:
    QDate m_firstdate;
    int m_dayspan = 0;
    std::vector<std::uint8_t> m_chartmarks; // day-major: [day * listrows + row]
};

// Finds the list row of a log row: the first row whose details equal the log row's and whose
// place equals the log's running place, a row's place being its own or, when empty, that of
// the nearest row above with one. Remembers what the log bytes it met gave, since a
// household's logs repeat the same rows day after day.
class Rowfinder
{
public:
    explicit Rowfinder(const Worklist &worklist);

    // The list row, or -1.
    int row(QByteArrayView place, QByteArrayView details);
    // The date of a completion text, or an invalid date.
    QDate date(QByteArrayView completed);

private:
    QHash<QString, int> m_rows; // place + "\n" + details -> first row
    QHash<QByteArray, int> m_knownrows;
    QHash<QByteArray, QDate> m_knowndates;
    QByteArray m_key;
};

struct Logreading
{
    Logchart chart;
    int logs = 0;           // log files read
    QStringList unreadable; // log files that could not be read, left out
    int unusablelines = 0;  // list lines of logs that could not be split into their fields
    QStringList partial;    // log files with such lines, read without them
};

// Reads the logs named (in date order) into a chart spanning their dates and marks each
// completion on its day; a completion before the first log counts on the first day, one after
// the last log is left out. Cycles are not marked yet.
Logreading readlogs(const QString &logfolder, const QStringList &names, const Worklist &worklist);

// Marks the completions of logs, read one after the other, on a chart: each on its day, one
// before the chart's first day on the first day, one after its last day not at all. A log
// mostly repeats the rows of the log before it, so a row whose texts are the same bytes as
// the same row of the previous log takes over what was found for it.
class Logmarker
{
public:
    Logmarker(const Worklist &worklist, Logchart &chart);

    // Marks one log's completions. Returns the number of its list lines that could not be
    // split into their fields.
    int mark(const QByteArray &bytes);

private:
    struct Found
    {
        QByteArrayView place, details, completed; // in the log they were read from
        int row = -1;
        int day = -1; // -1: nothing to mark
    };

    Rowfinder m_finder;
    Logchart &m_chart;
    QByteArray m_previous; // the log marked before, which m_found points into
    std::array<Found, listrows> m_found;
    std::array<Found, listrows> m_current;
};

// The whole reading of the history viewer: every log of the folder, completions and cycles.
Logreading readlogchart(const QString &logfolder, const Worklist &worklist);

} // namespace sweepbook
