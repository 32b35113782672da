#include "hourboard/core/records.h"

#include "shared/core/dates.h"
#include "shared/core/numbers.h"

#include <QRegularExpression>

namespace hourboard {

namespace {

const QString linebreakmarker = QStringLiteral("<BR>");

QStringView keyof(QStringView line)
{
    const qsizetype comma = line.indexOf(u',');
    return comma < 0 ? QStringView() : line.left(comma);
}

bool isblank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Reads a run of digits at pos as a number; false when there is none or it is too long to be
// part of a date.
bool readnumber(QStringView text, qsizetype &pos, int &value)
{
    const qsizetype start = pos;
    value = 0;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
        if (value > 99999)
            return false;
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
    }
    return pos > start;
}

// Reads the key of a line as year/month/day numbers. Read by hand: every page opened or
// stored scans every dated record.
bool readdateparts(QStringView line, int (&parts)[3])
{
    if (!line.contains(u','))
        return false;
    const QStringView key = keyof(line);
    qsizetype pos = 0;
    while (pos < key.size() && isblank(key[pos]))
        ++pos;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (pos >= key.size() || key[pos] != u'/')
                return false;
            ++pos;
        }
        if (!readnumber(key, pos, parts[i]))
            return false;
    }
    while (pos < key.size() && isblank(key[pos]))
        ++pos;
    return pos == key.size();
}

} // namespace

bool haskey(QStringView line)
{
    return line.contains(u',');
}

bool datekeymatches(QStringView line, QDate date)
{
    int parts[3];
    return readdateparts(line, parts) && parts[0] == date.year() && parts[1] == date.month() &&
           parts[2] == date.day();
}

QDate keydate(QStringView line)
{
    int parts[3];
    return readdateparts(line, parts) ? QDate(parts[0], parts[1], parts[2]) : QDate();
}

bool weekkeymatches(QStringView line, int weekday)
{
    if (!haskey(line))
        return false;
    return shared::leadingnumber(keyof(line).trimmed()) == weekday;
}

QString datekey(QDate date)
{
    return shared::ymdtext(date);
}

Record readrecord(const QString &line)
{
    // Every comma ends a field; the text after the last comma (the end marker) is not one. A
    // line cut short (no end marker) keeps its last piece as a field, so that what it holds
    // up to the cut is read.
    const QList<QStringView> pieces = QStringView(line).split(u',');
    const bool cut = pieces.last() != QLatin1String("end");
    const qsizetype fieldcount = pieces.size() - (cut ? 0 : 1);
    Record record;
    const qsizetype entrycount = fieldcount < 2 ? 0 : (fieldcount - 2) / 3;
    record.entries.reserve(std::size_t(entrycount));
    for (qsizetype i = 1; i <= entrycount; ++i) {
        record.entries.push_back(
            {pieces[3 * i - 2].toString(), pieces[3 * i - 1].toString(), pieces[3 * i].toString()});
    }
    const qsizetype memofield = 3 * entrycount + 1;
    if (memofield < fieldcount) {
        // memo="…": the first six characters and the closing quote go; a memo cut short has
        // no closing quote to lose.
        const QStringView field = pieces[memofield];
        const bool opened = field.startsWith(QLatin1String("memo=\""));
        const bool closed = field.size() > 6 && field.endsWith(u'"');
        if (opened || field.size() > 6)
            record.memo =
                shownmemo(field.mid(6, field.size() - 6 - (closed || !opened ? 1 : 0)).toString());
    }
    return record;
}

QString recordline(const QString &key, const EntryTable &entries, int entrycount,
                   const QString &pagememo)
{
    QString line = key + u',';
    for (int i = 0; i < entrycount && std::size_t(i) < entries.size(); ++i) {
        const Entry &entry = entries[std::size_t(i)];
        line += storedfield(entry.name) + u',' + storedfield(entry.start) + u',' +
                storedfield(entry.end) + u',';
    }
    line += QStringLiteral("memo=\"") + storedfield(pagememo) + QStringLiteral("\",end");
    return line;
}

QString storedfield(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString stored = text;
    stored.replace(u',', u'、');
    stored.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    stored.replace(u'\r', u' ');
    stored.replace(u'\n', u' ');
    return stored;
}

QString storedmemo(const QString &boxtext)
{
    static const QRegularExpression linebreak(QStringLiteral("\r\n|\r|\n|\u2029"));
    QString stored = boxtext;
    return stored.replace(linebreak, linebreakmarker);
}

QString shownmemo(const QString &stored)
{
    QString shown = stored;
    return shown.replace(linebreakmarker, QStringLiteral("\n"));
}

} // namespace hourboard
