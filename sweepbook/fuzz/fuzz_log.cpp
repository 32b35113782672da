// A history log as the history viewer reads it: the list rows split straight from the bytes,
// the rows found in the working list and their completions marked on a chart, with the
// cycles. The rows and fields found must be those that the workbook's rules find in the
// decoded text.

#include "shared/core/cp932.h"
#include "shared/core/textfile.h"
#include "shared/fuzz/fuzzcheck.h"
#include "sweepbook/core/logchart.h"
#include "sweepbook/core/workbookformat.h"

namespace {

using namespace sweepbook;

// The list rows of a log by the workbook's rules, read from its decoded text: each field, or
// an empty list for a row that does not hold them all (or lies beyond the list).
QList<QStringList> referencerows(const QString &text)
{
    QList<QStringList> rows;
    bool inlist = true;
    for (const QString &line : shared::textfile::splitlines(text)) {
        if (line == u"[sweepbook]" || line == u"[cleaningtools]" || line == u"[roominfo]" ||
            line == u"[memo]") {
            inlist = line == u"[sweepbook]";
            rows.append({QStringLiteral("<tag>")});
            continue;
        }
        if (!inlist || line.isEmpty())
            continue;
        const QStringList fields = (line + u',').split(u',');
        rows.append(fields.size() > listfields ? fields.mid(0, listfields) : QStringList());
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesof(data, size);
    const QString text = shared::cp932::decode(bytes);

    // The rows from the bytes, section by section as the reference counts them.
    QList<QStringList> expected = referencerows(text);
    // The fields of the complete rows, one to a line: the bytes found, the texts expected.
    // (A line feed is never part of a character of the code page, so the fields decode the
    // same one by one and together.)
    QByteArray foundfields;
    QString expectedfields;
    qsizetype next = 0;
    int index = 0;
    Loglines lines(bytes);
    Logrow row;
    while (lines.next(row)) {
        // Tags between rows start the count again.
        while (next < expected.size() && expected[next] == QStringList{QStringLiteral("<tag>")}) {
            ++next;
            index = 0;
        }
        FUZZ_CHECK(next < expected.size());
        FUZZ_CHECK(row.index == index);
        const QStringList &fields = expected[next];
        FUZZ_CHECK(row.complete == (!fields.isEmpty() && index < listrows));
        if (row.complete) {
            for (int f = 0; f < listfields; ++f) {
                foundfields += row.fields[std::size_t(f)].toByteArray() + '\n';
                expectedfields += fields[f] + u'\n';
            }
        }
        ++next;
        ++index;
    }
    while (next < expected.size() && expected[next] == QStringList{QStringLiteral("<tag>")})
        ++next;
    FUZZ_CHECK(next == expected.size());
    FUZZ_CHECK_EQUAL_TEXT(shared::cp932::decode(foundfields), expectedfields);

    // The household's list, as a workbook holds it, and the log marked twice on two months.
    datamanager workbook;
    readworkbooktext(text, workbook);
    Logchart chart(QDate(2009, 4, 1), 61);
    Logmarker marker(workbook.worklist, chart);
    marker.mark(bytes);
    marker.mark(bytes);
    chart.markcycles(workbook.worklist);
    return 0;
}
