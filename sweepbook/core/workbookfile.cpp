/*
 * Joins the workbook text format to files on disk. loadworkbook reads "cleaning.dat" through a
 * GuardedFile and parses it into the tables. saveworkbook writes the same text to that file and
 * then to the day's log. readlog opens the log's GuardedFile once per day and keeps it in m_log,
 * with its day in m_logday; saveworkbook needs it set before writing the log. Problems found by
 * the parser are passed to the matching GuardedFile with markpartial, and its problemreport
 * becomes the notice for the user.
 */
#include "sweepbook/core/workbookfile.h"

#include "shared/core/dates.h"
#include "shared/core/programfolder.h"
#include "shared/core/textfile.h"
#include "sweepbook/core/workbookformat.h"

#include <QDir>
#include <QFileInfo>

namespace sweepbook {

namespace {
const QString dataname = QStringLiteral("cleaning.dat");
}

QStringList checkfolders(const QString &folder)
{
    const QStringList present = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList failed;
    for (const QString &name : {QStringLiteral("toolsbmp"), QStringLiteral("roomphotosbmp"),
                                QStringLiteral("logfiles")}) {
        bool found = false;
        for (const QString &subfolder : present)
            found = found || subfolder.contains(name);
        // mkdir is tried only when no folder matched. The full path of each folder that could not
        // be made is returned.
        if (!found && !QDir(folder).mkdir(name))
            failed.append(shared::infolder(folder, name));
    }
    return failed;
}

workbookfile::workbookfile(QString folder)
    : m_folder(std::move(folder))
    , m_data(shared::infolder(m_folder, dataname))
{}

QString workbookfile::datapath() const
{
    return m_data.path();
}

QString workbookfile::logpath(QDate day) const
{
    // There is one log file for each day, named from the date, in the "logfiles" folder.
    return shared::infolder(m_folder, QStringLiteral("logfiles/") + shared::eightdigitdate(day) +
                                          QStringLiteral(".lgf"));
}

namespace {

// What a reader could not take in, for the user.
QString describe(const ReadProblem &problem)
{
    // A line of 0 is treated as a problem in the memo section, which memodata reports without a
    // line.
    if (problem.line == 0)
        return QStringLiteral("メモの一部を読めませんでした: %1").arg(problem.reason);
    // stopped chooses between "nothing from this line on was read" and "part of this line was not
    // read".
    return (problem.stopped ? QStringLiteral("%1 行目から先を読めませんでした: %2")
                            : QStringLiteral("%1 行目の一部を読めませんでした: %2"))
        .arg(problem.line)
        .arg(problem.reason);
}

} // namespace

LoadResult workbookfile::loadworkbook(datamanager &data, const QDateTime &now)
{
    // The tables are emptied first, so a partial read leaves no rows from before.
    data.clear();
    // Leftovers are cleared in the folder of the logs.
    shared::textfile::removeleftoversin(QFileInfo(logpath(now.date())).absolutePath());
    const QString text = m_data.read(now);
    const ReadProblem problem = readworkbooktext(text, data);
    if (!problem.none())
        m_data.markpartial(describe(problem), now);

    LoadResult result;
    result.notice = m_data.problemreport();
    // The load counts as complete exactly when the file has nothing to report.
    result.complete = result.notice.isEmpty();
    return result;
}

QString workbookfile::readlog(QDate today, const QDateTime &now)
{
    // Later calls on the same day return nothing, so a log's problem is reported once a day.
    if (m_log && m_logday == today)
        return {};
    m_logday = today;
    m_log.emplace(logpath(today));
    const QString text = m_log->read(now);
    // The log is parsed only when it was read in full, into scratch tables so the live tables stay
    // untouched; the parse only checks that the log is readable.
    if (m_log->status() == shared::GuardedFile::Status::Complete) {
        datamanager scratch;
        const ReadProblem problem = readworkbooktext(text, scratch);
        if (!problem.none())
            m_log->markpartial(describe(problem), now);
    }
    return m_log->problemreport();
}

SaveResult workbookfile::saveworkbook(const datamanager &data, QDate today, const QDateTime &now)
{
    SaveResult result;
    const QString text = workbooktext(data);
    QStringList failures;
    QStringList notices;
    const auto note = [&](const QString &path, const shared::textfile::WriteResult &written) {
        if (!written.ok)
            failures.append(
                QStringLiteral("%1 に書き込めませんでした。\n%2").arg(path, written.error));
        else
            result.unmappable = written.unmappable;
        // Only the first read-only path is kept.
        if (written.readonly && result.readonly.isEmpty())
            result.readonly = path;
        if (!written.notice.isEmpty())
            notices.append(written.notice);
    };
    note(datapath(), m_data.write(text, now));
    // readlog runs before the log is written, so m_log exists for today and the old log is checked
    // before it is replaced.
    if (const QString logproblem = readlog(today, now); !logproblem.isEmpty())
        notices.append(logproblem);
    // The log is written even when writing the workbook failed; the failures of both files are
    // collected.
    note(logpath(today), m_log->write(text, now));
    result.notice = notices.join(QStringLiteral("\n\n"));
    if (!failures.isEmpty()) {
        result.ok = false;
        result.error = failures.join(u'\n');
    }
    return result;
}

void workbookfile::allowreadonly(const QString &path)
{
    // The file is matched by its path. A log path other than the current day's changes nothing.
    if (path == datapath())
        m_data.allowreadonly();
    else if (m_log && m_log->path() == path)
        m_log->allowreadonly();
}

} // namespace sweepbook
