/*
 * Keeps the window's plan in step with its plan file and underlay file when they change on disk,
 * using a FolderFollower that is rebuilt each time PlanFiles replaces its guarded files (release
 * on guardsreleasing, followfiles on guardsready). Every change passes through takechange: while
 * the user is busy it waits in m_deferred and a single-shot timer retries, otherwise it goes to
 * the plan or underlay handler by which guard it belongs to. A plan change is reloaded at once
 * when there are no unsaved edits; otherwise it is held in m_pending while the notice line offers
 * reload or keepmine. Either answer, a save or a release clears m_pending, and every message goes
 * through tell, which puts a question still open back on the line.
 */
#include "floorplot/ui/planfollower.h"

#include "floorplot/core/planfile.h"
#include "floorplot/core/plansync.h"
#include "floorplot/ui/planfiles.h"
#include "floorplot/ui/planhistory.h"
#include "floorplot/ui/planunderlay.h"
#include "shared/core/cp932.h"
#include "shared/core/programfolder.h"
#include "shared/ui/platform.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace floorplot {

namespace {

using shared::SyncNotice;
using shared::syncnotice::lines;

// How soon a change that waited for the user is tried again.
constexpr int retrytime = 250;

} // namespace

PlanFollower::PlanFollower(Plan &plan, PlanFiles *files, PlanHistory *history,
                           PlanUnderlay *underlay, shared::NoticeLine *notice,
                           QString programfolder, QObject *parent)
    : QObject(parent)
    , m_plan(plan)
    , m_files(files)
    , m_history(history)
    , m_underlay(underlay)
    , m_notice(notice)
    , m_programfolder(std::move(programfolder))
    , m_retry(new QTimer(this))
{
    // Single-shot, and retrydeferred restarts it itself while the user stays busy, so waiting
    // changes are tried every retrytime (250 ms) until the user is free, with one timer at most
    // running.
    m_retry->setSingleShot(true);
    m_retry->setInterval(retrytime);
    connect(m_retry, &QTimer::timeout, this, &PlanFollower::retrydeferred);
    // The follower holds the GuardedFile pointers of PlanFiles, so it must go before they are
    // replaced; followfiles builds a new one on the new guards.
    connect(m_files, &PlanFiles::guardsreleasing, this, &PlanFollower::release);
    connect(m_files, &PlanFiles::guardsready, this, &PlanFollower::followfiles);
    // Another plan: its copies are told anew.
    connect(m_files, &PlanFiles::planopened, this, [this] { m_toldcopies.clear(); });
    // Saved: this window's plan is the file now; a choice still open is answered by it (the
    // save kept the changed file as a copy first).
    connect(m_files, &PlanFiles::plansaved, this, [this] {
        // Without a question there is nothing to answer, and the notice line is left as it shows.
        if (!m_pending)
            return;
        m_pending.reset();
        if (!m_notice->choices().isEmpty())
            m_notice->dismiss();
    });
}

// Kept so that a follower made later by followfiles gets the same time; the current one, if any,
// takes it at once.
void PlanFollower::setquiettime(int milliseconds)
{
    m_quiettime = milliseconds;
    if (m_follower)
        m_follower->setquiettime(milliseconds);
}

// The absolute folder of the plan file, handed to the underlay merges.
QString PlanFollower::planfolder() const
{
    return QFileInfo(m_files->planfile()).absolutePath();
}

// Drops everything tied to the old guards: the follower, the question and the waiting changes, so
// that no FileChange that points at a replaced GuardedFile is used later; the question's buttons
// leave the notice line.
void PlanFollower::release()
{
    delete m_follower;
    m_follower = nullptr;
    m_pending.reset();
    m_deferred.clear();
    m_retry->stop();
    if (!m_notice->choices().isEmpty())
        m_notice->dismiss();
}

// Starts with release, so a second call still leaves exactly one follower; with no plan guard
// nothing is followed. The follower watches the plan's folder and follows the plan guard, and the
// underlay guard when there is one.
void PlanFollower::followfiles()
{
    release();
    shared::GuardedFile *plan = m_files->planguard();
    if (!plan)
        return;
    m_follower = new shared::FolderFollower(QFileInfo(plan->path()).absolutePath(), this);
    m_follower->setquiettime(m_quiettime);
    m_follower->follow(plan);
    if (shared::GuardedFile *underlay = m_files->underlayguard())
        m_follower->follow(underlay);
    connect(m_follower, &shared::FolderFollower::changed, this, &PlanFollower::takechange);
    connect(m_follower, &shared::FolderFollower::conflictcopyfound, this, &PlanFollower::takecopy);
    connect(m_follower, &shared::FolderFollower::keptchanging, this,
            [this](const QString &path) { tell(shared::syncnotice::keptchanging(path)); });
    m_follower->start();
    // Conflict copies already there are told at once.
    m_follower->checknow();
}

