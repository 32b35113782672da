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
    return shared::infolder(m_folder, QStringLiteral("logfiles/") + shared::eightdigitdate(day) +
                                          QStringLiteral(".lgf"));
}

LoadResult workbookfile::loadworkbook(datamanager &data, const QDateTime &now)
{
    data.clear();
    shared::textfile::removeleftoversin(QFileInfo(logpath(now.date())).absolutePath());
    const QString text = m_data.read(now);
    const ReadProblem problem = readworkbooktext(text, data);
    if (!problem.none() && problem.line > 0)
        m_data.markpartial(QStringLiteral("%1 行目から先を読めませんでした: %2")
                               .arg(problem.line)
                               .arg(problem.reason),
                           now);
    else if (!problem.none())
        m_data.markpartial(QStringLiteral("メモの一部を読めませんでした: %1").arg(problem.reason),
                           now);

    LoadResult result;
    result.notice = m_data.problemreport();
    result.complete = result.notice.isEmpty();
    return result;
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
        if (written.readonly && result.readonly.isEmpty())
            result.readonly = path;
        if (!written.notice.isEmpty())
            notices.append(written.notice);
    };
    note(datapath(), m_data.write(text, now));
    const QString log = logpath(today);
    note(log, shared::textfile::write(log, text, m_readonlylogs.contains(log)));
    result.notice = notices.join(u'\n');
    if (!failures.isEmpty()) {
        result.ok = false;
        result.error = failures.join(u'\n');
    }
    return result;
}

void workbookfile::allowreadonly(const QString &path)
{
    if (path == datapath())
        m_data.allowreadonly();
    else
        m_readonlylogs.insert(path);
}

} // namespace sweepbook
