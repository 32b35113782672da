#include "hourboard/core/recordforms.h"

#include "hourboard/core/records.h"
#include "shared/core/dates.h"
#include "shared/core/numbers.h"
#include "shared/core/quoted.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace hourboard {

namespace {

// Whether the pieces of a line (split at every comma, the last piece being the end marker)
// make a record: the key, three fields for each entry, memo="…", and "end".
bool recordshape(const QStringList &pieces)
{
    const qsizetype fields = pieces.size() - 1;
    if (fields < 2 || pieces.last() != QLatin1String("end") || (fields - 2) % 3 != 0)
        return false;
    const QString &memo = pieces[fields - 1];
    return memo.size() >= 7 && memo.startsWith(QLatin1String("memo=\"")) && memo.endsWith(u'"');
}

// Spreadsheets make every row as long as the longest one.
void droptrailingempty(QStringList &pieces)
{
    while (pieces.size() > 1 && pieces.last().isEmpty())
        pieces.removeLast();
}

// The fields of a line as a spreadsheet writes them: a field in double quotes may hold commas,
// and "" in it is one quote. None when a quoted field is not closed or text follows its quote.
std::optional<QStringList> spreadsheetfields(QStringView line)
{
    QStringList fields;
    qsizetype i = 0;
    for (;;) {
        QString field;
        if (i < line.size() && line[i] == u'"') {
            for (++i;; ++i) {
                if (i >= line.size())
                    return std::nullopt;
                if (line[i] == u'"') {
                    if (i + 1 < line.size() && line[i + 1] == u'"') {
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                }
                field += line[i];
            }
            if (i < line.size() && line[i] != u',')
                return std::nullopt;
        } else {
            qsizetype end = line.indexOf(u',', i);
            if (end < 0)
                end = line.size();
            field = line.mid(i, end - i).toString();
            i = end;
        }
        fields << field;
        if (i >= line.size())
            return fields;
        ++i; // the comma
    }
}

// A dated key as a spreadsheet may write it: year, month and day with "/" or "-" between
// them, leading zeros and blanks around allowed.
QDate spreadsheetdate(const QString &key)
{
    static const QRegularExpression form(
        QStringLiteral("^[ \\t]*(\\d{1,5})([/-])(\\d{1,3})\\2(\\d{1,3})[ \\t]*$"));
    const QRegularExpressionMatch match = form.match(key);
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
}

bool readablekey(const QString &line, KeyKind kind)
{
    if (!haskey(line))
        return false;
    if (kind == KeyKind::Date)
        return keydate(line).isValid();
    const double weekday =
        shared::leadingnumber(QStringView(line).left(line.indexOf(u',')).trimmed());
    return weekday >= sunday && weekday <= saturday && weekday == std::floor(weekday);
}

} // namespace

QString fromspreadsheettime(const QString &cell)
{
    // Hours and minutes with seconds, or with AM or PM, or both.
    static const QRegularExpression shown(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?(?:\\s*(AM|PM|am|pm))?\\s*$"));
    const QRegularExpressionMatch match = shown.match(cell);
    const bool seconds = match.hasMatch() && match.capturedLength(3) > 0;
    const bool halfday = match.hasMatch() && match.capturedLength(4) > 0;
    if (!seconds && !halfday)
        return cell;
    int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    if (halfday) {
        if (hour < 1 || hour > 12 || minute > 59)
            return cell;
        hour %= 12;
        if (match.captured(4).compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0)
            hour += 12;
    }
    return QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
}

QString ownform(const QString &line, KeyKind kind)
{
    // A line already in the timetable's form stays as it is, times typed with seconds and all;
    // only a line a spreadsheet wrote in its own way is taken back.
    QStringList fields = line.split(u',');
    bool spreadsheet = false;
    if (!recordshape(fields)) {
        droptrailingempty(fields);
        spreadsheet = true;
        if (!recordshape(fields)) {
            std::optional<QStringList> quoted = spreadsheetfields(line);
            if (!quoted)
                return line;
            droptrailingempty(*quoted);
            if (!recordshape(*quoted))
                return line;
            fields = *quoted;
            // A comma inside a quoted field is stored as a typed one is, so that the record
            // keeps its fields.
            for (QString &field : fields)
                field = storedfield(field);
        }
    }
    if (kind == KeyKind::Date) {
        const QDate date = spreadsheetdate(fields.first());
        if (date.isValid() && datekey(date) != fields.first()) {
            fields.first() = datekey(date);
            spreadsheet = true;
        }
    }
    if (!spreadsheet)
        return line;
    const qsizetype entries = (fields.size() - 3) / 3;
    for (qsizetype i = 1; i <= entries; ++i) {
        fields[3 * i - 1] = fromspreadsheettime(fields[3 * i - 1]);
        fields[3 * i] = fromspreadsheettime(fields[3 * i]);
    }
    return fields.join(u',');
}

bool readablerecord(const QString &line, KeyKind kind)
{
    return readablekey(line, kind) && recordshape(line.split(u','));
}

QString unreadablerecords(const QStringList &lines, KeyKind kind)
{
    int badkeys = 0;
    int badshapes = 0;
    QString first;
    for (const QString &line : lines) {
        if (!readablekey(line, kind))
            ++badkeys;
        else if (!recordshape(line.split(u',')))
            ++badshapes;
        else
            continue;
        if (first.isEmpty())
            first = line;
    }
    if (badkeys == 0 && badshapes == 0)
        return {};
    const QString keyname = kind == KeyKind::Date ? QStringLiteral("日付") : QStringLiteral("曜日");
    QStringList told;
    if (badkeys > 0) {
        told << QStringLiteral("%1として読めない行が %2 件あります。この行は表示しませんが、"
                               "ファイルにはそのまま残します。")
                    .arg(keyname)
                    .arg(badkeys);
    }
    if (badshapes > 0) {
        told << QStringLiteral("記録の形が崩れた行が %1 件あります。その%2のページには、"
                               "読めたところまでを表示します。")
                    .arg(badshapes)
                    .arg(keyname);
    }
    told << QStringLiteral("最初の行: %1").arg(shared::quoted(first));
    return told.join(u'\n');
}

} // namespace hourboard
