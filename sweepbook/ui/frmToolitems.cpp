#include "sweepbook/ui/frmToolitems.h"

#include "shared/core/programfolder.h"
#include "shared/core/twips.h"
#include "shared/ui/appearance.h"
#include "shared/ui/wheelscroll.h"
#include "sweepbook/ui/frmBmpselector.h"
#include "sweepbook/ui/toolpicture.h"

#include <QPushButton>
#include <QScrollBar>

namespace sweepbook {

namespace {

namespace twips = shared::twips;
using shared::twips::topixelsrounded;

// Twips on the picture area: each tool takes a band of 1590, its picture at the top and its
// name over the picture's lower edge.
constexpr int pairpitch = 1590;
constexpr int labelheight = 345;

QRect pictureplace(int i)
{
    return twips::rect(420, pairpitch * i, 1560, 1170);
}

QRect labelplace(int i)
{
    return twips::rect(390, pairpitch * (i + 1) - labelheight - 150, 1455, labelheight);
}

// The name shown for a tool file: without its extension (the last four characters); a name
// too short for one is shown whole.
QString toolcaption(const QString &filename)
{
    return filename.size() >= 4 ? filename.left(filename.size() - 4) : filename;
}

} // namespace

frmToolitems::frmToolitems(Workbookedits &edits, const QString &folder,
                           std::function<int()> selectedrow, QWidget *parent)
    : QWidget(parent)
    , m_edits(edits)
    , m_folder(folder)
    , m_selectedrow(std::move(selectedrow))
{
    setObjectName(QStringLiteral("frmToolitems"));
    setWindowTitle(QStringLiteral("Toolitems"));
    resize(topixelsrounded(3000), topixelsrounded(7500));

    m_cmdAppend = new QPushButton(QStringLiteral("追加"), this);
    m_cmdAppend->setObjectName(QStringLiteral("cmdAppend"));
    m_cmdAppend->setGeometry(twips::rect(0, 0, 870, 345));
    connect(m_cmdAppend, &QPushButton::clicked, this, &frmToolitems::append);
    m_cmddel = new QPushButton(QStringLiteral("削除"), this);
    m_cmddel->setObjectName(QStringLiteral("cmddel"));
    m_cmddel->setGeometry(twips::rect(870, 0, 930, 345));
    connect(m_cmddel, &QPushButton::clicked, this, &frmToolitems::deletemarked);

    m_container = new QWidget(this);
    m_container->setGeometry(twips::rect(0, 390, 2865, 6285));
    m_filedsp = new QWidget(m_container);
    m_filedsp->setObjectName(QStringLiteral("filedsp"));
    shared::appearance::fillbackground(m_filedsp, Qt::white);
    m_filedsp->setGeometry(0, 0, topixelsrounded(2505), 0);

    m_vscroll = new QScrollBar(Qt::Vertical, m_container);
    m_vscroll->setObjectName(QStringLiteral("VScroll1"));
    m_vscroll->setGeometry(twips::rect(2865 - 300, 0, 300, 6285));
    m_vscroll->setSingleStep(topixelsrounded(60));
    m_vscroll->setPageStep(topixelsrounded(600));
    m_vscroll->setRange(0, 0);
    connect(m_vscroll, &QScrollBar::valueChanged, this,
            [this](int value) { m_filedsp->move(0, -value); });
    // A notch of the wheel (three lines) moves the pictures on by one tool.
    new shared::WheelScroll(m_container, m_vscroll, topixelsrounded(pairpitch / 3.0));

    addpair();
}

QString frmToolitems::toolsfolder() const
{
    return shared::infolder(m_folder, QStringLiteral("toolsbmp"));
}

void frmToolitems::addpair()
{
    const int i = paircount();
    m_pairs.push_back(maketoolpair(m_filedsp, i, [this, i] { toggle(i); }));
}

void frmToolitems::erase()
{
    while (paircount() > 1) {
        delete m_pairs.back().name;
        delete m_pairs.back().picture;
        m_pairs.pop_back();
    }
    bmplabel(0)->setmarked(false);
}

void frmToolitems::settools(const QStringList &tools)
{
    m_Cleaningtoolslist.assign(tools);
}

void frmToolitems::dsp()
{
    const QStringList &names = m_Cleaningtoolslist.names();
    for (int i = 0; i < names.size(); ++i) {
        if (i >= paircount())
            addpair();
        ToolName *label = bmplabel(i);
        label->setText(toolcaption(names[i]));
        label->setGeometry(labelplace(i));
        // The label shows the mark the list holds, also for a mark kept through an addition.
        label->setmarked(m_Cleaningtoolslist.marked(i));
        label->show();
        ToolPicture *picture = bmpimage(i);
        picture->setGeometry(pictureplace(i));
        picture->load(toolsfolder(), names[i]);
        picture->setAccessibleName(label->text());
        picture->show();
        label->raise();
    }
    const int height = topixelsrounded(pairpitch * double(names.size()));
    m_filedsp->resize(m_filedsp->width(), height);
    fitscrollrange();
}

void frmToolitems::fitscrollrange()
{
    m_vscroll->setRange(0, std::max(0, m_filedsp->height() - m_container->height()));
}

void frmToolitems::placed()
{
    m_below = std::max(0, height() - m_container->y() - m_container->height());
}

void frmToolitems::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_below < 0)
        return; // not placed yet: the pictures keep their designed height
    // The room below the pictures as the panel was placed stays as it was; the pictures take
    // what the panel grows by, and never less than their designed height.
    const int height = std::max(topixelsrounded(6285), this->height() - m_container->y() - m_below);
    m_container->resize(m_container->width(), height);
    m_vscroll->resize(m_vscroll->width(), height);
    fitscrollrange();
}

void frmToolitems::toggle(int i)
{
    if (i >= m_Cleaningtoolslist.size())
        return;
    m_Cleaningtoolslist.toggle(i);
    bmplabel(i)->setmarked(m_Cleaningtoolslist.marked(i));
}

void frmToolitems::append()
{
    {
        frmBmpselector selector(toolsfolder(), *this, this);
        selector.exec();
    }
    writeback();
}

void frmToolitems::deletemarked()
{
    erase();
    m_Cleaningtoolslist.removemarked();
    dsp();
    writeback();
}

void frmToolitems::writeback()
{
    m_edits.settools(m_selectedrow() - 1, m_Cleaningtoolslist.row(), this);
}

} // namespace sweepbook
