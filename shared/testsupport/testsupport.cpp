/*
 * Test helpers for the shared code: file fixtures, child processes, file-size limits, faults
 * injected into saves, saves killed midway, odd files, folder snapshots, accessibility checks and
 * made-up input. Several helpers pair a function that adds data columns with one that reads the
 * current row: addsavefaults with SaveFault and checkfaulttold, and addoddfiles with makeoddfile.
 * These must run inside a data-driven QTest function whose _data function called the matching add.
 * killduringsaves forks children that save, kills them at random moments and sorts each file's
 * outcome into a KilledSaves report, which checknothinglost then checks.
 */
#include "shared/testsupport/testsupport.h"

#include "shared/core/cp932.h"
#include "shared/core/textfile.h"
#include "shared/ui/application.h"
#include "shared/ui/desktopnotifications.h"
#include "shared/ui/filedialogs.h"
#include "shared/ui/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QRandomGenerator>
#include <QSet>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// Empty when the file cannot be opened, the same as for an empty file.
QByteArray readbytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A failed or short write ends the whole test run through qFatal.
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

// Runs work in a forked child and returns its exit code. It returns -1 when fork fails or when the
// child did not exit normally, for example when a signal killed it. With unprivileged set and
// running as root, the child drops its supplementary groups and sets group then user to 65534
// before work, because the group can no longer be changed once the user is not root. A failed
// switch exits with 125.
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

// Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of ending the process.
// Only the soft limit changes, so a limit above the hard one makes setrlimit fail and qFatal end
// the run.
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

// Restores the saved soft limit and the earlier handler of SIGXFSZ; the results of these calls are
// not checked.
FileSizeLimit::~FileSizeLimit()
{
    rlimit current{};
    getrlimit(RLIMIT_FSIZE, &current);
    current.rlim_cur = rlim_t(m_oldsoft);
    setrlimit(RLIMIT_FSIZE, &current);
    std::signal(SIGXFSZ, m_oldhandler);
}

// Adds one row per save step and errno, named like "EIO at sync". count picks which call of that
// step fails: 0 the first write, 1 the second. Without laterwrite the three later-write rows are
// left out, which gives 9 rows instead of 12.
void addsavefaults(bool laterwrite)
{
    using shared::textfile::SaveStep;
    QTest::addColumn<SaveStep>("step");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("error");
    const struct
    {
        const char *name;
        SaveStep step;
        int count;
    } steps[] = {
        {"first write", SaveStep::Write, 0},
        {"later write", SaveStep::Write, 1},
        {"sync", SaveStep::Sync, 0},
        {"rename", SaveStep::Rename, 0},
    };
    const struct
    {
        const char *name;
        int error;
    } errors[] = {{"ENOSPC", ENOSPC}, {"EIO", EIO}, {"EFBIG", EFBIG}};
    for (const auto &step : steps) {
        if (step.step == SaveStep::Write && step.count > 0 && !laterwrite)
            continue;
        for (const auto &error : errors) {
            QTest::addRow("%s at %s", error.name, step.name)
                << step.step << step.count << error.error;
        }
    }
}

SaveFault::SaveFault(const QString &filename)
    : m_met(std::make_shared<bool>(false))
{
    using shared::textfile::SaveStep;
    // Reads the current row's columns; this is valid only in a test function whose data came from
    // addsavefaults.
    const auto step = *static_cast<const SaveStep *>(QTest::qData("step", qMetaTypeId<SaveStep>()));
    const int count = *static_cast<const int *>(QTest::qData("count", QMetaType::Int));
    const int error = *static_cast<const int *>(QTest::qData("error", QMetaType::Int));
    // The hook returns the row's errno for the matching step and call count, and 0 otherwise.
    // Given a filename, it also needs the saved path's file name to match. m_met is a shared
    // pointer, so the hook's copy and this object see the same flag.
    shared::textfile::setfaulthook(
        [met = m_met, step, count, error, filename](SaveStep at, int n, const QString &path) {
            if (at != step || n != count ||
                (!filename.isEmpty() && QFileInfo(path).fileName() != filename))
                return 0;
            *met = true;
            return error;
        });
}

// Clears the hook, so later saves run without an injected fault.
SaveFault::~SaveFault()
{
    shared::textfile::setfaulthook({});
}

// Needs the current row's error column. It passes when the message names the path and the errno's
// symbolic name, for example ENOSPC, rather than its strerror text.
void checkfaulttold(const QString &told, const QString &path)
{
    QFETCH(int, error);
    QVERIFY2(told.contains(path), qPrintable(told));
    QVERIFY2(told.contains(QString::fromLatin1(strerrorname_np(error))), qPrintable(told));
}

