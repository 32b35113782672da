/*
 * Runs copies of the suite's programs as child processes and inspects their windows on the X
 * server, partly through xdotool and partly over the xcb connection Qt already holds. OtherProgram
 * owns the copied file and its QProcess, while the free functions find windows by title, close
 * them and compare their stacking order. checksecondstartbringsfirsttofront combines these: it
 * starts one copy, covers its window, starts the same file again, and checks that the first window
 * rose and still writes its file when closed.
 */
#include "shared/testsupport/otherprograms.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <cstring>
#include <xcb/xcb.h>

namespace testsupport {

namespace {

// Runs xdotool with arguments and gives its output lines; empty when it failed.
QStringList xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    // Any timeout, crash or nonzero exit yields an empty list, which the callers turn into no
    // windows or 0.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Interns the atom by name, creating it if the server does not know it yet (only_if_exists is 0).
// A failed request gives XCB_ATOM_NONE, and the reply allocated by xcb is freed here.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t found = reply->atom;
    std::free(reply);
    return found;
}

} // namespace

OtherProgram::OtherProgram(const QString &program, const QString &folder,
                           const QStringList &wrapper)
    : m_path(folder + u'/' + QFileInfo(program).fileName())
    , m_wrapper(wrapper)
{
    // Any earlier copy is removed first because QFile::copy does not overwrite an existing file; a
    // failed copy aborts the whole run through qFatal.
    QFile::remove(m_path);
    if (!QFile::copy(program, m_path))
        qFatal("cannot copy %s", qPrintable(program));
    // Only the program's error output passes through to this process's; its standard output stays
    // inside the QProcess.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

OtherProgram::~OtherProgram()
{
    kill();
}

bool OtherProgram::start(const QString &temporary)
{
    if (!temporary.isEmpty()) {
        // TMPDIR is added to a copy of this process's environment, so every other variable reaches
        // the program unchanged. Without temporary, the environment is inherited as it is.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temporary);
        m_process.setProcessEnvironment(environment);
    }
    // The wrapper's first entry is the command, and the program path comes last after the
    // wrapper's options: {"strace", "-f"} runs strace -f followed by the path.
    if (m_wrapper.isEmpty())
        m_process.start(m_path, {});
    else
        m_process.start(m_wrapper.first(), m_wrapper.mid(1) + QStringList{m_path});
    return m_process.waitForStarted();
}

bool OtherProgram::waitforend(int timeout)
{
    return m_process.waitForFinished(timeout);
}

void OtherProgram::kill()
{
    // Calling kill on a process that has already ended does nothing, so the destructor can always
    // call it.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished();
}

QList<quint32> windowstitled(const QString &title, int count, int timeout)
{
    const QDeadlineTimer deadline(timeout);
    QList<quint32> windows;
    // Each round searches afresh, every 100 ms, until at least count windows match or the deadline
    // passes. The last list is returned even when it is short. The escaped and anchored title
    // matches only whole names equal to it.
    do {
        windows.clear();
        const QStringList found = xdotool(
            {"search", "--onlyvisible", "--name", u'^' + QRegularExpression::escape(title) + u'$'});
        for (const QString &id : found)
            windows.append(id.toUInt());
        if (windows.size() >= count)
            break;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return windows;
}

bool closewindow(quint32 window)
{
    // Needs Qt's X11 platform; on any other platform it returns false without sending anything.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    xcb_connection_t *connection = x11->connection();
    // The ICCCM close request: type WM_PROTOCOLS, first datum WM_DELETE_WINDOW, second the time.
    // It is sent to the window with an empty event mask, so only the client that created the
    // window receives it.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&event));
    // True only means the request was flushed to the server, not that the window closed.
    return xcb_flush(connection) > 0;
}

quint32 focusedwindow()
{
    const QStringList found = xdotool({"getwindowfocus"});
    return found.isEmpty() ? 0 : found.first().toUInt();
}

bool stackedabove(quint32 upper, quint32 lower)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    xcb_connection_t *connection = x11->connection();
    // Only the first screen's root is queried and only its direct children are compared, so both
    // windows must be top-level windows there.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_tree_reply_t *tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (!tree)
        return false;
    // The children of the root window, from the bottom of the stack to its top.
    const xcb_window_t *children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    int upperat = -1;
    int lowerat = -1;
    for (int i = 0; i < count; ++i) {
        if (children[i] == upper)
            upperat = i;
        if (children[i] == lower)
            lowerat = i;
    }
    std::free(tree);
    // If either window is missing from the tree, the answer is false.
    return upperat >= 0 && lowerat >= 0 && upperat > lowerat;
}

qint64 processofwindow(quint32 window)
{
    const QStringList found = xdotool({"getwindowpid", QString::number(window)});
    return found.isEmpty() ? 0 : found.first().toLongLong();
}

void checksecondstartbringsfirsttofront(const QString &program, const QString &title,
                                        const QString &file)
{
    // The program folder and the two TMPDIRs are separate folders, so the two starts share the
    // program file and differ only in their temporary folders.
    QTemporaryDir folder;
    QTemporaryDir firsttemporary;
    QTemporaryDir secondtemporary;
    OtherProgram first(program, folder.path());
    QVERIFY(first.start(firsttemporary.path()));
    const QList<quint32> windows = windowstitled(title);
    QCOMPARE(windows.size(), 1);
    const quint32 running = windows.first();

    // Another window covers it and has the focus, as when the user works elsewhere.
    QWidget elsewhere;
    elsewhere.setWindowTitle(QStringLiteral("elsewhere"));
    // The covering window fills the primary screen so that it lies over the first program's
    // window. The wait makes sure the check below starts from a covered window.
    elsewhere.setGeometry(QGuiApplication::primaryScreen()->geometry());
    elsewhere.show();
    elsewhere.activateWindow();
    const auto covering = quint32(elsewhere.winId());
    QVERIFY(QTest::qWaitFor([&] { return stackedabove(covering, running); }, 10000));

    QProcess second;
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), secondtemporary.path());
    second.setProcessEnvironment(environment);
    // The second start runs the very same copy, so it sees the same program folder; it has 20
    // seconds to end by itself with exit code 0.
    second.start(first.path(), {});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // Raised above the other window. (Without a window manager, X gives the focus only to a
    // request newer than the last focus change, and the running program has no newer time.)
    QVERIFY2(QTest::qWaitFor([&] { return stackedabove(running, covering); }, 10000),
             "the running window did not come to the front");
    // There is still only one window with the title, and the file is absent until the first
    // program's window closes.
    QCOMPARE(windowstitled(title).size(), 1);
    QVERIFY(!QFile::exists(folder.filePath(file)));

    // Closing the window must end the first program with code 0, and only then does its file
    // appear in the program folder.
    QVERIFY(closewindow(running));
    QVERIFY(first.waitforend());
    QCOMPARE(first.exitcode(), 0);
    QVERIFY(QFile::exists(folder.filePath(file)));
}

} // namespace testsupport
