// "binroster.ini" as the main window's load reads it, written back as its unload writes it
// and read again: every rule and the window's placement come back as they were read, but for
// a size of 540 twips, which the file keeps with no value. Window keys count anywhere in a
// line, so a rule whose text holds one ("maintop=") places the window on the next start.

#include "binroster/core/settings.h"
#include "shared/core/cp932.h"
#include "shared/core/numbers.h"
#include "shared/fuzz/fuzzcheck.h"

namespace {

using namespace binroster;
using shared::numbertext;

QString ruletext(const RuleTable &table)
{
    QString text;
    for (const Rule &rule : table)
        text += numbertext(rule.choice) + u',' + rule.text + u'\x1f';
    return text;
}

QString placementtext(const WindowSettings &w)
{
    const auto size = [](double twips) { return numbertext(twips == 540 ? 0 : twips); };
    return numbertext(w.left) + u' ' + numbertext(w.top) + u' ' + size(w.width) + u' ' +
           size(w.height);
}

// Whether a rule's text holds a window key, which the next reading takes for the window's.
bool holdswindowkey(const RuleTable &table)
{
    for (const Rule &rule : table) {
        for (const char *key : {"mainleft=", "maintop=", "mainwidth=", "mainheight="}) {
            if (rule.text.contains(QLatin1String(key), Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

QString aswritten(const QString &text)
{
    QString written = text;
    written.replace(QChar::ReplacementCharacter, u'?');
    return written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    RuleTable read;
    const LoadResult loaded =
        parsesettings(shared::cp932::decode(fuzzsupport::bytesof(data, size)), read);
    const WindowSettings window = loaded.window.value_or(WindowSettings{});

    const QString written = settingstext(read, window, false);
    RuleTable again;
    const LoadResult reloaded =
        parsesettings(shared::cp932::decode(shared::cp932::encode(written)), again);
    FUZZ_CHECK(reloaded.status == LoadResult::Status::Complete);
    FUZZ_CHECK(reloaded.window.has_value());
    FUZZ_CHECK_EQUAL_TEXT(ruletext(again), aswritten(ruletext(read)));
    if (!holdswindowkey(read))
        FUZZ_CHECK_EQUAL_TEXT(placementtext(*reloaded.window), placementtext(window));
    return 0;
}
