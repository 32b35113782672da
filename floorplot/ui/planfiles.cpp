#include "floorplot/ui/planfiles.h"

#include "floorplot/core/planfile.h"
#include "shared/core/quoted.h"
#include "shared/core/textfile.h"
#include "shared/ui/filedialogs.h"
#include "shared/ui/messages.h"

#include <QDateTime>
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
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

PlanFiles::PlanFiles(Plan &plan, QWidget *window)
    : m_plan(plan)
    , m_window(window)
{}

bool PlanFiles::savefile()
{
    // A plan that has a file is saved starting from that file, in its folder; the overwrite
    // question names the file that is really written.
    const QString current = m_plan.currentfile();
    const QString start = current.isEmpty() || current == QStringView(unnamedplan)
                              ? m_dialogname
                              : QFileInfo(current).absoluteFilePath();
    const QString path = shared::filedialogs::getsavefilename(
        m_window, QStringLiteral("名前を付けて保存"), start, dialogfilter(savefilter), savename);
    if (path.isEmpty())
        return false;
    m_dialogname = path;
    m_plan.recordframe();
    const QString text = planfiletext(m_plan);
    m_plan.setcurrentfile(path);

    const shared::textfile::WriteResult written =
        fileforsave(path).write(text, QDateTime::currentDateTime());
    if (!written.notice.isEmpty())
        messages::show(m_window, programtitle, written.notice, messages::Icon::Warning,
                       messages::Buttons::Ok);
    if (!written.ok) {
        tell(m_window, QStringLiteral("ファイルエラー\r\n%1\r\n%2").arg(path, written.error));
        m_dialogname.clear();
        m_plan.setcurrentfile(QString());
        return false;
    }
    m_plan.setchanged(false);
    Q_EMIT captionchanged(QStringLiteral("Floorplot ") + filenameof(path));
    if (!written.unmappable.isEmpty()) {
        messages::show(m_window, programtitle,
                       QStringLiteral("次の文字はファイルに書けないため「?」として保存しました。"
                                      "\r\n") +
                           shared::quoted(written.unmappable),
                       messages::Icon::Warning, messages::Buttons::Ok);
    }
    return true;
}

shared::GuardedFile &PlanFiles::fileforsave(const QString &path)
{
    if (!m_file || QFileInfo(m_file->path()) != QFileInfo(path))
        m_file = std::make_unique<shared::GuardedFile>(path);
    return *m_file;
}

PlanFiles::Unsaved PlanFiles::settleunsaved()
{
    if (!m_plan.changed())
        return Unsaved::Discard;
    switch (messages::askunsavedchanges(m_window, programtitle, m_plan.currentfile())) {
    case messages::UnsavedChanges::Save:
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
    if (m_plan.directopen()) {
        m_plan.setdirectopen(false);
    } else {
        if (settleunsaved() == Unsaved::Cancel)
            return false;
        const QString chosen = shared::filedialogs::getopenfilename(
            m_window, QStringLiteral("ファイルを開く"), m_dialogname, dialogfilter(openfilter));
        if (chosen.isEmpty())
            return false;
        m_dialogname = chosen;
        m_plan.setcurrentfile(chosen);
    }
    return readcurrentfile();
}

bool PlanFiles::readcurrentfile()
{
    const QString path = m_plan.currentfile();
    const auto unreadable = [this] {
        tell(m_window, QStringLiteral("ファイルが読み込めません。"));
        return false;
    };
    if (path.isEmpty())
        return unreadable();
    const QDateTime now = QDateTime::currentDateTime();
    auto file = std::make_unique<shared::GuardedFile>(path);
    const QString read = file->read(now);
    const auto status = file->status();
    if (status == shared::GuardedFile::Status::Missing ||
        status == shared::GuardedFile::Status::Unreadable)
        return unreadable();
    const QString text = shared::textfile::splitlines(read).join(QStringLiteral("\r\n"));
    const std::optional<ParsedPlan> parsed = parseplanfile(text);
    if (!parsed)
        return unreadable(); // not even a header: the plan stays as it is

    Q_EMIT captionchanged(QStringLiteral("Floorplot - ") + filenameof(path));
    m_plan.load(parsed->content);
    Q_EMIT planopened();

    m_file = std::move(file);
    if (parsed->unreadable > 0)
        m_file->markpartial(QStringLiteral("図形の途中で終わっています。"), now);
    if (m_file->status() == shared::GuardedFile::Status::Partial)
        unreadable();
    return true;
}

void PlanFiles::dropfiles(const QStringList &paths)
{
    if (paths.isEmpty() || settleunsaved() == Unsaved::Cancel)
        return;
    for (const QString &path : paths) {
        m_plan.setdirectopen(true);
        m_plan.setcurrentfile(path);
        openfile();
    }
}

void PlanFiles::opencommandline(const QString &text)
{
    if (text.isEmpty())
        return;
    m_plan.setdirectopen(true);
    m_plan.setcurrentfile(text);
    openfile();
}

bool PlanFiles::mayclose()
{
    return settleunsaved() != Unsaved::Cancel;
}

} // namespace floorplot
