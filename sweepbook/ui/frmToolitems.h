#pragma once
// The tools panel ("Toolitems"): the tool pictures of the selected list row one under the
// other, each with its name. The user marks pictures by pressing them, deletes the marked ones
// with "削除" and adds pictures from the folder "toolsbmp" with "追加", which opens the
// picture selector. Every change of the list is framed by the requests "erase" (before) and
// "dsp" (after), whoever makes it: the working list, "削除" or the selector.
// Every change of a row's tools is a step of the workbook's undo stack.
// Reads and writes worktools of the selected row.

#include "sweepbook/core/datamanager.h"
#include "sweepbook/core/toollist.h"
#include "sweepbook/ui/toolpicture.h"
#include "sweepbook/ui/workbookedits.h"

#include <QWidget>
#include <functional>
#include <vector>

class QPushButton;
class QScrollBar;

namespace sweepbook {

class frmToolitems : public QWidget
{
    Q_OBJECT
public:
    // selectedrow gives the selected row number of the working list.
    frmToolitems(Workbookedits &edits, const QString &folder, std::function<int()> selectedrow,
                 QWidget *parent = nullptr);

    // "erase": removes the picture pairs shown, before the list changes.
    void erase();
    // The tools of a newly selected row, none marked.
    void settools(const QStringList &tools);
    // "dsp": one picture pair per list entry.
    void dsp();

    // "追加": the picture selector, then the list into the row's tools.
    void append();
    // "削除": the marked tools out of the list and the row.
    void deletemarked();
    // A press on a picture or its name.
    void toggle(int i);

    Toollist &Cleaningtoolslist() { return m_Cleaningtoolslist; }
    const Toollist &Cleaningtoolslist() const { return m_Cleaningtoolslist; }
    QString toolsfolder() const;

    int paircount() const { return int(m_pairs.size()); }
    ToolPicture *bmpimage(int i) const { return m_pairs[std::size_t(i)].picture; }
    ToolName *bmplabel(int i) const { return m_pairs[std::size_t(i)].name; }
    QWidget *filedsp() const { return m_filedsp; }
    QScrollBar *vscroll() const { return m_vscroll; }

    // The frame has put the panel at its place: from now on, the pictures take what the panel
    // grows by.
    void placed();

protected:
    // The pictures take the panel's height, as the panel grows with the frame.
    void resizeEvent(QResizeEvent *event) override;

private:
    void addpair();
    void fitscrollrange();
    void writeback();

    Workbookedits &m_edits;
    QString m_folder;
    std::function<int()> m_selectedrow;
    Toollist m_Cleaningtoolslist;

    QPushButton *m_cmdAppend = nullptr;
    QPushButton *m_cmddel = nullptr;
    QWidget *m_container = nullptr;
    QWidget *m_filedsp = nullptr;
    QScrollBar *m_vscroll = nullptr;
    std::vector<Toolpair> m_pairs;
    int m_below = -1; // pixels below the pictures when the panel was placed; -1: not yet
};

} // namespace sweepbook
