#include "hourboard/core/datafiles.h"

#include "shared/core/programfolder.h"

namespace hourboard {

namespace {

QStringList nonemptylines(const QString &text)
{
    QStringList lines = shared::textfile::splitlines(text);
    lines.removeIf([](const QString &line) { return line.isEmpty(); });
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

DataFiles::DataFiles(const QString &folder)
    : m_schedule(scheduledatapath(folder))
    , m_week(shared::infolder(folder, QStringLiteral("weeksche.csv")))
{}

void DataFiles::datafileloader(Timetable &timetable, const QDateTime &now)
{
    timetable.schedulelines = nonemptylines(m_schedule.read(now));
    timetable.weeklines = nonemptylines(m_week.read(now));
}

DataFiles::WriteReport DataFiles::datafilewriter(const Timetable &timetable, const QDateTime &now)
{
    const auto filetext = [](const QStringList &lines) {
        return shared::textfile::crlfjoin(lines) + QStringLiteral("\r\n");
    };
    const shared::textfile::WriteResult result =
        shared::GuardedFile::writeall({{&m_schedule, filetext(timetable.schedulelines)},
                                       {&m_week, filetext(timetable.weeklines)}},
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
