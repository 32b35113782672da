#include "shared/core/quoted.h"

namespace shared {

QString quoted(QStringView text)
{
    if (text.size() <= quotedlength)
        return text.toString();
    qsizetype kept = quotedlength;
    if (text[kept - 1].isHighSurrogate())
        --kept; // a character is never cut in two
    return text.left(kept).toString() + QStringLiteral("…(ほか %1 文字)").arg(text.size() - kept);
}

} // namespace shared
