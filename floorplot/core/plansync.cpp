/*
 * Decides what this window takes in when another program changes the plan file or its underlay
 * file, or leaves a conflict copy, and builds the notices for each case. A plan is only ever taken
 * whole: readplanversion gives a version or the reason it cannot be used, and matchingshape finds
 * a row of the window in that version again. Underlay versions are parsed and written back in this
 * program's own form, so that the shared library's three-way and two-way text merges compare
 * values rather than spelling. Each merged text is then parsed once more to give the underlay that
 * results.
 */
#include "floorplot/core/plansync.h"

#include "floorplot/core/planfile.h"
#include "shared/core/mergeinput.h"
#include "shared/core/mergenotice.h"
#include "shared/core/syncsteps.h"

#include <QFileInfo>
#include <QHash>

namespace floorplot {

namespace {

using shared::SyncNotice;
using shared::syncnotice::lines;

QString nameof(const QString &path)
{
    return QFileInfo(path).fileName();
}

// An underlay file's version in the form this program writes, so that the three versions of
// a merge differ only where their values do; why it cannot be merged, otherwise.
struct UnderlayVersion
{
    std::optional<Underlay> underlay;
    QString text;
    QString problem;
};

// No underlay gives empty text, so a missing file or base merges as an empty one.
QString canonical(const std::optional<Underlay> &underlay, const QString &planfolder)
{
    return underlay ? underlaytext(*underlay, planfolder) : QString();
}

UnderlayVersion underlayversion(const QString &text, const QString &planfolder)
{
    const ParsedUnderlay parsed = parseunderlay(text, planfolder);
    // Any unreadable line makes the whole version unusable, and all its problems are joined into
    // one reason.
    if (!parsed.problems.isEmpty())
        return {{}, {}, QStringLiteral("読めない行: ") + parsed.problems.join(u'、')};
    return {parsed.underlay, canonical(parsed.underlay, planfolder), {}};
}

UnderlayVersion underlayversion(const QByteArray &bytes, const QString &planfolder)
{
    // The bytes are first decoded by the library's settings reading, which can fail with its own
    // reason.
    const shared::merge::TextVersion version = shared::merge::settingsversion(bytes);
    if (!version.readable())
        return {{}, {}, version.problem};
    return underlayversion(version.text, planfolder);
}

UnderlayVersion underlayversion(const shared::textfile::ReadResult &file, const QString &planfolder)
{
    if (!file.ok)
        return {{}, {}, file.error};
    return underlayversion(file.bytes, planfolder);
}

shared::merge::Names underlaynames(const QString &ours, const QString &theirs)
{
    // Keys of the underlay text are mapped to the captions that merge notices show for them; ours
    // and theirs name the two sides.
    const QHash<QString, QString> captions = {
        {QStringLiteral("picture"), QStringLiteral("絵")},
        {QStringLiteral("metresperpixel"), QStringLiteral("縮尺 (m/画素)")},
        {QStringLiteral("left"), QStringLiteral("左端 (m)")},
        {QStringLiteral("top"), QStringLiteral("上端 (m)")},
        {QStringLiteral("strength"), QStringLiteral("濃さ")}};
    return shared::merge::settingsnames(captions, ours, theirs);
}

} // namespace

PlanVersion readplanversion(const shared::textfile::ReadResult &file)
{
    if (!file.ok)
        return {{}, file.error};
    // A text with characters that could not be decoded is refused rather than used with them lost.
    if (file.lossy)
        return {{}, QStringLiteral("シフトJISとして読めない文字があります。")};
    // The lines are joined again with CR LF, the line end that plan files are written with, before
    // parsing.
    const QString text = shared::textfile::splitlines(file.text).join(QStringLiteral("\r\n"));
    std::optional<ParsedPlan> parsed = parseplanfile(text);
    if (!parsed)
        return {{}, QStringLiteral("図面のファイルとして読める形式ではありません。")};
    // Where parseplanfile keeps the shapes it could read, a version with any unreadable part is
    // refused whole here.
    if (parsed->unreadable > 0)
        return {{},
                QStringLiteral("読めない図形のデータが %1 か所あります。").arg(parsed->unreadable)};
    const std::size_t shapes = parsed->content.shapes.size();
    // A version with more shapes than the table can hold is refused as well.
    if (shapes > std::size_t(maximumrows))
        return {{},
                QStringLiteral("図形が %1 個あります。開ける図形は %2 個までです。")
                    .arg(shapes)
                    .arg(maximumrows)};
    return {std::move(parsed->content), {}};
}

int matchingshape(const Plan &plan, int row, const PlanContent &content)
{
    if (row < 1 || row > plan.shapecount() || !plan.islive(row))
        return 0;
    const QString &name = plan.row(row).name;
    // Example: with live rows A, B, A and the row 3 asked for, before is 1; in content A, B, A the
    // first A only counts down and B is passed without counting, so the third entry, 3, is
    // returned.
    int before = 0; // live shapes of that name before the row
    for (int i = 1; i < row; ++i) {
        if (plan.islive(i) && plan.row(i).name == name)
            ++before;
    }
    for (std::size_t i = 0; i < content.shapes.size(); ++i) {
        if (content.shapes[i].row.name == name && before-- == 0)
            return int(i) + 1;
    }
    return 0;
}

SyncNotice planreloaded(const QString &planpath)
{
    return shared::syncnotice::readagain(planpath);
}

SyncNotice planunreadable(const QString &planpath, const QString &problem)
{
    return {QStringLiteral("ほかのプログラムが変更した %1 を読めないため、表示はそのままです。")
                .arg(nameof(planpath)),
            lines({problem, QStringLiteral("保存するときは、変更されたファイルを写しとして"
                                           "残してから保存します。")}),
            {}};
}

SyncNotice planchangedhere(const QString &planpath)
{
    return {QStringLiteral("ほかのプログラムが %1 を変更しました。この画面の図面は保存されて"
                           "いません。")
                .arg(nameof(planpath)),
            QStringLiteral("「読み直す」: 変更された図面を表示します。この画面の図面は写しとして"
                           "残し、元に戻すでも戻せます。\n"
                           "「この画面の図面を残す」: 次の保存でこの画面の図面を保存します。"
                           "変更された図面は写しとして残します。"),
            {}};
}

PlanCopy plancopy(const shared::conflictcopies::Copy &copy)
{
    // The copy is only read to check that it is a plan; the flag is true only when it reads as
    // one, and nothing here changes the copy.
    const PlanVersion version = readplanversion(shared::textfile::read(copy.path));
    const QString name = nameof(copy.path);
    const QString origin = shared::conflictcopies::origin(copy);
    if (!version.content) {
        return {{QStringLiteral("図面の競合コピー %1 (%2) を読めないため、そのまま残しました。")
                     .arg(name, origin),
                 version.problem,
                 {}},
                false};
    }
    return {{QStringLiteral("図面の競合コピー %1 (%2) があります。").arg(name, origin),
             QStringLiteral("図面は図形ごとにはまとめません。競合コピーはそのまま残してあります。"
                            "新しいウィンドウで開いて見比べられます: %1")
                 .arg(copy.path),
             {}},
            true};
}

UnderlayOutcome takeunderlaychange(shared::GuardedFile &file, const shared::FileChange &change,
                                   const std::optional<Underlay> &inmemory,
                                   const QString &planfolder, const QDateTime &now)
{
    const QString name = nameof(file.path());
    // A change that cannot be read keeps the window's underlay, is not adopted and is reported.
    const UnderlayVersion theirs = underlayversion(change.now, planfolder);
    if (!theirs.problem.isEmpty()) {
        return {false, inmemory, false,
                shared::syncnotice::unreadablechange(file.path(), theirs.problem)};
    }
    // A base that cannot be read counts as no underlay: what both hold is then kept as ours.
    const UnderlayVersion base =
        change.baseknown ? underlayversion(change.base, planfolder) : UnderlayVersion{};
    // When the window holds what the base held, it has nothing of its own to keep, so the change
    // is adopted whole; this path also covers a base and a window that both hold no underlay.
    if (base.problem.isEmpty() && base.underlay == inmemory) {
        file.adopt(change.now);
        return {theirs.underlay != inmemory, theirs.underlay, true,
                shared::syncnotice::readagain(file.path())};
    }
    // Otherwise base, window and change are merged three ways as canonical text.
    const shared::merge::TextMerge merged =
        shared::merge::threewayini(base.text, canonical(inmemory, planfolder), theirs.text);
    const UnderlayVersion result = underlayversion(merged.text, planfolder);
    const SyncNotice notice = shared::sync::changemerged(
        file, change, merged.events, underlaynames(shared::sync::here, shared::sync::otherprogram),
        now);
    // The change is taken in (adopted) unless what only it held could not be kept as a copy.
    const bool adopted = !shared::merge::dropped(merged.events, shared::merge::Side::Theirs) ||
                         !notice.keptcopy.isEmpty();
    // The first value tells whether the window's underlay changes. The third holds only when the
    // change was adopted and the merge gave exactly the change's underlay.
    return {result.underlay != inmemory, result.underlay,
            adopted && result.underlay == theirs.underlay, notice};
}

UnderlayOutcome mergeunderlaycopy(shared::GuardedFile &file,
                                  const shared::conflictcopies::Copy &copy,
                                  const std::optional<Underlay> &inmemory,
                                  const QString &planfolder, const QDateTime &now)
{
    const QString name = nameof(file.path());
    // Every refusal keeps the window's underlay and leaves the copy, with a notice of the reason.
    const auto leftasitis = [&](const QString &why) {
        return UnderlayOutcome{false, inmemory, false,
                               shared::syncnotice::copyleft(copy.path, why)};
    };
    // The copy is read with the size limit for settings files.
    const shared::textfile::ReadResult read =
        shared::textfile::read(copy.path, shared::textfile::settingsfilelimit);
    const UnderlayVersion theirs = underlayversion(read, planfolder);
    if (!theirs.problem.isEmpty())
        return leftasitis(theirs.problem);
    // The merge needs the file's last known bytes as our side; without them the copy is left.
    if (!file.isknown())
        return leftasitis(QStringLiteral("%1 を読めません。").arg(name));
    const UnderlayVersion ours = underlayversion(file.knownbytes(), planfolder);
    if (!ours.problem.isEmpty())
        return leftasitis(QStringLiteral("%1 を読めません (%2)。").arg(name, ours.problem));

    // The side passed to the two-way merge is the copy when it is newer than the file, the file
    // otherwise.
    const bool copynewer = shared::sync::copyisnewer(file, read);
    const shared::merge::TextMerge merged = shared::merge::twowayini(
        ours.text, theirs.text,
        copynewer ? shared::merge::Side::Theirs : shared::merge::Side::Ours);
    const UnderlayVersion result = underlayversion(merged.text, planfolder);
    QString savenotice;
    // The file is written only when the merge changed its underlay; a failed write leaves the copy
    // and reports both the error and the write's notice.
    if (result.underlay != ours.underlay) {
        const shared::textfile::WriteResult written = file.write(result.text, now);
        savenotice = written.notice;
        if (!written.ok)
            return leftasitis(
                lines({QStringLiteral("%1 を保存できません (%2)。").arg(name, written.error),
                       savenotice}));
    }
    // What this window changed and has not saved yet stays, on top of the merged file.
    const UnderlayVersion inwindow = underlayversion(
        shared::merge::threewayini(ours.text, canonical(inmemory, planfolder), result.text).text,
        planfolder);

    // The third value holds when the window, with its own edits on top, now matches the file as
    // written.
    return {inwindow.underlay != inmemory, inwindow.underlay, inwindow.underlay == result.underlay,
            shared::sync::copymerged(copy, file.path(), merged.events,
                                     underlaynames(name, shared::sync::conflictcopy), savenotice,
                                     now)};
}

} // namespace floorplot
