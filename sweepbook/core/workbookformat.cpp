/*
 * Converts between datamanager's tables and the workbook text. workbooktext writes four tagged
 * sections in which every field is followed by "," and every line by CR LF, and it packs the row
 * memos into one text. readworkbooktext reads the text back with Reader. Reader switches section
 * on each tag line, stores the lines in worklist, worktools or rooms, and gathers the memo
 * section's lines for memodata to unpack. A line it cannot take stops reading there; text beyond a
 * row's fields only earns a note, the first one. A memo problem is returned only when the sections
 * read without problem. Loglines scans a log's raw bytes for the work-list rows alone.
 */
#include "sweepbook/core/workbookformat.h"

#include "shared/core/numbers.h"
#include "shared/core/textfile.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace sweepbook {

namespace {

const QString listtag = QStringLiteral("[sweepbook]");
const QString toolstag = QStringLiteral("[cleaningtools]");
const QString roomstag = QStringLiteral("[roominfo]");
const QString memotag = QStringLiteral("[memo]");
// A memo's key follows this as three characters, then ">".
const QString memoopen = QStringLiteral("<memoNO.");
const QString memoend = QStringLiteral("<memo end>");
const QString crlf = QStringLiteral("\r\n");

// Every field, the last one too, is followed by a comma: {"a", "b"} gives "a,b,".
template <typename Fields> QString fieldsline(const Fields &fields)
{
    QString line;
    for (const QString &field : fields) {
        line += field;
        line += u',';
    }
    return line;
}

// The first count fields of a line, each ended by ",": a missing last "," is taken as there.
// Returns false when the line holds too few fields.
bool splitfields(const QString &line, int count, QStringList &fields)
{
    // The added "," makes a missing last comma harmless. With count 2: "a,b," splits to
    // ["a","b","",""] (4 > 2), "a,b" to ["a","b",""] (3 > 2), and "a" to ["a",""] (2, too few).
    fields = (line + u',').split(u',');
    return fields.size() > count;
}

// Whether fields beyond the first count hold any text, which the tables have no place for.
bool hasextrafields(const QStringList &fields, int count)
{
    // The empty field after the final comma never counts: with count 2, "a,b," has none extra, but
    // "a,b,c" has "c".
    for (qsizetype f = count; f < fields.size(); ++f) {
        if (!fields[f].isEmpty())
            return true;
    }
    return false;
}

// Only space, tab, CR and LF count as blank, and an empty text is blank.
bool isblank(QStringView text)
{
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    }
    return true;
}

enum class Section { List, Tools, Rooms, Memo };

// Reads the workbook's sections line by line into its tables.
class Reader
{
public:
    explicit Reader(datamanager &data)
        : m_data(data)
    {}

    ReadProblem read(const QString &text)
    {
        const QStringList lines = shared::textfile::splitlines(text);
        for (int i = 0; i < lines.size(); ++i) {
            // Line numbers start at 1.
            m_line = i + 1;
            const QString reason = take(lines[i]);
            // The first line that cannot be taken ends the reading, and the problem is marked as
            // stopped.
            if (!reason.isEmpty())
                return {m_line, reason, true};
        }
        // When every line was taken, the result is the first extra-fields note, or nothing.
        return m_extra;
    }

    const QString &packedmemos() const { return m_packed; }

private:
    QString take(const QString &line)
    {
        // A line is a tag only when it matches exactly; a tag with spaces around it is read as
        // data.
        if (switchsection(line))
            return {};
        switch (m_section) {
        case Section::List:
            return takelistline(line);
        case Section::Tools:
            return taketoolsline(line);
        case Section::Rooms:
            return takeroomline(line);
        case Section::Memo:
            // Memo lines are gathered with their CR LF restored, since a memo may run over several
            // lines; memodata unpacks them afterwards.
            m_packed += line + crlf;
            return {};
        }
        return {};
    }

    bool switchsection(const QString &line)
    {
        if (line == listtag)
            m_section = Section::List;
        else if (line == toolstag)
            m_section = Section::Tools;
        else if (line == roomstag)
            m_section = Section::Rooms;
        else if (line == memotag)
            m_section = Section::Memo;
        else
            return false;
        // The row count starts again at each tag, so a repeated section writes over its rows from
        // the first one.
        m_count = 0;
        // Entering the rooms section cuts or grows rooms to one entry, so the tables hold at least
        // one room even when no room line follows.
        if (m_section == Section::Rooms)
            m_data.rooms.resize(1);
        return true;
    }

    QString takelistline(const QString &line)
    {
        // Blank lines are skipped and take no row.
        if (line.isEmpty())
            return {};
        // More than listrows rows is a problem that stops the reading, not just a note.
        if (m_count >= listrows)
            return QStringLiteral("作業リストの行が %1 行を超えています。").arg(listrows);
        QStringList fields;
        if (!splitfields(line, listfields, fields))
            return QStringLiteral("作業リストの行の項目が %1 つに足りません。").arg(listfields);
        noteextra(fields, listfields, QStringLiteral("作業リストの行"));
        for (int f = 0; f < listfields; ++f)
            m_data.worklist[std::size_t(m_count)][std::size_t(f)] = fields[f];
        ++m_count;
        return {};
    }

