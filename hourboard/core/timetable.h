#pragma once
// The timetable's state for one run: the dated and weekday records as their files hold them,
// and the shown page with its editing state. The main window owns one and changes it; the
// master copy of the shown page's entries is the set of texts in its rows, which
// read_onedatedata copies into entrytable before every store.

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace hourboard {

// One entry of a page: its name and its start and end time texts, as typed.
struct Entry
{
    QString name;
    QString start;
    QString end;

    friend bool operator==(const Entry &, const Entry &) = default;
};

// Row 0 is entry 1. With no entries the table keeps one blank row.
using EntryTable = std::vector<Entry>;

// Weekdays as the timetable numbers them.
inline constexpr int sunday = 1;
inline constexpr int monday = 2;
inline constexpr int saturday = 7;

// The height of one entry row, in twips.
inline constexpr double rowheight = 500;

// The most entries a page takes from a paste: far more than any day has, and as many as the
// window shows and the files keep without the user waiting.
inline constexpr int maxpagerows = 100000;

struct Timetable
{
    QStringList schedulelines; // dated records, in file order
    QStringList weeklines;     // weekday template records, in file order

    QDate pagedate;           // the date of the shown page
    int templateday = monday; // the weekday whose template is shown or applied, 1 Sunday
    int entrycount = 0;       // entry rows on the shown page
    EntryTable entrytable{1}; // snapshot of the shown rows
    QString pagememo;         // the memo with its line breaks as "<BR>"
    bool pagechanged = false; // leaving the page stores it
    bool pageloading = false; // the program itself is filling rows
    int selectedrow = 0;      // 1-based; 0 when the page has no rows
    QString weekcommander;    // "weekmode" while a weekday template is shown

    double hourstart = 0; // the hours at the graph's left and right edges
    double hourend = 24;
    double hourspan = 24;

    bool weekmode() const { return weekcommander == QLatin1String("weekmode"); }
};

} // namespace hourboard
