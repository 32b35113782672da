// The window "周期の見直し": the numbers of every row from the logs, sorted by any column with
// empty cells last, the suggestions applied to the chosen rows as one step, the table
// following the list.

#include "logfixtures.h"
#include "shared/core/dates.h"
#include "shared/core/textfile.h"
#include "shared/ui/messages.h"
#include "startedframe.h"
#include "sweepbook/ui/frmReview.h"
#include "sweepbook/ui/reviewmodel.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QUndoStack>

using namespace sweepbook;
using namespace sweepbook::tests;
namespace messages = shared::messages;

namespace {

// 床: done on days 0, 7, 15, 21 and 30 every 7 days; 窓: twice; 鏡: every 2 or 3 days of 3.
struct Reviewed : Started
{
    Reviewed()
        : Started(testsupport::cp932("台所,床,1,7,,\r\n,窓,1,30,,\r\n浴室,鏡,0.5,3,,\r\n"))
    {
        const QStringList days[] = {
            {"01", "08", "16", "22", "31"}, {"01", "31"}, {"01", "03", "05", "07", "10"}};
        QMap<QString, QStringList> logs; // day: the log's list lines
        const QString rows[] = {"台所,床,1,7,", ",窓,1,30,", "浴室,鏡,0.5,3,"};
        for (int r = 0; r < 3; ++r) {
            QString last;
            for (const QString &day :
                 QStringList{"01", "03", "05", "07", "08", "10", "16", "22", "31"}) {
                if (days[r].contains(day))
                    last = QStringLiteral("2009/05/") + day;
                logs[day] << rows[r] + last + u',';
            }
        }
        QStringList written;
        for (auto log = logs.cbegin(); log != logs.cend(); ++log)
            written << QStringLiteral("200905%1.lgf=%2").arg(log.key(), log.value().join(u'|'));
        writelogs(folder, written);
    }
    frmReview *open() const
    {
        menu("mnuReview")->trigger();
        return frame->reviewwindow();
    }
};

// The table as shown, sorted as it is: its cells separated by "|".
QStringList shown(const frmReview *review)
{
    QStringList rows;
    const QAbstractItemModel *model = review->table()->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join(u'|');
    }
    return rows;
}

void pressheader(frmReview *review, int column)
{
    QHeaderView *header = review->table()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

} // namespace

class ReviewwindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        shared::clock::setfixedtoday(QDate(2009, 6, 1));
        messages::clearshown();
    }

    // The window from the view menu: the rows in list order, numbers where two intervals or
    // more are known.
    void opens()
    {
        Reviewed s;
        QCOMPARE(s.menu("mnuReview")->text(), QStringLiteral("周期の見直し"));
        frmReview *review = s.open();
        QVERIFY(review && review->isVisible() && review->isWindow());
        QCOMPARE(review->windowTitle(), QStringLiteral("周期の見直し"));
        QStringList headers;
        for (int c = 0; c < Reviewmodel::columns; ++c)
            headers << review->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(headers, (QStringList{"場所", "詳細", "頻度(日)", "回数", "間隔の中央値(日)",
                                       "周期内(%)", "提案(日)"}));
        QCOMPARE(shown(review),
                 (QStringList{"台所|床|7|5|7.5|50|8", "台所|窓|30|2|||", "浴室|鏡|3|5|2.0|100|2"}));
        QVERIFY(!review->notice()->isVisibleTo(review));
        QVERIFY(!review->applybutton()->isEnabled());
        QCOMPARE(testsupport::accessible::unnamed(review), QStringList());
        s.menu("mnuReview")->trigger();
        QCOMPARE(s.frame->reviewwindow(), review);
    }

    // A press on a column's header sorts by it, a second the other way, empty cells last both
    // ways; a third goes back to the list's order.
    void sorting_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending"); // the details, in order
        QTest::addColumn<QStringList>("descending");
        QTest::newRow("提案") << int(Reviewmodel::suggestioncolumn) << QStringList{"鏡", "床", "窓"}
                              << QStringList{"床", "鏡", "窓"};
        QTest::newRow("周期内") << int(Reviewmodel::ontimecolumn) << QStringList{"床", "鏡", "窓"}
                                << QStringList{"鏡", "床", "窓"};
        QTest::newRow("頻度") << int(Reviewmodel::frequencycolumn) << QStringList{"鏡", "床", "窓"}
                              << QStringList{"窓", "床", "鏡"};
        QTest::newRow("回数") << int(Reviewmodel::countcolumn) << QStringList{"窓", "床", "鏡"}
                              << QStringList{"床", "鏡", "窓"};
        QTest::newRow("場所") << int(Reviewmodel::placecolumn) << QStringList{"床", "窓", "鏡"}
                              << QStringList{"鏡", "床", "窓"};
    }
    void sorting()
    {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        QFETCH(QStringList, descending);
        Reviewed s;
        frmReview *review = s.open();
        const auto details = [&] {
            QStringList found;
            for (const QString &row : shown(review))
                found << row.section(u'|', 1, 1);
            return found;
        };
        pressheader(review, column);
        QCOMPARE(details(), ascending);
        pressheader(review, column);
        QCOMPARE(details(), descending);
        pressheader(review, column);
        QCOMPARE(details(), (QStringList{"床", "窓", "鏡"}));
    }

    // "提案を適用" sets the cycle of the chosen rows that have a suggestion, in one step that
    // undoes as one; the table shows the new cycle and the share in it.
    void applysuggestions()
    {
        Reviewed s;
        frmReview *review = s.open();
        QTableView *table = review->table();
        table->selectRow(1);
        QVERIFY(!review->applybutton()->isEnabled()); // 窓 has no suggestion
        table->selectAll();
        QVERIFY(review->applybutton()->isEnabled());
        QTest::mouseClick(review->applybutton(), Qt::LeftButton);
        const Worklist &list = s.frame->data().worklist;
        QCOMPARE(list[0][frequency], QStringLiteral("8"));
        QCOMPARE(list[1][frequency], QStringLiteral("30"));
        QCOMPARE(list[2][frequency], QStringLiteral("2"));
        QCOMPARE(s.frame->edits().stack()->count(), 1);
        QCOMPARE(shown(review),
                 (QStringList{"台所|床|8|5|7.5|75|8", "台所|窓|30|2|||", "浴室|鏡|2|5|2.0|75|2"}));
        s.frame->undoaction()->trigger();
        QCOMPARE(list[0][frequency], QStringLiteral("7"));
        QCOMPARE(list[2][frequency], QStringLiteral("3"));
        QCOMPARE(shown(review)[0], QStringLiteral("台所|床|7|5|7.5|50|8"));
        QCOMPARE(s.main()->selectedY(), 1);
        QCOMPARE(s.main()->selectedX(), 4);
        QCOMPARE(s.editor()->text(), QStringLiteral("7"));
    }

    // The table follows the list: a cycle typed in the list, a row inserted above.
    void followsthelist()
    {
        Reviewed s;
        frmReview *review = s.open();
        s.presscell(3, 4);
        s.editor()->selectAll();
        QTest::keyClicks(s.editor(), "1");
        QCOMPARE(shown(review)[2], QStringLiteral("浴室|鏡|1|5|2.0|0|2"));
        s.presscell(1, 1);
        s.find<QPushButton>(s.main(), "Command1")->click();
        review->table()->selectRow(0);
        QTest::mouseClick(review->applybutton(), Qt::LeftButton);
        QCOMPARE(s.frame->data().worklist[1][frequency], QStringLiteral("8"));
        QCOMPARE(s.frame->data().worklist[0][frequency], QString());
    }

    // Logs that cannot be read, or with lines that cannot: the review gives what it can and
    // says how many.
    void unreadablelogs()
    {
        Reviewed s;
        // A file past the bound of what a log can hold (sparse: nothing is written).
        QFile huge(s.folder.filePath("logfiles/20090520.lgf"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(shared::textfile::datafilelimit + 1));
        huge.close();
        writelogs(s.folder, {"20090525.lgf=台所,床,1,7,2009/05/22,|壊れた行"});
        frmReview *review = s.open();
        QVERIFY(review->notice()->isVisibleTo(review));
        QCOMPARE(review->notice()->text(),
                 QStringLiteral("読めないログ 1 件、読めない行のあるログ 1 件"));
        QCOMPARE(shown(review)[0], QStringLiteral("台所|床|7|5|7.5|50|8"));
    }
};

SUITE_TEST_MAIN(ReviewwindowTest)
#include "tst_reviewwindow.moc"
