#pragma once
// The file "hourboard.ini" beside the data files: the timetable's options that its settings
// file "schedule.ini" does not hold, as "key=value" lines under "[hourboard]", in code page
// 932 with CR LF line ends. Today it holds whether the starts of today's entries are told
// on the desktop: "notify=True" or "notify=False".

#include <QString>

namespace hourboard {

QString boardoptionspath(const QString &folder);

struct BoardOptions
{
    bool notify = true; // "開始を通知する"
    friend bool operator==(const BoardOptions &, const BoardOptions &) = default;
};

// Reads the text of the file. A key begins its line (blanks before it aside), in any letter case; a
// key met on several lines takes its value from the last one; a value that is neither "True" nor
// "False" (in any letter case), or a missing key, leaves the default.
BoardOptions readboardoptions(const QString &text);

// The text of the file with the options: the file as read (kept, lines this program does not
// know included), its option lines set to the options, or a new file when read is empty.
QString boardoptionstext(const QString &read, const BoardOptions &options);

} // namespace hourboard