// A modal dialog or popup open, or any mouse button held (a drag of a shape, for one); reading the
// plan then would change its rows under that dialog or drag.
bool PlanFollower::userbusy() const
{
    return QApplication::activeModalWidget() != nullptr ||
           QApplication::activePopupWidget() != nullptr ||
           QGuiApplication::mouseButtons() != Qt::NoButton;
}

void PlanFollower::takechange(const shared::FileChange &change)
{
    if (userbusy()) {
        // The shape dialog, a message or a drag holds the plan: the change waits.
        m_deferred.removeIf(
            [&change](const shared::FileChange &waiting) { return waiting.file == change.file; });
        // One entry per guard: a second change of the same file while busy replaces the first, and
        // start() restarts the timer if it already runs.
        m_deferred.append(change);
        m_retry->start();
        return;
    }
    // A change of a guard that is neither of these two is dropped.
    if (change.file == m_files->planguard())
        takeplanchange(change);
    else if (change.file == m_files->underlayguard())
        takeunderlaychange(change);
}

void PlanFollower::retrydeferred()
{
    if (userbusy()) {
        m_retry->start();
        return;
    }
    // std::exchange empties m_deferred before the loop, because takechange can append to it again
    // and the list walked must not change.
    const QList<shared::FileChange> waiting = std::exchange(m_deferred, {});
    for (const shared::FileChange &change : waiting)
        takechange(change);
}

void PlanFollower::takeplanchange(const shared::FileChange &change)
{
    const QString path = change.file->path();
    // The version comes from the state in change.now rather than a fresh read, so the plan matches
    // what the guard will adopt.
    const PlanVersion version = readplanversion(change.now);
    if (!version.content) {
        // Not taken: the guard keeps the changed file as a copy before the next save.
        tell(planunreadable(path, version.problem));
        return;
    }
    // No unsaved edits: the file is taken in at once, and an earlier question is dropped because
    // the plan now matches the file.
    if (!m_plan.changed()) {
        m_pending.reset();
        reloadwith(change, *version.content);
        tell(planreloaded(path));
        return;
    }
    // Unsaved edits: this change replaces any earlier pending one, so the question is always about
    // the latest, and offerchoice shows it again.
    m_pending = change;
    offerchoice();
}

void PlanFollower::offerchoice()
{
    // Both buttons call back into this object; reload and keepmine return at once without
    // m_pending, so a button pressed after a save or release does nothing.
    const SyncNotice notice = planchangedhere(m_pending->file->path());
    m_notice->showchoice(notice.text, notice.details,
                         {{QStringLiteral("読み直す"), [this] { reload(); }},
                          {QStringLiteral("この画面の図面を残す"), [this] { keepmine(); }}});
}

void PlanFollower::reloadwith(const shared::FileChange &change, const PlanContent &content)
{
    // The snapshot and the matching shape are taken before load, since both need the plan as it
    // stood; reloaded then makes the reload one history step and marks it saved, and the guard
    // adopts change.now, the state just loaded.
    const PlanSnapshot before = m_plan.snapshot();
    const int selected = matchingshape(m_plan, m_plan.activeshape(), content);
    m_plan.load(content);
    m_plan.select(selected);
    m_history->reloaded(before);
    change.file->adopt(change.now);
    Q_EMIT taken();
}

void PlanFollower::reload()
{
    if (!m_pending)
        return;
    // m_pending is taken out first, so the question ends whatever follows; an unreadable version
    // returns with no message.
    const shared::FileChange change = *std::exchange(m_pending, std::nullopt);
    const QString path = change.file->path();
    const PlanVersion version = readplanversion(change.now);
    if (!version.content)
        return;
    // This window's plan goes into a copy beside the file first: nothing is lost.
    QString kept;
    // Only with unsaved edits: the frame is recorded and the plan's text, encoded as CP932, goes
    // into a copy beside the file; if that copy fails nothing is reloaded and the edits stay in
    // the window.
    if (m_plan.changed()) {
        m_plan.recordframe();
        QString error;
        kept = change.file->keepversion(shared::cp932::encode(planfiletext(m_plan)),
                                        QDateTime::currentDateTime(), &error);
        if (kept.isEmpty()) {
            tell({QStringLiteral("この画面の図面の写しを作れないため、読み直していません。"),
                  lines({error, QStringLiteral("保存するときは、変更されたファイルを写しとして"
                                               "残してから保存します。")}),
                  {}});
            return;
        }
    }
    reloadwith(change, *version.content);
    SyncNotice notice = planreloaded(path);
    // With a copy made, its path goes in the details and a button opens it in a new window.
    if (!kept.isEmpty()) {
        notice.details = QStringLiteral("この画面の図面は次の写しに残しました (元に戻すでも"
                                        "戻せます): %1")
                             .arg(kept);
        tell(notice, {openinwindow(kept, QStringLiteral("写しを開く"))});
        return;
    }
    tell(notice);
}

