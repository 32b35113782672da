/*
 * Decodes a version of a data file from code page 932 and turns any lost byte into a problem that
 * blocks merging; the settings variant then checks every line and quotes the first one that fails.
 * placementkeys walks every given settings text and collects, once each and in the order first
 * met, the lowered key names that end in a placement word.
 */
#include "shared/core/mergeinput.h"

#include "shared/core/cp932.h"
#include "shared/core/quoted.h"
#include "shared/core/settingslines.h"
#include "shared/core/textfile.h"

#include <algorithm>

namespace shared::merge {

namespace {

bool issettingsline(const QString &line)
{
    // The test runs on the trimmed line, so a line of only blanks counts as empty and " =x" has
    // its "=" at 0 and fails.
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return true;
    if (trimmed.startsWith(u'['))
        return trimmed.endsWith(u']');
    // The "=" needs at least one character before it: "=x" gives 0 and "abc" gives -1, and both
    // fail.
    const qsizetype equals = trimmed.indexOf(u'=');
    return equals > 0;
}

} // namespace

TextVersion textversion(const QByteArray &bytes)
{
    bool lossy = false;
    TextVersion version{cp932::decode(bytes, &lossy), {}};
    if (lossy)
        version.problem = QStringLiteral("シフトJISとして読めない文字があります。");
    return version;
}

TextVersion settingsversion(const QByteArray &bytes)
{
    TextVersion version = textversion(bytes);
    // A text that was not decoded in full keeps the decoding reason; its lines are not checked.
    if (!version.readable())
        return version;
    const QStringList lines = textfile::splitlines(version.text);
    // The search stops at the first failing line, so only that line is quoted, shortened by
    // quoted.
    const auto odd = std::find_if_not(lines.begin(), lines.end(), issettingsline);
    if (odd != lines.end())
        version.problem =
            QStringLiteral("設定として読めない行があります: 「%1」").arg(quoted(*odd));
    return version;
}

QStringList placementkeys(const QStringList &texts)
{
    static const QStringView endings[] = {u"left", u"top", u"width", u"height", u"state"};
    QStringList names;
    for (const QString &text : texts) {
        for (const QString &line : textfile::splitlines(text)) {
            const qsizetype equals = line.indexOf(u'=');
            // Lines with no name before "=" are skipped, and so are section lines, even one that
            // holds "=".
            if (equals <= 0 || line.trimmed().startsWith(u'['))
                continue;
            const QString name =
                settingslines::asciilower(QStringView(line).left(equals).trimmed());
            // The test is a plain suffix match, so "dialtop" matches through "top", and so would
            // "desktop".
            const bool placement = std::any_of(std::begin(endings), std::end(endings),
                                               [&](QStringView end) { return name.endsWith(end); });
            if (placement && !names.contains(name))
                names.append(name);
        }
    }
    return names;
}

} // namespace shared::merge
