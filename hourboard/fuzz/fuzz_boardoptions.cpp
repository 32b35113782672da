// "hourboard.ini" as the window's load reads it, written back with the option set either way
// and read again: the option comes back as set, and every line the file held that is no
// option line of ours is kept, in its order (a file with neither the option nor its section
// gains the section at its end; what code page 932 cannot hold is written as "?").

#include "hourboard/core/boardoptions.h"
#include "shared/core/cp932.h"
#include "shared/core/textfile.h"
#include "shared/fuzz/fuzzcheck.h"

#include <algorithm>

namespace {

using namespace hourboard;

bool optionline(const QString &line)
{
    return line.trimmed().startsWith(QLatin1String("notify="), Qt::CaseInsensitive);
}

QStringList otherlines(const QString &text)
{
    QStringList others;
    for (const QString &line : shared::textfile::splitlines(text)) {
        if (!optionline(line) && !line.isEmpty())
            others << line;
    }
    return others;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString read = shared::cp932::decode(fuzzsupport::bytesof(data, size));
    readboardoptions(read);
    QStringList kept = otherlines(read);
    const QStringList lines = shared::textfile::splitlines(read);
    const bool hassection = std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return line.trimmed().compare(QLatin1String("[hourboard]"), Qt::CaseInsensitive) == 0;
    });
    const bool hasoption = std::any_of(lines.begin(), lines.end(), optionline);
    if (!hassection && !hasoption)
        kept << QStringLiteral("[hourboard]");
    // As written: what code page 932 cannot hold (bytes that were not code page 932) as "?".
    for (QString &line : kept)
        line = shared::cp932::decode(shared::cp932::encode(line));
    for (const bool notify : {false, true}) {
        const QString written = boardoptionstext(read, {notify});
        const QString again = shared::cp932::decode(shared::cp932::encode(written));
        FUZZ_CHECK(readboardoptions(again).notify == notify);
        FUZZ_CHECK(otherlines(again) == kept);
    }
    return 0;
}
