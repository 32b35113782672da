/*
 * Saves and opens a plan file together with the underlay file beside it, each through a
 * shared::GuardedFile held in m_file and m_underlayfile. A save builds the text and writes through
 * guards for the chosen path. Only after success are new guards swapped in, with guardsreleasing
 * before the swap and guardsready after. An open checks the file fully before emitting anything,
 * then loads the plan and reads the underlay. settleunsaved runs before anything replaces a
 * changed plan, and m_dialogname remembers where the last dialog ended.
 */
#include "floorplot/ui/planfiles.h"

#include "floorplot/core/planfile.h"
#include "floorplot/core/underlay.h"
#include "floorplot/ui/planunderlay.h"
#include "shared/core/quoted.h"
#include "shared/core/textfile.h"
#include "shared/ui/filedialogs.h"
#include "shared/ui/messages.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace floorplot {

namespace {

namespace messages = shared::messages;

const QString programtitle = QStringLiteral("Floorplot");

void tell(QWidget *parent, const QString &text)
{
    messages::show(parent, programtitle, text, messages::Icon::Critical, messages::Buttons::Ok);
}

} // namespace

QString filenameof(const QString &path)
{
    // Cuts after the last slash of either kind. With neither, both searches give -1 and mid(0)
    // keeps the whole path, so "a\b/c.txt" gives "c.txt".
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

PlanFiles::PlanFiles(Plan &plan, QWidget *window)
    : m_plan(plan)
    , m_window(window)
{}

QString PlanFiles::planfile() const
{
    return m_file ? m_file->path() : QString();
}

bool PlanFiles::savefile()
{
    // A plan that has a file is saved starting from that file, in its folder; the overwrite
    // question names the file that is really written.
    const QString current = m_plan.currentfile();
    // The dialog starts at the plan's named file if it has one, else at the guarded file, else at
    // the last path a dialog returned.
    QString start = m_dialogname;
    if (!current.isEmpty() && current != QStringView(unnamedplan))
        start = QFileInfo(current).absoluteFilePath();
    else if (m_file)
        start = m_file->path();
    const QString path = shared::filedialogs::getsavefilename(
        m_window, QStringLiteral("名前を付けて保存"), start, dialogfilter(savefilter),
        shared::filedialogs::FilteredSaveName(savename));
    // An empty path means the dialog was cancelled. Returning false makes settleunsaved treat it
    // as a cancel.
    if (path.isEmpty())
        return false;
    m_dialogname = path;
    return writeplan(path);
}

bool PlanFiles::quicksave()
{
    if (!m_file)
        return savefile();
    return writeplan(m_file->path());
}

bool PlanFiles::writeplan(const QString &path)
{
    // The frame is recorded first so the text made next includes it. The current file is set
    // before writing and cleared again on failure.
    m_plan.recordframe();
    const QString text = planfiletext(m_plan);
    m_plan.setcurrentfile(path);

    // The plan's own file, or a new one for a file chosen anew, whose overwriting the save
    // dialog has confirmed; the new one becomes the plan's file once it is written.
    std::unique_ptr<shared::GuardedFile> chosen;
    shared::GuardedFile *file = m_file.get();
    // Sameness is decided by QFileInfo, so another spelling of the plan's own path reuses the
    // guard already held.
    if (!file || QFileInfo(file->path()) != QFileInfo(path)) {
        chosen = std::make_unique<shared::GuardedFile>(path);
        file = chosen.get();
    }
    // The underlay's file beside it, written with it: both or neither.
    const QString besidepath = underlaypath(path);
    std::unique_ptr<shared::GuardedFile> chosenbeside;
    shared::GuardedFile *beside = m_underlayfile.get();
    if (!beside || QFileInfo(beside->path()) != QFileInfo(besidepath)) {
        chosenbeside =
            std::make_unique<shared::GuardedFile>(besidepath, shared::textfile::settingsfilelimit);
        beside = chosenbeside.get();
    }
    // With no underlay object the text is empty, so writefiles writes the plan alone and removes
    // an old underlay file.
    const QString besidetext =
        m_underlay ? m_underlay->filetext(QFileInfo(path).absolutePath()) : QString();
    shared::textfile::WriteResult written = writefiles(file, text, beside, besidetext);
    // A plan file the user marked read-only is saved over only when they say so.
    if (written.readonly &&
        messages::askoverwritereadonly(m_window, programtitle, written.failedpath)) {
        // Both guards are allowed read-only before the second try, because the failed path may be
        // either file.
        file->allowreadonly();
        beside->allowreadonly();
        written = writefiles(file, text, beside, besidetext);
    }
    if (!written.notice.isEmpty())
        messages::show(m_window, programtitle, written.notice, messages::Icon::Warning,
                       messages::Buttons::Ok);
    if (!written.ok) {
        tell(m_window, QStringLiteral("ファイルエラー\r\n%1\r\n%2").arg(path, written.error));
        // After a failure, neither the next dialog nor the plan keeps the path that could not be
        // written.
        m_dialogname.clear();
        m_plan.setcurrentfile(QString());
        return false;
    }
    const bool replaced = chosen || chosenbeside;
    // Listeners let go of the old guards before the new ones replace them. They hear guardsready
    // only after the plan is marked unchanged and plansaved is sent.
    if (replaced)
        Q_EMIT guardsreleasing();
    if (chosen)
        m_file = std::move(chosen);
    if (chosenbeside)
        m_underlayfile = std::move(chosenbeside);
    m_plan.setchanged(false);
    Q_EMIT plansaved();
    if (replaced)
        Q_EMIT guardsready();
    Q_EMIT captionchanged(QStringLiteral("Floorplot ") + filenameof(path));
    // Characters the file could not hold were written as "?". They are listed afterwards, and the
    // save still counts as done.
    if (!written.unmappable.isEmpty()) {
        messages::show(m_window, programtitle,
                       QStringLiteral("次の文字はファイルに書けないため「?」として保存しました。"
                                      "\r\n") +
                           shared::quoted(written.unmappable),
                       messages::Icon::Warning, messages::Buttons::Ok);
    }
    return true;
}

shared::textfile::WriteResult PlanFiles::writefiles(shared::GuardedFile *file, const QString &text,
                                                    shared::GuardedFile *underlayfile,
                                                    const QString &underlaytext)
{
    const QDateTime now = QDateTime::currentDateTime();
    if (!underlaytext.isEmpty())
        return shared::GuardedFile::writeall({{file, text}, {underlayfile, underlaytext}}, now);
    shared::textfile::WriteResult written = file->write(text, now);
    // A plan without an underlay leaves no file that would give it one when it is opened;
    // one that could not be read stays as it is.
    const QString besidepath = underlayfile->path();
    // The old underlay file is removed only after the plan was written successfully, so a failed
    // save keeps it.
    if (written.ok && QFileInfo(besidepath).isFile() &&
        underlayfile->status() != shared::GuardedFile::Status::Unreadable &&
        underlayfile->status() != shared::GuardedFile::Status::Partial)
        QFile::remove(besidepath);
    return written;
}

void PlanFiles::readunderlay(const QString &planpath, const QDateTime &now)
{
    auto file = std::make_unique<shared::GuardedFile>(underlaypath(planpath),
                                                      shared::textfile::settingsfilelimit);
    const QString text = file->read(now);
    std::optional<Underlay> underlay;
    switch (file->status()) {
    case shared::GuardedFile::Status::Missing:
        break;
    case shared::GuardedFile::Status::Unreadable:
        tell(m_window, QStringLiteral("下絵のファイルを読めません。\r\n%1\r\n%2")
                           .arg(file->path(), file->problem()));
        break;
    case shared::GuardedFile::Status::Complete:
    case shared::GuardedFile::Status::Partial: {
        const ParsedUnderlay parsed = parseunderlay(text, QFileInfo(planpath).absolutePath());
        underlay = parsed.underlay;
        // Lines the parser could not read turn a complete file into a partial one, so one warning
        // covers them and any problem from the read.
        if (!parsed.problems.isEmpty())
            file->markpartial(QStringLiteral("読めない行: ") + parsed.problems.join(u'、'), now);
        if (file->status() == shared::GuardedFile::Status::Partial)
            messages::show(m_window, programtitle, file->problemreport(), messages::Icon::Warning,
                           messages::Buttons::Ok);
        break;
    }
    }
    // The new guard replaces the old one even when the file is missing or unreadable, so a later
    // save writes through the guard for this plan's underlay path.
    m_underlayfile = std::move(file);
    if (m_underlay)
        m_underlay->set(underlay);
}

PlanFiles::Unsaved PlanFiles::settleunsaved()
{
    if (!m_plan.changed())
        return Unsaved::Discard;
    switch (messages::askunsavedchanges(m_window, programtitle, m_plan.currentfile())) {
    case messages::UnsavedChanges::Save:
        // A save that is cancelled or fails keeps the plan open, as Stay does.
        return savefile() ? Unsaved::Saved : Unsaved::Cancel;
    case messages::UnsavedChanges::Discard:
        return Unsaved::Discard;
    case messages::UnsavedChanges::Stay:
        break;
    }
    return Unsaved::Cancel;
}

bool PlanFiles::openfile()
{
    // The flag set by opendirect skips both the question and the dialog and reads the path already
    // made current. It is cleared first, so the next openfile asks again.
    if (m_plan.directopen()) {
        m_plan.setdirectopen(false);
        return readcurrentfile();
    }
    if (settleunsaved() == Unsaved::Cancel)
        return false;
    const QString chosen = shared::filedialogs::getopenfilename(
        m_window, QStringLiteral("ファイルを開く"), m_dialogname, dialogfilter(openfilter));
    if (chosen.isEmpty())
        return false;
    m_dialogname = chosen;
    // A file that is not opened leaves the plan with the file it had.
    const QString before = m_plan.currentfile();
    m_plan.setcurrentfile(chosen);
    if (readcurrentfile())
        return true;
    m_plan.setcurrentfile(before);
    return false;
}

void PlanFiles::tellunreadable(const QString &path, const QString &why)
{
    tell(m_window, QStringLiteral("ファイルが読み込めません。\r\n%1\r\n%2").arg(path, why));
}

bool PlanFiles::readcurrentfile()
{
    const QString path = m_plan.currentfile();
    const QDateTime now = QDateTime::currentDateTime();
    auto file = std::make_unique<shared::GuardedFile>(path);
    const QString read = path.isEmpty() ? QString() : file->read(now);
    switch (file->status()) {
    case shared::GuardedFile::Status::Missing:
        tellunreadable(path, QStringLiteral("ファイルがありません。"));
        return false;
    case shared::GuardedFile::Status::Unreadable:
        tellunreadable(path, file->problem());
        return false;
    case shared::GuardedFile::Status::Complete:
    case shared::GuardedFile::Status::Partial:
        break;
    }
    // Line ends are made CRLF before parsing, whatever the file used.
    const QString text = shared::textfile::splitlines(read).join(QStringLiteral("\r\n"));
    const std::optional<ParsedPlan> parsed = parseplanfile(text);
    if (!parsed) {
        tellunreadable(path, QStringLiteral("図面のファイルとして読める形式ではありません。"));
        return false;
    }
    const std::size_t shapes = parsed->content.shapes.size();
    if (shapes > std::size_t(maximumrows)) {
        tellunreadable(path, QStringLiteral("図形が %1 個あります。開ける図形は %2 個までです。")
                                 .arg(shapes)
                                 .arg(maximumrows));
        return false;
    }

    // Only a file that passed every check reaches this point, so a failed open leaves the plan,
    // its guards and the caption as they were.
    Q_EMIT guardsreleasing();
    Q_EMIT captionchanged(QStringLiteral("Floorplot - ") + filenameof(path));
    m_plan.load(parsed->content);
    Q_EMIT planopened();

    m_file = std::move(file);
    // The underlay is read with the plan file's timestamp, after the plan has loaded.
    readunderlay(path, now);
    // Shapes the parser skipped are recorded on the plan's guard, and the warning below reports
    // them together with any read problem.
    if (parsed->unreadable > 0) {
        m_file->markpartial(
            QStringLiteral("読めない図形のデータが %1 か所あり、その図形は開いていません。")
                .arg(parsed->unreadable),
            now);
    }
    if (m_file->status() == shared::GuardedFile::Status::Partial)
        messages::show(m_window, programtitle, m_file->problemreport(), messages::Icon::Warning,
                       messages::Buttons::Ok);
    Q_EMIT guardsready();
    return true;
}

void PlanFiles::opendirect(const QString &path)
{
    const QString before = m_plan.currentfile();
    m_plan.setdirectopen(true);
    m_plan.setcurrentfile(path);
    // readcurrentfile does not restore the current file when it fails, so the previous one is put
    // back here.
    if (!openfile())
        m_plan.setcurrentfile(before);
}

void PlanFiles::dropfiles(const QStringList &paths)
{
    // Unsaved changes are settled once for the whole drop. The paths then open one after another,
    // each readable one replacing the one before.
    if (paths.isEmpty() || settleunsaved() == Unsaved::Cancel)
        return;
    for (const QString &path : paths)
        opendirect(path);
}

void PlanFiles::opencommandline(const QString &text)
{
    // Unlike a drop, this asks nothing about unsaved changes before opening.
    if (!text.isEmpty())
        opendirect(text);
}

bool PlanFiles::mayclose()
{
    // Closing goes ahead after a save or a discard, and stops on a cancel.
    return settleunsaved() != Unsaved::Cancel;
}

} // namespace floorplot
