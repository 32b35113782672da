/*
 * Turns a desktop entry's text into a program and its arguments. execline finds the first Exec key
 * in [Desktop Entry] and undoes the string escapes. execarguments then splits that value by the
 * quoting rules and fills the field codes with the files. The steps must run in this order,
 * because unescaping leaves a backslash before a quote for the splitter.
 */
#include "shared/core/desktopentry.h"

namespace shared::desktopentry {

namespace {

// The escapes of a desktop entry's string values: \s \n \t \r \\.
QString unescapedvalue(QStringView value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it stands.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's':
            text += u' ';
            break;
        case 'n':
            text += u'\n';
            break;
        case 't':
            text += u'\t';
            break;
        case 'r':
            text += u'\r';
            break;
        default: // "\\", and a backslash that belongs to the quoting of Exec
            if (next != u'\\')
                text += u'\\';
            text += next;
            break;
        }
    }
    return text;
}

// Arguments separated by blanks; a double-quoted argument may hold blanks, and inside it a
// backslash makes the next character plain.
QStringList splitarguments(const QString &command)
{
    QStringList arguments;
    QString current;
    bool started = false;
    bool quoted = false;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < command.size())
                current += command[++i];
            else if (c == u'"')
                quoted = false;
            else
                current += c;
        } else if (c == u'"') {
            quoted = true;
            // Set so that "" still yields an empty argument, since current alone cannot tell an
            // empty quoted argument from none.
            started = true;
        } else if (c == u' ' || c == u'\t') {
            if (started)
                arguments << current;
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    // An unclosed quote ends the last argument at the end of the command.
    if (started)
        arguments << current;
    return arguments;
}

// An argument with its field codes expanded; a code that stands for nothing is left out.
QString expandedargument(const QString &argument, const QStringList &files, bool &tookfiles)
{
    QString text;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument[i] != u'%' || i + 1 == argument.size()) {
            text += argument[i];
            continue;
        }
        const QChar code = argument[++i];
        if (code == u'%') {
            text += u'%';
        } else if (code == u'f' || code == u'u' || code == u'F' || code == u'U') {
            // Set even when there are no files, so execarguments does not also append them at the
            // end. Inside a longer argument, %F and %U give only the first file.
            tookfiles = true;
            if (!files.isEmpty())
                text += files.first();
        }
    }
    return text;
}

} // namespace

std::optional<QString> execline(const QString &filetext)
{
    bool inentry = false;
    for (QStringView line : QStringView(filetext).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            inentry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inentry || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // The key is compared after trimming, so "Exec = x" matches, while "TryExec" or "Exec[xx]"
        // does not.
        if (equals > 0 && line.first(equals).trimmed() == QLatin1String("Exec"))
            return unescapedvalue(line.sliced(equals + 1).trimmed());
    }
    return std::nullopt;
}

QStringList execarguments(const QString &exec, const QStringList &files)
{
    QStringList arguments;
    bool tookfiles = false;
    for (const QString &argument : splitarguments(exec)) {
        if (argument == QLatin1String("%F") || argument == QLatin1String("%U")) {
            arguments << files;
            tookfiles = true;
            continue;
        }
        // A lone code such as %i expands to nothing and is dropped rather than passed on as an
        // empty argument. With no files, "app %f" gives just ["app"].
        const bool fieldonly = argument.size() == 2 && argument[0] == u'%' && argument[1] != u'%';
        const QString expanded = expandedargument(argument, files, tookfiles);
        if (!fieldonly || !expanded.isEmpty())
            arguments << expanded;
    }
    if (!tookfiles)
        arguments << files;
    return arguments;
}

} // namespace shared::desktopentry
