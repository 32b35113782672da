// Speed of the day's reports: the 24-hour dial of a page of 50 entries laid out and drawn on a
// sheet at the preview's size, and the totals per entry name over ten years of records
// (3,650 dated records of 8 entries each, and the weekday templates).
//
// Run from a Release build: build/bench/bench_hourboard_reports

#include "hourboard/core/dial.h"
#include "hourboard/core/records.h"
#include "hourboard/core/totals.h"
#include "hourboard/ui/frmDial.h"
#include "hourboard/ui/frmPrint.h"
#include "shared/benchsupport/benchsupport.h"
#include "shared/core/dates.h"
#include "shared/core/twips.h"
#include "shared/ui/pagedrawing.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

using namespace benchsupport;
using namespace hourboard;

int main(int argc, char **argv)
{
    benchsupport::preferoffscreen();
    QApplication app(argc, argv);
    benchsupport::setupbenchmark(app);

    // 50 entries of 20 to 40 minutes round the day, with names of various lengths.
    {
        DialSource source{
            QStringLiteral("2004年3月11日 (木)"), {}, QStringLiteral("メモ<BR>二行目")};
        for (int i = 0; i < 50; ++i) {
            const int start = i * 28;
            source.entries.push_back({QStringLiteral("予定%1").arg(i) + QString(i % 5, u'あ'),
                                      clocktext(start), clocktext(start + 20 + (i % 3) * 10)});
        }
        const QSizeF area = shared::printing::printablearea(frmDial::paper());
        const PageMeasure pagemeasure = frmPrint::pagemeasure();
        const QFont face = frmPrint::pageface();
        QImage sheet(shared::twips::topixelsrounded(area.width()),
                     shared::twips::topixelsrounded(area.height()), QImage::Format_RGB32);
        std::size_t items = 0;
        const Figures figures = measure(
            200,
            [&] {
                const shared::drawing::Page page = dialpage(source, pagemeasure, area);
                sheet.fill(Qt::white);
                QPainter painter(&sheet);
                shared::drawing::drawonpainter(page, painter, 96, face);
                items = page.size();
            },
            10);
        if (items < 50)
            qFatal("the dial has %zu items", items);
        print("dial of 50 entries laid out and drawn", figures);
    }

    // Ten years of records, totals over all of them.
    {
        static const char *names[8] = {"起床", "朝食",   "出勤", "会議",
                                       "昼食", "打合せ", "夕食", "就寝"};
        const QDate first(2000, 1, 1);
        QStringList schedulelines;
        for (int day = 0; day < 3650; ++day) {
            EntryTable entries;
            for (int e = 0; e < 8; ++e)
                entries.push_back({QString::fromUtf8(names[e]),
                                   QStringLiteral("%1:00").arg(6 + 2 * e),
                                   QStringLiteral("%1:45").arg(6 + 2 * e)});
            schedulelines << recordline(datekey(first.addDays(day)), entries, 8,
                                        QStringLiteral("一行目<BR>二行目"));
        }
        QStringList weeklines;
        for (int d = 1; d <= 7; ++d)
            weeklines << QStringLiteral("%1,ゴミ出し,7:30,7:45,memo=\"\",end").arg(d);
        std::size_t found = 0;
        const Figures figures = measure(
            30,
            [&] {
                found = nametotals(schedulelines, weeklines, {first, first.addDays(3649)}).size();
            },
            2);
        if (found != 8)
            qFatal("%zu names counted", found);
        print("totals over 3,650 days of 8 entries", figures);
    }
    return 0;
}
