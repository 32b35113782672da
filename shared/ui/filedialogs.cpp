/*
 * Wraps Qt's open and save file dialogs with a test seam, and asks the overwrite question about
 * the name that is finally written. Each dialog first asks answeredbyseam, which records the
 * question and returns a queued name (or Cancel in automatic mode); only otherwise does the real
 * dialog show. filterfor picks the starting filter from the start path. The save loop applies the
 * program's naming, then asks about overwriting.
 */
#include "shared/ui/filedialogs.h"

#include "shared/ui/messages.h"

#include <QFileInfo>
#include <QQueue>
#include <QRegularExpression>

namespace shared::filedialogs {

namespace {

struct Queued
{
    QString path;
    QString filter;
};

struct Seam
{
    bool automatic = false;
    QQueue<Queued> names;
    QList<Asked> asked;
};

Seam &seam()
{
    static Seam instance;
    return instance;
}

// Returns true and sets *path, and *selected when a filter was queued with it, when the seam
// answers instead of a real dialog.
bool answeredbyseam(const Asked &question, QString *path, QString *selected = nullptr)
{
    // The seam answers only when a name is queued or automatic mode is on, and only then is the
    // question recorded in asked.
    Seam &s = seam();
    if (s.names.isEmpty() && !s.automatic)
        return false;
    s.asked.append(question);
    // In automatic mode with nothing queued, the answer is an empty path, which callers treat as
    // Cancel.
    const Queued answer = s.names.isEmpty() ? Queued{} : s.names.dequeue();
    *path = answer.path;
    if (selected && !answer.filter.isEmpty())
        *selected = answer.filter;
    return true;
}

// The patterns of one filter: those in its last parentheses, "Name (*.a *.b)".
QStringList patternsof(const QString &filter)
{
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    // A filter without parentheses, or with ")" before the last "(", has no patterns. For example,
    // "Images (*.png *.jpg)" gives "*.png" and "*.jpg".
    if (open < 0 || close < open)
        return {};
    return filter.mid(open + 1, close - open - 1).split(u' ', Qt::SkipEmptyParts);
}

bool overwriteagreed(QWidget *parent, const QString &caption, const QString &path)
{
    // Asks only when the file already exists. The question goes through messages::show, so the
    // message-box seam answers it in tests, and only Yes agrees.
    if (!QFileInfo::exists(path))
        return true;
    const QString question =
        QStringLiteral("%1 は既に存在します。\r\n上書きしますか。").arg(QFileInfo(path).fileName());
    return messages::show(parent, caption, question, messages::Icon::Warning,
                          messages::Buttons::YesNo) == messages::Answer::Yes;
}

} // namespace

QString filterfor(const QString &filter, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // A path ending in a separator has no file name, so it gets no filter.
    if (name.isEmpty())
        return {};
    for (const QString &candidate : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        for (const QString &pattern : patternsof(candidate)) {
            const QRegularExpression wildcard(
                QRegularExpression::wildcardToRegularExpression(pattern),
                QRegularExpression::CaseInsensitiveOption);
            // Matching ignores case, so for "Text (*.txt);;All (*)" the path "/x/a.TXT" gives
            // "Text (*.txt)". The first filter in the list that matches wins.
            if (wildcard.match(name).hasMatch())
                return candidate;
        }
    }
    return {};
}

QString getopenfilename(QWidget *parent, const QString &caption, const QString &start,
                        const QString &filter, QFileDialog::Options options)
{
    QString selected = filterfor(filter, start);
    QString path;
    if (answeredbyseam({caption, start, filter, false, selected}, &path))
        return path;
    // No selected pointer is passed to the seam, so a filter queued with the name is ignored here.
    return QFileDialog::getOpenFileName(parent, caption, start, filter, &selected, options);
}

QString getsavefilename(QWidget *parent, const QString &caption, const QString &start,
                        const QString &filter, const SaveName &savename,
                        QFileDialog::Options options)
{
    // Adapts a SaveName by ignoring the filter. Without a savename, the chosen name is written as
    // it is.
    const FilteredSaveName filtered = [&savename](const QString &chosen, const QString &) {
        return savename ? savename(chosen) : chosen;
    };
    return getsavefilename(parent, caption, start, filter, filtered, options);
}

QString getsavefilename(QWidget *parent, const QString &caption, const QString &start,
                        const QString &filter, const FilteredSaveName &savename,
                        QFileDialog::Options options)
{
    QString from = start;
    for (;;) {
        QString selected = filterfor(filter, from);
        QString chosen;
        if (!answeredbyseam({caption, from, filter, true, selected}, &chosen, &selected)) {
            // The dialog's own overwrite question is turned off, because the file written may
            // differ from the name typed. overwriteagreed asks about the written one instead.
            chosen = QFileDialog::getSaveFileName(parent, caption, from, filter, &selected,
                                                  options | QFileDialog::DontConfirmOverwrite);
        }
        if (chosen.isEmpty())
            return {};
        // A dialog that shows no filter chosen shows the first.
        if (selected.isEmpty())
            selected = filter.section(QStringLiteral(";;"), 0, 0);
        const QString written = savename ? savename(chosen, selected) : chosen;
        if (overwriteagreed(parent, caption, written))
            return written;
        // After No, the dialog opens again on the name just chosen. In automatic mode with nothing
        // more queued, that round returns Cancel.
        from = chosen;
    }
}

void setautomatic(bool automatic)
{
    seam().automatic = automatic;
}

void queuefilename(const QString &path, const QString &filter)
{
    seam().names.enqueue({path, filter});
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
