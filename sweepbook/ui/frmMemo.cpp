/*
 * Shows the selected list row's memo in a plain text box and writes each edit back through the
 * workbook's undo stack. showmemo loads rowmemos at the given index, turns "\r\n" into "\n" for
 * the box, and starts a new session. memochanged turns the text back into "\r\n", disarms the
 * workbook's memo markers, and calls setmemo for the row that selectedrow returns, minus one.
 * Whether a text change is written at all depends on the isactivechild check.
 */
#include "sweepbook/ui/frmMemo.h"

#include "shared/core/twips.h"
#include "shared/ui/undokeys.h"
#include "sweepbook/ui/activechild.h"

#include <QEvent>
#include <QPlainTextEdit>

namespace sweepbook {

// selectedrow is asked at each change. memochanged subtracts one from its result to get the memo
// index.
frmMemo::frmMemo(Workbookedits &edits, std::function<int()> selectedrow, QWidget *parent)
    : QWidget(parent)
    , m_edits(edits)
    , m_data(edits.data())
    , m_selectedrow(std::move(selectedrow))
{
    setObjectName(QStringLiteral("frmMemo"));
    setWindowTitle(QStringLiteral("Memo"));
    resize(shared::twips::topixelsrounded(4500), shared::twips::topixelsrounded(2000));
    m_memoinputtext = new QPlainTextEdit(this);
    m_memoinputtext->setObjectName(QStringLiteral("memoinputtext"));
    m_memoinputtext->setAccessibleName(QStringLiteral("メモ"));
    m_memoinputtext->setGeometry(shared::twips::rect(120, 120, 3900, 1395));
    m_memoinputtext->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(m_memoinputtext, &QPlainTextEdit::textChanged, this, &frmMemo::memochanged);
    shared::leaveundokeys(m_memoinputtext);
    m_memoinputtext->installEventFilter(this);
}

void frmMemo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int margin = shared::twips::topixelsrounded(120);
    // std::max keeps the box at zero size when the window is smaller than its two margins.
    m_memoinputtext->setGeometry(margin, margin, std::max(0, width() - 2 * margin),
                                 std::max(0, height() - 2 * margin));
}

bool frmMemo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_memoinputtext && event->type() == QEvent::FocusIn)
        m_session = m_edits.newsession();
    return QWidget::eventFilter(watched, event);
}

void frmMemo::showmemo(int index)
{
    // A newly shown memo gets its own session, so typing in it is never merged into the previous
    // row's step.
    m_session = m_edits.newsession();
    QString text = m_data.rowmemos[std::size_t(index)];
    // The box works with "\n", while the workbook keeps "\r\n", which memochanged puts back.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_memoinputtext->setPlainText(text);
}

void frmMemo::memochanged()
{
    if (!isactivechild(this))
        return;
    QString text = m_memoinputtext->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    // The workbook marks memos with these texts: inside a memo they would cut it short when
    // the workbook is read again.
    text.replace(QStringLiteral("<memo end>"), QStringLiteral("＜memo end＞"));
    // Only the opening bracket becomes full-width, so "<memoNO.3>" is stored as "＜memoNO.3>" and
    // no longer matches the marker.
    text.replace(QStringLiteral("<memoNO."), QStringLiteral("＜memoNO."));
    m_edits.setmemo(m_selectedrow() - 1, text, m_session, this);
}

} // namespace sweepbook
