/*
 * Streams a zip package to a QFileDevice. Each part gets a local header with zeroed checksum and
 * sizes; its bytes are checksummed and deflated through one reused zlib stream as they arrive, and
 * a data descriptor closes it. State records each part's name, checksum, sizes and offset, and
 * Finish builds the directory from them. The calls run BeginPart, then any number of Writes, then
 * EndPart (or the next BeginPart), and finally Finish. All output passes through State::Emit,
 * which counts bytes; once the first error is recorded, BeginPart, Write, EndPart, AddPart and
 * Finish answer false.
 */
#include "core/results/ZipStreamWriter.h"

#include <QDateTime>
#include <QFileDevice>
#include <QList>

#include <zlib.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

constexpr quint32 LocalHeaderSignature = 0x04034b50;
constexpr quint32 DescriptorSignature = 0x08074b50;
constexpr quint32 DirectoryHeaderSignature = 0x02014b50;
constexpr quint32 DirectoryEndSignature = 0x06054b50;
constexpr quint16 VersionNeeded = 20; // deflate
// Bit 3: sizes and checksum follow the data; bit 11: the names are UTF-8.
constexpr quint16 Flags = (1 << 3) | (1 << 11);
constexpr quint16 Deflated = 8;
// This is the largest value the 32-bit size and offset fields of the plain format can hold.
constexpr qint64 PlainLimit = std::numeric_limits<quint32>::max();
constexpr qsizetype OutputChunk = 256 * 1024;

// Zip fields are little-endian: Put16 of 0x1234 appends 0x34, then 0x12.
void Put16(QByteArray &out, quint16 value)
{
    out += char(value & 0xFF);
    out += char(value >> 8);
}

void Put32(QByteArray &out, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += char((value >> shift) & 0xFF);
}

struct Part
{
    QByteArray name;
    quint32 crc = 0;
    quint64 packed = 0;
    quint64 size = 0;
    quint64 offset = 0;
};

} // namespace

struct ZipStreamWriter::State
{
    QFileDevice &file;
    QList<Part> parts;
    bool open = false; // a part is being written
    quint64 written = 0; // bytes of the package so far
    quint16 dosTime = 0;
    quint16 dosDate = 0;
    z_stream stream {};
    bool streamReady = false;
    QByteArray output;
    QString error;

