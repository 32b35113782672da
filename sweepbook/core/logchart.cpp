/*
 * Builds the history chart from a folder of logs. logfilenames keeps and date-sorts the names that
 * logdate accepts; readlogs sizes one Logchart from the first log's date to the last's and passes
 * each file's bytes to a single Logmarker. The Logmarker splits each log into lines, resolves
 * every line to a list row through a Rowfinder and sets a done mark on its day. markcycles must
 * run after all logs are marked, because it extends each done mark and stops at the next one.
 * Rowfinder and Logmarker cache by raw log bytes, so rows that repeat from day to day are decoded
 * only once.
 */
#include "sweepbook/core/logchart.h"

#include "shared/core/cp932.h"
#include "shared/core/dates.h"
#include "shared/core/numbers.h"
#include "shared/core/programfolder.h"
#include "shared/core/textfile.h"
#include "sweepbook/core/workbookformat.h"

#include <QDir>
#include <algorithm>

namespace sweepbook {

namespace {

constexpr int firstyear = 1900;
constexpr int lastyear = 2999;

bool isdigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isblank(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

// The name must be eight digits then ".lgf", 12 characters in all. Month and day are not
// range-checked here: a QDate built with month 13 or a thirtieth of February is invalid, so such a
// name is dropped like any other.
QDate logdate(const QString &filename)
{
    if (filename.size() != 12 || !filename.endsWith(QStringLiteral(".lgf"), Qt::CaseInsensitive))
        return {};
    for (int i = 0; i < 8; ++i) {
        if (!isdigit(filename[i]))
            return {};
    }
    const int year = QStringView(filename).left(4).toInt();
    if (year < firstyear || year > lastyear)
        return {};
    return QDate(year, QStringView(filename).mid(4, 2).toInt(),
                 QStringView(filename).mid(6, 2).toInt());
}

// QDir is asked for no order, so the names are sorted here by their date. The name breaks ties, as
// when one file ends ".lgf" and another ".LGF" for the same day.
QStringList logfilenames(const QString &logfolder)
{
    struct Named
    {
        QDate date;
        QString name;
    };
    std::vector<Named> logs;
    const QStringList names = QDir(logfolder).entryList(QDir::Files, QDir::NoSort);
    for (const QString &name : names) {
        const QDate date = logdate(name);
        if (date.isValid())
            logs.push_back({date, name});
    }
    std::sort(logs.begin(), logs.end(), [](const Named &a, const Named &b) {
        return a.date != b.date ? a.date < b.date : a.name < b.name;
    });
    QStringList sorted;
    sorted.reserve(qsizetype(logs.size()));
    for (const Named &log : logs)
        sorted.append(log.name);
    return sorted;
}

// The scan checks only the shape: blanks, an optional sign, digits with an optional point and at
// least one digit in all, an optional E, e, D or d exponent that needs digits, then blanks to the
// end. " 7 " and "1.5e2" pass; "7days", "." and "1e" fail and leave value untouched. Only a text
// that passes goes to shared::leadingnumber for its value.
bool readsasnumber(QStringView text, double &value)
{
    qsizetype i = 0;
    const qsizetype size = text.size();
    auto digits = [&] {
        const qsizetype start = i;
        while (i < size && isdigit(text[i]))
            ++i;
        return i - start;
    };
    while (i < size && isblank(text[i]))
        ++i;
    if (i < size && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype mantissa = digits();
    if (i < size && text[i] == u'.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < size && QStringLiteral("EeDd").contains(text[i])) {
        ++i;
        if (i < size && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    while (i < size && isblank(text[i]))
        ++i;
    if (i != size)
        return false;
    value = shared::leadingnumber(text);
    return true;
}

// A negative span counts as 0 days. The vector holds one byte for each day and each of the 201
// rows, and every byte starts as nomark.
Logchart::Logchart(QDate firstdate, int dayspan)
    : m_firstdate(firstdate)
    , m_dayspan(std::max(0, dayspan))
    , m_chartmarks(std::size_t(m_dayspan) * listrows, nomark)
{}

void Logchart::markcycles(const Worklist &worklist)
{
    std::array<double, listrows> frequencies;
    std::array<bool, listrows> cycles;
    for (int r = 0; r < listrows; ++r)
        cycles[std::size_t(r)] =
            readsasnumber(worklist[std::size_t(r)][frequency], frequencies[std::size_t(r)]);
    for (int d = 0; d < m_dayspan; ++d) {
        for (int r = 0; r < listrows; ++r) {
            if (mark(d, r) != donemark || !cycles[std::size_t(r)])
                continue;
            const double f = frequencies[std::size_t(r)];
            // k is an integer, so the cycle covers the whole days below f: a frequency of 7 marks
            // the 6 days after a completion, 2.5 marks one day, and 1 or less marks none. A later
            // done mark ends the run, and that day starts its own cycle when the outer loop
            // reaches it.
            for (int k = 1; k <= f - 1; ++k) {
                if (d + k > m_dayspan - 1 || mark(d + k, r) == donemark)
                    break;
                setmark(d + k, r, cyclemark);
            }
        }
    }
}

// Row 0 with no place has the empty place. Only the first row of each key is kept, so when two
// rows under one place share their details, log rows always resolve to the upper one.
Rowfinder::Rowfinder(const Worklist &worklist)
{
    QString place;
    for (int r = 0; r < listrows; ++r) {
        const ListRow &row = worklist[std::size_t(r)];
        if (!row[sweepbook::place].isEmpty())
            place = row[sweepbook::place];
        const QString key = place + u'\n' + row[details];
        if (!m_rows.contains(key))
            m_rows.insert(key, r);
    }
}

// Misses are cached as -1 as well, so a log row that matches no list row is decoded from code page
// 932 only once.
int Rowfinder::row(QByteArrayView place, QByteArrayView details)
{
    // The place's length first, so that no two pairs of texts give the same key.
    const auto length = quint32(place.size());
    m_key.resize(0);
    m_key.append(reinterpret_cast<const char *>(&length), sizeof length);
    m_key.append(place);
    m_key.append(details);
    const auto known = m_knownrows.constFind(m_key);
    if (known != m_knownrows.constEnd())
        return *known;
    const QString key = shared::cp932::decode(place.toByteArray()) + u'\n' +
                        shared::cp932::decode(details.toByteArray());
    const int found = m_rows.value(key, -1);
    m_knownrows.insert(m_key, found);
    return found;
}

// An invalid result is cached like a valid one, so a completion text that is not a date is parsed
// only once.
QDate Rowfinder::date(QByteArrayView completed)
{
    m_key.resize(0);
    m_key.append(completed);
    const auto known = m_knowndates.constFind(m_key);
    if (known != m_knowndates.constEnd())
        return *known;
    const QDate found = shared::parseymd(shared::cp932::decode(m_key));
    m_knowndates.insert(m_key, found);
    return found;
}

Logmarker::Logmarker(const Worklist &worklist, Logchart &chart)
    : m_finder(worklist)
    , m_chart(chart)
{}

// m_current is emptied for each log, so a list index the log leaves out does not inherit the
// previous log's entry. Incomplete lines are counted and skipped, and they do not change the
// running place.
int Logmarker::mark(const QByteArray &bytes)
{
    int unusable = 0;
    m_current.fill({});
    QByteArrayView place; // the running place: a row without a place continues the one above
    Loglines lines(bytes);
    Logrow row;
    while (lines.next(row)) {
        if (!row.complete) {
            ++unusable;
            continue;
        }
        if (!row.fields[sweepbook::place].isEmpty())
            place = row.fields[sweepbook::place];
        const QByteArrayView completed = row.fields[sweepbook::completed];
        if (completed.isEmpty())
            continue;
        Found &found = m_current[std::size_t(row.index)];
        found = {place, row.fields[details], completed};
        const Found &before = m_found[std::size_t(row.index)];
        // When the three byte texts at this list index match the previous log's, the earlier row
        // and day are reused, and both the lookup and the date parse are skipped.
        if (before.completed == found.completed && before.details == found.details &&
            before.place == found.place) {
            found.row = before.row;
            found.day = before.day;
        } else {
            found.row = m_finder.row(found.place, found.details);
            const QDate date = found.row < 0 ? QDate() : m_finder.date(completed);
            if (date.isValid()) {
                // Days count from the chart's first day. A completion 2 days before it gives -2,
                // which is clamped to day 0. With a span of 10 days, an offset of 10 or more gives
                // -1 and no mark.
                const qint64 day = std::max<qint64>(0, m_chart.firstdate().daysTo(date));
                found.day = day < m_chart.dayspan() ? int(day) : -1;
            }
        }
        if (found.row >= 0 && found.day >= 0)
            m_chart.setmark(found.day, found.row, donemark);
    }
    std::swap(m_found, m_current);
    // The views now in m_found point into bytes. Holding bytes here keeps that data alive after
    // the caller's array is gone, so the next call compares against valid memory.
    m_previous = bytes;
    return unusable;
}

// names must be valid log names in date order. The span runs from the first date to the last,
// inclusive: logs three days apart give 4 days. A file that cannot be read is listed and skipped;
// a file with lines that cannot be split still marks its other lines.
Logreading readlogs(const QString &logfolder, const QStringList &names, const Worklist &worklist)
{
    Logreading reading;
    if (names.isEmpty())
        return reading;
    const QDate first = logdate(names.first());
    reading.chart = Logchart(first, int(first.daysTo(logdate(names.last()))) + 1);
    Logmarker marker(worklist, reading.chart);
    for (const QString &name : names) {
        // Only a log that is a regular file within the bound is read: no pipe, device or
        // folder named as a log holds the viewer up.
        const shared::textfile::ReadResult log =
            shared::textfile::readbytes(shared::infolder(logfolder, name));
        if (!log.ok) {
            reading.unreadable.append(name);
            continue;
        }
        ++reading.logs;
        if (const int unusable = marker.mark(log.bytes); unusable > 0) {
            reading.unusablelines += unusable;
            reading.partial.append(name);
        }
    }
    return reading;
}

// Cycles are marked only after every log is read, because a later log can add the done mark that
// ends an earlier cycle.
Logreading readlogchart(const QString &logfolder, const Worklist &worklist)
{
    Logreading reading = readlogs(logfolder, logfilenames(logfolder), worklist);
    reading.chart.markcycles(worklist);
    return reading;
}

} // namespace sweepbook
