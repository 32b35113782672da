// An underlay file as a plan's opening reads it: bytes decoded from code page 932 and parsed.
// What is read is written back and read again: it must come back as it was read, and its
// numbers must be usable.

#include "floorplot/core/underlay.h"
#include "shared/core/cp932.h"
#include "shared/fuzz/fuzzcheck.h"

#include <cmath>

using namespace floorplot;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString folder = QStringLiteral("/plans/home");
    const QString text = shared::cp932::decode(fuzzsupport::bytesof(data, size));
    const ParsedUnderlay parsed = parseunderlay(text, folder);
    if (!parsed.underlay)
        return 0;
    const Underlay &underlay = *parsed.underlay;
    FUZZ_CHECK(underlay.metresperpixel > 0 && std::isfinite(underlay.metresperpixel));
    FUZZ_CHECK(std::isfinite(underlay.left) && std::isfinite(underlay.top));
    FUZZ_CHECK(underlay.strength >= weakest && underlay.strength <= 100);
    const ParsedUnderlay again = parseunderlay(underlaytext(underlay, folder), folder);
    FUZZ_CHECK(again.underlay);
    FUZZ_CHECK_EQUAL_TEXT(underlaytext(*again.underlay, folder), underlaytext(underlay, folder));
    return 0;
}
