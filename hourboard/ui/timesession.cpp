/*
 * Reads and writes the files behind the timetable window: the settings file with window placement,
 * hour range and display checks, the board options file, and, through DataFiles, the two data
 * files. load reads the settings before the options and the data, and falls back to hours 0 to 24
 * when the range read cannot be drawn. The writers loop: a read-only file may be overwritten after
 * asking and the write is tried again, and a failure is reported or asked about. The WriteOutcome
 * tells the caller whether the files were written or not written, whether the user chose to
 * discard, or whether the window should stay open.
 */
#include "hourboard/ui/timesession.h"

#include "hourboard/core/timescale.h"
#include "hourboard/core/timesettings.h"
#include "hourboard/ui/caption.h"
#include "shared/core/cp932.h"
#include "shared/core/numbers.h"
#include "shared/core/quoted.h"
#include "shared/ui/messages.h"
#include "shared/ui/windowplacement.h"

#include <QComboBox>
#include <QDateTime>
#include <QMainWindow>

namespace hourboard {

namespace messages = shared::messages;

TimeSession::TimeSession(const QString &folder, Timetable &timetable, const Controls &controls)
    : m(timetable)
    , m_controls(controls)
    , m_files(folder)
    , m_settingsfile(settingspath(folder))
    , m_optionsfile(boardoptionspath(folder), shared::textfile::settingsfilelimit)
{}

void TimeSession::load()
{
    iniloader();
    optionsloader();
    // A range the page cannot draw counts as no range at all.
    const bool rangeread = !m_controls.timestart->currentText().isEmpty() && m.hourend != 0 &&
                           drawable({m.hourstart, m.hourend});
    // The lists and the entry table are emptied before the data files fill them, so nothing from a
    // previous load remains.
    m.schedulelines.clear();
    m.weeklines.clear();
    m.entrytable = EntryTable(1);
    m_files.datafileloader(m, QDateTime::currentDateTime());
    // The range read is kept only when the start list shows text, the end is not 0 and drawable
    // accepts it; otherwise both lists and hours become 0 to 24.
    if (!rangeread) {
        m_controls.timestart->setCurrentText(QStringLiteral("0"));
        m_controls.timeend->setCurrentText(QStringLiteral("24"));
        m.hourstart = 0;
        m.hourend = 24;
    }
    // e.g. hours 8 to 20 give a span of 12.
    m.hourspan = m.hourend - m.hourstart;
}

void TimeSession::iniloader()
{
    // Until the file names them, the hour lists show nothing: a missing hour means the
    // default range.
    m_controls.timestart->setCurrentText(QString());
    m_controls.timeend->setCurrentText(QString());
    const QString text = m_settingsfile.read(QDateTime::currentDateTime());
    // With no file to read, the lists stay empty and load falls back to 0 to 24; other statuses
    // still parse the text read.
    if (m_settingsfile.status() == shared::GuardedFile::Status::Missing ||
        m_settingsfile.status() == shared::GuardedFile::Status::Unreadable)
        return;
    const TimeSettings settings = readsettings(text);
    // Lines readsettings could not take are handed to the guarded file, which is marked as partly
    // read.
    if (!settings.unread.isEmpty())
        m_settingsfile.markpartial(unreadsettings(settings.unread), QDateTime::currentDateTime());
    const shared::settingslines::WindowKeys &window = settings.window;
    if (window.hasplacement()) {
        shared::applyplacement(m_controls.window,
                               {window.left, window.top, window.width, window.height});
    }
    // Only a window state of 2 counts as maximised.
    m_loadedmaximised = window.state == 2;
    if (settings.timestart)
        m_controls.timestart->setCurrentText(*settings.timestart);
    if (settings.timeend)
        m_controls.timeend->setCurrentText(*settings.timeend);
    // The hours come from the lists' text, so a key the file lacks leaves the empty text set
    // above.
    m.hourstart = shared::leadingnumber(m_controls.timestart->currentText());
    m.hourend = shared::leadingnumber(m_controls.timeend->currentText());
    m_controls.checks.setoptions(settings.options);
}

QString TimeSession::settingstextnow() const
{
    return settingstext(shared::windowkeysof(m_controls.window), {m.hourstart, m.hourend},
                        m_controls.checks.options());
}

void TimeSession::takesettings(const QString &text)
{
    const TimeSettings settings = readsettings(text);
    // An absent key reads as empty text.
    const double start = shared::leadingnumber(settings.timestart.value_or(QString()));
    const double end = shared::leadingnumber(settings.timeend.value_or(QString()));
    // The range is applied only when both keys are there and form a drawable range with a nonzero
    // end; the options are applied in any case.
    if (settings.timestart && settings.timeend && end != 0 && drawable({start, end})) {
        m_controls.timestart->setCurrentText(*settings.timestart);
        m_controls.timeend->setCurrentText(*settings.timeend);
    }
    m_controls.checks.setoptions(settings.options);
}

void TimeSession::optionsloader()
{
    m_optionstext = m_optionsfile.read(QDateTime::currentDateTime());
    m_readoptions = readboardoptions(m_optionstext);
    m_options = m_readoptions;
}

QString TimeSession::optionstextnow() const
{
    return boardoptionstext(m_optionstext, m_options);
}

void TimeSession::takeoptions(const QString &merged)
{
    // The baseline is rebuilt from the bytes the options file last knew, decoded as CP932, while
    // the merged text becomes the current options, so optionswriter writes only if the merge
    // changed something.
    m_optionstext = shared::cp932::decode(m_optionsfile.knownbytes());
    m_readoptions = readboardoptions(m_optionstext);
    m_options = readboardoptions(merged);
}

bool TimeSession::optionswriter()
{
    // Unchanged options leave the file untouched.
    if (m_options == m_readoptions)
        return true;
    const QString text = boardoptionstext(m_optionstext, m_options);
    const shared::textfile::WriteResult result =
        m_optionsfile.write(text, QDateTime::currentDateTime());
    if (!result.notice.isEmpty())
        messages::show(m_controls.window, caption(), result.notice, messages::Icon::Warning);
    if (result.ok) {
        // The text written becomes the new baseline, so a second call without changes writes
        // nothing.
        m_optionstext = text;
        m_readoptions = m_options;
        return true;
    }
    messages::show(m_controls.window, caption(),
                   QStringLiteral("設定ファイル %1 を保存できませんでした。\n%2\n\n"
                                  "予定は保存しました。このファイルには「開始を通知する」の"
                                  "設定だけが入ります。")
                       .arg(m_optionsfile.path(), result.error),
                   messages::Icon::Warning);
    return false;
}

TimeSession::WriteOutcome TimeSession::iniwriter()
{
    const QString text = settingstextnow();
    // Each pass writes once; allowing a read-only file retries, Discard and Stay end the loop, and
    // any other answer tries the write again.
    for (;;) {
        const shared::textfile::WriteResult result =
            m_settingsfile.write(text, QDateTime::currentDateTime());
        if (!result.notice.isEmpty())
            messages::show(m_controls.window, caption(), result.notice, messages::Icon::Warning);
        if (result.ok)
            return WriteOutcome::Written;
        if (result.readonly &&
            messages::askoverwritereadonly(m_controls.window, caption(), m_settingsfile.path())) {
            m_settingsfile.allowreadonly();
            continue;
        }
        const messages::AfterFailedSave answer = messages::askafterfailedsave(
            m_controls.window, caption(),
            QStringLiteral("設定ファイル %1 を保存できませんでした。\n%2\n\n"
                           "予定は保存しました。設定はウィンドウの位置と表示の設定です。")
                .arg(m_settingsfile.path(), result.error));
        if (answer == messages::AfterFailedSave::Discard)
            return WriteOutcome::Discard;
        if (answer == messages::AfterFailedSave::Stay)
            return WriteOutcome::Stay;
    }
}

void TimeSession::reportloadproblems()
{
    // Each file's problems come in their own message box, in this order.
    for (const shared::GuardedFile *file : std::initializer_list<const shared::GuardedFile *>{
             &m_settingsfile, &m_optionsfile, &m_files.schedulefile(), &m_files.weekfile()}) {
        const QString text = file->problemreport();
        if (!text.isEmpty())
            messages::show(m_controls.window, caption(), text, messages::Icon::Warning);
    }
}

TimeSession::WriteOutcome TimeSession::writedatafiles(bool atexit)
{
    for (;;) {
        const DataFiles::WriteReport report =
            m_files.datafilewriter(m, QDateTime::currentDateTime());
        if (!report.notice.isEmpty())
            messages::show(m_controls.window, caption(), report.notice, messages::Icon::Warning);
        if (!report.unmappable.isEmpty())
            reportunmappable(report.unmappable);
        if (report.ok())
            return WriteOutcome::Written;
        // report.readonly names the file to ask about and to allow.
        if (!report.readonly.isEmpty() &&
            messages::askoverwritereadonly(m_controls.window, caption(), report.readonly)) {
            m_files.allowreadonly(report.readonly);
            continue;
        }
        QString failures;
        for (const DataFiles::Failure &failure : report.failures)
            failures += QStringLiteral("\n%1\n%2\n").arg(failure.path, failure.error);
        // The two files are written together: what each holds now.
        failures += u'\n' + report.outcome + u'\n';
        // Outside of exit a failure is told once and not retried; the entries remain in the
        // window.
        if (!atexit) {
            messages::show(m_controls.window, caption(),
                           QStringLiteral("次のファイルを保存できませんでした。\n%1\n"
                                          "予定はこのウィンドウに残っています。")
                               .arg(failures),
                           messages::Icon::Warning);
            return WriteOutcome::NotWritten;
        }
        const messages::AfterFailedSave answer = messages::askafterfailedsave(
            m_controls.window, caption(),
            QStringLiteral("次のファイルを保存できませんでした。\n%1").arg(failures));
        if (answer == messages::AfterFailedSave::Discard)
            return WriteOutcome::Discard;
        if (answer == messages::AfterFailedSave::Stay)
            return WriteOutcome::Stay;
    }
}

void TimeSession::reportunmappable(const QString &characters)
{
    messages::show(
        m_controls.window, caption(),
        QStringLiteral("次の文字はファイルに保存できないため、「?」として保存しました:\n%1")
            .arg(shared::quoted(characters)),
        messages::Icon::Warning);
}

} // namespace hourboard
