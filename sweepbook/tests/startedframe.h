#pragma once
// A program folder with a started sweepbook frame on it, for the tests of its windows.

#include "shared/testsupport/testsupport.h"
#include "shared/ui/surface.h"
#include "sweepbook/ui/frmFrame.h"
#include "sweepbook/ui/frmMain.h"
#include "sweepbook/ui/frmRoom.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <memory>

namespace sweepbook::tests {

inline QByteArray fixture(const char *name)
{
    return testsupport::readbytes(QStringLiteral(SUITE_TEST_DATA "/") + QLatin1String(name));
}

// A small picture file.
inline void writepicture(const QString &path, const QColor &colour = Qt::blue)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "BMP"));
}

// A program folder with the given workbook (none when empty) and tool pictures, and a
// started frame on it.
struct Started
{
    explicit Started(const QByteArray &workbook = {}, const QStringList &toolpictures = {})
    {
        if (!workbook.isEmpty())
            testsupport::writebytes(folder.filePath("cleaning.dat"), workbook);
        if (!toolpictures.isEmpty())
            QDir(folder.path()).mkdir("toolsbmp");
        for (const QString &name : toolpictures)
            writepicture(folder.filePath("toolsbmp/" + name));
        frame = std::make_unique<frmFrame>(folder.path());
        frame->start();
    }
    frmMain *main() const { return frame->workinglist(); }
    QLineEdit *editor() const { return main()->inputtext(); }
    template <typename T = QWidget> T *find(QWidget *in, const char *name) const
    {
        return in->findChild<T *>(QLatin1String(name));
    }
    QString label(const char *name) const { return find<QLabel>(frame->roompanel(), name)->text(); }
    QAction *menu(const char *name) const
    {
        return frame->findChild<QAction *>(QLatin1String(name));
    }
    void activate(QWidget *child) const
    {
        frame->mdiarea()->setActiveSubWindow(frame->subwindowof(child));
    }
    // Presses on the cell of row number row, column number column of the list.
    void presscell(int row, int column) const
    {
        static const int lefts[] = {0, 200, 400, 500, 600};
        const int h = main()->listrowheight();
        QTest::mouseClick(main()->datadsp(), Qt::LeftButton, {},
                          QPoint(lefts[column - 1] + 10, (row - 1) * h + h / 2));
    }
    QTemporaryDir folder;
    std::unique_ptr<frmFrame> frame;
};

} // namespace sweepbook::tests
