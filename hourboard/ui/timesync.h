#pragma once
// The timetable following its files while it runs, so that a folder kept in sync between PCs
// loses nothing: a change another program made to "schedule.csv", "weeksche.csv" or a
// settings file is read again, or merged into the changes made here, and the page shown again
// at once where what it shows changed (the selected entry and the scroll position kept where
// the entry is still there); sync engines' conflict copies of the files are merged into them
// at start and whenever one appears, and kept renamed. A quiet line at the window's foot tells
// what happened (timesync.h in the core says what each does to the files).
//
// Reads and writes schedulelines and weeklines; stores the shown page into them (DayPages)
// before a merge and opens it again afterwards.

#include "hourboard/core/records.h"
#include "hourboard/core/timesync.h"
#include "hourboard/core/timetable.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QMainWindow;
class QStatusBar;

namespace shared {
class NoticeLine;
}

namespace hourboard {

class DataFiles;
class DayPages;
class PageView;

class TimeSync : public QObject
{
    Q_OBJECT
public:
    // The shown page and how to draw it again.
    struct Page
    {
        Timetable &timetable;
        DayPages &pages;
        PageView &view;
        std::function<void()> layoutandredraw;
    };
    // Made before the window's first page, so that the notice line at the foot of window
    // stands before the page's rows in the order of the Tab key. Both data files are followed
    // from start on.
    TimeSync(const QString &folder, const Page &page, DataFiles &files, QMainWindow *window);
    ~TimeSync() override;

    // A settings file to follow: ours gives the text the window would write now, asread how
    // it would write a text of the file once read, take takes a merged text into the window
    // (its placement aside).
    struct FollowedSettings
    {
        shared::GuardedFile *file = nullptr;
        std::function<QString()> ours;
        std::function<QString(const QString &)> asread;
        std::function<void(const QString &)> take;
    };
    void followsettings(const FollowedSettings &settings);

    // Starts following the files, once the window has read them; conflict copies left while the
    // timetable was not running are merged.
    void start();
    // Before a save: a change that came just now is taken in first.
    void beforesave();
    // At the normal exit: as beforesave, and then nothing more is taken in (what comes while
    // the user is asked something is kept as a copy by the save); reopened if the user stays.
    void closing();
    void stayopen();

    shared::NoticeLine *noticeline() const { return m_notice; }
    shared::FolderFollower *follower() const { return m_follower; }

Q_SIGNALS:
    // The records in memory changed: pages other than the shown one may have too.
    void recordschanged();

private:
    void takechange(const shared::FileChange &change);
    void takecopy(shared::GuardedFile *file, const shared::conflictcopies::Copy &copy);
    const FollowedSettings *settingsof(const shared::GuardedFile *file) const;
    // The list and kind of records of a data file.
    QStringList &linesof(const shared::GuardedFile *file, KeyKind *kind);
    // Stores the shown page, runs change on the lists and shows the page again where what it
    // shows changed.
    RecordsOutcome changerecords(const std::function<RecordsOutcome()> &change);
    std::optional<Record> shownrecord() const;
    void reopenshownpage();
    void tell(const SyncNotice &notice);

    Page m_page;
    DataFiles &m_files;
    QMainWindow *m_window;
    shared::FolderFollower *m_follower = nullptr;
    QStatusBar *m_bar = nullptr;
    shared::NoticeLine *m_notice = nullptr;
    std::vector<FollowedSettings> m_settings;
    KnownRecords m_knownschedule;
    KnownRecords m_knownweek;
    bool m_started = false;
    bool m_closing = false;
};

} // namespace hourboard
