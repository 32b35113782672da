#include "shared/ui/picturefile.h"

#include "shared/core/programfolder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shared::picturefile {

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

QString systemerror(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why a file of this kind is not read.
QString notregular(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("フォルダです。ファイルではないので読みません。");
    if (S_ISFIFO(mode))
        return QStringLiteral("名前付きパイプです。ファイルではないので読みません。");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("デバイスです。ファイルではないので読みません。");
    if (S_ISSOCK(mode))
        return QStringLiteral("ソケットです。ファイルではないので読みません。");
    return QStringLiteral("通常のファイルではないので読みません。");
}

QString toolarge(qint64 bound)
{
    return QStringLiteral("ファイルが大きすぎます (%1 MB を超えています)。")
        .arg(bound / (1024 * 1024));
}

} // namespace

Bytes readbytes(const QString &path, qint64 bound)
{
    Bytes result;
    // Without waiting: opening a named pipe for reading would wait for a writer.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.error = QStringLiteral("開けませんでした (%1)。").arg(systemerror(errno));
        return result;
    }
    const Descriptor file(fd);
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        result.error = QStringLiteral("調べられませんでした (%1)。").arg(systemerror(errno));
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.error = notregular(status.st_mode);
        return result;
    }
    if (status.st_size > bound) {
        result.error = toolarge(bound);
        return result;
    }
    // The file may grow while it is read: never more than the bound.
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > bound) {
                result.error = toolarge(bound);
                return result;
            }
            bytes.resize(std::min<qsizetype>(qsizetype(bound) + 1, filled * 2 + 4096));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, std::size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result.error = QStringLiteral("読めませんでした (%1)。").arg(systemerror(errno));
            return result;
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > bound) {
        result.error = toolarge(bound);
        return result;
    }
    bytes.resize(filled);
    result.ok = true;
    result.bytes = bytes;
    return result;
}

Picture decode(const QByteArray &bytes, QSize fit)
{
    Picture picture;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (fit.isValid() && !fit.isEmpty() && full.isValid() &&
        (full.width() > fit.width() || full.height() > fit.height()))
        reader.setScaledSize(full.scaled(fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    picture.image = reader.read();
    if (picture.image.isNull())
        picture.error = QStringLiteral("絵として読めません (%1)。").arg(reader.errorString());
    return picture;
}

Picture read(const QString &path, QSize fit)
{
    const Bytes file = readbytes(path);
    if (!file.ok)
        return {QImage(), file.error};
    return decode(file.bytes, fit);
}

bool isplainname(const QString &name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

Picture readinfolder(const QString &folder, const QString &name, QSize fit)
{
    if (!isplainname(name))
        return {QImage(),
                QStringLiteral("「%1」はフォルダの外を指す名前なので読みません。").arg(name)};
    return read(infolder(folder, name), fit);
}

} // namespace shared::picturefile
