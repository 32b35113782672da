#include "sweepbook/ui/frmMemo.h"

#include "shared/core/twips.h"
#include "sweepbook/ui/activechild.h"

#include <QPlainTextEdit>

namespace sweepbook {

frmMemo::frmMemo(datamanager &data, std::function<int()> selectedrow, QWidget *parent)
    : QWidget(parent)
    , m_data(data)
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
}

void frmMemo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int margin = shared::twips::topixelsrounded(120);
    m_memoinputtext->setGeometry(margin, margin, std::max(0, width() - 2 * margin),
                                 std::max(0, height() - 2 * margin));
}

void frmMemo::showmemo(int index)
{
    QString text = m_data.rowmemos[std::size_t(index)];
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
    text.replace(QStringLiteral("<memoNO."), QStringLiteral("＜memoNO."));
    m_data.rowmemos[std::size_t(m_selectedrow() - 1)] = text;
}

} // namespace sweepbook
