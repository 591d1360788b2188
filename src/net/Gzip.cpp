#include "net/Gzip.h"

#include <zlib.h>

namespace {

// A zlib inflate stream for gzip members, ended with its owner.
class GzipInflater {
public:
    // 16 + MAX_WBITS: a gzip wrapper only; zlib checks the header and the trailer.
    GzipInflater() { m_ready = inflateInit2(&m_stream, 16 + MAX_WBITS) == Z_OK; }
    ~GzipInflater()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    GzipInflater(const GzipInflater &) = delete;
    GzipInflater &operator=(const GzipInflater &) = delete;

    bool ready() const { return m_ready; }
    z_stream &stream() { return m_stream; }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

} // namespace

bool hasGzipSignature(const QByteArray &bytes)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F
        && static_cast<unsigned char>(bytes[1]) == 0x8B;
}

std::optional<QByteArray> gunzip(const QByteArray &bytes, qsizetype maxBytes)
{
    GzipInflater inflater;
    if (!inflater.ready())
        return std::nullopt;
    z_stream &stream = inflater.stream();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    QByteArray output;
    char buffer[64 * 1024];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_OK || status == Z_STREAM_END)
            output.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        if (output.size() > maxBytes)
            return output;
    }
    // Z_BUF_ERROR here means the body ended before the member did.
    if (status != Z_STREAM_END)
        return std::nullopt;
    return output;
}
