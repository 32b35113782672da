#pragma once
// What a merge takes in: a version of a data file (the file as this program last read or wrote
// it, the file as another program left it, a sync engine's conflict copy) decoded from its
// bytes, with the reason where it cannot be merged; and the keys of a settings file that keep a
// window's placement, which is each PC's own.
//
// A version that cannot be read in full is not merged: merging it would lose what could not be
// read. Its file is left as it is (a conflict copy), or kept as a copy before the next save
// writes over it (a change), and the user is told the reason.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace shared::merge {

struct TextVersion
{
    QString text;
    QString problem; // why it cannot be merged, for the user; empty when it can

    bool readable() const { return problem.isEmpty(); }
};

// The bytes decoded from code page 932; bytes that are not code page 932 are a problem.
TextVersion textversion(const QByteArray &bytes);

// The same for a settings file of "key=value" lines: a line that is neither empty, a
// "[section]" nor a "key=value" line is a problem too (the first one is quoted).
TextVersion settingsversion(const QByteArray &bytes);

// The names (letters A to Z made small) of the keys of the settings texts that keep a window's
// placement: names ending in "left", "top", "width", "height" or "state", as "mainleft",
// "mainwindowstate" or "dialtop". For the oursonly list of threewayini and twowayini.
QStringList placementkeys(const QStringList &texts);

} // namespace shared::merge
