// "cleaningplan.ini" as its merges take it: the budgets' line taken apart into one value for
// each weekday and put together again. A text merged with itself, as a change or as a conflict
// copy, is itself (its lines ended by CR LF) and nothing is told; merged into the plan as the
// window writes it, no line keeps the marks the merge puts on the budgets' values.

#include "shared/core/cp932.h"
#include "shared/core/textfile.h"
#include "shared/fuzz/fuzzcheck.h"
#include "sweepbook/core/planmerge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace sweepbook;
    const QString text = shared::cp932::decode(fuzzsupport::bytesof(data, size));
    const QString lines = shared::textfile::crlfjoin(shared::textfile::splitlines(text));

    const shared::merge::TextMerge self = mergeplan(text, text, text);
    FUZZ_CHECK(self.events.isEmpty());
    FUZZ_CHECK_EQUAL_TEXT(self.text, lines);
    const shared::merge::TextMerge copy = mergeplancopy(text, text, shared::merge::Side::Theirs);
    FUZZ_CHECK(copy.events.isEmpty());
    FUZZ_CHECK_EQUAL_TEXT(copy.text, lines);

    const QString window = QStringLiteral("[cleaningplan]\r\nminutes=30,30,30,30,30,30,30\r\n\r\n");
    const shared::merge::TextMerge merged = mergeplan(window, window, text);
    FUZZ_CHECK(!merged.text.contains(u'\x01') || text.contains(u'\x01'));
    const shared::merge::Names names =
        plannames(QStringLiteral("この画面"), QStringLiteral("ほかのプログラム"));
    FUZZ_CHECK(shared::merge::describe(merged.events, names).size() == merged.events.size());
    return 0;
}
