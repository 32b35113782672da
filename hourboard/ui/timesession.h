#pragma once
// The timetable's files over one run. At the window's load it reads "schedule.ini" into the
// window's placement, hour lists and check marks, then schedulelines and weeklines from
// "schedule.csv" and "weeksche.csv", and settles hourstart, hourend and hourspan. It writes
// both data files whenever asked (Save, entering week mode, the normal exit) and
// "schedule.ini" at the normal exit, and then "hourboard.ini" with the options schedule.ini
// does not hold, where they changed. It tells the user about files that could not be read in
// full or could not be written, and never writes over a file it could not read.

#include "hourboard/core/boardoptions.h"
#include "hourboard/core/datafiles.h"
#include "hourboard/core/timetable.h"
#include "hourboard/ui/displaychecks.h"
#include "shared/core/guardedfile.h"

#include <QObject>
#include <QString>

class QComboBox;
class QMainWindow;

namespace hourboard {

class TimeSession : public QObject
{
    Q_OBJECT
public:
    // The controls the settings file is read into and written from.
    struct Controls
    {
        QMainWindow *window = nullptr; // also the parent of the message boxes
        QComboBox *timestart = nullptr;
        QComboBox *timeend = nullptr;
        DisplayChecks checks;
    };

    // folder: the program folder, where the files live.
    TimeSession(const QString &folder, Timetable &timetable, const Controls &controls);

    // The window's load up to its first page: the settings, both data files and the hour
    // range, which is 0 to 24 unless the settings name a start hour and an end hour.
    void load();
    // Whether the settings left the window maximised.
    bool loadedmaximised() const { return m_loadedmaximised; }
    // Tells the user once about each file that could not be read in full.
    void reportloadproblems();

    // Writes both data files. A failure is reported; at exit (atexit) the user chooses to try
    // again (until it succeeds or they choose otherwise), to quit without saving (Discard) or
    // to stay (Stay).
    enum class WriteOutcome { Written, NotWritten, Discard, Stay };
    WriteOutcome writedatafiles(bool atexit);
    // Writes "schedule.ini" from the window's placement, the hour range and the check marks,
    // at exit: after a failure the user chooses to try again, to end without it (Discard) or
    // to stay (Stay).
    WriteOutcome iniwriter();

    // The files, for following them while the window runs.
    DataFiles &datafiles() { return m_files; }
    shared::GuardedFile &settingsfile() { return m_settingsfile; }
    // The text "schedule.ini" would hold if it were written now.
    QString settingstextnow() const;
    // Takes the hour range and the check marks of a text of "schedule.ini" (one the page cannot
    // draw is left as it is); the window stays where it is.
    void takesettings(const QString &text);
    // The options of "hourboard.ini", as read at load (the defaults where it could not be
    // read) and as the window sets them.
    const BoardOptions &boardoptions() const { return m_options; }
    void setboardoptions(const BoardOptions &options) { m_options = options; }
    // "hourboard.ini" followed while the program runs: the file, the text that would be written
    // now, and a merged text taken in (the file as it now is becomes the one read).
    shared::GuardedFile &optionsfile() { return m_optionsfile; }
    QString optionstextnow() const;
    void takeoptions(const QString &merged);
    // Writes "hourboard.ini" at exit where the options differ from what it holds; a failure
    // is told, and the program ends all the same. False when it could not be written.
    bool optionswriter();

private:
    void iniloader();
    void optionsloader();
    void reportunmappable(const QString &characters);

    Timetable &m;
    Controls m_controls;
    DataFiles m_files;
    shared::GuardedFile m_settingsfile;
    shared::GuardedFile m_optionsfile;
    QString m_optionstext; // "hourboard.ini" as read
    BoardOptions m_readoptions;
    BoardOptions m_options;
    bool m_loadedmaximised = false;
};

} // namespace hourboard
