#include "shared/core/cp932.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace shared::cp932 {

namespace {

// One strict iconv conversion (no transliteration, nothing ignored), closed on destruction.
class Converter
{
public:
    Converter(const char *to, const char *from) : m_handle(iconv_open(to, from))
    {
        if (m_handle == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert between UTF-8 and CP932");
    }
    ~Converter() { iconv_close(m_handle); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts as much of [in, in + inleft) as it can, appending to out. Returns errno of
    // the stop (0 when all input was converted).
    int convert(const char *&in, size_t &inleft, QByteArray &out)
    {
        while (inleft > 0) {
            char buffer[4096];
            char *outptr = buffer;
            size_t outleft = sizeof buffer;
            char *inptr = const_cast<char *>(in);
            const size_t rc = iconv(m_handle, &inptr, &inleft, &outptr, &outleft);
            out.append(buffer, qsizetype(outptr - buffer));
            in = inptr;
            if (rc == size_t(-1) && errno != E2BIG) {
                const int error = errno;
                iconv(m_handle, nullptr, nullptr, nullptr, nullptr); // reset the state
                return error;
            }
        }
        return 0;
    }

private:
    iconv_t m_handle;
};

// Length in bytes of the UTF-8 sequence that starts with lead.
int utf8length(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

QString decode(const QByteArray &bytes, bool *lossy)
{
    if (lossy)
        *lossy = false;
    Converter converter("UTF-8", "CP932");
    QByteArray utf8;
    utf8.reserve(bytes.size() * 3 / 2);
    const char *in = bytes.constData();
    size_t inleft = size_t(bytes.size());
    while (inleft > 0) {
        if (converter.convert(in, inleft, utf8) == 0)
            break;
        // A byte that starts no character of the code page, or a lead byte at the end.
        utf8.append("\xEF\xBF\xBD");
        ++in;
        --inleft;
        if (lossy)
            *lossy = true;
    }
    return QString::fromUtf8(utf8);
}

QByteArray encode(const QString &text, QString *unmappable)
{
    Converter converter("CP932", "UTF-8");
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    const char *in = utf8.constData();
    size_t inleft = size_t(utf8.size());
    while (inleft > 0) {
        if (converter.convert(in, inleft, out) == 0)
            break;
        const auto length = std::min<size_t>(size_t(utf8length(uchar(*in))), inleft);
        if (unmappable)
            unmappable->append(QString::fromUtf8(in, qsizetype(length)));
        out.append('?');
        in += length;
        inleft -= length;
    }
    return out;
}

} // namespace shared::cp932
