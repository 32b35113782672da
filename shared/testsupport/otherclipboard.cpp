/*
 * Puts text on the X clipboard and reads it back by running xclip with the clipboard selection and
 * the UTF8_STRING target. Both calls wait for xclip through finishserving, which keeps this
 * process's event loop turning while xclip runs. Because of that, a clipboard request aimed at
 * this process gets answered instead of stalling xclip until the ten-second deadline kills it.
 */
#include "shared/testsupport/otherclipboard.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

namespace testsupport {

namespace {

const QStringList clipboardtarget{"-selection", "clipboard", "-target", "UTF8_STRING"};

// Waits for process while this process keeps serving its own events (clipboard requests).
bool finishserving(QProcess &process, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    // Events are served in slices of 10 ms, alternating with 10 ms waits for the process, until it
    // ends or the deadline passes. A process still running at that point is killed and counts as a
    // failure.
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        process.waitForFinished(10);
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

bool putonclipboardfromanotherprocess(const QString &text)
{
    QProcess xclip;
    // xclip forks a child that owns the clipboard; it must not hold our pipes open.
    xclip.setStandardOutputFile(QProcess::nullDevice());
    xclip.setStandardErrorFile(QProcess::nullDevice());
    xclip.start("xclip", QStringList{"-in"} + clipboardtarget);
    if (!xclip.waitForStarted())
        return false;
    xclip.write(text.toUtf8());
    xclip.closeWriteChannel();
    return finishserving(xclip, 10000);
}

std::optional<QString> clipboardasanotherprocessreadsit()
{
    QProcess xclip;
    xclip.setStandardErrorFile(QProcess::nullDevice());
    xclip.start("xclip", QStringList{"-out"} + clipboardtarget);
    if (!xclip.waitForStarted() || !finishserving(xclip, 10000))
        return std::nullopt;
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

} // namespace testsupport
