// "schedule.ini" as the window's load reads it, written back as the normal exit writes it
// and read again: the check marks, the hour range and the window's placement come back as
// they were read, but for the two forms the file gives a window on purpose (a minimised
// window is kept at a fixed place, a size of 540 twips is written with no value).

#include "hourboard/core/timesettings.h"
#include "shared/core/cp932.h"
#include "shared/core/numbers.h"
#include "shared/fuzz/fuzzcheck.h"

namespace {

using namespace hourboard;
using shared::numbertext;
using shared::settingslines::WindowKeys;

// What the file keeps of a window once it is written.
WindowKeys aswritten(const WindowKeys &window)
{
    if (window.state == 1)
        return {500, 500, 5000, 5000, 1};
    WindowKeys written = window;
    for (double *size : {&written.width, &written.height}) {
        if (*size == 540)
            *size = 0;
    }
    return written;
}

QString windowtext(const WindowKeys &w)
{
    return numbertext(w.left) + u' ' + numbertext(w.top) + u' ' + numbertext(w.width) + u' ' +
           numbertext(w.height) + u' ' + numbertext(w.state);
}

HourRange rangeof(const TimeSettings &settings)
{
    return {shared::leadingnumber(settings.timestart.value_or(QString())),
            shared::leadingnumber(settings.timeend.value_or(QString()))};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const TimeSettings read = readsettings(shared::cp932::decode(fuzzsupport::bytesof(data, size)));
    const HourRange range = rangeof(read);
    // Whatever the file says, the page is drawn with a range of at most two days.
    const HourRange shown = shownrange(range);
    FUZZ_CHECK(shown.hourstart >= 0 && shown.hourstart <= 48 && shown.hourend >= 0 &&
               shown.hourend <= 48);

    const QString written = settingstext(read.window, range, read.options);
    const TimeSettings again = readsettings(shared::cp932::decode(shared::cp932::encode(written)));
    FUZZ_CHECK(again.options.totalgraph == read.options.totalgraph);
    FUZZ_CHECK(again.options.keisengraph == read.options.keisengraph);
    FUZZ_CHECK(again.options.timelong == read.options.timelong);
    FUZZ_CHECK_EQUAL_TEXT(again.timestart.value_or(QString()), numbertext(range.hourstart));
    FUZZ_CHECK_EQUAL_TEXT(again.timeend.value_or(QString()), numbertext(range.hourend));
    FUZZ_CHECK_EQUAL_TEXT(windowtext(again.window), windowtext(aswritten(read.window)));
    return 0;
}
