#include "shared/core/conflictcopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace shared::conflictcopies {

namespace {

// A file name split before its last "." (the engines put their mark there); a name whose only
// "." begins it, or that has none, has no extension.
struct SplitName
{
    QString stem;
    QString extension; // with its "."
};

SplitName splitname(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0)
        return {name, {}};
    return {name.left(dot), name.mid(dot)};
}

struct Form
{
    Engine engine;
    QRegularExpression pattern; // the group "who" names who made the copy
};

QList<Form> formsof(const QString &datafile)
{
    const SplitName split = splitname(datafile);
    const QString stem = QRegularExpression::escape(split.stem);
    const QString extension = QRegularExpression::escape(split.extension);
    const auto whole = [&](const QString &middle) {
        return QRegularExpression(u'^' + stem + middle + extension + u'$');
    };
    return {
        {Engine::Syncthing,
         whole(QStringLiteral(R"(\.sync-conflict-\d{8}-\d{6}-(?<who>[A-Z0-9]+))"))},
        {Engine::Nextcloud,
         whole(QStringLiteral(
             R"( \(conflicted copy (?:(?<who>[^()]*) )?\d{4}-\d{2}-\d{2} \d{6}\))"))},
        {Engine::Dropbox,
         whole(QStringLiteral(
             R"( \((?<who>.+)['’]s conflicted copy \d{4}-\d{2}-\d{2}(?: \(\d+\))?\)(?: \(\d+\))?)"))},
    };
}

std::optional<Copy> match(const QList<Form> &forms, const QString &name)
{
    for (const Form &form : forms) {
        const QRegularExpressionMatch found = form.pattern.match(name);
        if (found.hasMatch())
            return Copy{{}, form.engine, found.captured(QStringLiteral("who"))};
    }
    return std::nullopt;
}

// Renames without replacing anything: 0, or the errno (EEXIST when target is taken).
int renamenoreplace(const QString &source, const QString &target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot rename so: a second name, then the first one taken away.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    if (::unlink(from.constData()) != 0) {
        const int error = errno;
        ::unlink(to.constData());
        return error;
    }
    return 0;
}

QString mergedcandidate(const QString &path, const QDateTime &now, int number)
{
    const QFileInfo info(path);
    const SplitName split = splitname(info.fileName());
    QString name = split.stem + QStringLiteral(".merged-") + now.toString(u"yyyyMMdd-HHmmss");
    if (number > 1)
        name += u'-' + QString::number(number);
    return info.dir().filePath(name + split.extension);
}

} // namespace

std::optional<Copy> parse(const QString &datafile, const QString &name)
{
    return match(formsof(datafile), name);
}

QList<Copy> find(const QString &path)
{
    const QFileInfo info(path);
    const QList<Form> forms = formsof(info.fileName());
    QList<Copy> copies;
    const QDir folder = info.dir();
    const QStringList names =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        if (std::optional<Copy> copy = match(forms, name)) {
            copy->path = folder.filePath(name);
            copies.append(*copy);
        }
    }
    return copies;
}

QString keepasmerged(const QString &copy, const QString &datafile, const QDateTime &now,
                     QString *error)
{
    for (int number = 1;; ++number) {
        const QString target = mergedcandidate(datafile, now, number);
        const int failed = renamenoreplace(copy, target);
        if (failed == 0)
            return target;
        if (failed != EEXIST) {
            *error = QString::fromLocal8Bit(std::strerror(failed));
            return {};
        }
    }
}

QString origin(const Copy &copy)
{
    switch (copy.engine) {
    case Engine::Syncthing:
        // The device in the name is the one whose version replaced the copy's, not the one
        // the copy comes from: it says nothing the user could use.
        return QStringLiteral("Syncthing");
    case Engine::Nextcloud:
        return copy.who.isEmpty() ? QStringLiteral("Nextcloud")
                                  : QStringLiteral("Nextcloud (%1)").arg(copy.who);
    case Engine::Dropbox:
        return QStringLiteral("Dropbox (%1)").arg(copy.who);
    }
    return {};
}

} // namespace shared::conflictcopies
