// A clipboard text as "貼り付け" takes it: the plain text (UTF-8, as the desktop hands it over)
// parsed into a row, pasted into a plan at the placement point and drawn. The row is copied
// back to the clipboard and pasted again: it must come back as it was read.

#include "floorplot/core/clipboardtext.h"
#include "floorplot/core/plan.h"
#include "shared/core/numbers.h"
#include "shared/fuzz/fuzzcheck.h"

namespace {

using namespace floorplot;

// A row as text: the name, then every number as the clipboard writes it.
QString rowtext(const ShapeRow &row)
{
    QString text =
        row.name + u'|' + shared::numbertext(row.kind) + u'|' + shared::numbertext(row.color);
    for (double offset : row.offsets)
        text += u'|' + shared::numbertext(offset);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(fuzzsupport::bytesof(data, size));
    const auto parsed = parseclipboardtext(text);
    const auto *row = std::get_if<ShapeRow>(&parsed);
    if (!row)
        return 0;

    Plan plan([](const QString &caption, bool bold) {
        return QSizeF(90.0 * double(caption.size()) + (bold ? 30 : 0), 180);
    });
    plan.setsurface(QSizeF(7215, 5115));
    plan.relayout();
    FUZZ_CHECK(plan.paste(*row));
    FUZZ_CHECK(plan.shapecount() == 1);

    const auto again = parseclipboardtext(clipboardtext(plan.row(1)));
    const auto *back = std::get_if<ShapeRow>(&again);
    FUZZ_CHECK(back);
    FUZZ_CHECK_EQUAL_TEXT(rowtext(*back), rowtext(*row));
    return 0;
}
