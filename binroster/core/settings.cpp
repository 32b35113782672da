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

} // namespace

QString settingspath(const QString &folder)
{
    return shared::infolder(folder, QStringLiteral("binroster.ini"));
}

LoadResult parsesettings(const QString &text, RuleTable &table)
{
    LoadResult result;
    WindowSettings window;
    const QStringList lines = shared::textfile::splitlines(text);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString &line = lines[n];
        if (line.isEmpty())
            continue;
        shared::settingslines::readwindowkey(line, window);
        const int index = ruleindex(line);
        if (index < 0)
            continue;
        const QString rest = shared::settingslines::asciilower(
            QStringView(line).mid(QString::number(index).size() + 1));
        const qsizetype comma = rest.indexOf(u',');
        if (comma < 0) {
            // Entries read so far keep their values; the window is left as it is.
            result.status = LoadResult::Status::Partial;
            result.problem =
                QStringLiteral("%1 行目「%2」に「,」がないため、この行から後を読めませんでした。")
                    .arg(n + 1)
                    .arg(shared::quoted(line));
            return result;
        }
        Rule &rule = table[std::size_t(index)];
        rule.choice = shared::leadingnumber(QStringView(rest).left(comma));
        rule.text = rest.mid(comma + 1);
    }
    result.status = LoadResult::Status::Complete;
    result.window = window;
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
