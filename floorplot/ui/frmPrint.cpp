/*
 * Builds the papers the plan may go on and lets the user pick a print scale, saying which paper
 * that scale lands on. paperoptions keeps A4 and A3 as the default printer allows and gives each
 * both orientations, the plan's own way first, so the first fitting entry is also the preferred
 * one. The dialog holds that list with the plan's print content. choicefor judges one option
 * against it: the constructor uses it to pick the starting option, showchoice to write the label
 * and enable printing, and choice to give the result after accept.
 */
#include "floorplot/ui/frmPrint.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace floorplot {

namespace {

// Index of "用紙に合わせる" in optScale; the options below it are the fixed scales, and choicefor uses
// the same index into printscales.
constexpr std::size_t fitoption = 4;

} // namespace

std::vector<PaperOption> paperoptions(const PrintContent &content)
{
    // A4 stays before A3 whatever order the printer lists them in, because the outer loop runs
    // over that fixed pair.
    std::vector<QPageSize::PageSizeId> sizes;
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // With no default printer the list is empty and falls through to both sizes below.
    const QList<QPageSize> offered =
        printer.isNull() ? QList<QPageSize>() : printer.supportedPageSizes();
    for (QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::A3}) {
        for (const QPageSize &size : offered) {
            if (size.id() == id) {
                sizes.push_back(id);
                break;
            }
        }
    }
    // The same fallback applies when the printer offers neither A4 nor A3.
    if (sizes.empty())
        sizes = {QPageSize::A4, QPageSize::A3};
    const QRectF extent = printextent(content);
    // A square extent counts as tall, so portrait comes first for it.
    const bool wide = extent.width() > extent.height();
    const std::array<QPageLayout::Orientation, 2> ways =
        wide ? std::array{QPageLayout::Landscape, QPageLayout::Portrait}
             : std::array{QPageLayout::Portrait, QPageLayout::Landscape};
    std::vector<PaperOption> options;
    for (QPageSize::PageSizeId id : sizes) {
        for (QPageLayout::Orientation way : ways) {
            shared::printing::Paper paper;
            paper.size = id;
            paper.orientation = way;
            options.push_back(
                {paper,
                 QPageSize::name(id) +
                     (way == QPageLayout::Portrait ? QStringLiteral(" 縦") : QStringLiteral(" 横")),
                 shared::printing::printablearea(paper)});
        }
    }
    // For a wide plan with both sizes offered the order is A4 横, A4 縦, A3 横, A3 縦, and
    // firstfitting scans it in that order.
    return options;
}

frmPrint::frmPrint(const PrintContent &content, std::vector<PaperOption> papers, QWidget *parent)
    : QDialog(parent)
    , m_content(content)
    , m_papers(std::move(papers))
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("印刷"));
    auto *layout = new QVBoxLayout(this);
    auto *scales = new QHBoxLayout;
    auto *group = new QButtonGroup(this);
    const std::array<QString, 5> captions = {QStringLiteral("1:20"), QStringLiteral("1:30"),
                                             QStringLiteral("1:50"), QStringLiteral("1:100"),
                                             QStringLiteral("用紙に合わせる")};
    for (std::size_t k = 0; k < captions.size(); ++k) {
        optScale[k] = new QRadioButton(captions[k], this);
        optScale[k]->setObjectName(QStringLiteral("optScale%1").arg(k));
        group->addButton(optScale[k]);
        scales->addWidget(optScale[k]);
        // Only the option turning on redraws the label, so one switch refreshes it once rather
        // than also for the option turning off.
        connect(optScale[k], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                showchoice();
        });
    }
    layout->addLayout(scales);
    lblPaper = new QLabel(this);
    lblPaper->setObjectName(QStringLiteral("lblPaper"));
    lblPaper->setWordWrap(true);
    layout->addWidget(lblPaper);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdPrint = new QPushButton(QStringLiteral("印刷"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdPrint, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // 1:50 where it fits, otherwise the first scale that does, otherwise the paper's.
    std::size_t start = fitoption;
    if (choicefor(2))
        start = 2;
    else {
        // Scanning from 1:20 onwards takes the first fixed scale with a fitting paper; if there is
        // none, start stays at fitoption.
        for (std::size_t k = 0; k < printscales.size(); ++k) {
            if (choicefor(k)) {
                start = k;
                break;
            }
        }
    }
    optScale[start]->setChecked(true);
    optScale[start]->setFocus();
    showchoice();
}

std::optional<frmPrint::Choice> frmPrint::choicefor(std::size_t option) const
{
    if (option == fitoption) {
        // The first paper (A4) the way the plan comes out largest.
        std::optional<Choice> best;
        for (const PaperOption &paper : m_papers) {
            // Only papers of the first entry's size (A4 when offered) compete. front() is reached
            // only when m_papers has entries, because the loop body runs only then.
            if (paper.paper.size != m_papers.front().paper.size)
                continue;
            const int denominator = fittingdenominator(m_content, paper.area);
            // A denominator of zero or less means no fit. The strict comparison keeps the earlier
            // orientation on a tie, which is the plan's own way.
            if (denominator > 0 && (!best || denominator < best->denominator))
                best = Choice{denominator, paper};
        }
        return best;
    }
    const int denominator = printscales[option];
    // areas follows m_papers' order, so the index firstfitting returns picks the matching
    // PaperOption directly.
    std::vector<QSizeF> areas;
    for (const PaperOption &paper : m_papers)
        areas.push_back(paper.area);
    const auto fitting = firstfitting(m_content, denominator, areas);
    if (!fitting)
        return std::nullopt;
    return Choice{denominator, m_papers[*fitting]};
}

std::optional<frmPrint::Choice> frmPrint::choice() const
{
    for (std::size_t k = 0; k < optScale.size(); ++k) {
        if (optScale[k]->isChecked())
            return choicefor(k);
    }
    return std::nullopt;
}

// When the checked option fits, the label reads for example "A4 横 に 1:50 で印刷します。". Otherwise 印刷 is
// disabled and the label suggests the first fixed scale that fits, or "用紙に合わせる" when none does.
void frmPrint::showchoice()
{
    const std::optional<Choice> chosen = choice();
    cmdPrint->setEnabled(chosen.has_value());
    if (chosen) {
        lblPaper->setText(QStringLiteral("%1 に 1:%2 で印刷します。")
                              .arg(chosen->paper.name)
                              .arg(chosen->denominator));
        return;
    }
    QString scale;
    for (std::size_t k = 0; k < printscales.size(); ++k) {
        if (choicefor(k)) {
            scale = optScale[k]->text();
            break;
        }
    }
    if (scale.isEmpty())
        scale = optScale[fitoption]->text();
    QString checked;
    for (QRadioButton *option : optScale) {
        if (option->isChecked())
            checked = option->text();
    }
    lblPaper->setText(
        QStringLiteral("%1 では用紙に収まりません。%2 なら収まります。").arg(checked, scale));
}

} // namespace floorplot
