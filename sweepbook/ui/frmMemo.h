#pragma once
// The memo window ("Memo"): the free memo of the selected list row, written back at every
// change while this window is the frame's active child; what is typed into one row's memo is
// one step of the workbook's undo stack. The text box fills the window.
// Reads and writes rowmemos.

#include "sweepbook/core/datamanager.h"
#include "sweepbook/ui/workbookedits.h"

#include <QWidget>
#include <functional>

class QPlainTextEdit;

namespace sweepbook {

class frmMemo : public QWidget
{
    Q_OBJECT
public:
    frmMemo(Workbookedits &edits, std::function<int()> selectedrow, QWidget *parent = nullptr);

    void showmemo(int index);
    QPlainTextEdit *memoinputtext() const { return m_memoinputtext; }

protected:
    // The memo fills the window, at its margin, as the window grows with the frame.
    void resizeEvent(QResizeEvent *event) override;
    // Coming back to the memo begins a new step.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void memochanged();

    Workbookedits &m_edits;
    datamanager &m_data;
    std::function<int()> m_selectedrow;
    int m_session = 0; // of the memo shown
    QPlainTextEdit *m_memoinputtext = nullptr;
};

} // namespace sweepbook
