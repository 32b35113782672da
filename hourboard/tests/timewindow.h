#pragma once
// The timetable's main window as the window tests drive it, its files in a test folder, and
// what its drawing surfaces show.

#include "hourboard/core/timetable.h"
#include "hourboard/ui/frmTime.h"
#include "shared/core/cp932.h"
#include "shared/testsupport/testsupport.h"
#include "shared/ui/surface.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace hourboard::testing {

inline const QDate thursday(2004, 3, 11); // "today" in these tests

inline QString filetext(const QString &folder, const char *name)
{
    return shared::cp932::decode(testsupport::readbytes(folder + u'/' + QLatin1String(name)));
}

inline void writefile(const QString &folder, const char *name, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    testsupport::writebytes(folder + u'/' + QLatin1String(name), testsupport::cp932(text + "\r\n"));
}

// The texts drawn on a surface, in drawing order.
inline QStringList texts(const shared::Surface *surface)
{
    QStringList found;
    for (const auto &op : surface->operations()) {
        if (op.kind == shared::Surface::Operation::Kind::Text)
            found << op.text;
    }
    return found;
}

// A window on a folder, shown and active, so that focus moves as it does for a user.
struct Window
{
    explicit Window(const QString &folder)
        : window(folder)
    {
        window.showasloaded();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("window did not become active");
    }
    ~Window()
    {
        if (window.isVisible())
            window.quitwithoutsaving();
    }
    QLineEdit *box(int row, Column column) { return window.pageview().rows().box(row, column); }
    QString text(int row, Column column) { return box(row, column)->text(); }
    Entry entry(int row) { return window.pageview().rows().texts(row); }
    std::vector<Entry> entries()
    {
        std::vector<Entry> all;
        for (int i = 1; i <= window.pageview().rows().count(); ++i)
            all.push_back(entry(i));
        return all;
    }
    void click(const char *name)
    {
        auto *button = window.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(button, name);
        QVERIFY2(button->isVisible(), name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void trigger(const char *name)
    {
        auto *action = window.findChild<QAction *>(QLatin1String(name));
        QVERIFY2(action, name);
        QVERIFY2(action->isEnabled(), name);
        action->trigger();
    }
    void key(QWidget *widget, int key) { QTest::keyClick(widget, Qt::Key(key)); }
    QString datetext() { return window.findChild<QLineEdit *>("datedsp")->text(); }
    const Timetable &m() { return window.timetable(); }
    QLineEdit *focusedbox() { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); }

    frmTime window;
};

} // namespace hourboard::testing
