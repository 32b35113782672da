#pragma once
// The open and save file dialogs.
//
// Both open on a start path (a folder, or a file in its folder) with the filter that shows the
// start file chosen, so that the file a user works on is in sight. The save dialog asks its
// overwrite question about the file that will really be written, which a program may name
// differently from what was typed (adding an extension); answering No goes back to the dialog.
//
// Test seam: tests queue the file names the next dialogs return (an empty name is a Cancel),
// and the filter each was chosen under;
// a queued name is taken instead of showing the dialog. In automatic mode a dialog with no
// queued name returns an empty name (Cancel) without showing. The overwrite question goes
// through the message boxes and their seam.

#include <QFileDialog>
#include <QList>
#include <QString>
#include <functional>

namespace shared::filedialogs {

// The file a save writes for the name chosen in the dialog.
using SaveName = std::function<QString(const QString &chosen)>;
// The same, knowing the filter chosen in the dialog (for an extension that goes with it).
using FilteredSaveName = std::function<QString(const QString &chosen, const QString &filter)>;

QString getopenfilename(QWidget *parent, const QString &caption, const QString &start,
                        const QString &filter, QFileDialog::Options options = {});
// Returns the file to write (savename applied), or an empty name when cancelled.
QString getsavefilename(QWidget *parent, const QString &caption, const QString &start,
                        const QString &filter, const SaveName &savename = {},
                        QFileDialog::Options options = {});
QString getsavefilename(QWidget *parent, const QString &caption, const QString &start,
                        const QString &filter, const FilteredSaveName &savename,
                        QFileDialog::Options options = {});

// The filter of a dialog filter list ("Name (*.a);;All (*)") that shows the file at path: the
// first whose patterns match its name, or nothing when none does.
QString filterfor(const QString &filter, const QString &path);

struct Asked
{
    QString caption;
    QString folder; // the start path
    QString filter;
    bool save;
    QString selectedfilter;
};

void setautomatic(bool automatic);
// The next dialog returns path, chosen under filter (by default the filter it started with).
void queuefilename(const QString &path, const QString &filter = {});
QList<Asked> asked();
void clearasked();

} // namespace shared::filedialogs
