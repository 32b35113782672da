// A plan file as the window opens it: the bytes decoded from code page 932, the lines joined
// with CR LF, the fields parsed, the plan loaded and laid out in a window of the default size.
// The plan is then saved and opened again: the lengths, and every shape's name, kind, colour
// and outline offsets come back as they were read. (Positions are not kept as read: opening
// carries them into the window's frame and rebuilds each outline from its row.)

#include "floorplot/core/plan.h"
#include "floorplot/core/planfile.h"
#include "shared/core/cp932.h"
#include "shared/core/numbers.h"
#include "shared/core/textfile.h"
#include "shared/fuzz/fuzzcheck.h"

namespace {

using namespace floorplot;

const QSizeF surface(7215, 5115);

// As the window reads a file: line by line, joined with CR LF.
std::optional<ParsedPlan> parsebytes(const QByteArray &bytes)
{
    const QString decoded = shared::cp932::decode(bytes);
    return parseplanfile(shared::textfile::splitlines(decoded).join(QStringLiteral("\r\n")));
}

QSizeF measure(const QString &caption, bool bold)
{
    return QSizeF(90.0 * double(caption.size()) + (bold ? 30 : 0), 180);
}

// A text as it comes back from the file: bytes that were not code page 932 are written as
// "?", and a line break (which the file's fields can hold) as CR LF, since the file is read
// line by line.
QString aswritten(const QString &text)
{
    QString written = text;
    written.replace(QChar::ReplacementCharacter, u'?');
    QStringList lines = shared::textfile::splitlines(written);
    if (written.endsWith(u'\r') || written.endsWith(u'\n'))
        lines.append(QString());
    return lines.join(QStringLiteral("\r\n"));
}

// Numbers are written with 15 significant digits, which a second reading gives back.
QString written(double value)
{
    return shared::numbertext(value);
}

void checkrows(const PlanContent &read, const PlanContent &again)
{
    FUZZ_CHECK(read.shapes.size() == again.shapes.size());
    for (std::size_t i = 0; i < read.shapes.size(); ++i) {
        const ShapeRow &a = read.shapes[i].row;
        const ShapeRow &b = again.shapes[i].row;
        FUZZ_CHECK_EQUAL_TEXT(b.name, aswritten(a.name));
        FUZZ_CHECK_EQUAL_TEXT(written(b.kind), written(a.kind));
        FUZZ_CHECK(a.color == b.color);
        for (std::size_t k = 0; k < a.offsets.size(); ++k)
            FUZZ_CHECK_EQUAL_TEXT(written(b.offsets[k]), written(a.offsets[k]));
    }
}

QString saved(const PlanContent &content)
{
    Plan plan(measure);
    plan.setsurface(surface);
    plan.relayout();
    plan.load(content);
    plan.recordframe();
    return planfiletext(plan);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto read = parsebytes(fuzzsupport::bytesof(data, size));
    if (!read)
        return 0;

    const QString first = saved(read->content);
    const auto again = parsebytes(shared::cp932::encode(first));
    FUZZ_CHECK(again && again->unreadable == 0);
    FUZZ_CHECK_EQUAL_TEXT(again->content.lengthv, aswritten(read->content.lengthv));
    FUZZ_CHECK_EQUAL_TEXT(again->content.lengthh, aswritten(read->content.lengthh));
    checkrows(read->content, again->content);

    return 0;
}
