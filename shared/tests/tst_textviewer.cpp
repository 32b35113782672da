#include "shared/testsupport/testsupport.h"
#include "shared/ui/textviewer.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using shared::TextViewer;

namespace {

QList<TextViewer *> viewersof(QWidget *owner)
{
    return owner->window()->findChildren<TextViewer *>();
}

void deletelater()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TextViewerTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString write(const char *name, const QByteArray &bytes)
    {
        const QString path = m_folder.filePath(QLatin1String(name));
        testsupport::writebytes(path, bytes);
        return path;
    }

private Q_SLOTS:
    // The file's bytes are code page 932: full-width and half-width kana, the NEC and IBM
    // extensions, the wave dash of that code page and a backslash; lines end in CR LF, LF or CR.
    void showsthetextdecodedfromcodepage932()
    {
        const QByteArray bytes("\x83\x77\x83\x8b\x83\x76 \x87\x40\xfb\xfc\x81\x60\r\n"
                               "\xb6\xc5\n"
                               "C:\\temp\r"
                               "\r\n"
                               "end");
        const QString path = write("help.txt", bytes);
        QWidget owner;
        const shared::platform::LaunchResult shown =
            TextViewer::showfile(&owner, path, QStringLiteral("Sweepbook ヘルプ"));
        QVERIFY(shown.ok);
        QCOMPARE(viewersof(&owner).size(), 1);
        TextViewer *viewer = viewersof(&owner)[0];
        QVERIFY(viewer->isVisible());
        QVERIFY(viewer->isWindow());
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Sweepbook ヘルプ"));
        QCOMPARE(viewer->textbox()->toPlainText(),
                 QStringLiteral("ヘルプ ①髙～\nｶﾅ\nC:\\temp\n\nend"));
        QVERIFY(viewer->textbox()->isReadOnly());
        QCOMPARE(viewer->textbox()->font(), QApplication::font());
        QCOMPARE(testsupport::accessible::unnamed(viewer), QStringList());
        // The file stays as it was.
        QCOMPARE(testsupport::readbytes(path), bytes);
    }

    // A long text scrolls inside a window that fits the screen and shows a help line whole.
    void longtextscrollsinawindowthatfits()
    {
        QString text = QStringLiteral(
            "・「完了日時」の列を選んで「今日」ボタンを押すと、今日の日付が入ります。\r\n");
        for (int line = 1; line <= 200; ++line)
            text += QStringLiteral("%1 行目\r\n").arg(line);
        const QString path = write("long.txt", testsupport::cp932(text));
        QWidget owner;
        QVERIFY(TextViewer::showfile(&owner, path, QStringLiteral("ヘルプ")).ok);
        TextViewer *viewer = viewersof(&owner)[0];
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        const QScrollBar *scroll = viewer->textbox()->verticalScrollBar();
        QVERIFY(scroll->maximum() > 0);
        QVERIFY(viewer->textbox()->horizontalScrollBar()->maximum() == 0);
        const QSize available = viewer->screen()->availableSize();
        QVERIFY(viewer->width() <= available.width() && viewer->height() <= available.height());
        const int firstline = viewer->textbox()->document()->firstBlock().layout()->lineCount();
        QCOMPARE(firstline, 1);
    }

    // Esc closes the window, whichever part of it has the focus.
    void escapecloses()
    {
        const QString path = write("short.txt", "text\r\n");
        QWidget owner;
        QVERIFY(TextViewer::showfile(&owner, path, QStringLiteral("ヘルプ")).ok);
        QPointer<TextViewer> viewer = viewersof(&owner)[0];
        QTest::keyClick(viewer->textbox(), Qt::Key_PageDown);
        QVERIFY(viewer->isVisible());
        QTest::keyClick(viewer->textbox(), Qt::Key_Escape);
        QVERIFY(!viewer || !viewer->isVisible());
        deletelater();
        QVERIFY(!viewer);
    }

    // The same file asked for again brings its window forward with the file read anew; another
    // file gets a window of its own.
    void onewindowperfile()
    {
        const QString first = write("first.txt", "one\r\n");
        const QString second = write("second.txt", "two\r\n");
        QWidget owner;
        QVERIFY(TextViewer::showfile(&owner, first, QStringLiteral("ヘルプ")).ok);
        testsupport::writebytes(first, "one, changed\r\n");
        QVERIFY(TextViewer::showfile(&owner, first, QStringLiteral("ヘルプ")).ok);
        QCOMPARE(viewersof(&owner).size(), 1);
        QCOMPARE(viewersof(&owner)[0]->textbox()->toPlainText(), QStringLiteral("one, changed"));
        QVERIFY(TextViewer::showfile(&owner, second, QStringLiteral("ヘルプ")).ok);
        QCOMPARE(viewersof(&owner).size(), 2);
    }

    // A file that is missing or cannot be read opens no window and says what is wrong.
    void unreadablefileissaid_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("said");
        QTest::newRow("missing") << "missing.txt"
                                 << "が見つかりません";
        QTest::newRow("folder") << "folder.txt"
                                << "を読めません";
    }
    void unreadablefileissaid()
    {
        QFETCH(QString, name);
        QFETCH(QString, said);
        QVERIFY(QDir(m_folder.path()).mkpath("folder.txt"));
        const QString path = m_folder.filePath(name);
        QWidget owner;
        const shared::platform::LaunchResult shown =
            TextViewer::showfile(&owner, path, QStringLiteral("ヘルプ"));
        QVERIFY(!shown.ok);
        QVERIFY2(shown.error.contains(path) && shown.error.contains(said), qPrintable(shown.error));
        QVERIFY(viewersof(&owner).isEmpty());
    }

    // A help text that is no file the viewer may read (a pipe no one writes, an endless
    // device, a file past the bound) opens no window, holds nothing up and says why.
    void oddfileissaid_data() { testsupport::addoddfiles(); }
    void oddfileissaid()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("help.txt");
        testsupport::makeoddfile(path);
        testsupport::HangGuard guard;
        QWidget owner;
        const shared::platform::LaunchResult shown =
            TextViewer::showfile(&owner, path, QStringLiteral("ヘルプ"));
        QVERIFY(!shown.ok);
        QVERIFY2(shown.error.contains(path + QStringLiteral(" を読めません")),
                 qPrintable(shown.error));
        QVERIFY(viewersof(&owner).isEmpty());
    }
};

SUITE_TEST_MAIN(TextViewerTest)
#include "tst_textviewer.moc"