// Every killed save must have left each file present and whole, and files saved together on the
// same version. Across all kills at least one .saving- leftover must appear, proving that some
// kill fell inside a save, and none may remain after removeleftovers.
void checknothinglost(const KilledSaves &killed, int kills)
{
    QCOMPARE(killed.kills, kills);
    QCOMPARE(killed.torn, 0);
    QCOMPARE(killed.missing, 0);
    QCOMPARE(killed.mixed, 0);
    QVERIFY(killed.leftovers > 0);
    QCOMPARE(killed.leftoversafterstart, 0);
}

QStringList savingfiles(const QString &folder)
{
    // Hidden is included so that names beginning with a dot are listed too.
    return QDir(folder).entryList({QStringLiteral("*.saving-*")}, QDir::Files | QDir::Hidden);
}

// Each of the kills rounds starts with every file holding first. It forks a child running
// savealternately and waits for the child's byte on the pipe. It then sleeps 0 to 40 ms at random,
// kills the child with SIGKILL and reaps it.
KilledSaves killduringsaves(const QList<SavedFile> &files,
                            const std::function<void()> &savealternately, int kills)
{
    KilledSaves report;
    for (const SavedFile &file : files)
        writebytes(file.path, file.first);
    for (int i = 0; i < kills; ++i) {
        int ready[2];
        // The pipe makes the random delay start only once the child is running.
        if (::pipe(ready) != 0)
            qFatal("no pipe");
        const pid_t pid = fork();
        if (pid < 0)
            qFatal("cannot fork");
        if (pid == 0) {
            ::close(ready[0]);
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1)
                _exit(1);
            savealternately();
            _exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        if (::read(ready[0], &byte, 1) != 1)
            qFatal("the saving child did not start");
        ::close(ready[0]);
        // A save with its syncs takes some milliseconds here: the moments fall on every step
        // of several saves.
        ::usleep(useconds_t(QRandomGenerator::global()->bounded(40000)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);

        ++report.kills;
        // Which of its versions a file holds: 1 or 2, 0 when torn or missing.
        const auto version = [&report](const SavedFile &file) {
            if (!QFile::exists(file.path)) {
                ++report.missing;
                return 0;
            }
            const QByteArray found = readbytes(file.path);
            if (found == file.first)
                return 1;
            if (found == file.second)
                return 2;
            ++report.torn;
            return 0;
        };
        // This pass only counts missing and torn files; which version each file holds is used
        // after the cleanup below.
        for (const SavedFile &file : files)
            version(file);
        const auto leftovers = [](const SavedFile &file) {
            const QFileInfo info(file.path);
            return int(QDir(info.absolutePath())
                           .entryList({info.fileName() + QStringLiteral(".saving-*")},
                                      QDir::Files | QDir::Hidden)
                           .size());
        };
        for (const SavedFile &file : files) {
            report.leftovers += leftovers(file);
            // After this, leftoversafterstart counts what removeleftovers left behind.
            shared::textfile::removeleftovers(file.path);
        }
        // Holds the versions of the files marked together; more than one value, for example {1, 2}
        // or {0, 2}, makes the round mixed.
        QSet<int> together;
        for (const SavedFile &file : files) {
            report.leftoversafterstart += leftovers(file);
            const int held = version(file);
            if (file.together)
                together.insert(held);
        }
        if (together.size() > 1)
            ++report.mixed;
        // Each file goes back to first, ready for the next round.
        for (const SavedFile &file : files)
            writebytes(file.path, file.first);
    }
    return report;
}

void addoddfiles()
{
    QTest::addColumn<OddFile>("oddfile");
    QTest::newRow("named pipe") << OddFile::Fifo;
    QTest::newRow("link to /dev/zero") << OddFile::DevZeroLink;
    QTest::newRow("folder") << OddFile::Folder;
    QTest::newRow("past the bound") << OddFile::OverBound;
    QTest::newRow("sparse 2 GB") << OddFile::Sparse;
}

// Makes at path the entry that the current oddfile row names: a named pipe, a link to /dev/zero, a
// folder, or a sparse file sized by resize without writing data, either one byte over
// datafilelimit or 2 GiB.
void makeoddfile(const QString &path)
{
    const OddFile oddfile =
        *static_cast<const OddFile *>(QTest::qData("oddfile", qMetaTypeId<OddFile>()));
    const QByteArray name = QFile::encodeName(path);
    const auto sparse = [&](qint64 size) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            qFatal("cannot make a sparse file %s", name.constData());
    };
    // The sparse cases end the run themselves on failure, so made stays true for them.
    bool made = true;
    switch (oddfile) {
    case OddFile::Fifo:
        made = ::mkfifo(name.constData(), 0644) == 0;
        break;
    case OddFile::DevZeroLink:
        made = ::symlink("/dev/zero", name.constData()) == 0;
        break;
    case OddFile::Folder:
        made = QDir().mkdir(path);
        break;
    case OddFile::OverBound:
        sparse(shared::textfile::datafilelimit + 1);
        break;
    case OddFile::Sparse:
        sparse(qint64(2) * 1024 * 1024 * 1024);
        break;
    }
    if (!made)
        qFatal("cannot make %s: %s", name.constData(), std::strerror(errno));
}

