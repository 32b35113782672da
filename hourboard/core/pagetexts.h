#pragma once
// Texts laid out on a printed page within the room they have: one cut short where it is too
// wide, and a memo broken into lines at the room's edge.

#include "hourboard/core/printpage.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace hourboard {

// The title of a dated page: "2004年3月11日 (木)".
QString datetitle(QDate date);

// The text cut short with "…" where it is wider than room (in twips, at the point size);
// whole where it fits. A character is never cut in two.
QString fitted(const QString &text, double room, double size, const PageMeasure &measure);

// A stored memo's lines ("<BR>" between them), each broken where it reaches the room's edge,
// at the point size. Characters are measured one by one, so that a memo of any length is
// broken in one pass.
QStringList memolines(const QString &memo, double room, double size, const PageMeasure &measure);

} // namespace hourboard
