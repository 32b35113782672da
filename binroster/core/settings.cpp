#include "binroster/core/settings.h"

#include "shared/core/numbers.h"
#include "shared/core/programfolder.h"
#include "shared/core/quoted.h"
#include "shared/core/textfile.h"

#include <QStringList>

namespace binroster {

namespace {

// The rule a line names ("7=…"), or −1. Lines beginning "07=" or "24=" name no rule.
int ruleindex(const QString &line)
{
    for (int i = 0; i < rulecount; ++i) {
        if (line.startsWith(QString::number(i) + u'='))
            return i;
    }
    return -1;
}

// The lines the file holds besides keys and rules, which say nothing: its header and its
// section lines.
bool isframeline(const QString &line)
{
    const QString simple = line.simplified();
    return simple.compare(QStringLiteral("for Binroster"), Qt::CaseInsensitive) == 0 ||
           simple.compare(QStringLiteral("[window]"), Qt::CaseInsensitive) == 0 ||
           simple.compare(QStringLiteral("[setting]"), Qt::CaseInsensitive) == 0;
}

QString lineinnotice(qsizetype index, const QString &line)
{
    return QStringLiteral("%1 行目「%2」").arg(index + 1).arg(shared::quoted(line));
}

} // namespace

QString settingspath(const QString &folder)
{
    return shared::infolder(folder, QStringLiteral("binroster.ini"));
}

LoadResult parsesettings(const QString &text, RuleTable &table)
{
    LoadResult result;
    WindowSettings window;
    // Lines that are neither a key, a rule nor the file's frame: not taken, and not written
    // again, so the user is told and the file kept as it was.
    QStringList unread;
    const QStringList lines = shared::textfile::splitlines(text);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString &line = lines[n];
        if (line.isEmpty())
            continue;
        const bool windowkey = shared::settingslines::readwindowkey(line, window);
        const int index = ruleindex(line);
        if (index < 0) {
            if (!windowkey && !isframeline(line))
                unread.append(lineinnotice(n, line));
            continue;
        }
        const QString rest = shared::settingslines::asciilower(
            QStringView(line).mid(QString::number(index).size() + 1));
        const qsizetype comma = rest.indexOf(u',');
        if (comma < 0) {
            // Entries read so far keep their values; the window is left as it is.
            result.status = LoadResult::Status::Partial;
            result.problem = QStringLiteral("%1に「,」がないため、この行から後を読めませんでした。")
                                 .arg(lineinnotice(n, line));
            return result;
        }
        Rule &rule = table[std::size_t(index)];
        rule.choice = shared::leadingnumber(QStringView(rest).left(comma));
        rule.text = rest.mid(comma + 1);
    }
    result.status = LoadResult::Status::Complete;
    result.window = window;
    if (!unread.isEmpty()) {
        constexpr qsizetype named = 3;
        result.status = LoadResult::Status::Partial;
        result.problem =
            QStringLiteral("設定として読めない行が %1 行あり、読み飛ばしました: %2%3。")
                .arg(unread.size())
                .arg(unread.mid(0, named).join(QStringLiteral("、")))
                .arg(unread.size() > named ? QStringLiteral(" ほか") : QString());
    }
    return result;
}

LoadResult loadsettings(shared::GuardedFile &file, RuleTable &table, const QDateTime &now)
{
    const QString text = file.read(now);
    if (file.status() == LoadResult::Status::Missing ||
        file.status() == LoadResult::Status::Unreadable)
        return {file.status(), {}, file.problem()};
    LoadResult result = parsesettings(text, table);
    if (result.status == LoadResult::Status::Partial)
        file.markpartial(result.problem, now);
    result.status = file.status();
    result.problem = file.problem();
    return result;
}

QString settingstext(const RuleTable &table, const WindowSettings &window, bool minimised)
{
    WindowSettings written = window;
    written.state = minimised ? 1 : 0;
    QStringList lines{QString(), QStringLiteral("  for  Binroster  "), QString(),
                      QStringLiteral("[window]")};
    lines << shared::settingslines::placementlines(written);
    lines << QStringLiteral("[setting]");
    for (int i = 0; i < rulecount; ++i) {
        const Rule &rule = table[std::size_t(i)];
        lines << QString::number(i) + u'=' + shared::numbertext(rule.choice) + u',' + rule.text;
    }
    lines << QString(); // the text ends with two line ends
    return shared::textfile::crlfjoin(lines);
}

} // namespace binroster
