#pragma once
// Follows the plan window's files while it is open: the plan file and "<plan>.underlay" beside
// it, changed on disk by another program (the sync engine bringing the other PC's version,
// another window of this program), and sync engines' conflict copies of both (plansync.h).
//
// - The plan changed, and the window holds no edit that is not saved: the plan is read again
//   at once (the selected shape stays selected where a shape of its name is still there), as
//   one step of the history that leaves the plan as saved. With edits not saved, the notice
//   line offers the choice: "読み直す" (this window's plan is kept as a copy beside the file
//   first) or "この画面の図面を残す" (the changed file is kept as a copy; the next save writes
//   this window's plan). Left unanswered, the next save keeps the changed file as a copy too.
// - The underlay's file is merged by key into the underlay shown.
// - A conflict copy of the underlay is merged into its file and kept renamed; one of the plan is
//   named, with a button that opens it in a new window.
// A change that comes while the user is busy (a dialog or a message is open, a mouse button is
// held) waits until they are done. Everything is told in the window's quiet notice line.

#include "floorplot/core/plan.h"
#include "shared/core/folderfollower.h"
#include "shared/core/syncnotice.h"
#include "shared/ui/noticeline.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

class QTimer;

namespace floorplot {

class PlanFiles;
class PlanHistory;
class PlanUnderlay;

class PlanFollower : public QObject
{
    Q_OBJECT
public:
    PlanFollower(Plan &plan, PlanFiles *files, PlanHistory *history, PlanUnderlay *underlay,
                 shared::NoticeLine *notice, QString programfolder, QObject *parent = nullptr);

    // The folder follower of the plan's files; null while the plan has no file.
    shared::FolderFollower *follower() const { return m_follower; }
    // How long a changed file must be still before it is read (for the tests).
    void setquiettime(int milliseconds);

    // The user's answers to the offered choice.
    void reload();
    void keepmine();
    bool choosing() const { return m_pending.has_value(); }

Q_SIGNALS:
    // The plan or its underlay was taken in from disk: the window shows it anew.
    void taken();

private:
    void release();
    void followfiles();
    void takechange(const shared::FileChange &change);
    void takeplanchange(const shared::FileChange &change);
    void takeunderlaychange(const shared::FileChange &change);
    void takecopy(shared::GuardedFile *file, const shared::conflictcopies::Copy &copy);
    void retrydeferred();
    bool userbusy() const;
    void reloadwith(const shared::FileChange &change, const PlanContent &content);
    void offerchoice();
    void tell(const shared::SyncNotice &notice,
              const QList<shared::NoticeLine::Choice> &choices = {});
    shared::NoticeLine::Choice openinwindow(const QString &path, const QString &text);
    QString planfolder() const;

    Plan &m_plan;
    PlanFiles *m_files;
    PlanHistory *m_history;
    PlanUnderlay *m_underlay;
    shared::NoticeLine *m_notice;
    QString m_programfolder;
    int m_quiettime = shared::FolderFollower::defaultquiettime;
    shared::FolderFollower *m_follower = nullptr;
    // The change of the plan file the user is asked about.
    std::optional<shared::FileChange> m_pending;
    // Changes that came while the user was busy, the latest of each file.
    QList<shared::FileChange> m_deferred;
    QTimer *m_retry;
    // Conflict copies of the plan told since it was opened, with their stamps then.
    QHash<QString, qint64> m_toldcopies;
};

} // namespace floorplot
