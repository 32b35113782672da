// Rows copied from a spreadsheet as "クリップボード経由で貼り付け" takes them: the plain text
// (UTF-8, as the desktop hands it over) split into rows and cells, the times turned back into
// the timetable's own, the bars placed, and the page stored into its record line as the file
// keeps it. Read back from that line, the page holds the rows as they were pasted (with the
// characters a record cannot hold in a field stored as their stand-ins).

#include "hourboard/core/cliptable.h"
#include "hourboard/core/records.h"
#include "hourboard/core/timescale.h"
#include "shared/fuzz/fuzzcheck.h"

namespace {

using namespace hourboard;

QString rowstext(const std::vector<Entry> &entries, bool stored)
{
    QString text;
    for (const Entry &e : entries) {
        for (const QString &cell : {e.name, e.start, e.end})
            text += (stored ? storedfield(cell) : cell) + u'|';
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(fuzzsupport::bytesof(data, size));
    const ClipTable table = readcliptable(text);
    const std::vector<Entry> &rows = table.rows;
    FUZZ_CHECK(table.unread.size() <= text.size());
    for (const Entry &entry : rows)
        placebar(entry, HourRange{}, 7000.0 / 24);
    if (rows.empty())
        return 0;

    const QString line =
        recordline(QStringLiteral("2004/3/11"), rows, int(rows.size()), storedmemo(QString()));
    const Record record = readrecord(line);
    FUZZ_CHECK_EQUAL_TEXT(rowstext(record.entries, false), rowstext(rows, true));
    return 0;
}
