#include "sweepbook/ui/frmToolitems.h"

#include "shared/core/twips.h"

namespace sweepbook {

frmToolitems::frmToolitems(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmToolitems"));
    setWindowTitle(QStringLiteral("Toolitems"));
    resize(shared::twips::topixelsrounded(3000), shared::twips::topixelsrounded(7500));
    m_filedsp = new QWidget(this);
    m_filedsp->setObjectName(QStringLiteral("filedsp"));
    m_filedsp->setAutoFillBackground(true);
    QPalette white = m_filedsp->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_filedsp->setPalette(white);
    m_filedsp->setGeometry(shared::twips::rect(0, 390, 2505, 6285));
}

void frmToolitems::erase() {}

void frmToolitems::settools(const QStringList &tools)
{
    m_Cleaningtoolslist = tools;
}

void frmToolitems::dsp() {}

} // namespace sweepbook
