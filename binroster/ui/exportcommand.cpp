/*
 * Writes the rule table to an iCalendar file chosen through a save dialog. run first checks that
 * at least one rule can be exported. askfile then gets a path, starting from the last path chosen
 * or from a file in the documents folder. The bytes from calendarfile are written, with a second
 * try over a read-only file if the user agrees. Write notices and failures are shown as message
 * boxes on the window given to the constructor.
 */
#include "binroster/ui/exportcommand.h"

#include "binroster/core/calendarexport.h"
#include "shared/core/dates.h"
#include "shared/core/programfolder.h"
#include "shared/core/textfile.h"
#include "shared/ui/filedialogs.h"
#include "shared/ui/messages.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace binroster {

namespace {

namespace messages = shared::messages;

const QString caption = QStringLiteral("Binroster");
const QString suffix = QStringLiteral("ics");

// Falls back to the home folder when the platform gives no documents location, or gives a path
// that is not an existing folder.
QString defaultpath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return shared::infolder(folder, QStringLiteral("ごみ収集日.ics"));
}

} // namespace

ExportCommand::ExportCommand(QWidget *window)
    : m_window(window)
{}

void ExportCommand::run(const RuleTable &table)
{
    bool any = false;
    // Once one rule qualifies, || stops calling exportable. With no exportable rule the user is
    // told how to set one, and no dialog opens.
    for (int index = 0; index < rulecount; ++index)
        any = any || exportable(index, table[std::size_t(index)]);
    if (!any) {
        messages::show(m_window, caption,
                       QStringLiteral("書き出す収集日がありません。\n「settings」で日または曜日を"
                                      "選び、ラベルを入れてください。"),
                       messages::Icon::Information);
        return;
    }

    const QString path = askfile();
    if (path.isEmpty())
        return;
    const QDate today = shared::clock::today();
    // The calendar starts on the 1st of the current month: the 17th of a month gives the 1st of
    // that month. The current UTC time is passed along with it.
    const QByteArray bytes =
        calendarfile(table, QDate(today.year(), today.month(), 1), QDateTime::currentDateTimeUtc());
    shared::textfile::WriteResult written = shared::textfile::writebytes(path, bytes);
    // Only a read-only refusal is tried again, and only after the user agrees; the second write
    // passes the extra true argument.
    if (written.readonly && messages::askoverwritereadonly(m_window, caption, path))
        written = shared::textfile::writebytes(path, bytes, true);
    // A notice is shown even when the write succeeded, before any failure message.
    if (!written.notice.isEmpty())
        messages::show(m_window, caption, written.notice, messages::Icon::Warning);
    if (!written.ok) {
        messages::show(m_window, caption,
                       QStringLiteral("カレンダーを書き出せませんでした。\nファイル: %1\n理由: %2")
                           .arg(QDir::toNativeSeparators(path), written.error),
                       messages::Icon::Warning);
    }
}

QString ExportCommand::askfile()
{
    // A name typed without a suffix is written with ".ics", and asked about under that name.
    const auto withsuffix = [](const QString &chosen) {
        return QFileInfo(chosen).suffix().isEmpty() ? chosen + u'.' + suffix : chosen;
    };
    const QString path =
        shared::filedialogs::getsavefilename(m_window, QStringLiteral("カレンダーに書き出す"),
                                             m_lastpath.isEmpty() ? defaultpath() : m_lastpath,
                                             QStringLiteral("iCalendar (*.ics)"), withsuffix);
    // A cancelled dialog leaves the remembered path as it was.
    if (!path.isEmpty())
        m_lastpath = path;
    return path;
}

} // namespace binroster