    explicit State(QFileDevice &f)
        : file(f)
    {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate date = now.date();
        const QTime time = now.time();
        // An MS-DOS time packs the hours from bit 11, the minutes from bit 5 and the seconds
        // halved, so 14:35:27 gives 14*2048 + 35*32 + 13 = 29805. Every part is stamped with the
        // time the writer was created.
        dosTime = quint16((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
        // The DOS date counts years from 1980, so an earlier year is stored as 1980.
        dosDate = quint16(((std::max(date.year(), 1980) - 1980) << 9) | (date.month() << 5)
            | date.day());
        output.resize(OutputChunk);
    }

    ~State()
    {
        if (streamReady)
            deflateEnd(&stream);
    }

    bool Fail(const QString &text)
    {
        // Only the first error is kept; later failures return false without replacing it.
        if (error.isEmpty())
            error = text;
        return false;
    }

    bool Emit(const char *data, qint64 size)
    {
        if (!error.isEmpty())
            return false;
        if (file.write(data, size) != size)
            return Fail(file.errorString());
        written += quint64(size);
        if (written > quint64(PlainLimit))
            return Fail(u"工作簿超过 4 GB"_s);
        return true;
    }
    bool Emit(const QByteArray &bytes) { return Emit(bytes.constData(), bytes.size()); }

    // Deflates `size` bytes (with Z_FINISH, the rest of the part) and writes what comes out.
    bool Deflate(const char *data, qsizetype size, int flush)
    {
        Part &part = parts.last();
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        stream.avail_in = uInt(size);
        for (;;) {
            stream.next_out = reinterpret_cast<Bytef *>(output.data());
            stream.avail_out = uInt(output.size());
            const int result = deflate(&stream, flush);
            if (result == Z_STREAM_ERROR)
                return Fail(u"zlib: deflate failed"_s);
            const qint64 produced = output.size() - qint64(stream.avail_out);
            part.packed += quint64(produced);
            if (produced > 0 && !Emit(output.constData(), produced))
                return false;
            // With Z_NO_FLUSH a pass ends once all input is taken and the output buffer was not
            // filled, meaning zlib has nothing more to give yet. With Z_FINISH the loop runs until
            // zlib reports the end of the stream.
            if (flush == Z_FINISH ? result == Z_STREAM_END
                                  : stream.avail_out != 0 && stream.avail_in == 0)
                return true;
        }
    }
};

ZipStreamWriter::ZipStreamWriter(QFileDevice &file)
    : m_state(std::make_unique<State>(file))
{
    State &s = *m_state;
    // A negative window size gives raw deflate data, without zlib's header and checksum, as zip
    // stores it. If this fails, streamReady stays false and the recorded error stops every later
    // call.
    if (deflateInit2(&s.stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY)
        != Z_OK) {
        s.Fail(u"zlib: cannot start deflating"_s);
        return;
    }
    s.streamReady = true;
}

ZipStreamWriter::~ZipStreamWriter() = default;

bool ZipStreamWriter::BeginPart(const QByteArray &name)
{
    State &s = *m_state;
    if (s.open && !EndPart())
        return false;
    if (!s.error.isEmpty())
        return false;
    if (name.isEmpty() || name.size() > 0xFFFF)
        return s.Fail(u"bad part name"_s);
    Part part;
    part.name = name;
    // The offset is taken before the header is written, so the directory points at the header
    // itself.
    part.offset = s.written;
    QByteArray header;
    Put32(header, LocalHeaderSignature);
    Put16(header, VersionNeeded);
    Put16(header, Flags);
    Put16(header, Deflated);
    Put16(header, s.dosTime);
    Put16(header, s.dosDate);
    Put32(header, 0); // checksum and sizes follow the data
    Put32(header, 0);
    Put32(header, 0);
    Put16(header, quint16(name.size()));
    Put16(header, 0);
    header += name;
    s.parts.append(part);
    if (!s.Emit(header))
        return false;
    // One stream serves all parts, and the reset clears what the previous part left in it.
    if (deflateReset(&s.stream) != Z_OK)
        return s.Fail(u"zlib: cannot start deflating"_s);
    s.open = true;
    return true;
}

bool ZipStreamWriter::Write(const char *data, qsizetype size)
{
    State &s = *m_state;
    if (!s.error.isEmpty())
        return false;
    if (!s.open)
        return s.Fail(u"no part open"_s);
    Part &part = s.parts.last();
    // zlib counts in uInt: very large writes go in slices.
    constexpr qsizetype Slice = 1 << 30;
    for (qsizetype at = 0; at < size; at += Slice) {
        const qsizetype n = std::min(Slice, size - at);
        // The checksum is chained slice by slice from the 0 that Part starts with, so many small
        // writes give the same CRC-32 as one large write.
        part.crc = quint32(crc32(part.crc, reinterpret_cast<const Bytef *>(data + at), uInt(n)));
        part.size += quint64(n);
        if (part.size > quint64(PlainLimit))
            return s.Fail(u"工作簿超过 4 GB"_s);
        if (!s.Deflate(data + at, n, Z_NO_FLUSH))
            return false;
    }
    return true;
}

bool ZipStreamWriter::EndPart()
{
    State &s = *m_state;
    if (!s.error.isEmpty())
        return false;
    if (!s.open)
        return true;
    // open is cleared before finishing, so a part is finished at most once even if deflate or the
    // write fails.
    s.open = false;
    if (!s.Deflate(nullptr, 0, Z_FINISH))
        return false;
    const Part &part = s.parts.last();
    QByteArray descriptor;
    Put32(descriptor, DescriptorSignature);
    Put32(descriptor, part.crc);
    // The casts keep every bit: Write refuses any size above PlainLimit, and Emit refuses a
    // package above it, which also bounds any packed size.
    Put32(descriptor, quint32(part.packed));
    Put32(descriptor, quint32(part.size));
    return s.Emit(descriptor);
}

bool ZipStreamWriter::AddPart(const QByteArray &name, const QByteArray &content)
{
    return BeginPart(name) && Write(content) && EndPart();
}

bool ZipStreamWriter::Finish()
{
    State &s = *m_state;
    // EndPart answers true when no part is open, so Finish also works right after EndPart or with
    // no parts at all.
    if (!EndPart())
        return false;
    // The end record counts parts in 16-bit fields.
    if (s.parts.size() > 0xFFFF)
        return s.Fail(u"too many parts"_s);
    const quint64 directoryStart = s.written;
    QByteArray directory;
    // Each 46-byte entry plus the name repeats the local header's fields, now with the real
    // checksum and sizes, and adds the part's offset.
    for (const Part &part : std::as_const(s.parts)) {
        Put32(directory, DirectoryHeaderSignature);
        Put16(directory, VersionNeeded); // made by: MS-DOS attributes, version 2.0
        Put16(directory, VersionNeeded);
        Put16(directory, Flags);
        Put16(directory, Deflated);
        Put16(directory, s.dosTime);
        Put16(directory, s.dosDate);
        Put32(directory, part.crc);
        Put32(directory, quint32(part.packed));
        Put32(directory, quint32(part.size));
        Put16(directory, quint16(part.name.size()));
        Put16(directory, 0); // extra field
        Put16(directory, 0); // comment
        Put16(directory, 0); // disk
        Put16(directory, 0); // internal attributes
        Put32(directory, 0); // external attributes
        Put32(directory, quint32(part.offset));
        directory += part.name;
    }
    QByteArray end;
    Put32(end, DirectoryEndSignature);
    Put16(end, 0);
    Put16(end, 0);
    Put16(end, quint16(s.parts.size()));
    Put16(end, quint16(s.parts.size()));
    Put32(end, quint32(directory.size()));
    Put32(end, quint32(directoryStart));
    Put16(end, 0);
    // The 22-byte end record gives the part count twice and the directory's size and offset;
    // emitting the directory and this record can still cross the size limit and fail.
    return s.Emit(directory) && s.Emit(end);
}

bool ZipStreamWriter::Ok() const
{
    return m_state->error.isEmpty();
}

QString ZipStreamWriter::Error() const
{
    return m_state->error;
}

} // namespace kw
