#include "shared/core/textfile.h"

#include "shared/core/cp932.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace shared::textfile {

ReadResult read(const QString &path)
{
    ReadResult result;
    QFile file(path);
    result.exists = file.exists();
    if (!result.exists)
        return result;
    if (QFileInfo(path).isDir()) {
        result.error = QStringLiteral("フォルダはファイルとして読めません。");
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    result.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        result.bytes.clear();
        return result;
    }
    result.text = cp932::decode(result.bytes, &result.lossy);
    result.ok = true;
    return result;
}

QStringList splitlines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QString crlfjoin(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

WriteResult writebytes(const QString &path, const QByteArray &bytes)
{
    WriteResult result;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = file.errorString();
        return result;
    }
    // QSaveFile::commit() can report success after a failed flush and leave a truncated file
    // in place of the good one, so every step is checked before the commit.
    const qint64 written = file.write(bytes);
    const bool complete = written == bytes.size() && file.flush()
                          && file.error() == QFileDevice::NoError;
    if (!complete) {
        result.error = file.errorString();
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

WriteResult write(const QString &path, const QString &text)
{
    QString unmappable;
    const QByteArray bytes = cp932::encode(text, &unmappable);
    WriteResult result = writebytes(path, bytes);
    result.unmappable = unmappable;
    return result;
}

} // namespace shared::textfile
