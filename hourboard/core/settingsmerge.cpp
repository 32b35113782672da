/*
 * Merges the settings texts key by key, three-way against a base or two-way with a conflict copy,
 * giving both merges the placement keys found in the texts passed in. The notice's names wrap the
 * shared ones so that check marks read as オン and オフ.
 */
#include "hourboard/core/settingsmerge.h"

#include "shared/core/mergeinput.h"

namespace hourboard {

shared::merge::TextMerge mergesettings(const QString &base, const QString &ours,
                                       const QString &theirs)
{
    return shared::merge::threewayini(base, ours, theirs,
                                      shared::merge::placementkeys({base, ours, theirs}));
}

shared::merge::TextMerge mergesettingscopy(const QString &file, const QString &copy,
                                           shared::merge::Side newer)
{
    return shared::merge::twowayini(file, copy, newer, shared::merge::placementkeys({file, copy}));
}

shared::merge::Names settingnames(const QString &ours, const QString &theirs)
{
    const QHash<QString, QString> captions{
        {QStringLiteral("timestart"), QStringLiteral("表示する時間の始め")},
        {QStringLiteral("timeend"), QStringLiteral("表示する時間の終わり")},
        {QStringLiteral("totalgraph"), QStringLiteral("総合グラフを表示")},
        {QStringLiteral("keisengraph"), QStringLiteral("罫線を表示")},
        {QStringLiteral("timelong"), QStringLiteral("時間数を表示")},
        {QStringLiteral("notify"), QStringLiteral("開始を通知する")},
    };
    shared::merge::Names names = shared::merge::settingsnames(captions, ours, theirs);
    const auto plain = names.value;
    // The shared value formatter is captured by copy and still handles every value that is not a
    // check mark.
    names.value = [plain](const QString &key, qsizetype field, const QString &value) {
        // Blanks and case are ignored, so " true " and "True" both show as オン and "false" as オフ;
        // any other value, of any key, falls through to the shared formatter.
        const QString mark = value.trimmed().toUpper();
        if (mark == QLatin1String("TRUE"))
            return QStringLiteral("オン");
        if (mark == QLatin1String("FALSE"))
            return QStringLiteral("オフ");
        return plain(key, field, value);
    };
    return names;
}

} // namespace hourboard
