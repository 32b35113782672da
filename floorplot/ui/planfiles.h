#pragma once
// Saving and opening plans for the main window: the file dialogs, the unsaved-changes
// question, reading and writing the file, the messages when that fails. The plan file last
// opened or saved is guarded: read only in part, it is copied beside itself; changed on disk
// by another program (another window of this one) since, it is copied before it is written
// over, and the user is told.

#include "floorplot/core/plan.h"
#include "shared/core/guardedfile.h"

#include <QObject>
#include <QString>
#include <memory>

class QWidget;

namespace floorplot {

class PlanFiles : public QObject
{
    Q_OBJECT
public:
    PlanFiles(Plan &plan, QWidget *window);

    // The save dialog, then the file. True when the plan was written.
    bool savefile();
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

Q_SIGNALS:
    void captionchanged(const QString &caption);
    // A plan was read: the area lengths and every shape are new.
    void planopened();

private:
    enum class Unsaved { Saved, Discard, Cancel };
    // Asks about unsaved changes and saves if asked to; Cancel also when the save failed or
    // its dialog was cancelled, so that nothing unsaved is dropped.
    Unsaved settleunsaved();
    bool readcurrentfile();
    // The guarded file for a save to path: the plan's own file, or a new one for a file
    // chosen anew, whose overwriting the save dialog has confirmed.
    shared::GuardedFile &fileforsave(const QString &path);

    Plan &m_plan;
    QWidget *m_window;
    QString m_dialogname;
    std::unique_ptr<shared::GuardedFile> m_file; // the plan's file, last read or written
};

// The name of a file in a path: what follows the last separator.
QString filenameof(const QString &path);

} // namespace floorplot
