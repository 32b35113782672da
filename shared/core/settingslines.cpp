/*
 * Reads and writes the key=value lines of a settings file that hold a main window's placement.
 * readwindowkey finds each window key in a line through keyvalue, whose key match ignores the case
 * of A to Z by way of asciilower, and parses each value into a WindowKeys. placementlines and
 * stateline turn a WindowKeys back into lines, and put a fixed placement in place of the edges of
 * a minimised window.
 */
#include "shared/core/settingslines.h"

#include "shared/core/numbers.h"

namespace shared::settingslines {

namespace {

constexpr int minimised = 1;
// Placement written for a window that is minimised when the settings are saved.
constexpr WindowKeys minimisedplacement{500, 500, 5000, 5000, minimised};
// A width or height of exactly this many twips is written with no value.
constexpr double emptysize = 540;

QString sizetext(double twips)
{
    // With emptysize at 540, a width of exactly 540 is written as "mainwidth=" with nothing after
    // it, while 541 goes through numbertext.
    return twips == emptysize ? QString() : numbertext(twips);
}

} // namespace

QString asciilower(QStringView text)
{
    QString lowered = text.toString();
    // Only the code units A to Z are shifted to a to z, so a full-width letter or a kana keeps its
    // value.
    for (QChar &c : lowered) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return lowered;
}

std::optional<QString> keyvalue(const QString &line, QStringView key)
{
    // Both sides are lowered before the search, so "MainLeft=1200" holds "mainleft=". The value
    // then starts after as many characters as the key has, here 9, which gives "1200".
    if (!asciilower(line).contains(asciilower(key)))
        return std::nullopt;
    return line.mid(key.size());
}

bool readwindowkey(const QString &line, WindowKeys &keys)
{
    const struct
    {
        QStringView key;
        double *value;
    } windowkeys[] = {
        {u"mainleft=", &keys.left},         {u"maintop=", &keys.top},
        {u"mainwidth=", &keys.width},       {u"mainheight=", &keys.height},
        {u"mainwindowstate=", &keys.state},
    };
    bool found = false;
    for (const auto &windowkey : windowkeys) {
        // Every entry of the table is tried, so found is true when any one of the keys was seen.
        if (const std::optional<QString> value = keyvalue(line, windowkey.key)) {
            *windowkey.value = leadingnumber(*value);
            found = true;
        }
    }
    return found;
}

QStringList placementlines(const WindowKeys &window)
{
    // A state of exactly 1 puts the fixed placement in place of the window's own edges, which are
    // then not written at all.
    const WindowKeys &placement = window.state == minimised ? minimisedplacement : window;
    return {QStringLiteral("mainleft=") + numbertext(placement.left),
            QStringLiteral("maintop=") + numbertext(placement.top),
            QStringLiteral("mainwidth=") + sizetext(placement.width),
            QStringLiteral("mainheight=") + sizetext(placement.height)};
}

QString stateline(const WindowKeys &window)
{
    return QStringLiteral("mainwindowstate=") + numbertext(window.state);
}

} // namespace shared::settingslines
