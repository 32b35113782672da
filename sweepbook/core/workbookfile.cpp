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
{}

QString workbookfile::datapath() const
{
    return shared::infolder(m_folder, dataname);
}

QString workbookfile::logpath(QDate day) const
{
    return shared::infolder(m_folder, QStringLiteral("logfiles/") + shared::eightdigitdate(day) +
                                          QStringLiteral(".lgf"));
}

LoadResult workbookfile::loadworkbook(datamanager &data, const QDateTime &now)
{
    data.clear();
    LoadResult result;
    const shared::textfile::ReadResult file = shared::textfile::read(datapath());
    if (!file.exists)
        return result;
    if (!file.ok) {
        m_unreadable = true;
        result.complete = false;
        result.notice =
            QStringLiteral("%1 を読めませんでした (%2)。\n"
                           "このファイルを読めるようになるまで、保存しても上書きしません。")
                .arg(datapath(), file.error);
        return result;
    }

    const ReadProblem problem = readworkbooktext(file.text, data);
    if (problem.none() && !file.lossy)
        return result;

    result.complete = false;
    QString what;
    if (!problem.none() && problem.line > 0)
        what = QStringLiteral("%1 の %2 行目から先を読めませんでした: %3")
                   .arg(datapath())
                   .arg(problem.line)
                   .arg(problem.reason);
    else if (!problem.none())
        what =
            QStringLiteral("%1 のメモの一部を読めませんでした: %2").arg(datapath(), problem.reason);
    else
        what = QStringLiteral("%1 に文字として読めない部分があり、「\uFFFD」に置き換えました。")
                   .arg(datapath());
    m_backup.markpartial(datapath(), file.bytes);
    QString error;
    if (m_backup.ensurebackup(now, &error))
        result.notice = what + QStringLiteral("\n元のファイルは次の名前で残してあります:\n") +
                        m_backup.backuppath();
    else
        result.notice = what + QStringLiteral("\n元のファイルのコピーを作れませんでした (%1)。"
                                              "コピーができるまで、保存しても上書きしません。")
                                   .arg(error);
    return result;
}

SaveResult workbookfile::saveworkbook(const datamanager &data, QDate today, const QDateTime &now)
{
    SaveResult result;
    if (m_unreadable) {
        // Only a file that can be read now can be kept as a copy before it is replaced.
        const shared::textfile::ReadResult file = shared::textfile::read(datapath());
        if (file.exists && !file.ok) {
            result.ok = false;
            result.error = QStringLiteral("%1 を読めないため、上書きしませんでした (%2)。")
                               .arg(datapath(), file.error);
            return result;
        }
        if (file.exists)
            m_backup.markpartial(datapath(), file.bytes);
        m_unreadable = false;
    }
    QString error;
    if (!m_backup.ensurebackup(now, &error)) {
        result.ok = false;
        result.error = QStringLiteral("%1 のコピーを作れないため、上書きしませんでした (%2)。")
                           .arg(datapath(), error);
        return result;
    }

    const QString text = workbooktext(data);
    QStringList failures;
    for (const QString &path : {datapath(), logpath(today)}) {
        const shared::textfile::WriteResult written = shared::textfile::write(path, text);
        if (!written.ok)
            failures.append(
                QStringLiteral("%1 に書き込めませんでした (%2)。").arg(path, written.error));
        else
            result.unmappable = written.unmappable;
    }
    if (!failures.isEmpty()) {
        result.ok = false;
        result.error = failures.join(u'\n');
    }
    return result;
}

} // namespace sweepbook
