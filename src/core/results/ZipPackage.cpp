/*
 * Opens an .xlsx package through libzip, either from a path or from bytes held in memory, and
 * reads its parts whole after checking each part's size and packing ratio and a byte budget shared
 * by all reads. A successful OpenFile or OpenData leaves one libzip archive in m_archive, which
 * Contains and Read use. Both opens drop the previous archive first, so after a failed open there
 * is no package and Read answers NotWorkbook. OpenError turns libzip's error codes into
 * SpreadsheetError kinds.
 */
#include "core/results/ZipPackage.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <cerrno>
#include <cstring>

namespace kw {
namespace {

QString ZipErrorText(zip_error_t *error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// A truncated or corrupt zip often reads as "not a zip" to libzip; a file that begins like one
// is a damaged package, not something else.
bool LooksLikeZip(const QByteArray &head)
{
    // These are the two signatures a zip file can start with: a local file header, or the
    // end-of-directory record that makes up an empty archive.
    return head.startsWith(QByteArrayLiteral("PK\x03\x04"))
           || head.startsWith(QByteArrayLiteral("PK\x05\x06"));
}

// head holds up to the first four bytes and matters only for ZIP_ER_NOZIP, to tell a damaged
// package from a file that is no zip at all; the latter status carries no text.
SpreadsheetStatus OpenError(zip_error_t *error, const QByteArray &head)
{
    const int code = zip_error_code_zip(error);
    const QString text = ZipErrorText(error);
    switch (code) {
    case ZIP_ER_NOZIP:
        if (LooksLikeZip(head))
            return {SpreadsheetError::Damaged, text};
        return {SpreadsheetError::NotWorkbook, {}};
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_NOENT:
    case ZIP_ER_SEEK:
        return {SpreadsheetError::CannotRead, text};
    case ZIP_ER_MEMORY:
        return {SpreadsheetError::TooLarge, text};
    default:
        return {SpreadsheetError::Damaged, text};
    }
}

} // namespace

// Owns the libzip handle; zip_discard closes it without writing anything back.
struct ZipPackage::Archive
{
    zip_t *zip = nullptr;
    ~Archive()
    {
        if (zip)
            zip_discard(zip);
    }
};

ZipPackage::ZipPackage() = default;
ZipPackage::~ZipPackage() = default;

SpreadsheetStatus ZipPackage::OpenFile(const QString &path)
{
    m_archive.reset();
    const QFileInfo info(path);
    if (!info.exists())
        return {SpreadsheetError::CannotRead, QStringLiteral("文件不存在")};
    if (info.isDir())
        return {SpreadsheetError::CannotRead, QStringLiteral("这是一个文件夹")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {SpreadsheetError::CannotRead, file.errorString()};
    const QByteArray head = file.read(4);
    file.close();

    int code = 0;
    // ZIP_CHECKCONS asks libzip for extra consistency checks of the archive. A failed open here
    // gives only a numeric code, so it is wrapped in a zip_error_t for OpenError.
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const SpreadsheetStatus status = OpenError(&error, head);
        zip_error_fini(&error);
        return status;
    }
    m_archive = std::make_unique<Archive>();
    m_archive->zip = zip;
    return {};
}

SpreadsheetStatus ZipPackage::OpenData(const QByteArray &data)
{
    m_archive.reset();
    zip_error_t error;
    zip_error_init(&error);
    // The last argument 0 tells libzip not to free the buffer, which is why the data must outlive
    // the package.
    zip_source_t *source = zip_source_buffer_create(data.constData(), zip_uint64_t(data.size()), 0, &error);
    if (!source) {
        const SpreadsheetStatus status = OpenError(&error, data.left(4));
        zip_error_fini(&error);
        return status;
    }
    zip_t *zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip) {
        // After a failed open the source still belongs to the caller; after a successful one the
        // archive takes it over.
        zip_source_free(source);
        const SpreadsheetStatus status = OpenError(&error, data.left(4));
        zip_error_fini(&error);
        return status;
    }
    zip_error_fini(&error);
    m_archive = std::make_unique<Archive>();
    m_archive->zip = zip;
    return {};
}

bool ZipPackage::Contains(const QString &name) const
{
    return m_archive && zip_name_locate(m_archive->zip, name.toUtf8().constData(), 0) >= 0;
}

SpreadsheetStatus ZipPackage::Read(const QString &name, QByteArray *content)
{
    content->clear();
    if (!m_archive)
        return {SpreadsheetError::NotWorkbook, {}};
    const QByteArray utf8 = name.toUtf8();
    const zip_int64_t index = zip_name_locate(m_archive->zip, utf8.constData(), 0);
    if (index < 0)
        return {SpreadsheetError::NotWorkbook, QStringLiteral("缺少 %1").arg(name)};
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive->zip, zip_uint64_t(index), 0, &stat) != 0
        || !(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE))
        return {SpreadsheetError::Damaged, name};
    const qint64 size = qint64(stat.size);
    const qint64 packed = qint64(stat.comp_size);
    if (stat.size > zip_uint64_t(PartLimit) || size < 0)
        return {SpreadsheetError::TooLarge,
                QStringLiteral("%1: %2 MB").arg(name).arg(double(stat.size) / 1048576.0, 0, 'f', 0)};
    // The ratio is integer division: 2,000,000 bytes packed into 19,000 gives 105 and is refused,
    // while a part of at most RatioFloor bytes passes at any ratio. A large part whose packed size
    // is zero is refused too.
    if (size > RatioFloor && (packed <= 0 || size / packed > RatioLimit))
        return {SpreadsheetError::TooLarge,
                QStringLiteral("%1: 压缩比 %2:1").arg(name).arg(packed > 0 ? size / packed : size)};
    // The shared budget is charged here, before unpacking, so a read that fails later has still
    // used its share.
    if (size > m_unpackedLeft)
        return {
            SpreadsheetError::Damaged, QStringLiteral("%1: 各部分解压后合计超出上限").arg(name)};
    m_unpackedLeft -= size;

    zip_file_t *file = zip_fopen_index(m_archive->zip, zip_uint64_t(index), 0);
    if (!file)
        return {SpreadsheetError::Damaged,
                name + QStringLiteral(": ") + ZipErrorText(zip_get_error(m_archive->zip))};
    content->resize(size);
    qint64 done = 0;
    // zip_fread may return fewer bytes than asked, so it is called until the part is full; zero or
    // a negative result stops the loop early.
    while (done < size) {
        const zip_int64_t got = zip_fread(file, content->data() + done, zip_uint64_t(size - done));
        if (got <= 0)
            break;
        done += got;
    }
    // Reading to the end is what makes libzip compare the checksum.
    char extra = 0;
    // This one-byte read past the end must answer 0. Anything else, such as a checksum error or a
    // byte beyond the recorded size, marks the part damaged.
    const zip_int64_t tail = done == size ? zip_fread(file, &extra, 1) : -1;
    SpreadsheetStatus status;
    if (done != size || tail != 0)
        status = {SpreadsheetError::Damaged,
                  name + QStringLiteral(": ") + ZipErrorText(zip_file_get_error(file))};
    zip_fclose(file);
    // The buffer is emptied on failure, so the caller never sees part of a part.
    if (!status.Ok())
        content->clear();
    return status;
}

} // namespace kw
