#pragma once

#include "core/results/SpreadsheetError.h"

#include <QByteArray>
#include <QString>

#include <limits>
#include <memory>

namespace kw {

// The parts of a zip package (an .xlsx file), read one at a time with the limits a file from a
// stranger needs: a part that would unpack beyond PartLimit bytes, or beyond RatioLimit times
// its packed size once it is over RatioFloor bytes, is refused before anything of it is
// unpacked; a part whose checksum does not match is a damaged file. All reads of one package
// together unpack no more than its unpacked limit: a read past it is refused, before anything
// of it is unpacked, as a damaged file (no real workbook needs it; one that names a part again
// and again does).
class ZipPackage final
{
public:
    static constexpr qint64 PartLimit = 200LL * 1024 * 1024;
    static constexpr qint64 RatioLimit = 100;
    static constexpr qint64 RatioFloor = 1024 * 1024;

    ZipPackage();
    ~ZipPackage();
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;

    SpreadsheetStatus OpenFile(const QString &path);
    // The data must outlive the package.
    SpreadsheetStatus OpenData(const QByteArray &data);

    // The bytes all later reads together may unpack (unlimited until set).
    void SetUnpackedLimit(qint64 bytes) { m_unpackedLeft = bytes; }

    bool Contains(const QString &name) const;
    // Reads a whole part. A missing part is NotWorkbook.
    SpreadsheetStatus Read(const QString &name, QByteArray *content);

private:
    struct Archive;
    std::unique_ptr<Archive> m_archive;
    qint64 m_unpackedLeft = std::numeric_limits<qint64>::max();
};

} // namespace kw
