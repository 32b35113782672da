/*
 * Drives Calc for tests through a Python script that uses Calc's bridge. calcproblem checks in
 * turn for soffice, for a python3, and for that python3 being able to import uno, and returns the
 * first thing missing as text. calcsavekeepingformat writes the embedded script into a temporary
 * folder and runs it with the file, the filter's name and options, and a profile inside that same
 * folder, so each call gets a fresh Calc profile that goes away with the folder. Both functions
 * return an empty string on success and a message otherwise.
 */
#include "shared/testsupport/calc.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace testsupport {

namespace {

// The Python that has Calc's bridge: the system's own, whatever else is first on the PATH.
QString bridgepython()
{
    // The system interpreter wins whenever it is executable; otherwise the first python3 found on
    // the PATH is taken, and an empty result means there is none, which calcproblem reports.
    const QString system = QStringLiteral("/usr/bin/python3");
    return QFileInfo(system).isExecutable()
               ? system
               : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// Starts Calc listening on a pipe of its own, loads argv[1] with the filter argv[2] and its
// options argv[3], stores it (the keep-current-format save), closes it and ends Calc.
const char *const keepformatscript = R"(
import os, subprocess, sys, time
import uno
from com.sun.star.beans import PropertyValue

def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p

path, filtername, options, profile = sys.argv[1:5]
pipe = "suitecalc%d" % os.getpid()
calc = subprocess.Popen(["soffice", "-env:UserInstallation=" + profile, "--headless",
                         "--invisible", "--norestore", "--nologo",
                         "--accept=pipe,name=%s;urp;" % pipe],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    context = None
    for attempt in range(1200):
        try:
            context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            break
        except Exception:
            if calc.poll() is not None:
                sys.exit("Calc ended before it could be reached")
            time.sleep(0.1)
    if context is None:
        sys.exit("Calc could not be reached")
    desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop",
                                                               context)
    document = desktop.loadComponentFromURL(
        uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
        (prop("FilterName", filtername), prop("FilterOptions", options), prop("Hidden", True)))
    if document is None:
        sys.exit("Calc could not open " + path)
    document.store()
    document.close(True)
    try:
        desktop.terminate()
    except Exception:
        pass  # the bridge goes down with Calc
    calc.wait(60)
finally:
    if calc.poll() is None:
        calc.kill()
        calc.wait()
)";

} // namespace

QString calcproblem()
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        return QStringLiteral("LibreOffice Calc (soffice) is missing; scripts/setup installs it");
    const QString python = bridgepython();
    if (python.isEmpty())
        return QStringLiteral("no python3 for Calc's bridge; scripts/setup installs python3-uno");
    // Only a normal exit with code 0 of `python3 -c "import uno"` within a minute counts as having
    // the bridge; a timeout, a crash or a nonzero exit all give the message naming that
    // interpreter.
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import uno")});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        return QStringLiteral("%1 cannot import Calc's bridge (uno); scripts/setup installs "
                              "python3-uno")
            .arg(python);
    return {};
}

QString calcsavekeepingformat(const QString &path, const QString &filter)
{
    // The filter is split at its first colon. For "Text - txt - csv (StarCalc):44,…" the name is
    // the part before it and the options are everything after it, commas included; with no colon
    // the whole string is the name and the options are empty.
    const qsizetype colon = filter.indexOf(u':');
    const QString filtername = colon < 0 ? filter : filter.left(colon);
    const QString options = colon < 0 ? QString() : filter.mid(colon + 1);
    // The script and Calc's profile both live in this folder, which is removed with everything in
    // it when the function returns.
    QTemporaryDir work;
    const QString script = work.filePath(QStringLiteral("keepformat.py"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly) || file.write(keepformatscript) < 0)
        return QStringLiteral("cannot write the script for Calc");
    file.close();
    QProcess python;
    // Merged channels put the script's error text, including its sys.exit messages, into the
    // single stream that is read back on failure.
    python.setProcessChannelMode(QProcess::MergedChannels);
    // The profile goes in as a file URL because the script passes it straight to soffice's
    // -env:UserInstallation.
    python.start(bridgepython(),
                 {script, path, filtername, options,
                  QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString()});
    if (!python.waitForStarted())
        return QStringLiteral("cannot start %1").arg(bridgepython());
    // Five minutes leaves room for the script's own wait for Calc (1200 tries with 0.1 s sleeps,
    // two minutes of sleeping alone) plus loading and storing. On timeout the Python process is
    // killed and reaped before returning.
    if (!python.waitForFinished(300000)) {
        python.kill();
        python.waitForFinished();
        return QStringLiteral("Calc did not finish within 5 minutes");
    }
    // A crash or any nonzero exit, such as the script's sys.exit when Calc cannot be reached or
    // the file cannot be opened, returns all the text the process wrote.
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        return QStringLiteral("Calc's save failed:\n") + QString::fromLocal8Bit(python.readAll());
    return {};
}

} // namespace testsupport