// One line per entry, sorted by name. lstat describes links themselves rather than their targets:
// octal mode, size, inode and modification time down to nanoseconds. Comparing two snapshots shows
// whether an entry was replaced (new inode), changed or touched. Entries that vanish between
// listing and lstat are skipped.
QStringList folderstate(const QString &folder)
{
    QStringList state;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        struct stat info
        {
        };
        if (::lstat(QFile::encodeName(dir.filePath(name)).constData(), &info) != 0)
            continue;
        state.append(QStringLiteral("%1 mode %2 size %3 ino %4 time %5.%6")
                         .arg(name)
                         .arg(info.st_mode, 0, 8)
                         .arg(info.st_size)
                         .arg(info.st_ino)
                         .arg(info.st_mtim.tv_sec)
                         .arg(info.st_mtim.tv_nsec));
    }
    return state;
}

// Matches the name followed by a space, so "a" does not match "a.txt"; empty when there is no such
// entry.
QString entrystate(const QString &folder, const QString &name)
{
    for (const QString &line : folderstate(folder)) {
        if (line.startsWith(name + u' '))
            return line;
    }
    return {};
}

void addreadonlyanswers()
{
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("save anyway") << true;
    QTest::newRow("do not") << false;
}

namespace {
// Read for owner, group and others, with no write or execute bit.
const QFile::Permissions readonlymark = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
const QFile::Permissions modebits = QFile::Permissions(0x7077); // owner, group, other
} // namespace

void markreadonly(const QString &path)
{
    if (!QFile::setPermissions(path, readonlymark))
        qFatal("cannot mark %s read-only", qPrintable(path));
}

bool ismarkedreadonly(const QString &path)
{
    // Only the bits in modebits are compared, so a file counts as marked only when those bits
    // equal readonlymark exactly, not merely when write bits are missing.
    return (QFile::permissions(path) & modebits) == readonlymark;
}

// Under the default action of SIGALRM, the process ends after seconds unless the destructor
// cancels the alarm first; a new guard replaces any alarm still pending.
HangGuard::HangGuard(unsigned seconds)
{
    ::alarm(seconds);
}

HangGuard::~HangGuard()
{
    ::alarm(0);
}

// ASCII characters go as key clicks, and each run of other characters goes as one input-method
// commit. For example, "ab日本c" gives clicks a and b, one commit of 日本, then a click c. A pending
// run is committed before each click so the order is kept.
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

// Roles whose controls must carry an accessible name; unnamed() reports controls of these roles
// that have none.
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
    // An invisible interface ends the descent there, so its children are not visited. visit
    // returning false also stops descent below that node, which find uses once it has a match.
    if (!root || root->state().invisible)
        return;
    if (!visit(root))
        return;
    for (int i = 0; i < root->childCount(); ++i)
        walk(root->child(i), visit);
}

} // namespace

// Each entry gives the object name, empty when the interface has no object, and the role as a
// number.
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

// The first interface in depth-first order with that role and exactly that name; null when there
// is none.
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
    // The middle of the widget, in its own coordinates and on the screen.
    const QPointF at(over->width() / 2, over->height() / 2);
    // The angle delta is delta and the pixel delta empty; for example, QPoint(0, 120) is one step
    // of a common wheel turned up.
    QWheelEvent event(at, over->mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    // As the window system delivers it: only such a turn goes on to the widgets holding the
    // one under the mouse when that one does not take it.
    // (sendEvent would take that away again.)
    QSpontaneKeyEvent::setSpontaneous(&event);
    // notify instead of sendEvent; the result tells whether some widget took the turn.
    qApp->notify(over, &event);
    return event.isAccepted();
}

// Sets up the application as the programs do, then switches messages and file dialogs to their
// automatic mode.
void setuptests(QApplication &app)
{
    shared::setupapplication(app);
    shared::messages::setautomatic(true);
    shared::filedialogs::setautomatic(true);
    // No test tells the desktop of the machine it runs on anything.
    shared::DesktopNotifications::setrecording(true);
}

} // namespace testsupport
