#pragma once

#include <QByteArray>

namespace kwtest {

// Bodies for answers with a Content-Encoding: "gzip" (RFC 1952) and "deflate" (the zlib format
// of RFC 1950, as HTTP means it).
QByteArray GzipCompress(const QByteArray &data);
QByteArray DeflateCompress(const QByteArray &data);

} // namespace kwtest