void PlanFollower::keepmine()
{
    if (!m_pending)
        return;
    const shared::FileChange change = *std::exchange(m_pending, std::nullopt);
    QString error;
    // The other program's bytes from change.now are kept as a copy; the guard adopts change.now
    // only once that copy exists.
    const QString kept =
        change.file->keepversion(change.now.bytes, QDateTime::currentDateTime(), &error);
    if (kept.isEmpty()) {
        // Not taken: the guard makes the copy before the next save writes over the file.
        tell({QStringLiteral("この画面の図面を残します。"),
              lines({QStringLiteral("変更されたファイルの写しを今は作れませんでした (%1)。")
                         .arg(error),
                     QStringLiteral("保存するときに改めて写しを作ります。")}),
              {}});
        return;
    }
    change.file->adopt(change.now);
    tell({QStringLiteral("この画面の図面を残します。次の保存でこの図面を保存します。"),
          QStringLiteral("ほかのプログラムが変更した図面は次の写しに残しました: %1").arg(kept),
          kept},
         {openinwindow(kept, QStringLiteral("写しを開く"))});
}

void PlanFollower::takeunderlaychange(const shared::FileChange &change)
{
    // Read before the underlay is taken in; the history is marked saved only when the plan had no
    // unsaved edits and the outcome says the underlay now equals its file.
    const bool wassaved = !m_plan.changed();
    const UnderlayOutcome outcome = floorplot::takeunderlaychange(
        *change.file, change, m_underlay->underlay(), planfolder(), QDateTime::currentDateTime());
    if (outcome.changed) {
        m_underlay->takein(outcome.underlay);
        // Nothing was changed here: the plan is its files again.
        if (wassaved && outcome.asondisk)
            m_history->setsaved();
        Q_EMIT taken();
    }
    SyncNotice notice = outcome.notice;
    // A picture that could not be read is added to the details after takein, from the underlay's
    // problem text.
    if (outcome.changed && !m_underlay->problem().isEmpty())
        notice.details =
            lines({notice.details, QStringLiteral("下絵の絵を読めません: %1 (%2)")
                                       .arg(outcome.underlay->picture, m_underlay->problem())});
    tell(notice);
}

void PlanFollower::takecopy(shared::GuardedFile *file, const shared::conflictcopies::Copy &copy)
{
    // A copy of the underlay is merged like a change of its file, with the same saved-state rule.
    if (file == m_files->underlayguard()) {
        const bool wassaved = !m_plan.changed();
        const UnderlayOutcome outcome = mergeunderlaycopy(
            *file, copy, m_underlay->underlay(), planfolder(), QDateTime::currentDateTime());
        if (outcome.changed) {
            m_underlay->takein(outcome.underlay);
            if (wassaved && outcome.asondisk)
                m_history->setsaved();
            Q_EMIT taken();
        }
        tell(outcome.notice);
        return;
    }
    const qint64 modified = shared::textfile::stampof(copy.path).modified;
    // Each plan copy is told once per path and modification stamp: a path not told yet gives -1,
    // and a copy rewritten later has a new stamp and is told again. m_toldcopies is cleared when
    // another plan is opened.
    if (m_toldcopies.value(copy.path, -1) == modified)
        return;
    m_toldcopies.insert(copy.path, modified);
    const PlanCopy told = plancopy(copy);
    if (told.openable)
        tell(told.notice, {openinwindow(copy.path, QStringLiteral("新しいウィンドウで開く"))});
    else
        tell(told.notice);
}

shared::NoticeLine::Choice PlanFollower::openinwindow(const QString &path, const QString &text)
{
    // The path is captured by value, so the button works after this call returns; it starts the
    // program from m_programfolder with the copy's path as its one argument, and a failed launch
    // is told on the notice line.
    return {
        text, [this, path] {
            const shared::platform::LaunchResult started = shared::platform::startdetached(
                shared::infolder(m_programfolder, QStringLiteral("floorplot")), {path});
            if (!started.ok)
                tell({QStringLiteral("新しいウィンドウを開けませんでした。"), started.error, {}});
        }};
}

void PlanFollower::tell(const SyncNotice &notice, const QList<shared::NoticeLine::Choice> &choices)
{
    // Read before showchoice replaces what the line shows. A notice with its own buttons replaces
    // the question, but m_pending stays, so the next plain notice brings the question back.
    const bool asking = m_pending && !m_notice->choices().isEmpty();
    m_notice->showchoice(notice.text, notice.details, choices);
    // A question still open stays on the line; what came meanwhile is in its details.
    if (asking && choices.isEmpty())
        offerchoice();
}

} // namespace floorplot
