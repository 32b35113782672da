#pragma once
// Helpers for the suite's tests: fixtures, raw file bytes, failures made real (a file-size
// limit, an unprivileged user), and a test main that keeps modal boxes from blocking.

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>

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

// Types text into a widget as a user would: ASCII through key clicks, everything else (Japanese)
// committed through the input method, as a Linux input method delivers it. QTest::keyClicks
// alone cannot send characters outside Latin-1.
void type(QWidget *widget, const QString &text);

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
