#pragma once
// The picture selector ("BMPselector"): a modal window opened by "追加" on the tools panel. It
// shows every "*.bmp" of the folder "toolsbmp" side by side, sorted by name, to be marked by
// pressing; "OK" (or a double-click on a picture) hands the marked pictures to the panel's
// list, no more than ten tools in all. Closing the window takes over nothing.
// Writes the panel's list (Cleaningtoolslist).

#include "sweepbook/ui/toolpicture.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <vector>

class QPushButton;
class QScrollBar;

namespace sweepbook {

class frmToolitems;

class frmBmpselector : public QDialog
{
    Q_OBJECT
public:
    frmBmpselector(const QString &toolsfolder, frmToolitems &panel, QWidget *parent = nullptr);

    const QStringList &files() const { return m_files; }
    bool marked(int i) const { return m_marked[i]; }
    // A press on a picture or its name.
    void toggle(int i);
    // "OK": the marked pictures into the panel's list, then the window closes.
    void ok();

    ToolPicture *bmpimage(int i) const { return m_pairs[std::size_t(i)].picture; }
    ToolName *bmplabel(int i) const { return m_pairs[std::size_t(i)].name; }
    QWidget *area() const { return m_area; }
    QScrollBar *hscroll() const { return m_hscroll; }

private:
    void addpair(int i);

    QString m_folder;
    frmToolitems &m_panel;
    QStringList m_files;
    QList<bool> m_marked;

    QWidget *m_view = nullptr;
    QWidget *m_area = nullptr;
    QScrollBar *m_hscroll = nullptr;
    std::vector<Toolpair> m_pairs;
};

} // namespace sweepbook
