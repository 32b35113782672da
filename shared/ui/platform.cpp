/*
 * Starts programs and opens files through the desktop, each routed first to its hook when one is
 * set. The hooks live in function-local statics, so setting an empty function brings back the
 * system path.
 */
#include "shared/ui/platform.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace shared::platform {

namespace {
StartHook &starthook()
{
    // A function-local static is built on first use, whatever the order in which files are
    // initialised, and lasts until the program exits.
    static StartHook hook;
    return hook;
}
OpenHook &openhook()
{
    static OpenHook hook;
    return hook;
}
} // namespace

void setstarthook(StartHook hook)
{
    starthook() = std::move(hook);
}

void setopenhook(OpenHook hook)
{
    openhook() = std::move(hook);
}

LaunchResult startdetached(const QString &program, const QStringList &arguments)
{
    // With a hook set, none of the file checks below run.
    if (starthook())
        return starthook()(program, arguments);
    const QFileInfo info(program);
    // Checked beforehand so the user gets a specific message, not QProcess's general error.
    if (!info.exists())
        return {false, QStringLiteral("%1 が見つかりません。").arg(program)};
    if (!info.isFile() || !info.isExecutable())
        return {false, QStringLiteral("%1 は実行できるファイルではありません。").arg(program)};
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The started program runs in its own folder, not in this program's working directory.
    process.setWorkingDirectory(info.absolutePath());
    if (!process.startDetached())
        return {false, QStringLiteral("%1 を起動できません: %2").arg(program, process.errorString())};
    return {true, {}};
}

LaunchResult opendesktop(const QString &path)
{
    if (openhook())
        return openhook()(path);
    // openUrl alone would not tell a missing file from one with no program for it.
    if (!QFileInfo::exists(path))
        return {false, QStringLiteral("%1 が見つかりません。").arg(path)};
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return {false, QStringLiteral("%1 を開くプログラムが見つかりません。").arg(path)};
    return {true, {}};
}

} // namespace shared::platform
