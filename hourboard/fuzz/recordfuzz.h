#pragma once
// What the fuzz targets of the two record files share: the bytes read into record lines as
// the window's load reads them (records a spreadsheet wrote in its way taken back in the
// timetable's form); every page the lines name opened, its bars placed on the
// scale, stored back and the file written; the written file read again. Every page must come
// back as it was opened, and lines that belong to no page must stay as they were.

#include "hourboard/core/recordforms.h"
#include "hourboard/core/records.h"
#include "hourboard/core/timetable.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

namespace hourboard::recordfuzz {

// The pages of one of the two files, by a number for each page (a day number or a weekday).
struct Pages
{
    QList<qint64> (*keys)(const QStringList &lines);
    std::optional<Record> (*find)(const QStringList &lines, qint64 key);
    // Stores the page held in the timetable under key, into the file's list.
    void (*store)(Timetable &timetable, qint64 key);
    QStringList Timetable::*list;
    KeyKind kind;
};

void checkfile(const QByteArray &bytes, const Pages &pages);

} // namespace hourboard::recordfuzz
