#pragma once
// History logs for tests, written as the program writes them.

#include "shared/testsupport/testsupport.h"
#include "sweepbook/core/logchart.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

namespace sweepbook::tests {

// A list from lines "place,details,hours,frequency,completed".
inline Worklist listof(const QStringList &lines)
{
    Worklist list{};
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList fields = lines[r].split(u',');
        for (int f = 0; f < listfields && f < fields.size(); ++f)
            list[std::size_t(r)][std::size_t(f)] = fields[f];
    }
    return list;
}

// A log as the program writes it: its list lines, then the other sections. A list line that
// lies in the tools section must not count, so each log carries one there.
inline QByteArray logtext(const QString &lines)
{
    QString text = QStringLiteral("[sweepbook]\r\n");
    for (const QString &line : lines.split(u'|'))
        text += line + QStringLiteral("\r\n");
    text += QStringLiteral("[cleaningtools]\r\n台所,床,1,7,2009/05/02,\r\n"
                           "[roominfo]\r\n台所, 1,,,,,\r\n[memo]\r\n\r\n\r\n");
    return testsupport::cp932(text);
}

// Writes logs given as "name=line|line|..." into folder/logfiles.
inline QString writelogs(const QTemporaryDir &folder, const QStringList &logs)
{
    const QString logfolder = folder.filePath(QStringLiteral("logfiles"));
    QDir().mkpath(logfolder);
    for (const QString &log : logs) {
        const qsizetype equals = log.indexOf(u'=');
        testsupport::writebytes(logfolder + u'/' + log.left(equals), logtext(log.mid(equals + 1)));
    }
    return logfolder;
}

} // namespace sweepbook::tests
