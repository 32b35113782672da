#pragma once
// A shape as plain text on the desktop's clipboard, to carry it from one plan window to
// another. Only the row travels (name, kind, colour, offsets), never the position:
//
//   FLOORPLOT  CLIPBOARDDATA
//   oneselectmode
//   <name>
//   <kind>, <colour>, x1, y1, x2, y2, x3, y3, x4, y4, sidec: one to a line, each behind a
//   sign place (a blank, or "-")
//   end
//
// Every line ends with CR LF.

#include "floorplot/core/shapetable.h"

#include <QString>
#include <QStringView>
#include <variant>

namespace floorplot {

inline constexpr char16_t clipboardmarker[] = u"FLOORPLOT  CLIPBOARDDATA";

// The clipboard text of a row.
QString clipboardtext(const ShapeRow &row);

// Why a text gives no shape.
struct ClipboardRefusal
{
    enum Reason {
        Unmarked, // not a shape of ours: ordinary text, or nothing
        Short,    // marked, but it breaks off before the last of the row's fields
        NoNumber, // marked, but a line where a number belongs holds something else
        Comma,    // marked, but the name holds a ",", which no plan file can keep
    };
    Reason reason = Unmarked;
    int line = 0; // NoNumber and Comma: the line, counted from 1
    QString text; // NoNumber and Comma: what that line holds
};

// The row a clipboard text holds, or why it holds none. Lines may end with CR LF, LF or CR;
// the name must hold no "," and the eleven number lines must each hold a number (blanks
// around it are allowed). Whatever
// follows the row's twelve lines is not read.
std::variant<ShapeRow, ClipboardRefusal> parseclipboardtext(QStringView text);

} // namespace floorplot
