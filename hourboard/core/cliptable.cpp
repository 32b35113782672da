#include "hourboard/core/cliptable.h"

#include "hourboard/core/recordforms.h"

#include <QStringView>

namespace hourboard {

ClipTable readcliptable(const QString &clipboardtext)
{
    static const QString blank = QStringLiteral("<BLANK>");
    static const QString retrn = QStringLiteral("<RETRN>");
    QString text = clipboardtext;
    text.replace(u'\t', blank);
    text.replace(QStringLiteral("\r\n"), retrn);
    text.replace(u'\n', retrn);

    ClipTable table;
    Entry row;
    int column = 0;
    // The scan keeps the next marker of each kind ahead of it, so that each one is searched
    // for once and a long text is split in one pass.
    qsizetype pos = 0;
    qsizetype nextblank = text.indexOf(blank);
    qsizetype nextreturn = text.indexOf(retrn);
    while (nextreturn >= 0 && pos < text.size()) {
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
            table.rows.push_back(row);
            row = Entry();
            column = 0;
            nextreturn = text.indexOf(retrn, pos);
        }
    }
    // The scan stops after the last row ended: the rest is no row.
    table.unread = text.mid(pos);
    table.unread.replace(blank, QStringLiteral("\t"));
    table.unread.replace(retrn, QStringLiteral("\n"));
    return table;
}

} // namespace hourboard
