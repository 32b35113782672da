/*
 * Reports a failed fuzz check on standard error and aborts, which the fuzzer counts as a crash.
 * When texts are passed, it finds the first index where they part and prints a window of each
 * around that index, with line ends escaped so the spot can be read.
 */
#include "shared/fuzz/fuzzcheck.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

namespace {

// A piece of a text around a position, with line ends made visible, for the report.
QByteArray around(const QString &text, qsizetype at)
{
    // The window starts 20 characters before the difference, clamped at 0, and runs 60 characters:
    // a difference at 5 shows characters 0 to 59.
    QString piece = text.mid(std::max<qsizetype>(0, at - 20), 60);
    piece.replace(u'\r', QStringLiteral("\\r"));
    piece.replace(u'\n', QStringLiteral("\\n"));
    return piece.toUtf8();
}

qsizetype differenceat(const QString &left, const QString &right)
{
    qsizetype at = 0;
    while (at < left.size() && at < right.size() && left[at] == right[at])
        ++at;
    return at;
}

} // namespace

QString firstdifference(const QString &left, const QString &right)
{
    const qsizetype at = differenceat(left, right);
    return QStringLiteral("first difference at %1 of %2 and %3 characters")
        .arg(at)
        .arg(left.size())
        .arg(right.size());
}

void fail(const char *what, const char *file, int line, const QString &left, const QString &right)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    // Default arguments are null strings, so the comparison part appears only when texts were
    // passed.
    if (!left.isNull() || !right.isNull()) {
        const qsizetype at = differenceat(left, right);
        std::fprintf(stderr, "  %s\n  left:  ...%s...\n  right: ...%s...\n",
                     firstdifference(left, right).toUtf8().constData(),
                     around(left, at).constData(), around(right, at).constData());
    }
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzzsupport
