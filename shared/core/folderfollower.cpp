/*
 * Watches one folder and chosen data files through QFileSystemWatcher, and hands over a change
 * made outside this process once the file has stayed still for the quiet time. A folder or file
 * notification calls schedule, which records the file's stamp and restarts that file's single-shot
 * timer; when the timer fires, the stamp must still match before check reads the file. check then
 * compares it with what the GuardedFile knows and what was last handed over, and emits changed or
 * keptchanging. Conflict copies share one timer and two stamp tables. Every signal is emitted
 * under a hold, and the last release replays whatever came in while held.
 */
#include "shared/core/folderfollower.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace shared {

// State for one followed file, owned through unique_ptr so that the pointer captured by its
// timer's lambda stays valid as m_followed grows.
struct FolderFollower::Followed
{
    GuardedFile *file = nullptr;
    QTimer *timer = nullptr;      // the quiet time
    textfile::FileStamp waiting;  // the file's stamp when its quiet time began
    textfile::FileStamp seen;     // of the version last taken in, handed over or known
    QByteArray handed;            // the bytes last handed over
    textfile::FileStamp handedat; // and their stamp
    int unsettledreads = 0;       // reads in a row that found the file changing
    bool toldunsettled = false;   // the program was told so, and no read has settled since
    bool pending = false;         // its quiet time ended while held
};

namespace {

// Holds the follower while it hands something over: a program that runs an event loop in its
// handler does not get the next change in the middle of this one.
class HoldWhile
{
public:
    // Raises the hold count for the scope of one signal. The destructor's release still runs on
    // any return, and it may hand over changes that came in while the handler ran.
    explicit HoldWhile(FolderFollower *follower)
        : m_follower(follower)
    {
        m_follower->hold();
    }
    ~HoldWhile() { m_follower->release(); }
    HoldWhile(const HoldWhile &) = delete;
    HoldWhile &operator=(const HoldWhile &) = delete;

private:
    FolderFollower *m_follower;
};

// The timer is single-shot, so each start waits the full interval again. A precise timer keeps a
// short quiet time such as 300 ms close to exact.
QTimer *quiettimer(QObject *parent, int milliseconds)
{
    auto *timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(milliseconds);
    return timer;
}

} // namespace

FolderFollower::FolderFollower(QString folder, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(folder))
    , m_watcher(new QFileSystemWatcher(this))
    , m_copytimer(quiettimer(this, m_quiettime))
{
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderFollower::folderchanged);
    // Every followed entry whose path matches is scheduled.
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString &path) {
        for (const auto &followed : m_followed) {
            if (followed->file->path() == path) {
                watch(*followed); // a file replaced by a rename is watched again
                schedule(*followed);
            }
        }
    });
    connect(m_copytimer, &QTimer::timeout, this, &FolderFollower::copiesquiettimeover);
}

FolderFollower::~FolderFollower() = default;

void FolderFollower::follow(GuardedFile *file)
{
    auto followed = std::make_unique<Followed>();
    followed->file = file;
    // Each file has its own timer, so one file that keeps changing does not delay another file.
    followed->timer = quiettimer(this, m_quiettime);
    // A file that could not be read is not read again until it changes.
    followed->seen = file->isknown() ? file->knownstamp() : textfile::stampof(file->path());
    Followed *entry = followed.get();
    // The raw entry stays valid as long as the follower, which owns both the entry and its timer.
    connect(followed->timer, &QTimer::timeout, this, [this, entry] { quiettimeover(*entry); });
    m_followed.push_back(std::move(followed));
    // Before start, watching waits for start's folderchanged, which watches every file.
    if (m_started)
        watch(*entry);
}

void FolderFollower::setquiettime(int milliseconds)
{
    m_quiettime = milliseconds;
    m_copytimer->setInterval(milliseconds);
    for (const auto &followed : m_followed)
        followed->timer->setInterval(milliseconds);
}

void FolderFollower::start()
{
    m_started = true;
    // The folder is watched only if it exists now. folderchanged still runs, so files that changed
    // since they were read are scheduled.
    if (QFileInfo(m_folder).isDir())
        m_watcher->addPath(m_folder);
    folderchanged();
}

void FolderFollower::hold()
{
    ++m_holds;
}

void FolderFollower::release()
{
    // Holds nest, so only the last release replays. Copies are checked with held() again because a
    // handler reached from the replay may have taken a new hold.
    if (--m_holds > 0)
        return;
    for (const auto &followed : m_followed) {
        if (followed->pending) {
            followed->pending = false;
            check(*followed, true);
        }
    }
    if (m_copiespending && !held()) {
        m_copiespending = false;
        reportcopies(true);
    }
}

void FolderFollower::checknow()
{
    // Stopping the timers and clearing pending keeps a later timeout from reading the same change
    // again. check with false retries an unsettled read at once.
    for (const auto &followed : m_followed) {
        followed->timer->stop();
        followed->pending = false;
        check(*followed, false);
    }
    reportcopies(false);
}

void FolderFollower::setafterreadhook(std::function<void(const QString &)> hook)
{
    m_afterread = std::move(hook);
}

void FolderFollower::watch(Followed &followed)
{
    const QString &path = followed.file->path();
    if (!m_watcher->files().contains(path) && QFileInfo::exists(path))
        m_watcher->addPath(path);
}

