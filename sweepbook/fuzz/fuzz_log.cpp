// A history log as the history viewer reads it: the bytes decoded from code page 932 and the
// list section read into a list of its own. The list must be the one the workbook reader
// takes from the same text, and the workbook's own tables are not touched.

#include "shared/core/cp932.h"
#include "shared/fuzz/fuzzcheck.h"
#include "sweepbook/core/datamanager.h"
#include "sweepbook/core/workbookformat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = shared::cp932::decode(fuzzsupport::bytesof(data, size));
    sweepbook::Loglist loglist;
    const sweepbook::ReadProblem problem = sweepbook::readloglist(text, loglist);

    sweepbook::datamanager workbook;
    const sweepbook::ReadProblem workbookproblem = sweepbook::readworkbooktext(text, workbook);
    if (workbookproblem.line == 0) {
        // The workbook reader took every line: so does the log reader, with the same list.
        FUZZ_CHECK(problem.none());
        for (int i = 0; i < sweepbook::listrows; ++i)
            FUZZ_CHECK(loglist[std::size_t(i)] == workbook.worklist[std::size_t(i)]);
    }
    if (!problem.none()) {
        // A list line the log reader cannot take stops the workbook reader too, unless a line
        // of another section stopped it before.
        FUZZ_CHECK(workbookproblem.line > 0 && workbookproblem.line <= problem.line);
    }
    return 0;
}
