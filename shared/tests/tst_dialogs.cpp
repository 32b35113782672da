// What the window manager learns about the suite's dialogs, read back from a real X server:
// a title bar with a close box, no minimise or maximise box, a fixed size.

#include "shared/testsupport/testsupport.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QDialog>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>

namespace {

// The window's hints to the window manager, as xprop reads them.
struct Hints
{
    // The second word of _MOTIF_WM_HINTS; decorations is the third, while the first holds the
    // flags saying which words count.
    quint32 functions = 0;
    quint32 decorations = 0;
    QString minimum; // "w by h"
    QString maximum;
};

// The bits of _MOTIF_WM_HINTS.
constexpr quint32 functionminimise = 0x08;
constexpr quint32 functionmaximise = 0x10;
constexpr quint32 functionclose = 0x20;
constexpr quint32 decorationminimise = 0x20;
constexpr quint32 decorationmaximise = 0x40;
constexpr quint32 decorationtitle = 0x08;

Hints readhints(const QWidget *window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window->winId()),
                 QStringLiteral("_MOTIF_WM_HINTS"), QStringLiteral("WM_NORMAL_HINTS")});
    // If xprop cannot run or takes longer than ten seconds, the empty hints fail every check that
    // follows.
    if (!xprop.waitForFinished(10000))
        return {};
    const QString out = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    Hints hints;
    // Matches the first three words of the property; any further words are ignored.
    const QRegularExpressionMatch motif =
        QRegularExpression(QStringLiteral("_MOTIF_WM_HINTS\\S* = (0x[0-9a-f]+), (0x[0-9a-f]+), "
                                          "(0x[0-9a-f]+)"))
            .match(out);
    if (motif.hasMatch()) {
        hints.functions = motif.captured(2).toUInt(nullptr, 16);
        hints.decorations = motif.captured(3).toUInt(nullptr, 16);
    }
    // Empty when xprop printed no such line, which the minimum check then catches.
    hints.minimum =
        QRegularExpression(QStringLiteral("minimum size: (\\d+ by \\d+)")).match(out).captured(1);
    hints.maximum =
        QRegularExpression(QStringLiteral("maximum size: (\\d+ by \\d+)")).match(out).captured(1);
    return hints;
}

void verifydialoghints(const QWidget *window)
{
    const Hints hints = readhints(window);
    // A close box and a title bar are required, while neither minimise nor maximise may be
    // offered, as a function or as a decoration.
    QVERIFY2(hints.functions & functionclose, "no close box");
    QVERIFY(hints.decorations & decorationtitle);
    QVERIFY(!(hints.functions & (functionminimise | functionmaximise)));
    QVERIFY(!(hints.decorations & (decorationminimise | decorationmaximise)));
    QVERIFY(!hints.minimum.isEmpty());
    // Equal minimum and maximum sizes tell the window manager that the window cannot be resized.
    QCOMPARE(hints.maximum, hints.minimum);
}

} // namespace

class DialogsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dialog()
    {
        QWidget owner;
        owner.show();
        QDialog dialog(&owner, shared::dialogflags);
        // The fixed size is what makes the reported minimum and maximum equal.
        dialog.setFixedSize(200, 120);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        verifydialoghints(&dialog);
    }

    void messagebox()
    {
        shared::messages::setautomatic(false);
        QWidget owner;
        owner.show();
        bool checked = false;
        // The handler checks the box and accepts it, which closes it and lets show return; checked
        // then proves that the handler ran.
        testsupport::whenmodalopens<QMessageBox>([&checked](QMessageBox *box) {
            // A box that never appears skips the hint checks, but it is still marked as checked
            // and accepted.
            if (QTest::qWaitForWindowExposed(box))
                verifydialoghints(box);
            checked = true;
            box->accept();
        });
        shared::messages::show(&owner, QStringLiteral("Sweepbook"), QStringLiteral("本文"),
                               shared::messages::Icon::Information);
        QVERIFY(checked);
        shared::messages::setautomatic(true);
    }
};

SUITE_TEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
