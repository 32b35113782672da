#pragma once
// The suite's real programs in processes of their own, for tests on a private X server
// (suite_add_test ... XSERVER): each runs from a program folder of its own (a copy of the
// program file, so that its files land there), its windows are found by their titles and
// closed as a window manager's close box closes them, and a test can see which window has the
// keyboard focus.

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

class OtherProgram
{
public:
    // Copies the program file into folder. wrapper, when given, is a command that runs it
    // (strace with its options).
    OtherProgram(const QString &program, const QString &folder, const QStringList &wrapper = {});
    ~OtherProgram(); // ends the process if it still runs
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    // The copy of the program file, which the program takes as its program folder's.
    const QString &path() const { return m_path; }

    // Starts it; temporary, when given, is its temporary folder (TMPDIR).
    bool start(const QString &temporary = {});
    // Waits for the process to end; false when it did not within timeout milliseconds.
    bool waitforend(int timeout = 20000);
    int exitcode() const { return m_process.exitCode(); }
    void kill();

private:
    QString m_path;
    QStringList m_wrapper;
    QProcess m_process;
};

// The shown top-level windows titled title, waiting up to timeout milliseconds until there
// are at least count of them.
QList<quint32> windowstitled(const QString &title, int count = 1, int timeout = 20000);

// Closes a top-level window as a window manager's close box does (WM_DELETE_WINDOW).
bool closewindow(quint32 window);

// The top-level window that has the keyboard focus; 0 when none.
quint32 focusedwindow();

// Whether the top-level window upper is stacked above lower.
bool stackedabove(quint32 upper, quint32 lower);

// The process that shows a window (_NET_WM_PID); 0 when it is not known.
qint64 processofwindow(quint32 window);

// Checks, with QTest's macros, that a second start of program (whose main window is titled
// title), with a temporary folder (TMPDIR) other than the first one's, brings the running
// window to the front and ends, while the running one goes on and still writes its file (named
// file, in its program folder) when its window closes.
void checksecondstartbringsfirsttofront(const QString &program, const QString &title,
                                        const QString &file);

} // namespace testsupport
