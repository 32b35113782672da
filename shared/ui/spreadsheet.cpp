#include "shared/ui/spreadsheet.h"

#include "shared/core/desktopentry.h"
#include "shared/core/textfile.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <optional>

namespace shared::spreadsheet {

namespace {

struct Command
{
    QString program;
    QStringList arguments;
};

// Calc under one of the names it is installed by.
std::optional<Command> findcalc()
{
    const std::pair<const char *, QStringList> names[] = {
        {"localc", {}},
        {"libreoffice", {QStringLiteral("--calc")}},
        {"soffice", {QStringLiteral("--calc")}},
    };
    for (const auto &[name, arguments] : names) {
        const QString program = QStandardPaths::findExecutable(QLatin1String(name));
        if (!program.isEmpty())
            return Command{program, arguments};
    }
    return std::nullopt;
}

// The desktop entry the desktop opens ".csv" files with, as its file's text.
std::optional<QString> csventry()
{
    const QString xdgmime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgmime.isEmpty())
        return std::nullopt;
    QProcess query;
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start(xdgmime,
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/csv")});
    if (!query.waitForFinished(10000)) {
        query.kill();
        query.waitForFinished();
        return std::nullopt;
    }
    const QString id =
        QString::fromLocal8Bit(query.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
    if (id.isEmpty() || id.contains(u'/'))
        return std::nullopt;
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    // A desktop entry is a few lines: nothing larger, and nothing but a file, is read.
    constexpr qint64 largestentry = 1024 * 1024;
    const textfile::ReadResult entry = textfile::readbytes(path, largestentry);
    if (path.isEmpty() || !entry.ok)
        return std::nullopt;
    return QString::fromUtf8(entry.bytes);
}

// The desktop's program for ".csv" files, opening the files given.
std::optional<Command> desktopcommand(const QStringList &files)
{
    const std::optional<QString> entry = csventry();
    if (!entry)
        return std::nullopt;
    const std::optional<QString> exec = desktopentry::execline(*entry);
    if (!exec)
        return std::nullopt;
    QStringList arguments = desktopentry::execarguments(*exec, files);
    if (arguments.isEmpty())
        return std::nullopt;
    QString program = arguments.takeFirst();
    if (!QFileInfo(program).isAbsolute())
        program = QStandardPaths::findExecutable(program);
    if (program.isEmpty())
        return std::nullopt;
    return Command{program, arguments};
}

platform::LaunchResult noprogram()
{
    return {false, QStringLiteral("表計算ソフトが見つかりません。\n"
                                  "LibreOffice Calc をインストールするか、.csv ファイルを開く"
                                  "プログラムをデスクトップに設定してください。")};
}

} // namespace

QString calcimportfilter()
{
    // The options, in Calc's order: field separator 44 (","); no text delimiter (the files
    // quote nothing, and a " belongs to the text); character set 60 (code page 932); from line
    // 1; the format of each column, 2 (text) for every column Calc has, so that a date, a time
    // or a number such as "007" stays the text it is; the language (the system's); quoted
    // fields as text: no; special numbers: not detected. A save that keeps the file's format
    // writes with the same options, so the file comes back in its own form.
    constexpr int calccolumns = 1024;
    QString columns;
    for (int column = 1; column <= calccolumns; ++column) {
        if (column > 1)
            columns += u'/';
        columns += QString::number(column) + QStringLiteral("/2");
    }
    return QStringLiteral("Text - txt - csv (StarCalc):44,,60,1,") + columns +
           QStringLiteral(",,false,false");
}

platform::LaunchResult start()
{
    std::optional<Command> command = findcalc();
    if (!command)
        command = desktopcommand({});
    if (!command)
        return noprogram();
    return platform::startdetached(command->program, command->arguments);
}

platform::LaunchResult opencsv(const QString &path)
{
    if (const std::optional<Command> calc = findcalc()) {
        return platform::startdetached(
            calc->program,
            calc->arguments +
                QStringList{QStringLiteral("--infilter=") + calcimportfilter(), path});
    }
    if (const std::optional<Command> desktop = desktopcommand({path}))
        return platform::startdetached(desktop->program, desktop->arguments);
    // Without the desktop's own query the desktop may still know a program for the file.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
        return platform::opendesktop(path);
    return noprogram();
}

} // namespace shared::spreadsheet
