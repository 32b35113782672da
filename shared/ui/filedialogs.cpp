#include "shared/ui/filedialogs.h"

#include <QQueue>

namespace shared::filedialogs {

namespace {

struct Seam
{
    bool automatic = false;
    QQueue<QString> names;
    QList<Asked> asked;
};

Seam &seam()
{
    static Seam instance;
    return instance;
}

// Returns true and sets *path when the seam answers instead of a real dialog.
bool answeredbyseam(const Asked &question, QString *path)
{
    Seam &s = seam();
    if (s.names.isEmpty() && !s.automatic)
        return false;
    s.asked.append(question);
    *path = s.names.isEmpty() ? QString() : s.names.dequeue();
    return true;
}

} // namespace

QString getopenfilename(QWidget *parent, const QString &caption, const QString &folder,
                        const QString &filter, QFileDialog::Options options)
{
    QString path;
    if (answeredbyseam({caption, folder, filter, false}, &path))
        return path;
    return QFileDialog::getOpenFileName(parent, caption, folder, filter, nullptr, options);
}

QString getsavefilename(QWidget *parent, const QString &caption, const QString &folder,
                        const QString &filter, QFileDialog::Options options)
{
    QString path;
    if (answeredbyseam({caption, folder, filter, true}, &path))
        return path;
    return QFileDialog::getSaveFileName(parent, caption, folder, filter, nullptr, options);
}

void setautomatic(bool automatic)
{
    seam().automatic = automatic;
}

void queuefilename(const QString &path)
{
    seam().names.enqueue(path);
}

QList<Asked> asked()
{
    return seam().asked;
}

void clearasked()
{
    seam().asked.clear();
    seam().names.clear();
}

} // namespace shared::filedialogs
