// A conflict copy of "schedule.csv" or "weeksche.csv" as the merges take it: every line of it
// is a record exactly where the timetable's reader reads it whole, and is written back as it
// was; read as a version, it merged with itself is itself (nothing told), and merged with a
// small file as a conflict copy or as a change it loses no line of either side. What the
// merges did is told in the notice's words. Read as "schedule.ini", a text merged with itself
// is itself, its lines ended by CR LF.

#include "hourboard/core/schedulemerge.h"
#include "hourboard/core/settingsmerge.h"
#include "shared/core/cp932.h"
#include "shared/core/textfile.h"
#include "shared/fuzz/fuzzcheck.h"

namespace {

using namespace hourboard;
using shared::merge::Side;

void checkdescribed(const QList<shared::merge::Event> &events, const shared::merge::Names &names)
{
    FUZZ_CHECK(shared::merge::describe(events, names).size() == events.size());
}

void checkrecords(const QString &text, const QByteArray &bytes, KeyKind kind)
{
    QStringList raw = shared::textfile::splitlines(text);
    raw.removeIf([](const QString &line) { return line.isEmpty(); });
    for (const QString &line : std::as_const(raw)) {
        const RecordsMerge one = mergerecords({}, {}, {line}, kind);
        FUZZ_CHECK(one.lines == QStringList{line});
        FUZZ_CHECK(one.events.size() == 1);
        FUZZ_CHECK(!one.events[0].key.startsWith(u'\x01') == readablerecord(line, kind));
        checkdescribed(one.events,
                       recordnames(kind, QStringLiteral("この画面"), QStringLiteral("競合コピー")));
    }

    const RecordsVersion version = recordsversion(bytes, kind);
    const QStringList &lines = version.lines;
    const RecordsMerge self = mergerecords(lines, lines, lines, kind);
    FUZZ_CHECK(self.events.isEmpty());
    FUZZ_CHECK(self.lines == lines);

    const QStringList file{kind == KeyKind::Date
                               ? QStringLiteral("2026/12/13,朝会,9:00,9:30,memo=\"\",end")
                               : QStringLiteral("2,出勤,8:00,9:00,memo=\"\",end"),
                           QStringLiteral("note to self")};
    const RecordsMerge copy = mergerecordscopy(file, lines, Side::Theirs, kind);
    FUZZ_CHECK(copy.lines.size() >= std::max(file.size(), lines.size()));
    checkdescribed(copy.events,
                   recordnames(kind, QStringLiteral("この画面"), QStringLiteral("競合コピー")));
    const RecordsMerge change = mergerecords({}, file, lines, kind);
    FUZZ_CHECK(change.lines.size() >= file.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesof(data, size);
    const QString text = shared::cp932::decode(bytes);
    checkrecords(text, bytes, KeyKind::Date);
    checkrecords(text, bytes, KeyKind::Weekday);

    const shared::merge::TextMerge settings = mergesettings(text, text, text);
    FUZZ_CHECK(settings.events.isEmpty());
    FUZZ_CHECK_EQUAL_TEXT(settings.text,
                          shared::textfile::crlfjoin(shared::textfile::splitlines(text)));
    return 0;
}
