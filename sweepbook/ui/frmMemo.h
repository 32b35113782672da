#pragma once
// The memo window ("Memo"): the free memo of the selected list row, written back at every
// change while this window is the frame's active child. The text box fills the window.
// Reads and writes rowmemos.

#include "sweepbook/core/datamanager.h"

#include <QWidget>
#include <functional>

class QPlainTextEdit;

namespace sweepbook {

class frmMemo : public QWidget
{
    Q_OBJECT
public:
    frmMemo(datamanager &data, std::function<int()> selectedrow, QWidget *parent = nullptr);

    void showmemo(int index);
    QPlainTextEdit *memoinputtext() const { return m_memoinputtext; }

protected:
    // The memo fills the window, at its margin, as the window grows with the frame.
    void resizeEvent(QResizeEvent *event) override;

private:
    void memochanged();

    datamanager &m_data;
    std::function<int()> m_selectedrow;
    QPlainTextEdit *m_memoinputtext = nullptr;
};

} // namespace sweepbook
