/*
 * Reads fuzz bytes as a record file the way the window loads it, then opens, draws and stores back
 * every page its keys name, writes the file and reads it again. recordlines does both reads, so
 * the first and second readings go through the same CP932 decoding, empty-line removal and
 * conversion to the timetable's form. The lines live in the timetable's own list member, so each
 * store changes the list that later finds and the final write use. Records are compared as one
 * text made by recordtext, with aswritten giving the form expected after a write.
 */
#include "hourboard/fuzz/recordfuzz.h"

#include "hourboard/core/timescale.h"
#include "shared/core/cp932.h"
#include "shared/core/textfile.h"
#include "shared/fuzz/fuzzcheck.h"

namespace hourboard::recordfuzz {

namespace {

QStringList recordlines(const QByteArray &bytes, KeyKind kind)
{
    QStringList lines = shared::textfile::splitlines(shared::cp932::decode(bytes));
    lines.removeIf([](const QString &line) { return line.isEmpty(); });
    for (QString &line : lines)
        line = ownform(line, kind);
    unreadablerecords(lines, kind);
    return lines;
}

QString aswritten(const QString &text)
{
    QString written = text;
    // The check expects a character that decoding could not read to come back as a question mark
    // once the file is written.
    written.replace(QChar::ReplacementCharacter, u'?');
    return written;
}

QString recordtext(const Record &record, bool written)
{
    QString text;
    for (const Entry &entry : record.entries)
        text += entry.name + u'|' + entry.start + u'|' + entry.end + u'|';
    text += record.memo;
    return written ? aswritten(text) : text;
}

// The bars of a page on the default scale and on one narrower and one wider, as the page
// draws them.
void placebars(const Record &record)
{
    // The third argument is 7000 divided by the range's span, for example 7000 / 12 for 8 to 20.
    for (const HourRange range : {HourRange{0, 24}, HourRange{8, 20}, HourRange{0, 27}}) {
        for (const Entry &entry : record.entries)
            placebar(entry, range, 7000 / range.span());
    }
}

} // namespace

void checkfile(const QByteArray &bytes, const Pages &pages)
{
    Timetable timetable;
    QStringList &list = timetable.*pages.list;
    list = recordlines(bytes, pages.kind);
    // This is a copy, because each store rewrites the list.
    const QStringList read = list;
    const QList<qint64> keys = pages.keys(read);

    QList<std::optional<Record>> opened;
    for (const qint64 key : keys) {
        const std::optional<Record> record = pages.find(list, key);
        opened.append(record);
        if (!record)
            continue;
        placebars(*record);
        // The page as the window holds it, stored back as it stands.
        timetable.entrycount = int(record->entries.size());
        // An empty page is held with one blank entry.
        timetable.entrytable = record->entries.empty() ? EntryTable(1) : record->entries;
        timetable.pagememo = storedmemo(record->memo);
        pages.store(timetable, key);
    }

    const QByteArray written =
        shared::cp932::encode(shared::textfile::crlfjoin(list) + QStringLiteral("\r\n"));
    const QStringList again = recordlines(written, pages.kind);
    // Stored empty pages lose their records, so the file can only shrink.
    FUZZ_CHECK(again.size() <= read.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const std::optional<Record> &before = opened[i];
        const std::optional<Record> after = pages.find(again, keys[i]);
        if (!before || before->entries.empty()) {
            // A page without entries has no record once it is stored.
            FUZZ_CHECK(!after);
            continue;
        }
        FUZZ_CHECK(after);
        FUZZ_CHECK_EQUAL_TEXT(recordtext(*after, false), recordtext(*before, true));
    }
    // Lines that belong to no page are written back as they were read.
    qsizetype next = 0;
    for (const QString &line : read) {
        bool ofapage = false;
        for (const qint64 key : keys) {
            const QStringList one{line};
            ofapage = ofapage || pages.find(one, key).has_value();
        }
        if (ofapage)
            continue;
        // Each such line must be found after the one matched before it, so their order is kept
        // too.
        while (next < again.size() && again[next] != aswritten(line))
            ++next;
        FUZZ_CHECK(next < again.size());
        ++next;
    }
}

} // namespace hourboard::recordfuzz
