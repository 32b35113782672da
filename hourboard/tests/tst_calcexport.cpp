// The page handed to the spreadsheet program, read by the real one: "daysche.csv" as the
// window writes it, opened by LibreOffice Calc (headless, with a profile of its own) with the
// import options the program passes it, keeps its Japanese text and its three columns.

#include "hourboard/tests/timewindow.h"
#include "shared/core/dates.h"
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
