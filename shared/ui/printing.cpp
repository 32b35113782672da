/*
 * Prints pages on the default printer, or hands them to a test hook when one is set. Each public
 * print call either gives the hook pages laid out for printablearea(paper), or goes through
 * printondefault. printondefault picks the default printer and sets its paper, then asks the
 * layout for sheets sized to that printer's own printable area and draws each with drawonpainter.
 * When there is no printer, defaultprinter's problem text adds what lpstat reports.
 */
#include "shared/ui/printing.h"

#include "shared/ui/pagedrawing.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

namespace shared::printing {

namespace {

PrintHook &printhook()
{
    static PrintHook hook;
    return hook;
}

// What the printing system's own status command says (in the user's language), or nothing
// when it cannot be asked.
QString systemsays(const QStringList &arguments)
{
    // lpstat is the CUPS status command; without it on the PATH there is nothing to ask.
    const QString lpstat = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
    if (lpstat.isEmpty())
        return {};
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(lpstat, arguments);
    // Waits at most five seconds, so a status command that does not answer holds the caller no
    // longer; after kill, the second wait collects the ended process.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // Output is decoded in the local encoding because it comes in the user's language; merged
    // channels make error output part of the answer.
    return QString::fromLocal8Bit(process.readAll()).trimmed();
}

QString noprinterproblem()
{
    // Tells no printers at all apart from printers without a default.
    QString problem = QPrinterInfo::availablePrinterNames().isEmpty()
                          ? QStringLiteral("使用できるプリンタがありません。")
                          : QStringLiteral("既定のプリンタが設定されていません。");
    QStringList said;
    // -r asks whether the scheduler runs, -d which destination is the default.
    for (const QStringList &arguments : {QStringList{"-r"}, QStringList{"-d"}}) {
        const QString answer = systemsays(arguments);
        if (!answer.isEmpty())
            said << answer;
    }
    // The missing-CUPS line is added only when lpstat is absent; an lpstat that answers nothing
    // leaves the problem text alone.
    if (said.isEmpty() && QStandardPaths::findExecutable(QStringLiteral("lpstat")).isEmpty())
        said << QStringLiteral("印刷システム (CUPS) が見つかりません。");
    if (!said.isEmpty())
        problem += QStringLiteral("\n\n印刷システムの状態:\n") + said.join(u'\n');
    return problem;
}

// A point is 20 twips: A4 portrait with 10 mm margins paints 190x277 mm, about 538.6x785.2 points,
// so about 10772x15704 twips.
constexpr double twipsperpoint = 20;

// Sets the printer to the paper, with the paper's margins or the printer's own where they are
// wider.
bool setpaper(QPrinter &printer, const Paper &paper)
{
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    layout.setPageSize(QPageSize(paper.size));
    layout.setOrientation(paper.orientation);
    // Taken after the size and orientation are set, since the printer's least margins depend on
    // them; a 3 mm left margin on a printer that needs 5 mm becomes 5 mm.
    const QMarginsF least = layout.minimumMargins();
    layout.setMargins({std::max(paper.margins.left(), least.left()),
                       std::max(paper.margins.top(), least.top()),
                       std::max(paper.margins.right(), least.right()),
                       std::max(paper.margins.bottom(), least.bottom())});
    return printer.setPageLayout(layout);
}

PrintResult printondefault(const Paper *paper, const SheetLayout &layout, const QFont &face,
                           const QString &documentname, const drawing::Pictures &pictures = {})
{
    const DefaultPrinter chosen = defaultprinter();
    if (!chosen.found())
        return {false, QStringLiteral("印刷できません。") + chosen.problem};

    // HighResolution makes resolution() the printer's own dpi, which drawonpainter uses to turn
    // twips into dots.
    QPrinter printer(QPrinterInfo::printerInfo(chosen.name), QPrinter::HighResolution);
    printer.setDocName(documentname);
    // paper is null for the page-only printpage: the printer keeps its own paper and margins.
    if (paper && !setpaper(printer, *paper)) {
        return {false, QStringLiteral("プリンタ %1 に用紙 %2 を設定できませんでした。")
                           .arg(chosen.name, QPageSize::name(paper->size))};
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return {false,
                QStringLiteral("プリンタ %1 に印刷を始められませんでした。").arg(chosen.name)};
    }
    // Read after setpaper, so widened margins count; this area can be smaller than
    // printablearea(paper), which the hook gets.
    const QSizeF area = printer.pageLayout().paintRect(QPageLayout::Point).size() * twipsperpoint;
    const std::vector<drawing::Page> sheets = layout(area);
    // The first sheet uses the page begin opened; newPage comes only between sheets. On failure
    // the painter is ended to close the job. An empty list still reaches end().
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return {false,
                    QStringLiteral("プリンタ %1 に次の用紙を送れませんでした。").arg(chosen.name)};
        }
        drawing::drawonpainter(sheets[i], painter, printer.resolution(), face, pictures);
    }
    // Each call is a document of its own, handed to the printing system here.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        return {false, QStringLiteral("プリンタ %1 への印刷に失敗しました。").arg(chosen.name)};
    }
    return {true, {}};
}

} // namespace

void setprinthook(PrintHook hook)
{
    printhook() = std::move(hook);
}

DefaultPrinter defaultprinter()
{
    // A printer whose name is empty counts as none.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull() && !info.printerName().isEmpty())
        return {info.printerName(), {}};
    return {{}, noprinterproblem()};
}

PrintResult printpage(const drawing::Page &page, const QFont &face, const QString &documentname)
{
    // The hook gets the page as it is; face is not used.
    if (printhook())
        return printhook()(page, documentname);
    // The single page ignores the area it is given, and no paper is set.
    return printondefault(
        nullptr, [&page](QSizeF) { return std::vector<drawing::Page>{page}; }, face, documentname);
}

QSizeF printablearea(const Paper &paper)
{
    // Uses only the requested margins, without any printer's least margins, so it needs no
    // printer.
    const QPageLayout layout(QPageSize(paper.size), paper.orientation, paper.margins,
                             QPageLayout::Millimeter);
    return layout.paintRect(QPageLayout::Point).size() * twipsperpoint;
}

PrintResult printpage(const Paper &paper, const PageLayout &layout, const QFont &face,
                      const QString &documentname)
{
    if (printhook())
        return printhook()(layout(printablearea(paper)), documentname);
    return printondefault(
        &paper, [&layout](QSizeF area) { return std::vector<drawing::Page>{layout(area)}; }, face,
        documentname);
}

PrintResult printsheets(const Paper &paper, const SheetLayout &layout, const QFont &face,
                        const QString &documentname)
{
    if (printhook()) {
        // Sheets go to the hook one by one, in order; the first failure stops the rest, and an
        // empty layout counts as success.
        for (const drawing::Page &sheet : layout(printablearea(paper))) {
            const PrintResult result = printhook()(sheet, documentname);
            if (!result.ok)
                return result;
        }
        return {true, {}};
    }
    // On a real printer all sheets form one document.
    return printondefault(&paper, layout, face, documentname);
}

PrintResult printpage(const Paper &paper, const PageLayout &layout, const QFont &face,
                      const QString &documentname, const drawing::Pictures &pictures)
{
    // The hook gets no pictures, only the laid-out page.
    if (printhook())
        return printhook()(layout(printablearea(paper)), documentname);
    return printondefault(
        &paper, [&layout](QSizeF area) { return std::vector<drawing::Page>{layout(area)}; }, face,
        documentname, pictures);
}

} // namespace shared::printing
