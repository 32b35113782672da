// "cleaning.dat" as the program reads it at start: the bytes decoded from code page 932, the
// sections read into the tables, the rooms and the done-for-today rule worked out from them.
// What was read is written back and read again: it must come back unchanged, with nothing
// left unread, but for what the memo format cannot hold (see memoaswritten).

#include "shared/core/cp932.h"
#include "shared/fuzz/fuzzcheck.h"
#include "sweepbook/core/datamanager.h"
#include "sweepbook/core/workbookformat.h"

namespace {

using sweepbook::datamanager;

// Bytes that are not code page 932 are read as U+FFFD and written as "?".
QString aswritten(const QString &text)
{
    QString written = text;
    written.replace(QChar::ReplacementCharacter, u'?');
    return written;
}

// A memo as it comes back from the file. The memo format cannot hold a memo's own row mark
// ("<memoNO.007>" in the memo of row 7): reading removes it, and the memo ends at the first
// "<memo end>" that removal leaves.
QString memoaswritten(const QString &memo, int row)
{
    QString unmarked = memo;
    unmarked.remove(QStringLiteral("<memoNO.%1>").arg(row, 3, 10, QLatin1Char('0')));
    const qsizetype end = unmarked.indexOf(QStringLiteral("<memo end>"));
    return end < 0 ? unmarked : unmarked.left(end);
}

// Checks that a second reading gave back every cell of the first, each as the file writes it
// (a memo as memoaswritten gives it).
void checksame(const datamanager &again, const datamanager &read)
{
    const auto same = [](const QString &back, const QString &first) {
        if (back != first)
            FUZZ_CHECK_EQUAL_TEXT(back, aswritten(first));
    };
    for (std::size_t r = 0; r < read.worklist.size(); ++r) {
        for (std::size_t f = 0; f < read.worklist[r].size(); ++f)
            same(again.worklist[r][f], read.worklist[r][f]);
        for (std::size_t f = 0; f < read.worktools[r].size(); ++f)
            same(again.worktools[r][f], read.worktools[r][f]);
        same(again.rowmemos[r], memoaswritten(read.rowmemos[r], int(r)));
    }
    FUZZ_CHECK(again.rooms.size() == read.rooms.size());
    for (qsizetype k = 0; k < read.rooms.size(); ++k) {
        const sweepbook::Room &a = again.rooms[k];
        const sweepbook::Room &b = read.rooms[k];
        same(a.name, b.name);
        same(a.itemcount, b.itemcount);
        same(a.photo, b.photo);
        for (std::size_t n = 0; n < b.notes.size(); ++n)
            same(a.notes[n], b.notes[n]);
    }
}

// What the windows work out from the tables: the tint of every row, the total, the rooms as
// read and as rebuilt, the room of every row, and the hours of rooms (the first ones and the
// last: a window asks for one room at a time).
void derive(datamanager &data)
{
    const QDate today(2024, 2, 29);
    const auto roomhours = [&] {
        const qsizetype rooms = data.rooms.size();
        for (qsizetype k = 0; k < std::min<qsizetype>(rooms, 8); ++k)
            data.roomhours(int(k), today);
        data.roomhours(int(rooms - 1), today);
    };
    for (int i = 0; i < sweepbook::listrows; ++i)
        data.withincycle(i, today);
    data.totalhours();
    roomhours();
    data.roominfomake();
    for (int n = 1; n <= sweepbook::listrows; ++n)
        data.roomofrow(n);
    roomhours();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = shared::cp932::decode(fuzzsupport::bytesof(data, size));
    datamanager read;
    sweepbook::readworkbooktext(text, read);

    const QByteArray written = shared::cp932::encode(sweepbook::workbooktext(read));
    datamanager again;
    const sweepbook::ReadProblem problem =
        sweepbook::readworkbooktext(shared::cp932::decode(written), again);
    FUZZ_CHECK_EQUAL_TEXT(problem.reason, QString());
    checksame(again, read);

    derive(read);
    return 0;
}
