#pragma once
// The open and save file dialogs.
//
// Test seam: tests queue the file names the next dialogs return (an empty name is a Cancel);
// a queued name is taken instead of showing the dialog. In automatic mode a dialog with no
// queued name returns an empty name (Cancel) without showing.

#include <QFileDialog>
#include <QList>
#include <QString>

namespace shared::filedialogs {

QString getopenfilename(QWidget *parent, const QString &caption, const QString &folder,
                        const QString &filter, QFileDialog::Options options = {});
QString getsavefilename(QWidget *parent, const QString &caption, const QString &folder,
                        const QString &filter, QFileDialog::Options options = {});

struct Asked
{
    QString caption;
    QString folder;
    QString filter;
    bool save;
};

void setautomatic(bool automatic);
void queuefilename(const QString &path);
QList<Asked> asked();
void clearasked();

} // namespace shared::filedialogs
