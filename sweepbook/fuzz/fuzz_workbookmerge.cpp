// A conflict copy of "cleaning.dat" as the merges take it: read as a version of the workbook,
// merged with itself (nothing changes and nothing is told), and merged into a small workbook
// as a conflict copy and as a change of the file. No row of either side is lost: a merge that
// fits holds at least as many rows as each side, and one that does not fit changes nothing.
// What the merges did is told in the notice's words.

#include "shared/fuzz/fuzzcheck.h"
#include "sweepbook/core/workbookformat.h"
#include "sweepbook/core/workbookmerge.h"

#include <algorithm>

namespace {

using namespace sweepbook;
using shared::merge::Side;

// The rows up to the last one that holds anything.
int rowsinuse(const datamanager &data)
{
    int count = listrows;
    while (count > 0) {
        const auto i = std::size_t(count - 1);
        bool empty = data.rowmemos[i].isEmpty();
        for (const QString &field : data.worklist[i])
            empty = empty && field.isEmpty();
        for (const QString &tool : data.worktools[i])
            empty = empty && tool.isEmpty();
        if (!empty)
            break;
        --count;
    }
    return count;
}

datamanager smallworkbook()
{
    datamanager data;
    data.worklist[0] = {QStringLiteral("居間"), QStringLiteral("床"), QStringLiteral("1"),
                        QStringLiteral("7"), QStringLiteral("2026/12/1")};
    data.worklist[1] = {QString(), QStringLiteral("窓"), QStringLiteral("0.5"),
                        QStringLiteral("30"), QString()};
    data.worktools[1][0] = QStringLiteral("cloth.bmp");
    data.rowmemos[1] = QStringLiteral("高い所は脚立");
    data.roominfomake();
    data.rooms[0].photo = QStringLiteral("living.jpg");
    return data;
}

void checkmerge(const WorkbookMerge &merge, const datamanager &ours)
{
    if (!merge.fits()) {
        FUZZ_CHECK(merge.events.isEmpty());
        FUZZ_CHECK(!merge.problem().isEmpty());
        FUZZ_CHECK_EQUAL_TEXT(workbooktext(merge.data), workbooktext(ours));
        return;
    }
    FUZZ_CHECK(rowsinuse(merge.data) >= rowsinuse(ours));
    FUZZ_CHECK(!merge.data.rooms.isEmpty());
    const shared::merge::Names names =
        workbooknames(QStringLiteral("この画面"), QStringLiteral("競合コピー"));
    FUZZ_CHECK(shared::merge::describe(merge.events, names).size() == merge.events.size());
    FUZZ_CHECK(merge.events.isEmpty() || !shared::merge::summary(merge.events, names).isEmpty() ||
               std::all_of(merge.events.begin(), merge.events.end(), [](const auto &event) {
                   return event.kind == shared::merge::Event::Kind::KeptRecord &&
                          event.keptfrom == Side::Ours;
               }));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const WorkbookVersion copy = workbookversion(fuzzsupport::bytesof(data, size));
    if (!copy.readable()) {
        FUZZ_CHECK(!copy.problem.isEmpty());
        return 0;
    }
    const WorkbookMerge self = mergeworkbook(copy.data, copy.data, copy.data);
    FUZZ_CHECK(self.events.isEmpty());
    FUZZ_CHECK_EQUAL_TEXT(workbooktext(self.data), workbooktext(copy.data));

    const datamanager file = smallworkbook();
    const WorkbookMerge twoway = mergeworkbookcopy(file, copy.data, Side::Theirs);
    checkmerge(twoway, file);
    if (twoway.fits())
        FUZZ_CHECK(rowsinuse(twoway.data) >= rowsinuse(copy.data));
    checkmerge(mergeworkbook(datamanager(), file, copy.data), file);
    return 0;
}
