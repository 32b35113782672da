// Every time from "0:00" to "27:59" shows whole in the day page's time boxes, as the screen's
// scale has it (the test runs at scale 1 and again at scale 2).

#include "hourboard/tests/timewindow.h"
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

QStringList everytime()
{
    QStringList times;
    for (int hour = 0; hour <= 27; ++hour)
        for (int minute = 0; minute < 60; ++minute)
            times << QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
    return times;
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
};

SUITE_TEST_MAIN(TimeBoxesTest)
#include "tst_timeboxes.moc"
