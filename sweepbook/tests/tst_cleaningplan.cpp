// Today's cleaning plan: which rows are due and how overdue, what fits in the day's budget,
// the minutes falling due in the next seven days, following the plan for a year, the budgets'
// file, and the checklist's pages.

#include "logfixtures.h"
#include "shared/core/dates.h"
#include "shared/testsupport/testsupport.h"
#include "sweepbook/core/cleaningplan.h"
#include "sweepbook/core/planbudget.h"
#include "sweepbook/core/planpage.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>

using namespace sweepbook;
using sweepbook::tests::listof;
using testsupport::cp932;
using testsupport::readbytes;
using Item = shared::drawing::Item;

namespace {

const QDate sunday(2026, 12, 13);

// "row:minutes" of the rows a plan took, in its order.
QStringList taken(const Plan &plan)
{
    QStringList rows;
    for (const Duerow &row : plan.rows)
        rows << QStringLiteral("%1:%2").arg(row.index).arg(row.minutes);
    return rows;
}

// A face in which every character is as wide as its point size times 20 (a twip a point).
double twentyeach(const QString &text, double pointsize)
{
    return 20 * pointsize * double(text.size());
}

QStringList textsof(const shared::drawing::Page &page)
{
    QStringList texts;
    for (const Item &item : page) {
        if (item.kind == Item::Kind::Text)
            texts << item.text;
    }
    return texts;
}

int squaresof(const shared::drawing::Page &page)
{
    int squares = 0;
    for (const Item &item : page)
        squares += item.kind == Item::Kind::Box && !item.fill;
    return squares;
}

} // namespace

class CleaningplanTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Which rows the plan takes, most overdue first, within the budget. Today is Sunday
    // 2026/12/13; a row is "place,details,hours,frequency,completed".
    void plan_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("budget");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("leftout");
        QTest::addColumn<int>("leftoutminutes");
        QTest::newRow("budget exactly met")
            << QStringList{"玄関,靴箱,0.5,7,2026/12/01", ",たたき,0.25,7,2026/12/02"} << 45
            << QStringList{"0:30", "1:15"} << 0 << 0;
        QTest::newRow("a row too long is skipped, a shorter one after it taken")
            << QStringList{"台所,換気扇,1,90,", ",床,0.25,7,2026/12/01", ",窓,0.5,30,2026/11/01"}
            << 30 << QStringList{"1:15"} << 2 << 90;
        QTest::newRow("empty and unreadable dates first, in row order")
            << QStringList{"居間,床,0.25,7,2026/11/01", ",窓,0.25,7,先週", ",棚,0.25,7,2026/13/45",
                           ",照明,0.25,7,"}
            << 45 << QStringList{"1:15", "2:15", "3:15"} << 1 << 15;
        QTest::newRow("most overdue first")
            << QStringList{"浴室,鏡,0.25,7,2026/12/06", ",床,0.25,7,2026/11/22",
                           ",天井,0.25,14,2026/11/15"}
            << 60 << QStringList{"1:15", "2:15", "0:15"} << 0 << 0;
        QTest::newRow("ties in row order")
            << QStringList{"寝室,床,0.25,7,2026/11/29", ",窓,0.25,7,2026/11/29",
                           ",押入れ,0.25,14,2026/11/15"}
            << 30 << QStringList{"0:15", "1:15"} << 1 << 15;
        QTest::newRow("frequency 0 or empty, hours 0 or empty: never due")
            << QStringList{"玄関,靴箱,0.5,0,", ",たたき,0.5,,", ",ドア,0,7,", ",傘立て,,7,",
                           ",鏡,0.5,7,"}
            << 60 << QStringList{"4:30"} << 0 << 0;
        QTest::newRow("a date after today counts as done")
            << QStringList{"台所,床,0.5,7,2026/12/20", ",窓,0.5,7,2026/12/01"} << 60
            << QStringList{"1:30"} << 0 << 0;
        QTest::newRow("done within its cycle, or today: not due")
            << QStringList{"台所,床,0.5,7,2026/12/07", ",窓,0.5,1,2026/12/13",
                           ",棚,0.5,1.5,2026/12/12", ",壁,0.5,1.5,2026/12/11"}
            << 60 << QStringList{"3:30"} << 0 << 0;
        QTest::newRow("absurd numbers leave the row out")
            << QStringList{"台所,床,1e308,7,", ",窓,-5,7,",    ",棚,NaN,7,",  ",壁,0.5,1e308,",
                           ",扉,0.5,-5,",      ",鍋,0.5,NaN,", ",網戸,25,7,", ",照明,0.5,7,"}
            << 1440 << QStringList{"7:30"} << 0 << 0;
        QTest::newRow("minutes rounded to the nearest, units after the numbers")
            << QStringList{"洗面所,鏡,0.33h,7日,", ",蛇口,0.0125,7,", ",床,0.001,7,"} << 60
            << QStringList{"0:20", "1:1", "2:0"} << 0 << 0;
        QTest::newRow("a row needs a place or what is cleaned")
            << QStringList{",,0.5,7,", "トイレ,,0.5,7,", ",便器,0.5,7,"} << 60
            << QStringList{"1:30", "2:30"} << 0 << 0;
        QTest::newRow("no budget")
            << QStringList{"玄関,床,0.25,7,"} << 0 << QStringList{} << 1 << 15;
    }
    void plan()
    {
        QFETCH(QStringList, list);
        QFETCH(int, budget);
        QFETCH(QStringList, rows);
        QFETCH(int, leftout);
        QFETCH(int, leftoutminutes);
        const Plan plan = cleaningplan(listof(list), sunday, budget);
        QCOMPARE(taken(plan), rows);
        QCOMPARE(plan.leftout, leftout);
        QCOMPARE(plan.leftoutminutes, leftoutminutes);
        QCOMPARE(plan.budget, budget);
        int minutes = 0;
        for (const Duerow &row : plan.rows)
            minutes += row.minutes;
        QCOMPARE(plan.minutes, minutes);
        QVERIFY(plan.minutes <= budget);
    }

    // Days past the cycle: today − (completion + frequency), whole days; none without a date.
    void overdays_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<qint64>("days"); // -1: none
        QTest::newRow("due today") << "台所,床,0.5,7,2026/12/06" << qint64(0);
        QTest::newRow("ten days late") << "台所,床,0.5,7,2026/11/26" << qint64(10);
        QTest::newRow("a part of a day does not count")
            << "台所,床,0.5,1.5,2026/12/10" << qint64(1);
        QTest::newRow("never done") << "台所,床,0.5,7," << qint64(-1);
        QTest::newRow("a date that does not read") << "台所,床,0.5,7,昨日" << qint64(-1);
    }
    void overdays()
    {
        QFETCH(QString, row);
        QFETCH(qint64, days);
        const std::vector<Duerow> due = duerows(listof({row}), sunday);
        QCOMPARE(due.size(), std::size_t(1));
        QCOMPARE(due[0].overdays.value_or(-1), days);
    }

    // Each weekday has its own budget, Sunday first.
    void weekdaybudgets()
    {
        Planbudget budget;
        budget.minutes = {10, 20, 30, 40, 50, 60, 70};
        const Worklist list = listof({"台所,床,0.25,7,", ",窓,0.25,7,", ",棚,0.25,7,"});
        QCOMPARE(budget.forday(sunday), 10);
        QCOMPARE(budget.forday(sunday.addDays(1)), 20);
        QCOMPARE(budget.forday(sunday.addDays(6)), 70);
        QCOMPARE(cleaningplan(list, sunday, budget.forday(sunday)).rows.size(), std::size_t(0));
        QCOMPARE(
            cleaningplan(list, sunday.addDays(2), budget.forday(sunday.addDays(2))).rows.size(),
            std::size_t(2));
        QCOMPARE(
            cleaningplan(list, sunday.addDays(6), budget.forday(sunday.addDays(6))).rows.size(),
            std::size_t(3));
    }

    // The minutes falling due on each of the next seven days, when every row is done the day
    // it falls due; today's include all that is overdue.
    void strip_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QList<int>>("minutes");
        QTest::newRow("overdue and never done: today")
            << QStringList{"台所,床,0.5,7,2026/11/01", ",窓,0.25,30,"}
            << QList<int>{45, 0, 0, 0, 0, 0, 0};
        QTest::newRow("falls due later in the week")
            << QStringList{"台所,床,0.5,7,2026/12/09", ",窓,0.25,30,2026/11/15"}
            << QList<int>{0, 0, 15, 30, 0, 0, 0};
        QTest::newRow("daily: every day, done today from tomorrow on")
            << QStringList{"台所,皿洗い,0.25,1,2026/12/12", ",ゴミ出し,0.1,1,2026/12/13"}
            << QList<int>{15, 21, 21, 21, 21, 21, 21};
        QTest::newRow("every second day and a part of a day")
            << QStringList{"浴室,浴槽,0.5,2,2026/12/12", ",鏡,0.25,1.5,2026/12/11"}
            << QList<int>{15, 30, 15, 30, 15, 30, 15};
        QTest::newRow("a date after today, and rows that are never due")
            << QStringList{"台所,床,0.5,3,2026/12/14", ",窓,0.5,0,", ",棚,,7,"}
            << QList<int>{0, 0, 0, 0, 30, 0, 0};
    }
    void strip()
    {
        QFETCH(QStringList, list);
        QFETCH(QList<int>, minutes);
        Planbudget budget;
        budget.minutes = {10, 20, 30, 40, 50, 60, 70};
        const Duestrip strip = duestrip(listof(list), sunday, budget);
        QList<int> found;
        for (int d = 0; d < daysperweek; ++d) {
            found << strip[std::size_t(d)].minutes;
            QCOMPARE(strip[std::size_t(d)].date, sunday.addDays(d));
            QCOMPARE(strip[std::size_t(d)].budget, 10 * (d + 1));
        }
        QCOMPARE(found, minutes);
    }

    // Following the plan every day for a year: rows that need at most 80 % of the budget (each
    // of them, and all of them on average a day) never reach 1.5 times their cycle once the
    // longest cycle has passed from a start with nothing done.
    void followingtheplan_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("budget");
        QTest::newRow("a household's week, 40 minutes a day")
            << QStringList{"玄関,掃き掃除,0.1,3,",
                           ",靴箱,0.25,30,",
                           "台所,シンク,0.15,3,",
                           ",コンロ,0.25,7,",
                           ",換気扇,0.5,90,",
                           ",冷蔵庫の中,0.5,30,",
                           ",床,0.25,7,",
                           "居間,掃除機,0.25,4,",
                           ",窓,0.5,30,",
                           ",照明,0.25,60,",
                           "浴室,浴槽,0.1,3,",
                           ",カビ取り,0.5,30,",
                           ",排水口,0.15,14,",
                           "トイレ,便器,0.1,3,",
                           ",床と壁,0.25,14,",
                           "寝室,シーツ,0.25,7,",
                           ",エアコンフィルター,0.5,60,",
                           "ベランダ,掃き掃除,0.5,30,"}
            << 40;
        QTest::newRow("a few long rows, 75 minutes a day")
            << QStringList{"台所,換気扇,1,90,",    ",床,0.5,7,",       "浴室,天井,0.75,30,",
                           ",浴槽,0.25,3,",        "居間,窓,0.75,30,", ",カーテン,1,60,",
                           "寝室,押入れ,0.75,90,", ",床,0.5,7,",       "庭,草取り,1,14,"}
            << 75;
        QTest::newRow("many short rows, 20 minutes a day")
            << QStringList{"台所,a,0.05,5,", ",b,0.05,6,", ",c,0.1,7,",   ",d,0.05,8,",
                           ",e,0.1,9,",      ",f,0.1,10,", ",g,0.15,12,", ",h,0.1,15,",
                           "居間,i,0.1,5,",  ",j,0.05,4,", ",k,0.2,21,",  ",l,0.25,28,"}
            << 20;
    }
    void followingtheplan()
    {
        QFETCH(QStringList, list);
        QFETCH(int, budget);
        Worklist rows = listof(list);
        double load = 0;
        double longest = 0;
        for (const ListRow &row : rows) {
            if (const std::optional<Planitem> item = planitem(row)) {
                QVERIFY(item->minutes <= 0.8 * budget);
                load += item->minutes / item->frequency;
                longest = std::max(longest, item->frequency);
            }
        }
        QVERIFY2(load <= 0.8 * budget, qPrintable(QString::number(load)));

        const QDate start(2026, 1, 1);
        double worst = 0;
        QString worstrow;
        for (int day = 0; day < 365; ++day) {
            const QDate today = start.addDays(day);
            if (day >= longest) {
                for (int r = 0; r < list.size(); ++r) {
                    const std::optional<Planitem> item = planitem(rows[std::size_t(r)]);
                    QVERIFY2(item->completed, qPrintable(list[r]));
                    const double ratio = double(item->completed->daysTo(today)) / item->frequency;
                    if (ratio > worst) {
                        worst = ratio;
                        worstrow = list[r] + QStringLiteral(" on ") + shared::datetext(today);
                    }
                }
            }
            const Plan plan = cleaningplan(rows, today, budget);
            QVERIFY(plan.minutes <= budget);
            for (const Duerow &row : plan.rows)
                rows[std::size_t(row.index)][completed] = shared::datetext(today);
        }
        QVERIFY2(worst < 1.5, qPrintable(QStringLiteral("%1: %2").arg(worst).arg(worstrow)));
    }

    // The file: "[cleaningplan]", the minutes from Sunday to Saturday, an empty line. A day whose
    // number is not one, is negative or over 1440 is 30 minutes, and the user is told.
    void budgettext_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("minutes");
        QTest::addColumn<int>("problems");
        const QList<int> thirty{30, 30, 30, 30, 30, 30, 30};
        QTest::newRow("as written") << "[cleaningplan]\r\nminutes=0,15,30,45,60,90,1440\r\n\r\n"
                                    << QList<int>{0, 15, 30, 45, 60, 90, 1440} << 0;
        QTest::newRow("key in capitals, blanks around the numbers, LF")
            << "[cleaningplan]\nMINUTES= 20 , 25,30,35,40,45,50 \n"
            << QList<int>{20, 25, 30, 35, 40, 45, 50} << 0;
        QTest::newRow("a fraction of a minute rounded")
            << "minutes=10.4,10.5,30,30,30,30,30" << QList<int>{10, 11, 30, 30, 30, 30, 30} << 0;
        QTest::newRow("not a number, negative, over a day")
            << "[cleaningplan]\r\nminutes=abc,-5,1441,45,1e308,,20分\r\n"
            << QList<int>{30, 30, 30, 45, 30, 30, 30} << 6;
        QTest::newRow("too few") << "[cleaningplan]\r\nminutes=10,20\r\n"
                                 << QList<int>{10, 20, 30, 30, 30, 30, 30} << 1;
        QTest::newRow("too many") << "[cleaningplan]\r\nminutes=1,2,3,4,5,6,7,8,9\r\n"
                                  << QList<int>{1, 2, 3, 4, 5, 6, 7} << 1;
        QTest::newRow("no minutes line") << "[cleaningplan]\r\n" << thirty << 1;
        QTest::newRow("empty") << "" << thirty << 1;
    }
    void budgettext()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, minutes);
        QFETCH(int, problems);
        const Budgetreading reading = readplanbudget(text);
        QCOMPARE(QList<int>(reading.budget.minutes.begin(), reading.budget.minutes.end()), minutes);
        QCOMPARE(reading.problems.size(), problems);
        // What was read is written back as the file's own form, and read again the same.
        const Budgetreading again = readplanbudget(planbudgettext(reading.budget));
        QCOMPARE(again.budget, reading.budget);
        QVERIFY(again.problems.isEmpty());
    }

    // The file in the program folder: missing, it is 30 minutes a day and nothing is written;
    // one that cannot be read in full is copied and stays as it was until a budget changes;
    // one that cannot be read at all is never written over; a save writes the exact bytes.
    void budgetfile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("cleaningplan.ini");
        const QDateTime now(sunday, QTime(9, 0));
        {
            Planbudgetfile file(folder.path());
            file.load(now);
            QCOMPARE(file.budget(), Planbudget());
            QVERIFY(file.notice().isEmpty());
            QVERIFY(!QFileInfo::exists(path));
            Planbudget budget;
            budget.minutes[0] = 120;
            QVERIFY(file.save(budget, now).ok);
            QCOMPARE(readbytes(path),
                     QByteArray("[cleaningplan]\r\nminutes=120,30,30,30,30,30,30\r\n\r\n"));
        }
        const QByteArray bad = cp932("[cleaningplan]\r\nminutes=45,abc,30,30,30,30,30\r\n\r\n");
        testsupport::writebytes(path, bad);
        {
            Planbudgetfile file(folder.path());
            file.load(now);
            QCOMPARE(file.budget().minutes[0], 45);
            QCOMPARE(file.budget().minutes[1], 30);
            QVERIFY(file.notice().contains(QStringLiteral("月曜日の予算「abc」")));
            QCOMPARE(readbytes(path), bad);
            const QStringList copies =
                QDir(folder.path()).entryList({"cleaningplan.ini.backup-*"}, QDir::Files);
            QCOMPARE(copies.size(), 1);
            QCOMPARE(readbytes(folder.filePath(copies[0])), bad);
            file.load(now); // the same file again: no second copy
            QCOMPARE(QDir(folder.path()).entryList({"cleaningplan.ini.backup-*"}).size(), 1);
            Planbudget budget = file.budget();
            budget.minutes[1] = 10;
            QVERIFY(file.save(budget, now).ok);
            QVERIFY(file.notice().isEmpty());
            QCOMPARE(readbytes(path),
                     QByteArray("[cleaningplan]\r\nminutes=45,10,30,30,30,30,30\r\n\r\n"));
        }
        QFile::remove(path);
        QDir(folder.path()).mkdir("cleaningplan.ini"); // a folder in the file's place
        {
            Planbudgetfile file(folder.path());
            file.load(now);
            QCOMPARE(file.budget(), Planbudget());
            QVERIFY(file.notice().contains(path));
            QVERIFY(!file.save(Planbudget(), now).ok);
            QVERIFY(QFileInfo(path).isDir());
        }
    }

    // The checklist: the title with the day, a square, the place, what is cleaned and the
    // minutes of every row, the total; a long text cut short within its column; further pages
    // for a long plan, the total on the last.
    void checklist()
    {
        const QSizeF area(10772, 15704); // A4 within 10 mm margins
        Plansheet sheet{sunday, {}, 45, 60};
        sheet.lines.push_back({QStringLiteral("台所"), QStringLiteral("換気扇"), 30, true});
        sheet.lines.push_back({QStringLiteral("台所"), QString(60, u'床'), 15, false});
        std::vector<shared::drawing::Page> pages = planpages(sheet, area, twentyeach);
        QCOMPARE(pages.size(), std::size_t(1));
        const QStringList texts = textsof(pages[0]);
        QCOMPARE(texts.first(), QStringLiteral("掃除プラン 2026年12月13日（日）"));
        QVERIFY(texts.contains(QStringLiteral("換気扇")));
        QVERIFY(texts.contains(QStringLiteral("30")));
        QCOMPARE(texts.last(), QStringLiteral("予定 45 分 / 予算 60 分"));
        QCOMPARE(squaresof(pages[0]), 2);
        // The row done already has its square ticked: two lines, only in the first square.
        int ticks = 0;
        for (const Item &item : pages[0])
            ticks += item.kind == Item::Kind::Line && item.from.x() > 0 && item.to.x() < 500;
        QCOMPARE(ticks, 2);
        for (const Item &item : pages[0]) {
            QVERIFY(item.from.x() >= 0 && item.from.y() >= 0);
            if (item.kind == Item::Kind::Text) {
                QVERIFY2(item.from.x() + twentyeach(item.text, item.pointsize) <= area.width(),
                         qPrintable(item.text));
                if (item.text.startsWith(u'床'))
                    QVERIFY(item.text.endsWith(u'…'));
            }
        }

        sheet.lines.assign(70, {QStringLiteral("居間"), QStringLiteral("床"), 1, false});
        pages = planpages(sheet, area, twentyeach);
        QVERIFY(pages.size() >= 2);
        int squares = 0;
        for (const shared::drawing::Page &page : pages) {
            squares += squaresof(page);
            for (const Item &item : page)
                QVERIFY(item.from.y() <= area.height() && item.to.y() <= area.height());
        }
        QCOMPARE(squares, 70);
        QVERIFY(
            textsof(pages.front()).first().endsWith(QStringLiteral("（1/%1）").arg(pages.size())));
        QCOMPARE(textsof(pages.back()).last(), QStringLiteral("予定 45 分 / 予算 60 分"));
        QVERIFY(!textsof(pages.front()).contains(QStringLiteral("予定 45 分 / 予算 60 分")));
    }
};

SUITE_TEST_MAIN(CleaningplanTest)
#include "tst_cleaningplan.moc"
