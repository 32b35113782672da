#include "hourboard/ui/timesync.h"

#include "hourboard/core/datafiles.h"
#include "hourboard/core/moduleschedule.h"
#include "hourboard/ui/caption.h"
#include "hourboard/ui/daypages.h"
#include "hourboard/ui/pageview.h"
#include "shared/core/dates.h"
#include "shared/ui/controlhabits.h"
#include "shared/ui/messages.h"
#include "shared/ui/noticeline.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollBar>
#include <QStatusBar>

namespace hourboard {

namespace {

bool samerecord(const std::optional<Record> &one, const std::optional<Record> &other)
{
    if (!one || !other)
        return one.has_value() == other.has_value();
    return one->entries == other->entries && one->memo == other->memo;
}

} // namespace

TimeSync::TimeSync(const QString &folder, const Page &page, DataFiles &files, QMainWindow *window)
    : m_page(page)
    , m_files(files)
    , m_window(window)
{
    m_notice = new shared::NoticeLine(window);
    m_bar = new QStatusBar(window);
    m_bar->setObjectName(QStringLiteral("noticebar"));
    m_bar->setSizeGripEnabled(false);
    m_bar->addWidget(m_notice, 1);
    window->setStatusBar(m_bar);
    m_bar->hide();
    // The line takes room at the window's foot only while it shows; the page gives it up.
    connect(m_notice, &shared::NoticeLine::heightchanged, this,
            [this] { m_bar->setVisible(!m_notice->isHidden()); });

    m_follower = new shared::FolderFollower(folder, this);
    connect(m_follower, &shared::FolderFollower::changed, this, &TimeSync::takechange);
    connect(m_follower, &shared::FolderFollower::conflictcopyfound, this, &TimeSync::takecopy);
    connect(m_follower, &shared::FolderFollower::keptchanging, this,
            [this](const QString &path) { tell(shared::syncnotice::keptchanging(path)); });
}

TimeSync::~TimeSync() = default;

void TimeSync::followsettings(const FollowedSettings &settings)
{
    m_settings.push_back(settings);
}

void TimeSync::start()
{
    if (m_started)
        return;
    m_started = true;
    // The files are followed as the window's load read them.
    m_follower->follow(&m_files.schedulefile());
    m_follower->follow(&m_files.weekfile());
    for (const FollowedSettings &settings : m_settings)
        m_follower->follow(settings.file);
    m_follower->start();
    m_follower->checknow();
}

void TimeSync::beforesave()
{
    m_follower->checknow();
}

void TimeSync::closing()
{
    m_closing = true;
    m_follower->checknow();
    m_follower->hold();
}

void TimeSync::stayopen()
{
    m_closing = false;
    m_follower->release();
}

const TimeSync::FollowedSettings *TimeSync::settingsof(const shared::GuardedFile *file) const
{
    for (const FollowedSettings &settings : m_settings) {
        if (settings.file == file)
            return &settings;
    }
    return nullptr;
}

QStringList &TimeSync::linesof(const shared::GuardedFile *file, KeyKind *kind)
{
    Timetable &m = m_page.timetable;
    if (file == &m_files.weekfile()) {
        *kind = KeyKind::Weekday;
        return m.weeklines;
    }
    *kind = KeyKind::Date;
    return m.schedulelines;
}

void TimeSync::takechange(const shared::FileChange &change)
{
    const QDateTime now = QDateTime::currentDateTime();
    if (const FollowedSettings *settings = settingsof(change.file)) {
        const SettingsOutcome outcome =
            takesettingschange(*change.file, change, {settings->ours(), settings->asread}, now);
        if (outcome.text)
            settings->take(*outcome.text);
        tell(outcome.notice);
        return;
    }
    KeyKind kind = KeyKind::Date;
    QStringList &lines = linesof(change.file, &kind);
    KnownRecords &known = kind == KeyKind::Date ? m_knownschedule : m_knownweek;
    tell(changerecords([&] {
             return takerecordschange(*change.file, change, lines, kind, now, known);
         }).notice);
}

void TimeSync::takecopy(shared::GuardedFile *file, const shared::conflictcopies::Copy &copy)
{
    const QDateTime now = QDateTime::currentDateTime();
    if (const FollowedSettings *settings = settingsof(file)) {
        const SettingsOutcome outcome =
            mergesettingscopyinto(*file, copy, {settings->ours(), settings->asread}, now);
        if (outcome.text)
            settings->take(*outcome.text);
        tell(outcome.notice);
        return;
    }
    KeyKind kind = KeyKind::Date;
    QStringList &lines = linesof(file, &kind);
    tell(changerecords([&] { return mergerecordscopyinto(*file, copy, lines, kind, now); }).notice);
}

RecordsOutcome TimeSync::changerecords(const std::function<RecordsOutcome()> &change)
{
    // What was changed on the page here goes into the merge as the records in memory.
    m_page.pages.storeshownpage(DayPages::Store::IfChanged);
    const std::optional<Record> before = shownrecord();
    const RecordsOutcome outcome = change();
    if (outcome.changed && !samerecord(before, shownrecord()))
        reopenshownpage();
    if (outcome.changed)
        Q_EMIT recordschanged();
    return outcome;
}

// What the shown page shows from the records: the template in week mode; otherwise the date's
// record, or where it has none the template of its weekday.
std::optional<Record> TimeSync::shownrecord() const
{
    const Timetable &m = m_page.timetable;
    if (m.weekmode())
        return findweekrecord(m.weeklines, m.templateday);
    if (std::optional<Record> record = finddatedrecord(m.schedulelines, m.pagedate))
        return record;
    return findweekrecord(m.weeklines, shared::weekdayfromsunday1(m.pagedate));
}

void TimeSync::reopenshownpage()
{
    Timetable &m = m_page.timetable;
    EntryRows &rows = m_page.view.rows();
    const int oldrow = m.selectedrow;
    std::optional<Entry> selected;
    std::optional<Column> focused;
    if (oldrow >= 1 && oldrow <= m.entrycount) {
        selected = rows.texts(oldrow);
        for (Column column : {Column::Name, Column::Start, Column::End}) {
            if (rows.box(oldrow, column) == QApplication::focusWidget())
                focused = column;
        }
    }
    auto *scroll = m_window->findChild<QScrollBar *>(QStringLiteral("VScroll"));
    const int scrolled = scroll ? scroll->value() : 0;

    // Left and opened again: the page's steps were taken on what it showed before, so undoing
    // them would take back the other program's change; it starts a history of its own.
    m_page.pages.storeandleave();
    m_page.pages.removeallrows();
    m_page.pages.clearpage();
    if (m.weekmode()) {
        m_page.pages.openweekpage();
        m_page.pages.selectfirstrowornone();
        m_page.layoutandredraw();
        m_page.pages.announceopened();
    } else {
        m_page.pages.reopenpage();
    }
    // The page shows what the records hold: nothing on it is left to store.
    m.pagechanged = false;

    if (scroll)
        scroll->setValue(scrolled);
    if (!selected)
        return;
    // The selected entry where it still is, the one nearest its old row.
    int found = 0;
    for (int row = 1; row <= m.entrycount; ++row) {
        if (rows.texts(row) == *selected &&
            (found == 0 || std::abs(row - oldrow) < std::abs(found - oldrow)))
            found = row;
    }
    if (found == 0)
        return;
    m.selectedrow = found;
    m_page.view.placeselectshape(found);
    if (focused) {
        if (QLineEdit *box = rows.box(found, *focused))
            box->setFocus();
        return;
    }
    // The name of the selected entry is marked, as opening a page marks row 1's.
    if (QLineEdit *first = rows.box(1, Column::Name))
        first->deselect();
    if (QLineEdit *name = rows.box(found, Column::Name))
        shared::selectwhole(name);
}

void TimeSync::tell(const SyncNotice &notice)
{
    if (m_closing) {
        // The line goes with the window: what the user must hear of (a version kept as a copy)
        // is told in a box.
        if (!notice.keptcopy.isEmpty())
            shared::messages::show(m_window, caption(), notice.text + u'\n' + notice.details,
                                   shared::messages::Icon::Information);
        return;
    }
    m_notice->shownotice(notice.text, notice.details);
}

} // namespace hourboard
