/*
 * Reads and writes the text of "hourboard.ini" for the notify option alone. keyvalue matches
 * "notify=" at the start of a trimmed line in any case, and both the reader and the writer use it,
 * so they agree on which lines are option lines. The reader lets the last readable value win. The
 * writer edits the text as read, line by line, so lines it does not know survive.
 */
#include "hourboard/core/boardoptions.h"

#include "shared/core/programfolder.h"
#include "shared/core/textfile.h"

#include <QStringList>
#include <algorithm>
#include <optional>

namespace hourboard {

namespace {

const QString section = QStringLiteral("[hourboard]");
const QString notifykey = QStringLiteral("notify=");

// The value of the line when the key begins it (after blanks), in any letter case.
std::optional<QString> keyvalue(const QString &line, const QString &key)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(key, Qt::CaseInsensitive))
        return std::nullopt;
    return trimmed.mid(key.size());
}

QString truefalse(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QString boardoptionspath(const QString &folder)
{
    return shared::infolder(folder, QStringLiteral("hourboard.ini"));
}

BoardOptions readboardoptions(const QString &text)
{
    BoardOptions options;
    for (const QString &line : shared::textfile::splitlines(text)) {
        const std::optional<QString> value = keyvalue(line, notifykey);
        if (!value)
            continue;
        // Each readable value overwrites the one before, so the last valid line decides; a value
        // such as "yes" keeps what earlier lines set, or the default.
        const QString word = value->trimmed().toUpper();
        if (word == QLatin1String("TRUE"))
            options.notify = true;
        else if (word == QLatin1String("FALSE"))
            options.notify = false;
    }
    return options;
}

QString boardoptionstext(const QString &read, const BoardOptions &options)
{
    QStringList lines = shared::textfile::splitlines(read);
    const QString notifyline = notifykey + truefalse(options.notify);
    // Only the last notify line is rewritten, the one the reader takes its value from; earlier
    // notify lines are left as they are.
    qsizetype last = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (keyvalue(lines[i], notifykey))
            last = i;
    }
    if (last >= 0) {
        lines[last] = notifyline;
    } else {
        // With no notify line, the new one goes right after the first section header, matched
        // trimmed and in any case; with no header either, both are appended at the end.
        const auto found = std::find_if(lines.begin(), lines.end(), [](const QString &line) {
            return line.trimmed().compare(section, Qt::CaseInsensitive) == 0;
        });
        if (found != lines.end())
            lines.insert(found + 1, notifyline);
        else
            lines << section << notifyline;
    }
    return shared::textfile::crlfjoin(lines);
}

} // namespace hourboard
