/*
 * Reads and writes the text of the settings file. readsettings checks each non-empty line for the
 * window keys, the two hour keys and the three check-mark keys, and collects the lines that match
 * none of them. settingstext writes the same keys back in a fixed order under "[window]" and joins
 * them with CR LF. unreadsettings turns the collected lines into the message the user sees.
 */
#include "hourboard/core/timesettings.h"

#include "shared/core/numbers.h"
#include "shared/core/programfolder.h"
#include "shared/core/quoted.h"
#include "shared/core/textfile.h"

namespace hourboard {

namespace {

using shared::settingslines::keyvalue;

// The spelling the file gets for a check mark. readsettings accepts it in any letter case.
QString truefalse(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QString settingspath(const QString &folder)
{
    return shared::infolder(folder, QStringLiteral("schedule.ini"));
}

TimeSettings readsettings(const QString &text)
{
    TimeSettings settings;
    std::optional<QString> totalgraph, keisengraph, timelong;
    // Each text key paired with the variable that takes its value, so that one loop handles all
    // three keys.
    const struct
    {
        QStringView key;
        std::optional<QString> *value;
    } textkeys[] = {
        {u"totalgraph=", &totalgraph},
        {u"keisengraph=", &keisengraph},
        {u"timelong=", &timelong},
    };
    for (const QString &line : shared::textfile::splitlines(text)) {
        if (line.isEmpty())
            continue;
        // read starts true only when a window key matched. Every later match also sets it, so a
        // line ends up in unread only when no key matched it.
        bool read = shared::settingslines::readwindowkey(line, settings.window);
        if (const auto value = keyvalue(line, u"timestart=")) {
            // Only the hour's leading number is kept, and it is stored as decimal text.
            settings.timestart = shared::numbertext(shared::leadingnumber(*value));
            read = true;
        }
        if (const auto value = keyvalue(line, u"timeend=")) {
            settings.timeend = shared::numbertext(shared::leadingnumber(*value));
            read = true;
        }
        for (const auto &textkey : textkeys) {
            if (const auto value = keyvalue(line, textkey.key)) {
                *textkey.value = *value;
                read = true;
            }
        }
        // The section line holds no key, but it is written back anyway, so it is not reported as
        // unread.
        if (!read && line.trimmed() != QLatin1String("[window]"))
            settings.unread << line;
    }
    const auto checked = [](const std::optional<QString> &value) {
        // A missing key, or any value other than "TRUE" in some letter case, leaves the check mark
        // off.
        return value && value->toUpper() == QLatin1String("TRUE");
    };
    settings.options = {checked(totalgraph), checked(keisengraph), checked(timelong)};
    return settings;
}

QString unreadsettings(const QStringList &unread)
{
    if (unread.isEmpty())
        return {};
    return QStringLiteral("設定として読めない行が %1 件あります。次の保存では書き残されません。\n"
                          "最初の行: %2")
        .arg(unread.size())
        .arg(shared::quoted(unread.first()));
}

QString settingstext(const shared::settingslines::WindowKeys &window, const HourRange &range,
                     const DisplayOptions &options)
{
    // The text opens with an empty line before the section line, and two empty strings close the
    // list.
    QStringList lines{QString(), QStringLiteral("[window]")};
    lines << shared::settingslines::placementlines(window)
          << shared::settingslines::stateline(window)
          << QStringLiteral("timestart=") + shared::numbertext(range.hourstart)
          << QStringLiteral("timeend=") + shared::numbertext(range.hourend)
          << QStringLiteral("totalgraph=") + truefalse(options.totalgraph)
          << QStringLiteral("keisengraph=") + truefalse(options.keisengraph)
          << QStringLiteral("timelong=") + truefalse(options.timelong) << QString() << QString();
    return shared::textfile::crlfjoin(lines);
}

} // namespace hourboard
