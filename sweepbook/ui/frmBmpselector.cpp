/*
 * Builds the picture selector. The constructor lists the folder's bitmaps, lays a picture and name
 * pair for each side by side on a wide area inside a fixed-height view, and lets the scroll bar
 * move that area. A press calls toggle(), which flips the mark and the name's look. ok() splits
 * the marked names into those taken and those refused, clears and refills the panel's list,
 * redraws the panel, warns where needed, and closes the window.
 */
#include "sweepbook/ui/frmBmpselector.h"

#include "shared/core/programfolder.h"
#include "shared/core/twips.h"
#include "shared/ui/appearance.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "sweepbook/ui/frmToolitems.h"
#include "sweepbook/ui/toolpicture.h"

#include <QDir>
#include <QPushButton>
#include <QScrollBar>

namespace sweepbook {

namespace {

namespace twips = shared::twips;
using shared::twips::topixelsrounded;

// Pair i starts pairpitch × i twips from the left, so the area is pairpitch times the number of
// files wide.
constexpr int pairpitch = 1800;  // twips from one picture to the next
constexpr int areaheight = 2595; // the scroll bar lies under the area

const QString title = QStringLiteral("Sweepbook");

} // namespace

frmBmpselector::frmBmpselector(const QString &toolsfolder, frmToolitems &panel, QWidget *parent)
    : QDialog(parent, shared::dialogflags)
    , m_folder(toolsfolder)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("frmBmpselector"));
    setWindowTitle(QStringLiteral("BMPselector"));
    setModal(true);
    // The inside of the window, so that the "OK" button at the bottom is seen whole.
    setFixedSize(topixelsrounded(8055), topixelsrounded(3465));

    m_view = new QWidget(this);
    m_view->setGeometry(0, 0, width(), topixelsrounded(areaheight));
    m_area = new QWidget(m_view);
    m_area->setObjectName(QStringLiteral("area"));
    shared::appearance::fillbackground(m_area, Qt::white);

    m_hscroll = new QScrollBar(Qt::Horizontal, this);
    m_hscroll->setObjectName(QStringLiteral("HScroll1"));
    m_hscroll->setGeometry(0, topixelsrounded(areaheight), width(), topixelsrounded(255));
    m_hscroll->setSingleStep(topixelsrounded(60));
    m_hscroll->setPageStep(topixelsrounded(600));
    connect(m_hscroll, &QScrollBar::valueChanged, this,
            [this](int value) { m_area->move(-value, 0); });

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(twips::rect(6570, 3000, 1215, 375));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmBmpselector::ok);
    auto *folderbutton = new QPushButton(QStringLiteral("フォルダ"), this);
    folderbutton->setObjectName(QStringLiteral("cmdFolder"));
    // Made hidden, with no place and no connection.
    folderbutton->hide();

    m_files = QDir(m_folder).entryList({QStringLiteral("*.bmp")}, QDir::Files,
                                       QDir::Name | QDir::IgnoreCase);
    // One mark per file, with the same index as m_files and m_pairs, since addpair() runs in the
    // order of i.
    m_marked = QList<bool>(m_files.size(), false);
    for (int i = 0; i < m_files.size(); ++i)
        addpair(i);
    const int width = topixelsrounded(pairpitch * double(m_files.size()));
    m_area->setGeometry(0, 0, width, m_view->height());
    // Where all pictures fit, there is nothing to scroll.
    m_hscroll->setRange(0, std::max(0, width - m_view->width()));
}

void frmBmpselector::addpair(int i)
{
    const QString &name = m_files[i];
    // The index is captured, so a press on either part of a pair toggles that pair.
    const Toolpair pair = maketoolpair(m_area, i, [this, i] { toggle(i); });
    pair.picture->setGeometry(twips::rect(pairpitch * i, 105, 1785, 1860));
    if (pair.picture->load(m_folder, name))
        pair.picture->setToolTip(name); // otherwise the picture's tip says why it is not shown
    pair.picture->setAccessibleName(name);
    pair.name->setGeometry(twips::rect(pairpitch * i, 2025, 1455, 345));
    pair.name->setText(name);
    pair.name->setToolTip(name);
    // A double-click runs ok() with whatever is marked at that moment.
    connect(pair.picture, &ToolPicture::doubleclicked, this, &frmBmpselector::ok);
    connect(pair.name, &ToolName::doubleclicked, this, &frmBmpselector::ok);
    m_pairs.push_back(pair);
}

void frmBmpselector::toggle(int i)
{
    m_marked[i] = !m_marked[i];
    bmplabel(i)->setmarked(m_marked[i]);
}

void frmBmpselector::ok()
{
    namespace messages = shared::messages;
    QStringList chosen;
    QStringList refused;
    for (int i = 0; i < m_files.size(); ++i) {
        if (!m_marked[i])
            continue;
        // A "," would split the name when the workbook is read again.
        (m_files[i].contains(u',') ? refused : chosen).append(m_files[i]);
    }
    // The list is cleared and then refilled with the chosen names, and the panel is redrawn before
    // any warning is shown.
    m_panel.erase();
    const bool withinlimit = m_panel.Cleaningtoolslist().appendchosen(chosen);
    m_panel.dsp();
    if (!withinlimit)
        messages::show(this, title, QStringLiteral("10をこえて登録することはできません。"),
                       messages::Icon::Warning);
    if (!refused.isEmpty())
        messages::show(
            this, title,
            QStringLiteral("名前に「,」を含む絵は登録できません:\n%1").arg(refused.join(u'\n')),
            messages::Icon::Warning);
    // Reached even after warnings, so "OK" always closes the window.
    accept();
}

} // namespace sweepbook
