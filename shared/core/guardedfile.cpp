#include "shared/core/guardedfile.h"

namespace shared {

GuardedFile::GuardedFile(QString path)
    : m_path(std::move(path))
{}

QString GuardedFile::read(const QDateTime &now)
{
    m_problem.clear();
    m_backuperror.clear();
    m_backup = BackupGuard();
    const textfile::ReadResult file = textfile::read(m_path);
    m_bytes = file.bytes;
    if (!file.exists) {
        m_status = Status::Missing;
        return {};
    }
    if (!file.ok) {
        m_status = Status::Unreadable;
        m_problem = file.error;
        return {};
    }
    m_status = Status::Complete;
    if (file.lossy)
        markpartial(
            QStringLiteral("シフトJISとして読めない文字があり、「\uFFFD」に置き換えました。"), now);
    return file.text;
}

void GuardedFile::markpartial(const QString &problem, const QDateTime &now)
{
    if (m_status == Status::Partial) {
        m_problem += u'\n' + problem;
        return;
    }
    m_status = Status::Partial;
    m_problem = problem;
    keepcopy(now);
}

void GuardedFile::keepcopy(const QDateTime &now)
{
    m_backup.markpartial(m_path, m_bytes);
    m_bytes.clear();
    m_backuperror.clear();
    m_backup.ensurebackup(now, &m_backuperror);
}

textfile::WriteResult GuardedFile::write(const QString &text, const QDateTime &now)
{
    if (m_status == Status::Unreadable) {
        // Only a file that can be read now can be kept as a copy before it is replaced.
        const textfile::ReadResult file = textfile::read(m_path);
        if (file.exists && !file.ok)
            return {
                false,
                QStringLiteral("起動したときに読めなかったファイルなので、上書きしません (%1)。")
                    .arg(file.error),
                {}};
        m_status = file.exists ? Status::Partial : Status::Missing;
        if (file.exists) {
            m_bytes = file.bytes;
            keepcopy(now);
        }
    }
    QString error;
    if (!m_backup.ensurebackup(now, &error)) {
        m_backuperror = error;
        return {
            false,
            QStringLiteral("元のファイルの写しを作れないため、上書きしません (%1)。").arg(error),
            {}};
    }
    return textfile::write(m_path, text);
}

QString GuardedFile::problemreport() const
{
    switch (m_status) {
    case Status::Missing:
    case Status::Complete:
        return {};
    case Status::Unreadable:
        return QStringLiteral("%1 を読めませんでした。\n%2\n\n"
                              "このファイルを読めるようになるまで、上書きしません。")
            .arg(m_path, m_problem);
    case Status::Partial:
        if (!backuppath().isEmpty())
            return QStringLiteral("%1 を最後まで読めませんでした。\n%2\n\n"
                                  "読み込む前のファイルを次の名前で残しました:\n%3")
                .arg(m_path, m_problem, backuppath());
        return QStringLiteral("%1 を最後まで読めませんでした。\n%2\n\n"
                              "元のファイルの写しを作れませんでした (%3)。\n"
                              "写しを作れるまで、このファイルを上書きしません。")
            .arg(m_path, m_problem, m_backuperror);
    }
    return {};
}

} // namespace shared
