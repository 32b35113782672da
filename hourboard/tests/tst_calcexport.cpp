// Files handed to the spreadsheet program, read by the real one (LibreOffice Calc, headless,
// with a profile of its own) with the import options the program passes it: "daysche.csv" as
// the window writes it keeps its Japanese text and its three columns, and "schedule.csv"
// saved by Calc the way a user's save keeps its format comes back with every record.

#include "hourboard/core/datafiles.h"
#include "hourboard/tests/timewindow.h"
#include "shared/core/dates.h"
#include "shared/testsupport/calc.h"
#include "shared/ui/platform.h"
#include "shared/ui/spreadsheet.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

using namespace hourboard;
using namespace hourboard::testing;
namespace platform = shared::platform;

namespace {

// The cells of a comma-separated line as Calc writes it: quoted texts, "" for a quote.
QStringList cells(const QString &line)
{
    QStringList found;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
            cell += u'"';
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            found << cell;
            cell.clear();
        } else {
            cell += c;
        }
    }
    return found << cell;
}

// Minutes after midnight of a time cell as Calc shows it ("17:30", "05:30:00 PM").
int minutes(const QString &cell)
{
    static const QRegularExpression time(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::\\d{2})?\\s*(AM|PM)?$"));
    const QRegularExpressionMatch match = time.match(cell.trimmed());
    if (!match.hasMatch())
        return -1;
    int hour = match.captured(1).toInt() % (match.capturedLength(3) > 0 ? 12 : 24);
    if (match.captured(3) == QLatin1String("PM"))
        hour += 12;
    return hour * 60 + match.captured(2).toInt();
}

} // namespace

class CalcExportTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Ten years of a household's records are handed to Calc with "アプリケーション終了、
    // エクセルで編集"; the user saves in Calc keeping the format. Every record is read back as
    // it was, and the next save writes the file byte for byte as before.
    void schedulecomesbackfromcalc()
    {
        const QString problem = testsupport::calcproblem();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QStringList records{
            QStringLiteral("2016/1/1,初詣,7:00,8:00,memo=\"おみくじ<BR>大吉\",end"),
            QStringLiteral("2016/12/31,大掃除,9,17,年越しそば,23:30,0:30,memo=\"\",end"),
            QStringLiteral("2017/3/4,007,9:30,11:00,=1+2,12:00,13:00,1e3,14:00,15:00,"
                           "memo=\"say \"hi\"\",end"),
            QStringLiteral("2018/2/28,夜勤,22:00,26:00,memo=\"仮眠 2時間\",end"),
            QStringLiteral("2019/7/7,七夕,19:00,21:00,memo=\"短冊;笹\",end"),
            QStringLiteral("2020/10/10,ｶﾗｵｹ～二次会,19:00,23:45,TRUE,1.50,-0,memo=\"～\",end"),
            QStringLiteral("2021/5/5, 子供の日 ,10:00,12:00,memo=\"<BR><BR>\",end"),
            QStringLiteral("2022/8/15,帰省,6:00,9:30,墓参り,10:00,11:00,昼食,11:30,13:00,"
                           "memo=\"新幹線 7:12発\",end"),
            QStringLiteral("2024/2/29,閏日,0:00,27:59,memo=\"4年に1度\",end"),
            QStringLiteral("2025/12/24,ケーキ予約,18:00,18:30,memo=\"\"\",end"),
        };
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv", records);
        const QByteArray before = testsupport::readbytes(dir.filePath("schedule.csv"));

        const QString failed = testsupport::calcsavekeepingformat(
            dir.filePath("schedule.csv"), shared::spreadsheet::calcimportfilter());
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        // Calc wrote each record as it was: no quotes, no dates or times of its own. It ends
        // its lines with LF and makes every row as long as the longest.
        const QByteArray saved = testsupport::readbytes(dir.filePath("schedule.csv"));
        QVERIFY(saved != before);
        QList<QByteArray> lines = saved.split('\n');
        lines.removeIf([](const QByteArray &line) { return line.isEmpty(); });
        QCOMPARE(lines.size(), records.size());
        for (qsizetype i = 0; i < records.size(); ++i) {
            QByteArray line = lines[i];
            while (line.endsWith(','))
                line.chop(1);
            QCOMPARE(line, testsupport::cp932(records[i]));
        }

        // The timetable reads every record, and writes the file in its own form again.
        DataFiles files(dir.path());
        Timetable timetable;
        const QDateTime now(QDate(2026, 1, 5), QTime(8, 0));
        files.datafileloader(timetable, now);
        QCOMPARE(files.schedulefile().status(), shared::GuardedFile::Status::Complete);
        QCOMPARE(timetable.schedulelines, records);
        QVERIFY(files.datafilewriter(timetable, now).ok());
        QCOMPARE(testsupport::readbytes(dir.filePath("schedule.csv")), before);
    }

    void calcreadsdaysche()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QFAIL("LibreOffice Calc (soffice) is missing; scripts/setup installs it");
        shared::clock::setfixedtoday(thursday);
        QTemporaryDir dir;
        writefile(dir.path(), "schedule.csv",
                  {QStringLiteral("2004/3/11,歯医者（予約）,9,17:30,ｶﾗｵｹ～二次会,19:00,23:45,"
                                  "memo=\"x\",end")});
        QStringList launched;
        platform::setstarthook([&launched](const QString &program, const QStringList &args) {
            launched = QStringList{program} + args;
            return platform::LaunchResult{true, {}};
        });
        {
            Window w(dir.path());
            w.trigger("mnuExcelcopy");
        }
        platform::setstarthook({});
        const QString daysche = dir.filePath("daysche.csv");
        // Calc is asked to open it with the import options.
        QCOMPARE(
            launched.mid(launched.size() - 2),
            (QStringList{QStringLiteral("--infilter=") + shared::spreadsheet::calcimportfilter(),
                         daysche}));

        // Calc reads it with those options and writes what it read as UTF-8.
        QTemporaryDir work;
        QProcess calc;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        calc.setProcessEnvironment(environment);
        calc.setProcessChannelMode(QProcess::MergedChannels);
        calc.start(soffice,
                   {QStringLiteral("-env:UserInstallation=") +
                        QUrl::fromLocalFile(work.filePath("profile")).toString(),
                    QStringLiteral("--headless"), QStringLiteral("--norestore"),
                    QStringLiteral("--infilter=") + shared::spreadsheet::calcimportfilter(),
                    QStringLiteral("--convert-to"),
                    QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"),
                    QStringLiteral("--outdir"), work.filePath("out"), daysche});
        QVERIFY(calc.waitForStarted());
        QVERIFY2(calc.waitForFinished(180000), "Calc did not finish within 3 minutes");
        QFile converted(work.filePath("out/daysche.csv"));
        QVERIFY2(converted.open(QIODevice::ReadOnly), calc.readAll().constData());
        QStringList lines = QString::fromUtf8(converted.readAll()).split(u'\n');
        lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });

        QCOMPARE(lines.size(), 3);
        const QStringList head = cells(lines[0]);
        QCOMPARE(head.size(), 3);
        QVERIFY2(QRegularExpression(QStringLiteral("^2004/0?3/11$")).match(head[0]).hasMatch(),
                 qPrintable(head[0]));
        QCOMPARE(head.mid(1), (QStringList{"in", "out"}));
        const QStringList first = cells(lines[1]);
        const QStringList second = cells(lines[2]);
        QCOMPARE(first.size(), 3);
        QCOMPARE(second.size(), 3);
        QCOMPARE(first[0], QStringLiteral("歯医者（予約）"));
        QCOMPARE(second[0], QStringLiteral("ｶﾗｵｹ～二次会"));
        QCOMPARE(minutes(first[1]), 9 * 60);
        QCOMPARE(minutes(first[2]), 17 * 60 + 30);
        QCOMPARE(minutes(second[1]), 19 * 60);
        QCOMPARE(minutes(second[2]), 23 * 60 + 45);
    }
};

SUITE_TEST_MAIN(CalcExportTest)
#include "tst_calcexport.moc"
