#pragma once
// Saving and opening plans for the main window: the file dialogs, the unsaved-changes
// question, reading and writing the file, the messages when that fails. The plan file last
// opened or saved is guarded: read only in part (shapes that could not be read are left out),
// it is copied beside itself and the user is told; changed on disk by another program
// (another window of this one) since, it is copied before it is written over, and the user
// is told. A file that cannot be read, or holds more shapes than a plan can, is not opened:
// the plan and its file stay as they were.

#include "floorplot/core/plan.h"
#include "shared/core/guardedfile.h"

#include <QObject>
#include <QString>
#include <memory>

class QWidget;

namespace floorplot {

class PlanUnderlay;

class PlanFiles : public QObject
{
    Q_OBJECT
public:
    PlanFiles(Plan &plan, QWidget *window);
    // The plan's underlay, written beside the plan file when the plan is saved and read with
    // it when it is opened.
    void setunderlay(PlanUnderlay *underlay) { m_underlay = underlay; }

    // The save dialog, then the file. True when the plan was written.
    bool savefile();
    // The plan's own file at once, without a dialog; the save dialog for a plan that has no
    // file yet. True when the plan was written.
    bool quicksave();
    // The unsaved-changes question, the open dialog, then the file; with directopen set, the
    // file named by currentfile without question or dialog. True when a plan was read.
    bool openfile();
    // Opens each dropped file in turn, as if named on the command line. The unsaved-changes
    // question comes first when the plan has changes.
    void dropfiles(const QStringList &paths);
    // The command-line text: opened before the window shows.
    void opencommandline(const QString &text);
    // Whether the window may close: asks about unsaved changes and saves if asked to.
    bool mayclose();

    // The name both dialogs start with: the one last chosen in either.
    const QString &dialogname() const { return m_dialogname; }
    // The file the plan was last read from or written to; empty while it has none.
    QString planfile() const;
    // The guarded files of the plan and its underlay; null while the plan has no file.
    shared::GuardedFile *planguard() const { return m_file.get(); }
    shared::GuardedFile *underlayguard() const { return m_underlayfile.get(); }

Q_SIGNALS:
    void captionchanged(const QString &caption);
    // A plan was read: the area lengths and every shape are new.
    void planopened();
    // The plan was written to its file.
    void plansaved();
    // The guarded files are about to be replaced (another plan is opened, the plan saved under
    // another name): whoever holds them lets go now, and takes the new ones on guardsready.
    void guardsreleasing();
    void guardsready();

private:
    enum class Unsaved { Saved, Discard, Cancel };
    // Asks about unsaved changes and saves if asked to; Cancel also when the save failed or
    // its dialog was cancelled, so that nothing unsaved is dropped.
    Unsaved settleunsaved();
    bool writeplan(const QString &path);
    // Opens the file without question or dialog, as named on the command line or dropped.
    void opendirect(const QString &path);
    bool readcurrentfile();
    void readunderlay(const QString &planpath, const QDateTime &now);
    shared::textfile::WriteResult writefiles(shared::GuardedFile *file, const QString &text,
                                             shared::GuardedFile *underlayfile,
                                             const QString &underlaytext);
    void tellunreadable(const QString &path, const QString &why);

    Plan &m_plan;
    QWidget *m_window;
    QString m_dialogname;
    std::unique_ptr<shared::GuardedFile> m_file;         // the plan's file, last read or written
    std::unique_ptr<shared::GuardedFile> m_underlayfile; // the file beside it
    PlanUnderlay *m_underlay = nullptr;
};

// The name of a file in a path: what follows the last separator.
QString filenameof(const QString &path);

} // namespace floorplot
