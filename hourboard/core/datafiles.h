#pragma once
// The two data files, "schedule.csv" with the dated records and "weeksche.csv" with the
// weekday templates: plain text in code page 932, one record a line, each line ended by
// CR LF, and one more CR LF after the last record.

#include "hourboard/core/timetable.h"
#include "shared/core/guardedfile.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace hourboard {

// The dated records' file "schedule.csv" in the folder.
QString scheduledatapath(const QString &folder);

// The whole text of a data file holding the record lines.
QString datafiletext(const QStringList &lines);

class DataFiles
{
public:
    explicit DataFiles(const QString &folder);

    // Replaces schedulelines and weeklines with the non-empty lines of the two files, records a
    // spreadsheet wrote in its own way taken back in the timetable's form. A file that is
    // missing or cannot be read leaves its list empty; the other is read all the same. A file
    // with lines that are no readable record counts as read in part: it is copied beside
    // itself at once, and its problem says how many lines could not be read.
    void datafileloader(Timetable &timetable, const QDateTime &now);

    // The two files, for what loading found and where they are.
    const shared::GuardedFile &schedulefile() const { return m_schedule; }
    const shared::GuardedFile &weekfile() const { return m_week; }
    shared::GuardedFile &schedulefile() { return m_schedule; }
    shared::GuardedFile &weekfile() { return m_week; }

    struct Failure
    {
        QString path;
        QString error;
    };
    struct WriteReport
    {
        QList<Failure> failures; // the file that could not be written, and why
        QString unmappable;      // typed characters that code page 932 cannot hold
        QString notice;          // copies kept of files that another program had changed
        QString outcome;         // when it failed: what each of the two files holds now
        QString readonly;        // a file not written since the user marked it read-only
        bool ok() const { return failures.isEmpty(); }
    };

    // Writes schedulelines to "schedule.csv" and weeklines to "weeksche.csv", both or
    // neither: when one cannot be written, both files are left as they were, so that the two
    // always belong together (where even that fails, the next start completes the save, and
    // outcome says which file holds what). The lists stay as they are.
    WriteReport datafilewriter(const Timetable &timetable, const QDateTime &now);

    // The user said to save over the read-only data file at path: from now on, it is.
    void allowreadonly(const QString &path);

private:
    shared::GuardedFile m_schedule;
    shared::GuardedFile m_week;
};

} // namespace hourboard
