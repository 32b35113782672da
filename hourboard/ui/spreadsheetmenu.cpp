#include "hourboard/ui/spreadsheetmenu.h"

#include "hourboard/core/cliptable.h"
#include "hourboard/core/datafiles.h"
#include "hourboard/core/daysche.h"
#include "hourboard/ui/caption.h"
#include "hourboard/ui/daypages.h"
#include "hourboard/ui/entryeditor.h"
#include "shared/core/programfolder.h"
#include "shared/core/quoted.h"
#include "shared/core/textfile.h"
#include "shared/ui/messages.h"
#include "shared/ui/spreadsheet.h"
#include "shared/ui/waitpointer.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

namespace hourboard {

namespace messages = shared::messages;

SpreadsheetMenu::SpreadsheetMenu(const QString &folder, Timetable &timetable, DayPages &pages,
                                 EntryEditor &editor, Window window)
    : m_folder(folder)
    , m(timetable)
    , m_pages(pages)
    , m_editor(editor)
    , m_window(std::move(window))
{}

void SpreadsheetMenu::warn(const QString &text)
{
    messages::show(m_window.widget, caption(), text, messages::Icon::Warning);
}

void SpreadsheetMenu::openexcel()
{
    const shared::platform::LaunchResult started = shared::spreadsheet::start();
    if (!started.ok)
        warn(started.error);
}

void SpreadsheetMenu::excelcopy()
{
    m_pages.read_onedatedata();
    const QString path = shared::infolder(m_folder, dayschename());
    const shared::textfile::WriteResult written = shared::textfile::write(path, dayschetext(m));
    if (!written.ok) {
        warn(QStringLiteral("%1 を書き込めませんでした。\n%2\n\n"
                            "前に書き出した内容は表計算ソフトで開きません。")
                 .arg(path, written.error));
        return;
    }
    if (!written.unmappable.isEmpty()) {
        warn(QStringLiteral("次の文字は %1 に書けないため、「?」として書き出しました:\n%2")
                 .arg(dayschename(), written.unmappable));
    }
    const shared::platform::LaunchResult opened = shared::spreadsheet::opencsv(path);
    if (!opened.ok)
        warn(opened.error);
}

void SpreadsheetMenu::excelwrite()
{
    if (!m_window.save())
        return; // the files are not written: the timetable stays open with the page
    QCoreApplication::processEvents();
    const shared::platform::LaunchResult opened =
        shared::spreadsheet::opencsv(scheduledatapath(m_folder));
    if (!opened.ok) {
        warn(opened.error + QStringLiteral("\n\n予定は保存しました。Hourboard は終了しません。"));
        return;
    }
    QCoreApplication::processEvents();
    m_window.close();
}

void SpreadsheetMenu::excelpaste()
{
    // The rows are split and appended in one go, without serving the window's events in
    // between: nothing can step to another page or close the window in the middle of a
    // paste. A command given meanwhile runs once the rows are on the page they were pasted
    // into; a close stores them with that page.
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) {
        warn(QStringLiteral("クリップボードに文字がありません。\n"
                            "表計算ソフトで行を選んでコピーしてから、貼り付けてください。"));
        return;
    }
    const ClipTable table = readcliptable(text);
    const qsizetype rows = qsizetype(table.rows.size());
    if (m.entrycount + rows > maxpagerows) {
        warn(QStringLiteral("クリップボードの %1 行は貼り付けません。\n"
                            "1 ページの予定は %2 行までです (このページには %3 行あります)。")
                 .arg(rows)
                 .arg(maxpagerows)
                 .arg(m.entrycount));
        return;
    }
    if (rows > 0) {
        const shared::WaitPointer waiting;
        m_editor.appendrows(table.rows);
    }
    QString unread = table.unread;
    unread.replace(u'\t', u' ');
    if (!unread.trimmed().isEmpty()) {
        warn(QStringLiteral("次の行は改行で終わっていないため、貼り付けませんでした:\n%1\n\n"
                            "行の終わりまで選んでコピーしてください。")
                 .arg(shared::quoted(unread)));
    }
}

} // namespace hourboard