    QString taketoolsline(const QString &line)
    {
        if (line.isEmpty())
            return {};
        if (m_count >= listrows)
            return QStringLiteral("道具の行が %1 行を超えています。").arg(listrows);
        QStringList fields;
        if (!splitfields(line, toolsperrow, fields))
            return QStringLiteral("道具の行の項目が %1 つに足りません。").arg(toolsperrow);
        noteextra(fields, toolsperrow, QStringLiteral("道具の行"));
        for (int f = 0; f < toolsperrow; ++f)
            m_data.worktools[std::size_t(m_count)][std::size_t(f)] = fields[f];
        ++m_count;
        return {};
    }

    QString takeroomline(const QString &line)
    {
        if (line.isEmpty())
            return {};
        QStringList fields;
        if (!splitfields(line, 3 + notesperroom, fields))
            return QStringLiteral("部屋の行の項目が %1 つに足りません。").arg(3 + notesperroom);
        noteextra(fields, 3 + notesperroom, QStringLiteral("部屋の行"));
        // Rooms grow one at a time and, unlike the list and tool rows, have no upper limit.
        if (m_data.rooms.size() < m_count + 1)
            m_data.rooms.resize(m_count + 1);
        Room &room = m_data.rooms[m_count];
        room.name = fields[0];
        room.itemcount = fields[1];
        room.photo = fields[2];
        for (int j = 0; j < notesperroom; ++j)
            room.notes[std::size_t(j)] = fields[3 + j];
        ++m_count;
        return {};
    }

    // Text beyond a line's fields is not read: the first such line is reported.
    void noteextra(const QStringList &fields, int count, const QString &what)
    {
        // Only the first line with extra fields is kept, with the line number of the moment.
        if (m_extra.none() && hasextrafields(fields, count))
            m_extra = {
                m_line,
                QStringLiteral("%1の %2 つ目より後の項目を読めません。").arg(what).arg(count),
                false};
    }

    datamanager &m_data;
    Section m_section = Section::List;
    int m_count = 0;
    int m_line = 0;
    ReadProblem m_extra;
    QString m_packed;
};

} // namespace

QString savememotext(const std::array<QString, listrows> &rowmemos)
{
    QString packed;
    // Only non-empty memos are written, one after another with nothing between them. Row 7's memo
    // "abc" becomes "<memoNO.007>abc<memo end>".
    for (int i = 0; i < listrows; ++i) {
        const QString &memo = rowmemos[std::size_t(i)];
        if (memo.isEmpty())
            continue;
        packed +=
            memoopen + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')) + u'>' + memo + memoend;
    }
    return packed;
}

ReadProblem memodata(const QString &packed, std::array<QString, listrows> &rowmemos)
{
    // The packed text is taken apart memo by memo, each from the first "<memoNO.kkk>" to
    // the first "<memo end>", with every "<memoNO.kkk>" of its own key left out of the memo.
    // A tag cannot overlap an end marker, so that the text up to the first end marker is all
    // a memo needs: each part of the text is looked at once.
    ReadProblem problem;
    const auto report = [&](const QString &reason) {
        if (problem.none())
            problem.reason = reason;
    };
    const QStringView text(packed);
    qsizetype position = 0;
    qsizetype open = text.indexOf(memoopen); // the first tag at or after position, or -1
    while (open >= 0) {
        // Between memos, only blank text is accepted. The CR LF that Reader puts back at each line
        // end passes this check.
        if (!isblank(text.sliced(position, open - position)))
            report(QStringLiteral("メモの外に読めない文字があります。"));
        // end is searched from position, so it is the first end marker after the previous memo.
        const qsizetype end = text.indexOf(memoend, position);
        // The key is the three characters after "<memoNO.", whatever they are, or fewer at the end
        // of the text.
        const QStringView key = text.sliced(open + memoopen.size()).left(3);
        // Without an end marker, the reading stops; memos already stored stay.
        if (end < 0) {
            report(QStringLiteral("メモ %1 の終わりの印がありません。").arg(key));
            return problem;
        }
        const QString tag = memoopen + key.toString() + u'>';
        QString unmarked;
        // part runs from position up to and including the end marker, so it covers the tag and the
        // memo.
        const QStringView part = text.sliced(position, end + memoend.size() - position);
        for (qsizetype from = 0; from < part.size();) {
            qsizetype found = part.indexOf(tag, from);
            if (found < 0)
                found = part.size();
            unmarked += part.sliced(from, found - from);
            // from moves past each tag. When no tag is left, found is part.size(), which takes
            // from beyond the end and closes the loop.
            from = found + tag.size();
        }
        // A key outside 0 to listrows - 1 is reported, and its memo is dropped.
        const double row = std::round(shared::leadingnumber(key));
        if (row >= 0 && row < listrows)
            rowmemos[std::size_t(row)] = unmarked.left(unmarked.indexOf(memoend));
        else
            report(QStringLiteral("メモ %1 の行番号が作業リストにありません。").arg(key));
        position = end + memoend.size();
        // A tag found earlier that lay inside the memo just taken is behind position, so the next
        // tag is looked for again from position. A tag further on is kept as found.
        if (open < position)
            open = text.indexOf(memoopen, position);
    }
    // Text after the last memo must be blank too; with no tags at all, this checks the whole text.
    if (!isblank(text.sliced(position)))
        report(QStringLiteral("メモの外に読めない文字があります。"));
    return problem;
}

