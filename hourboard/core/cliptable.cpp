#include "hourboard/core/cliptable.h"

#include <QRegularExpression>
#include <QStringView>

namespace hourboard {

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

std::vector<Entry> cliptablerows(const QString &clipboardtext,
                                 const std::function<void()> &eachcell)
{
    static const QString blank = QStringLiteral("<BLANK>");
    static const QString retrn = QStringLiteral("<RETRN>");
    QString text = clipboardtext;
    text.replace(u'\t', blank);
    text.replace(QStringLiteral("\r\n"), retrn);
    text.replace(u'\n', retrn);

    std::vector<Entry> rows;
    Entry row;
    int column = 0;
    // The scan keeps the next marker of each kind ahead of it, so that each one is searched
    // for once and a long text is split in one pass.
    qsizetype pos = 0;
    qsizetype nextblank = text.indexOf(blank);
    qsizetype nextreturn = text.indexOf(retrn);
    while (nextreturn >= 0 && pos < text.size()) {
        if (eachcell)
            eachcell();
        const bool endofcell = nextblank >= 0 && nextblank < nextreturn;
        const qsizetype marker = endofcell ? nextblank : nextreturn;
        const QString cell = QStringView(text).mid(pos, marker - pos).toString();
        if (column == 0)
            row.name = cell;
        else if (column == 1)
            row.start = fromspreadsheettime(cell);
        else if (column == 2)
            row.end = fromspreadsheettime(cell);
        pos = marker + blank.size();
        if (endofcell) {
            ++column;
            nextblank = text.indexOf(blank, pos);
        } else {
            rows.push_back(row);
            row = Entry();
            column = 0;
            nextreturn = text.indexOf(retrn, pos);
        }
    }
    return rows;
}

} // namespace hourboard
