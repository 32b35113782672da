#pragma once
// Conversion between the suite's text in memory and code page 932, the encoding of every
// file the programs read and write.

#include <QByteArray>
#include <QString>

namespace shared::cp932 {

// Decodes bytes. A byte sequence that is not code page 932 becomes U+FFFD and sets *lossy.
QString decode(const QByteArray &bytes, bool *lossy = nullptr);

// Encodes text. A character that code page 932 cannot hold is written as "?" and appended to
// *unmappable, so that the caller can tell the user; nothing is dropped silently.
// 〜 (U+301C) and − (U+2212), as Linux input methods type them, are stored as ～ and －.
QByteArray encode(const QString &text, QString *unmappable = nullptr);

} // namespace shared::cp932