QString workbooktext(const datamanager &data)
{
    QString text;
    text += listtag + crlf;
    for (const ListRow &row : data.worklist)
        text += fieldsline(row) + crlf;
    text += toolstag + crlf;
    for (const ToolRow &row : data.worktools)
        text += fieldsline(row) + crlf;
    text += roomstag + crlf;
    for (const Room &room : data.rooms) {
        const std::array<QString, 6> fields = {room.name,     room.itemcount, room.photo,
                                               room.notes[0], room.notes[1],  room.notes[2]};
        text += fieldsline(fields) + crlf;
    }
    text += memotag + crlf;
    // All memos go on one line, followed by an empty line that ends the file.
    text += savememotext(data.rowmemos) + crlf;
    text += crlf;
    return text;
}

ReadProblem readworkbooktext(const QString &text, datamanager &data)
{
    Reader reader(data);
    const ReadProblem problem = reader.read(text);
    const ReadProblem memoproblem = memodata(reader.packedmemos(), data.rowmemos);
    // A section problem comes first, but the memos have been unpacked into rowmemos either way.
    return problem.none() ? memoproblem : problem;
}

// Moves m_position to the next "[" that starts a line, at the very start or right after CR or LF,
// or to the end. memchr jumps between brackets, so the bytes between are not looked at one by one.
void Loglines::skiptobracket()
{
    const char *data = m_bytes.data();
    const qsizetype size = m_bytes.size();
    qsizetype from = m_position;
    while (from < size) {
        const auto *bracket =
            static_cast<const char *>(std::memchr(data + from, '[', std::size_t(size - from)));
        if (!bracket)
            break;
        const qsizetype at = bracket - data;
        // A "[" inside a line is passed over.
        if (at == 0 || data[at - 1] == '\n' || data[at - 1] == '\r') {
            m_position = at;
            return;
        }
        from = at + 1;
    }
    m_position = size;
}

bool Loglines::next(Logrow &row)
{
    // The tags as bytes, built once for every Loglines.
    static const QByteArray tags[] = {listtag.toLatin1(), toolstag.toLatin1(), roomstag.toLatin1(),
                                      memotag.toLatin1()};
    const char *data = m_bytes.data();
    const qsizetype size = m_bytes.size();
    for (;;) {
        // Outside the list only a tag can change anything, and a tag starts with "[".
        if (!m_inlist)
            skiptobracket();
        if (m_position >= size)
            return false;

        // The line up to CR LF, LF or a lone CR, and the places of its first commas.
        const qsizetype start = m_position;
        // Only the first listfields commas are recorded; later ones are not looked at.
        std::array<qsizetype, listfields> commas;
        int found = 0;
        qsizetype end = start;
        for (; end < size; ++end) {
            const char c = data[end];
            if (c == '\r' || c == '\n')
                break;
            if (c == ',' && found < listfields)
                commas[std::size_t(found++)] = end - start;
        }
        const QByteArrayView line = m_bytes.sliced(start, end - start);
        // CR LF counts as one line end; a lone CR or LF is also one.
        if (end + 1 < size && data[end] == '\r' && data[end + 1] == '\n')
            ++end;
        // A last line with no line end leaves m_position at size + 1, so the next call returns
        // false.
        m_position = end + 1;

        // A tag must make up the whole line.
        if (line.startsWith('[')) {
            const auto tag = std::find(std::begin(tags), std::end(tags), line);
            if (tag != std::end(tags)) {
                // Only the list tag starts the list; any other tag ends it.
                m_inlist = tag == std::begin(tags);
                m_count = 0;
                continue;
            }
        }
        if (!m_inlist || line.isEmpty())
            continue;
        row.index = m_count++;
        row.complete = false;
        // Each field ends at its ","; the last one may also end at the end of the line.
        if (row.index >= listrows || found < listfields - 1)
            return true;
        qsizetype fieldstart = 0;
        for (int f = 0; f < listfields; ++f) {
            // The last field ends at its comma if there is one, or else at the line's end. With
            // three fields, "a,b,c" and "a,b,c," both give "c" as the last one.
            const qsizetype fieldend = f < found ? commas[std::size_t(f)] : line.size();
            row.fields[std::size_t(f)] = line.sliced(fieldstart, fieldend - fieldstart);
            fieldstart = fieldend + 1;
        }
        row.complete = true;
        return true;
    }
}

} // namespace sweepbook
