// Every time from "0:00" to "27:59" shows whole in the day page's time boxes and on the print
// preview, as the screen's scale has it (the test runs at scale 1 and again at scale 2).

#include "hourboard/core/timescale.h"
#include "hourboard/tests/timewindow.h"
#include "hourboard/ui/frmPrint.h"
#include "hourboard/ui/rowcolumns.h"
#include "shared/core/dates.h"

#include <QTemporaryDir>

using namespace hourboard;
using namespace hourboard::testing;

namespace {

bool dark(const QImage &picture, int x, int y)
{
    return qGray(picture.pixel(x, y)) < 128;
}

// Whether the narrow widget shows the text as the wide one does: the same dark pixels where
// both lie, and none in the wide one beyond the narrow one's edge.
bool shownwhole(QWidget *narrow, QWidget *wide)
{
    const QImage shown = narrow->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = wide->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < std::min(shown.height(), whole.height()); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            const bool beyond = x >= shown.width();
            if (beyond ? dark(whole, x, y) : dark(whole, x, y) != dark(shown, x, y))
                return false;
        }
    }
    return true;
}

} // namespace

class TimeBoxesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { shared::clock::setfixedtoday(thursday); }

    // Each time in a box shows as it does in a box far wider than any time: nothing cut off,
    // nothing scrolled out of sight.
    void timeboxesshoweverytimewhole()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", {"2004/3/11,A,9:00,10:00,memo=\"\",end"});
        Window w(dir.path());
        for (const Column column : {Column::Start, Column::End}) {
            QLineEdit *box = w.box(1, column);
            QLineEdit wide;
            wide.setFrame(false);
            wide.setFont(box->font());
            wide.setTextMargins(box->textMargins());
            wide.resize(box->width() * 4, box->height());
            QStringList cut;
            for (const QString &time : everytime()) {
                box->setText(time);
                wide.setText(time);
                if (!shownwhole(box, &wide))
                    cut << time;
            }
            QVERIFY2(cut.isEmpty(), qPrintable(box->objectName() + u' ' + cut.join(u' ')));
        }
    }

    // On the print preview, as the screen draws it, the widest times stand whole in their
    // columns: each clear of the column after it and of the row's bar.
    void printpreviewshowseverytimewhole()
    {
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv",
                  {"2004/3/11,e,0:00,27:59,f,20:00,22:22,g,11:11,16:30,h,26:00,23:59,"
                   "memo=\"\",end"});
        testsupport::writebytes(dir.filePath("schedule.ini"), "timestart=0\r\ntimeend=27\r\n");
        Window w(dir.path());
        w.click("cmdPrintview");
        frmPrint *print = w.window.printwindow();
        print->resize(1000, 700);
        const shared::Surface *preview = print->preview();
        using Op = shared::Surface::Operation;
        int checked = 0;
        for (const Op &op : preview->operations()) {
            const bool time =
                op.kind == Op::Kind::Text && op.text.contains(u':') && !op.text.startsWith(u' ');
            if (!time)
                continue;
            const double right = op.points[0].x() + preview->textwidth(op.text, op.font);
            // What follows on the same row: the next text or box to the right.
            double next = 1e9;
            for (const Op &other : preview->operations()) {
                if (other.kind == Op::Kind::Line || &other == &op)
                    continue;
                const double left = std::min(other.points.first().x(), other.points.last().x());
                if (qAbs(other.points[0].y() - op.points[0].y()) < 1 && left > op.points[0].x())
                    next = std::min(next, left);
            }
            QVERIFY2(right < next, qPrintable(op.text));
            ++checked;
        }
        QCOMPARE(checked, 8);
    }
};

SUITE_TEST_MAIN(TimeBoxesTest)
#include "tst_timeboxes.moc"
