#pragma once
// Rows of a page written in one line for test tables: "name start end; name start end".

#include "hourboard/core/timetable.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace hourboard::testing {

inline std::vector<Entry> rowsof(const QString &text)
{
    std::vector<Entry> rows;
    if (text.isEmpty())
        return rows;
    for (const QString &row : text.split(QStringLiteral("; "))) {
        const QStringList parts = row.split(u' ');
        rows.push_back({parts.value(0), parts.value(1), parts.value(2)});
    }
    return rows;
}

} // namespace hourboard::testing
