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

// The tables as one text, the cells separated by U+001F, for comparing two readings. With
// aswrittenmemos, each memo as the file gives it back.
QString tablestext(const datamanager &data, bool aswrittenmemos)
{
    QString text;
    const auto cell = [&text](const QString &value) {
        text += aswritten(value);
        text += u'\x1f';
    };
    for (const auto &row : data.worklist)
        for (const QString &value : row)
            cell(value);
    for (const auto &row : data.worktools)
        for (const QString &value : row)
            cell(value);
    for (int i = 0; i < sweepbook::listrows; ++i) {
        const QString &memo = data.rowmemos[std::size_t(i)];
        cell(aswrittenmemos ? memoaswritten(memo, i) : memo);
    }
    for (const sweepbook::Room &room : data.rooms) {
        cell(room.name);
        cell(room.itemcount);
        cell(room.photo);
        for (const QString &note : room.notes)
            cell(note);
    }
    return text;
}

// What the windows work out from the tables as soon as they are read.
void derive(datamanager &data)
{
    const QDate today(2024, 2, 29);
    for (int i = 0; i < sweepbook::listrows; ++i)
        data.withincycle(i, today);
    data.totalhours();
    for (int k = 0; k < data.rooms.size(); ++k)
        data.roomhours(k, today);
    data.roominfomake();
    for (int n = 1; n <= sweepbook::listrows; ++n)
        data.roomofrow(n);
    for (int k = 0; k < data.rooms.size(); ++k)
        data.roomhours(k, today);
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
    FUZZ_CHECK_EQUAL_TEXT(tablestext(again, false), tablestext(read, true));

    derive(read);
    return 0;
}
