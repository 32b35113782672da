#include "hourboard/core/datafiles.h"

#include "hourboard/core/recordforms.h"
#include "shared/core/programfolder.h"

namespace hourboard {

namespace {

// The file's records: its non-empty lines, those a spreadsheet wrote in its own way taken back
// in the timetable's form. Lines that are no readable record are kept as they are; the file
// then counts as read in part, so that a copy of it is kept and the user is told.
QStringList readrecords(shared::GuardedFile &file, KeyKind kind, const QDateTime &now)
{
    QStringList lines = shared::textfile::splitlines(file.read(now));
    lines.removeIf([](const QString &line) { return line.isEmpty(); });
    for (QString &line : lines)
        line = ownform(line, kind);
    const QString problem = unreadablerecords(lines, kind);
    if (!problem.isEmpty())
        file.markpartial(problem, now);
    return lines;
}

// The characters that were written as "?", leaving out those that stand for bytes the file
// held but that were not code page 932: the user was told about those when they were read.
QString typedunmappable(const QString &unmappable)
{
    QString typed = unmappable;
    typed.remove(QChar::ReplacementCharacter);
    return typed;
}

} // namespace

QString scheduledatapath(const QString &folder)
{
    return shared::infolder(folder, QStringLiteral("schedule.csv"));
}

QString datafiletext(const QStringList &lines)
{
    return shared::textfile::crlfjoin(lines) + QStringLiteral("\r\n");
}

DataFiles::DataFiles(const QString &folder)
    : m_schedule(scheduledatapath(folder))
    , m_week(shared::infolder(folder, QStringLiteral("weeksche.csv")))
{}

void DataFiles::datafileloader(Timetable &timetable, const QDateTime &now)
{
    timetable.schedulelines = readrecords(m_schedule, KeyKind::Date, now);
    timetable.weeklines = readrecords(m_week, KeyKind::Weekday, now);
}

DataFiles::WriteReport DataFiles::datafilewriter(const Timetable &timetable, const QDateTime &now)
{
    const shared::textfile::WriteResult result =
        shared::GuardedFile::writeall({{&m_schedule, datafiletext(timetable.schedulelines)},
                                       {&m_week, datafiletext(timetable.weeklines)}},
                                      now);
    WriteReport report;
    if (!result.ok)
        report.failures.append({result.failedpath, result.error});
    report.unmappable = typedunmappable(result.unmappable);
    report.notice = result.notice;
    report.outcome = result.outcome;
    if (result.readonly)
        report.readonly = result.failedpath;
    return report;
}

void DataFiles::allowreadonly(const QString &path)
{
    for (shared::GuardedFile *file : {&m_schedule, &m_week}) {
        if (file->path() == path)
            file->allowreadonly();
    }
}

} // namespace hourboard
