#pragma once
// What the readers' fuzz targets share: the input as bytes, and checks that end the run with
// a report when they fail. The fuzzer takes such an end for a crash and keeps the input that
// caused it; the replay test of the normal build fails on it.
//
// A target defines LLVMFuzzerTestOneInput: libFuzzer calls it with generated inputs in the
// fuzzing build, and the replay program calls it with every seed and kept crasher.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// The input, not copied: valid for the call only.
inline QByteArray bytesof(const std::uint8_t *data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Prints what did not hold, with the two texts it compared when given, and aborts.
[[noreturn]] void fail(const char *what, const char *file, int line, const QString &left = {},
                       const QString &right = {});

// Where two texts first differ, for the report.
QString firstdifference(const QString &left, const QString &right);

} // namespace fuzzsupport

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fuzzsupport::fail(#condition, __FILE__, __LINE__);                                     \
    } while (false)

// Compares two texts (or values convertible to QString) and reports where they differ.
#define FUZZ_CHECK_EQUAL_TEXT(left, right)                                                         \
    do {                                                                                           \
        const QString fuzz_left_ = (left);                                                         \
        const QString fuzz_right_ = (right);                                                       \
        if (fuzz_left_ != fuzz_right_)                                                             \
            fuzzsupport::fail(#left " == " #right, __FILE__, __LINE__, fuzz_left_, fuzz_right_);   \
    } while (false)
