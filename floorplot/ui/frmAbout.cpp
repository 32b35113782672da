/*
 * Builds the modal about dialog with a title label, a version line taken from versiontext and an
 * OK button. These are stacked, centred, in a vertical layout. The dialog size is then fixed from
 * the layout's hint.
 */
#include "floorplot/ui/frmAbout.h"

#include "shared/ui/appearance.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace floorplot {

namespace {
const QString version = QStringLiteral("1.0.0");
}

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    setModal(true);

    auto *title = new QLabel(QStringLiteral("Floorplot"), this);
    title->setFont(shared::appearance::face(QStringLiteral("ＭＳ Ｐゴシック"), 14, true));
    auto *versionline = new QLabel(versiontext(), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is pressed by Enter.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);
    layout->setSpacing(8);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(versionline, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    // With a hint of 200×120 the size becomes 240×120, while 260×120 stays as it is, and the
    // dialog can't be resized.
    setFixedSize(sizeHint().expandedTo(QSize(240, 0)));
}

QString frmAbout::versiontext()
{
    // The static function lets callers get the text without a dialog.
    return QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + version;
}

} // namespace floorplot
