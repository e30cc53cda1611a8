#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QFileDevice;

namespace kw {

// Writes a zip package part after part to an open file, each part deflated as its bytes come
// (raw deflate at zlib's fastest level), so that nothing of a part is held beyond a buffer: a
// part of a gigabyte costs no more memory than one of a kilobyte. Sizes and checksums follow
// each part (a data descriptor) and the directory comes at the end. Packages and parts of 4 GB
// or more are refused (the plain format, which every reader of workbooks takes).
//
// The first failure (a write refused, a package too large) sticks: every later call answers
// false, and Error() says what happened.
class ZipStreamWriter final
{
public:
    explicit ZipStreamWriter(QFileDevice &file);
    ~ZipStreamWriter();
    ZipStreamWriter(const ZipStreamWriter &) = delete;
    ZipStreamWriter &operator=(const ZipStreamWriter &) = delete;

    // Begins the part `name` (a path inside the package, UTF-8); a part still open is ended.
    bool BeginPart(const QByteArray &name);
    // The next bytes of the open part.
    bool Write(const char *data, qsizetype size);
    bool Write(const QByteArray &bytes) { return Write(bytes.constData(), bytes.size()); }
    bool EndPart();
    // A whole part at once.
    bool AddPart(const QByteArray &name, const QByteArray &content);
    // Ends the open part and writes the directory; the file then holds the whole package (it
    // is not flushed or closed here).
    bool Finish();

    bool Ok() const;
    QString Error() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace kw