void FolderFollower::schedule(Followed &followed)
{
    // quiettimeover compares against this stamp. Starting an active timer restarts its full
    // interval.
    followed.waiting = textfile::stampof(followed.file->path());
    followed.timer->start();
}

void FolderFollower::folderchanged()
{
    for (const auto &followed : m_followed) {
        watch(*followed);
        const textfile::FileStamp stamp = textfile::stampof(followed->file->path());
        // While a quiet time runs, the stamp is compared with the stamp it began with, so a
        // repeated notification with no new change does not push the read further back.
        if (stamp != (followed->timer->isActive() ? followed->waiting : followed->seen))
            schedule(*followed);
    }
    findcopies();
}

void FolderFollower::quiettimeover(Followed &followed)
{
    if (held()) {
        followed.pending = true;
        return;
    }
    const textfile::FileStamp stamp = textfile::stampof(followed.file->path());
    if (stamp != followed.waiting) { // changed during the quiet time: not still yet
        followed.waiting = stamp;
        followed.timer->start();
        return;
    }
    check(followed, true);
}

void FolderFollower::check(Followed &followed, bool waitbetweenreads)
{
    const QString &path = followed.file->path();
    for (;;) {
        const textfile::FileStamp stamp = textfile::stampof(path);
        if (!stamp.exists || (followed.file->isknown() && stamp == followed.file->knownstamp())) {
            // Removed (the next save writes it again), or as this process wrote it.
            followed.seen = stamp;
            return;
        }
        textfile::ReadResult read = textfile::read(path, followed.file->limit());
        // The hook runs between the read and the second stamp, so a write made there counts as a
        // change during the read.
        if (m_afterread)
            m_afterread(path);
        const textfile::FileStamp after = textfile::stampof(path);
        // The stamp differs from the one taken with the read, so the file changed while it was
        // read. With readattempts 3, the first two such reads retry, either later or at once. The
        // third sets seen to the new stamp, so the file is not read again until it changes again.
        if (read.ok && after != read.stamp) {
            if (++followed.unsettledreads < readattempts) {
                if (!waitbetweenreads)
                    continue;
                schedule(followed);
                return;
            }
            followed.unsettledreads = 0;
            followed.seen = after;
            if (followed.toldunsettled)
                return;
            followed.toldunsettled = true;
            HoldWhile holding(this);
            Q_EMIT keptchanging(path);
            return;
        }
        followed.unsettledreads = 0;
        followed.toldunsettled = false;
        // An unreadable file is judged by its stamp from before the read.
        followed.seen = read.ok ? read.stamp : stamp;
        // takesame also updates the known stamp, so a file touched without a change is not read
        // again.
        if (!read.exists || followed.file->takesame(read))
            return;
        // A readable file is judged by its bytes, an unreadable one by its stamp.
        const bool handedalready =
            read.ok ? read.bytes == followed.handed : stamp == followed.handedat;
        if (handedalready)
            return;
        // This is recorded before the emit, so a checknow called from the handler does not hand
        // the same bytes over again.
        followed.handed = read.bytes;
        followed.handedat = stamp;
        HoldWhile holding(this);
        Q_EMIT changed({followed.file, std::move(read), followed.file->knownbytes(),
                        followed.file->isknown()});
        return;
    }
}

void FolderFollower::findcopies()
{
    bool found = false;
    for (const auto &followed : m_followed) {
        for (const conflictcopies::Copy &copy : conflictcopies::find(followed->file->path())) {
            const textfile::FileStamp stamp = textfile::stampof(copy.path);
            // A copy already reported with the same stamp is reported again only after it changes.
            if (m_copiesreported.value(copy.path) == stamp)
                continue;
            m_copieswaiting.insert(copy.path, stamp);
            found = true;
        }
    }
    if (found)
        m_copytimer->start();
}

// While held, the report waits for release.
void FolderFollower::copiesquiettimeover()
{
    if (held())
        m_copiespending = true;
    else
        reportcopies(true);
}

void FolderFollower::reportcopies(bool waitforstill)
{
    bool waiting = false;
    for (const auto &followed : m_followed) {
        bool filechecked = false;
        for (const conflictcopies::Copy &copy : conflictcopies::find(followed->file->path())) {
            const textfile::FileStamp stamp = textfile::stampof(copy.path);
            if (m_copiesreported.value(copy.path) == stamp)
                continue;
            // A copy is reported only when its stamp equals the one stored when its wait began.
            // For example, a copy found at stamp A that is at stamp B when the timer fires stores
            // B and waits again; the next timeout finds B and reports it.
            if (waitforstill) {
                const auto seen = m_copieswaiting.constFind(copy.path);
                if (seen == m_copieswaiting.constEnd() || *seen != stamp) {
                    m_copieswaiting.insert(copy.path, stamp);
                    waiting = true;
                    continue;
                }
            }
            if (!filechecked) { // a change of the data file is handed over first
                filechecked = true;
                followed->timer->stop();
                followed->pending = false;
                check(*followed, false);
            }
            // Storing the stamp that was reported keeps the copy from being reported again until
            // it changes.
            m_copieswaiting.remove(copy.path);
            m_copiesreported.insert(copy.path, stamp);
            HoldWhile holding(this);
            Q_EMIT conflictcopyfound(followed->file, copy);
        }
    }
    if (waiting)
        m_copytimer->start();
}

} // namespace shared
