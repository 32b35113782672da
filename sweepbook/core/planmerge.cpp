/*
 * Merges versions of the plan file so that each weekday value of "minutes=" counts as its own
 * setting. Each input goes through splitminutes, the shared ini merge runs on the split texts, and
 * joined puts the split lines back together with joinminutes. placementkeys is built from the
 * unsplit texts. plannames gives the split keys weekday captions and shows their values as
 * minutes.
 */
#include "sweepbook/core/planmerge.h"

#include "shared/core/mergeinput.h"
#include "shared/core/settingslines.h"
#include "shared/core/textfile.h"

namespace sweepbook {

namespace {

using shared::merge::TextMerge;

const QString minuteskey = QStringLiteral("minutes");
const QChar partmark(u'\x01');

// For the merge, the line "minutes=30,45,…" becomes one line for each value, keyed by the
// value's place: "\x01" + place + "\x01" before the key's name, "=" + value after it. No line of
// the file holds that mark, and blanks around the key stay where they were written.
QString splitminutes(const QString &text)
{
    QStringList lines;
    for (const QString &line : shared::textfile::splitlines(text)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 || line.trimmed().startsWith(u'[') ||
            shared::settingslines::asciilower(QStringView(line).left(equals).trimmed()) !=
                minuteskey) {
            lines.append(line);
            continue;
        }
        // The key's trimmed text equals "minutes", so its first case-insensitive match is the key
        // itself. Blanks before it, the key's own letter case and any blanks before "=" all
        // survive the split.
        const qsizetype name = line.indexOf(minuteskey, 0, Qt::CaseInsensitive);
        const QStringList values = line.mid(equals + 1).split(u',');
        for (qsizetype i = 0; i < values.size(); ++i)
            lines.append(line.left(name) + partmark + QString::number(i) + partmark +
                         line.mid(name, equals - name) + u'=' + values[i]);
    }
    return shared::textfile::crlfjoin(lines);
}

// The values of a split line, in their places, back on one line.
QString joinminutes(const QString &text)
{
    QStringList lines;
    QString key;
    QStringList values;
    qsizetype last = -1;
    const auto close = [&] {
        if (last >= 0)
            lines.append(key + u'=' + values.join(u','));
        values.clear();
        last = -1;
    };
    for (const QString &line : shared::textfile::splitlines(text)) {
        const qsizetype equals = line.indexOf(u'=');
        const qsizetype first = line.left(equals).indexOf(partmark);
        const qsizetype second = first < 0 ? -1 : line.left(equals).indexOf(partmark, first + 1);
        bool split = false;
        const qsizetype place = line.mid(first + 1, second - first - 1).toLongLong(&split);
        if (second < 0 || !split) {
            close();
            lines.append(line);
            continue;
        }
        // A place that does not rise, such as 0 after 6, means a second "minutes" line follows, so
        // the current group is closed first.
        if (place <= last)
            close();
        // The key is rebuilt from the group's first line: the text before the first mark plus the
        // text between the second mark and "=".
        if (last < 0)
            key = line.left(first) + line.mid(second + 1, equals - second - 1);
        values.append(line.mid(equals + 1));
        last = place;
    }
    close();
    return shared::textfile::crlfjoin(lines);
}

// Only the text is rewritten; every other member of the merge result is returned as it was.
TextMerge joined(TextMerge &&merge)
{
    merge.text = joinminutes(merge.text);
    return std::move(merge);
}

} // namespace

TextMerge mergeplan(const QString &base, const QString &ours, const QString &theirs)
{
    return joined(shared::merge::threewayini(splitminutes(base), splitminutes(ours),
                                             splitminutes(theirs),
                                             shared::merge::placementkeys({base, ours, theirs})));
}

TextMerge mergeplancopy(const QString &file, const QString &copy, shared::merge::Side newer)
{
    return joined(shared::merge::twowayini(splitminutes(file), splitminutes(copy), newer,
                                           shared::merge::placementkeys({file, copy})));
}

shared::merge::Names plannames(const QString &ours, const QString &theirs)
{
    static const QString days[] = {QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"),
                                   QStringLiteral("水"), QStringLiteral("木"), QStringLiteral("金"),
                                   QStringLiteral("土")};
    QHash<QString, QString> captions;
    for (int i = 0; i < 7; ++i)
        captions.insert(partmark + QString::number(i) + partmark + minuteskey,
                        days[i] + QStringLiteral("曜日の予算"));
    shared::merge::Names names = shared::merge::settingsnames(captions, ours, theirs);
    const auto plain = names.value;
    // plain is captured by value because names.value is replaced here; a split key's value is
    // shown trimmed, followed by " 分".
    names.value = [plain](const QString &key, qsizetype field, const QString &value) {
        if (key.contains(partmark))
            return QStringLiteral("%1 分").arg(value.trimmed());
        return plain(key, field, value);
    };
    return names;
}

} // namespace sweepbook
