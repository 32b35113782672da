#pragma once
// File content quoted in a notice to the user: a short piece of it, so that the notice stays
// the size of a notice and shows at once, whatever the file holds (a line of a megabyte).

#include <QString>
#include <QStringView>

namespace shared {

// The characters a quoted piece keeps at most.
inline constexpr qsizetype quotedlength = 40;

// The text as it stands when it is short; otherwise its first quotedlength characters
// followed by "…" and the number of characters left out.
QString quoted(QStringView text);

} // namespace shared
