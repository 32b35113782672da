#include "shared/testsupport/testsupport.h"

#include "shared/core/cp932.h"
#include "shared/ui/application.h"
#include "shared/ui/filedialogs.h"
#include "shared/ui/messages.h"

#include <QFile>
#include <QInputMethodEvent>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

QByteArray readbytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writebytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
}

QByteArray cp932(const QString &text)
{
    return shared::cp932::encode(text);
}

int inchildprocess(const std::function<int()> &work, bool unprivileged)
{
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (unprivileged && geteuid() == 0) {
            const gid_t nogroup = 65534;
            if (setgroups(0, nullptr) != 0 || setresgid(nogroup, nogroup, nogroup) != 0 ||
                setresuid(65534, 65534, 65534) != 0)
                _exit(125);
        }
        _exit(work());
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

FileSizeLimit::FileSizeLimit(long long limit)
{
    m_oldhandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit current{};
    getrlimit(RLIMIT_FSIZE, &current);
    m_oldsoft = current.rlim_cur;
    current.rlim_cur = rlim_t(limit);
    if (setrlimit(RLIMIT_FSIZE, &current) != 0)
        qFatal("cannot set a file-size limit");
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit current{};
    getrlimit(RLIMIT_FSIZE, &current);
    current.rlim_cur = rlim_t(m_oldsoft);
    setrlimit(RLIMIT_FSIZE, &current);
    std::signal(SIGXFSZ, m_oldhandler);
}

void type(QWidget *widget, const QString &text)
{
    QString run;
    const auto commit = [&] {
        if (run.isEmpty())
            return;
        QInputMethodEvent event;
        event.setCommitString(run);
        QApplication::sendEvent(widget, &event);
        run.clear();
    };
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            commit();
            QTest::keyClick(widget, c.toLatin1());
        } else {
            run += c;
        }
    }
    commit();
}

namespace accessible {

namespace {

bool namedbyusers(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Graphic:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// Calls visit for every shown interface under root, root included.
void walk(QAccessibleInterface *root, const std::function<bool(QAccessibleInterface *)> &visit)
{
    if (!root || root->state().invisible)
        return;
    if (!visit(root))
        return;
    for (int i = 0; i < root->childCount(); ++i)
        walk(root->child(i), visit);
}

} // namespace

QStringList unnamed(QWidget *window)
{
    QStringList found;
    walk(QAccessible::queryAccessibleInterface(window), [&found](QAccessibleInterface *control) {
        if (namedbyusers(control->role()) && control->text(QAccessible::Name).trimmed().isEmpty())
            found << QStringLiteral("%1 (role %2)")
                         .arg(control->object() ? control->object()->objectName() : QString())
                         .arg(int(control->role()));
        return true;
    });
    return found;
}

QAccessibleInterface *find(QWidget *window, QAccessible::Role role, const QString &name)
{
    QAccessibleInterface *found = nullptr;
    walk(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface *control) {
        if (!found && control->role() == role && control->text(QAccessible::Name) == name)
            found = control;
        return !found;
    });
    return found;
}

} // namespace accessible

bool turnwheel(QWidget *over, QPoint delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(over->width() / 2, over->height() / 2);
    QWheelEvent event(at, over->mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    // As the window system delivers it: only such a turn goes on to the widgets holding the
    // one under the mouse when that one does not take it.
    // (sendEvent would take that away again.)
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(over, &event);
    return event.isAccepted();
}

void setuptests(QApplication &app)
{
    shared::setupapplication(app);
    shared::messages::setautomatic(true);
    shared::filedialogs::setautomatic(true);
}

} // namespace testsupport
