#pragma once
// Helpers for the suite's tests: fixtures, raw file bytes, failures made real (a file-size
// limit, an unprivileged user), and a test main that keeps modal boxes from blocking.

#include <QAccessible>
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace testsupport {

QByteArray readbytes(const QString &path);
void writebytes(const QString &path, const QByteArray &bytes);

// Text as code page 932 bytes, for building fixtures inside a test.
QByteArray cp932(const QString &text);

// Runs work in a child process; when the tests run as root, the child first becomes the
// unprivileged user 65534, so that file permissions hold for it. Returns the child's exit
// code, or -1 when the child could not run or did not end normally.
int inchildprocess(const std::function<int()> &work, bool unprivileged);

// While it lives, files this process writes may not grow beyond limit bytes: writes past it
// fail with EFBIG (SIGXFSZ is ignored), also for root.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(long long limit);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    unsigned long long m_oldsoft;
    void (*m_oldhandler)(int);
};

// The faults a save can meet, as the disk would give them: ENOSPC, EIO and EFBIG at the
// first write, at a later write, at the sync that confirms the bytes and at the rename that
// replaces the file. Adds the columns "step", "count" and "error" of a _data() table and a row
// for each fault. A later write needs a text of more than shared::textfile::writechunk bytes:
// for files that are never that long (settings), laterwrite leaves it out.
void addsavefaults(bool laterwrite = true);

// While it lives, every save meets the fault of the current row of addsavefaults(), through
// the writer's fault seam (with a file name given, only saves of files of that name);
// met() tells whether one did.
class SaveFault
{
public:
    explicit SaveFault(const QString &filename = {});
    ~SaveFault();
    SaveFault(const SaveFault &) = delete;
    SaveFault &operator=(const SaveFault &) = delete;
    bool met() const { return *m_met; }

private:
    std::shared_ptr<bool> m_met;
};

// Checks, with QTest's macros, that a message told the user of the fault of the current row
// of addsavefaults(): it names the file at path and the error.
void checkfaulttold(const QString &told, const QString &path);

// The temporary files of saves in a folder ("*.saving-*"): none may be left after a save.
QStringList savingfiles(const QString &folder);

// What killing a process in the middle of its saves left: how often the file was neither
// of its two versions whole (torn) or not there at all (missing), before or after the next
// start; how often files saved together were not of one save after it (mixed); and how many
// temporary files the kills left behind before the next start removed them.
struct KilledSaves
{
    int kills = 0;
    int torn = 0;
    int missing = 0;
    int mixed = 0;
    int leftovers = 0;
    int leftoversafterstart = 0; // what removeleftovers, as at the next start, did not remove
};

// A file a save writes, with the two versions it alternates between; files marked together
// are saved together, both or neither.
struct SavedFile
{
    QString path;
    QByteArray first;
    QByteArray second;
    bool together = false;
};

// Kills a child process with SIGKILL at `kills` random moments while it saves. The child runs
// savealternately, the program's own save code, which writes the second and then the first
// version of the files, over and over; before each run every file holds its first version.
// After each kill every file is checked against its two versions, the leftovers of the
// interrupted save are removed (and a save of several files completed) as the program's next
// start does it, and the files are checked again.
KilledSaves killduringsaves(const QList<SavedFile> &files,
                            const std::function<void()> &savealternately, int kills = 200);

// Checks, with QTest's macros, that killduringsaves found nothing lost: every kill left whole
// files, some kills fell inside a save (they left temporary files), and the next start
// removed what they left.
void checknothinglost(const KilledSaves &killed, int kills = 200);

// What may stand in a data file's place without being one (a sync tool, a disk error or another
// program made it): no reader may read it whole or wait on it. Adds the column "oddfile" of a
// _data() table and a row for each: a named pipe, a link to /dev/zero, a folder, a sparse
// file one byte past the bound of data files, and a sparse file of 2 GB.
enum class OddFile { Fifo, DevZeroLink, Folder, OverBound, Sparse };
void addoddfiles();
// Puts the current row's thing at path.
void makeoddfile(const QString &path);
// What a folder holds as the file system tells it (names, kinds, sizes, times; nothing is
// read), to compare before and after: no change on disk. entrystate: the line of one entry.
QStringList folderstate(const QString &folder);
QString entrystate(const QString &folder, const QString &name);

// A file the user marked read-only: the two answers to the question before a save over it
// (adds the column "overwrite" of a _data() table, with the rows "save anyway" and "do not"),
// the mark itself (0444, as a file manager sets it) and whether the file still bears it.
void addreadonlyanswers();
void markreadonly(const QString &path);
bool ismarkedreadonly(const QString &path);

// While it lives, a test that hangs (on a pipe no one writes, say) is ended after seconds by
// SIGALRM, as a failure, instead of holding up the run until ctest's timeout.
class HangGuard
{
public:
    explicit HangGuard(unsigned seconds = 60);
    ~HangGuard();
    HangGuard(const HangGuard &) = delete;
    HangGuard &operator=(const HangGuard &) = delete;
};

// Types text into a widget as a user would: ASCII through key clicks, everything else (Japanese)
// committed through the input method, as a Linux input method delivers it. QTest::keyClicks
// alone cannot send characters outside Latin-1.
void type(QWidget *widget, const QString &text);

// Turns the mouse wheel over a widget by delta (eighths of a degree: 120 is one notch, a
// negative y towards the user). Returns whether the turn was taken (by the widget or one of
// the widgets holding it).
bool turnwheel(QWidget *over, QPoint delta, Qt::KeyboardModifiers modifiers = {});

// What assistive technology finds in a window, through the same interfaces that the desktop's
// accessibility bus reads.
namespace accessible {
// The controls a user presses or reads (buttons, check boxes, options, boxes, lists, pictures)
// that have no name, as "objectName (role)"; hidden ones are left out.
QStringList unnamed(QWidget *window);
// The first shown control of the role with the name, or nullptr.
QAccessibleInterface *find(QWidget *window, QAccessible::Role role, const QString &name);
} // namespace accessible

// Runs work on the modal dialog of type Dialog once it is open: the way a test answers a window
// that runs an event loop of its own.
template <typename Dialog> void whenmodalopens(std::function<void(Dialog *)> work)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, work] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            work(dialog);
        }
    });
    timer->start();
}

// Sets up a test program: automatic message boxes and file dialogs, the suite's font.
void setuptests(QApplication &app);

} // namespace testsupport

#define SUITE_TEST_MAIN(TestClass)                                                                 \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        testsupport::setuptests(app);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// The path of a fixture in the test's data folder.
#define SUITE_FIXTURE(name) (QStringLiteral(SUITE_TEST_DATA "/") + QStringLiteral(name))
