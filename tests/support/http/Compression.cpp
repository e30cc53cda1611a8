/*
 * Compresses a buffer in a single zlib call into the gzip or zlib format. It returns an empty
 * array when zlib cannot start or cannot finish.
 */
#include "support/http/Compression.h"

#include <zlib.h>

namespace kwtest {
namespace {

// windowBits 15 gives the zlib format, 15 + 16 the gzip format.
QByteArray Compress(const QByteArray &data, int windowBits)
{
    z_stream stream {};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY)
        != Z_OK)
        return {};
    // deflateBound is the largest output this whole input can need, so one Z_FINISH call has room
    // to end the stream.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // total_out is the count actually written; the rest of the bound is cut off.
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

} // namespace

QByteArray GzipCompress(const QByteArray &data)
{
    return Compress(data, 15 + 16);
}

QByteArray DeflateCompress(const QByteArray &data)
{
    return Compress(data, 15);
}

} // namespace kwtest
