#pragma once

#include "core/runtime/EventBinding.h"
#include "core/runtime/KavObject.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace kw {

// What a download must pass before its file takes the target's name.
struct DownloadCheck
{
    QByteArray sha256; // SHA-256 of the whole file (32 bytes); empty: not checked
    bool httpsOnly = false; // the address and every redirect must be https
    bool nonEmpty = false; // a download of no bytes at all is no file
};

// The result of a download whose bytes do not have the SHA-256 asked for (no libcurl code).
inline constexpr int DownloadChecksumMismatch = 4096;
// The result of a download that must not be empty and was (no libcurl code).
inline constexpr int DownloadEmpty = 4097;

} // namespace kw

namespace rg_Kavel_Dravik {

// Status codes of the download's progress notices; the numbers of the bind-status codes
// (begin, downloading, end of the data) that the notices stand for.
enum DownloadStatus : std::uint32_t {
    BeginDownloadData = 4,
    DownloadingData = 5,
    EndDownloadData = 6,
};

// The download's status callback: turns progress notices into the Progress event.
class rg_WangLaoXiaZaiChuLi : public CKavObject
{
public:
    // A notice of the running download (bytes done, bytes total or 0 while unknown, a
    // DownloadStatus, the address). One with progress 0 raises nothing.
    void OnProgress(std::uint64_t progress, std::uint64_t progressMax, std::uint32_t statusCode,
        const QString &statusText);

    // Bytes done, bytes total, status code, status text.
    CKavEvent<void(std::uint64_t, std::uint64_t, std::uint32_t, const QString &)> Progress;
};

// Downloads whole files over HTTP(S) on the calling thread, raising Progress with a percentage
// meanwhile. The file is written under a temporary name beside the target and takes the
// target's name only when the whole answer arrived with a status below 400, so a failed
// download leaves the target as it was.
class rg_WangLaoXiaZaiLei2_n : public CKavObject
{
public:
    rg_WangLaoXiaZaiLei2_n();
    rg_WangLaoXiaZaiLei2_n(const rg_WangLaoXiaZaiLei2_n &) = delete;
    rg_WangLaoXiaZaiLei2_n &operator=(const rg_WangLaoXiaZaiLei2_n &) = delete;

    // Returns when the transfer has ended: 0 on success, else a libcurl error code (22 for an
    // HTTP status of 400 or more, 23 when the file cannot be written, 42 when the thread's
    // requests were abandoned, 1 for an address that is not allowed). An empty file path
    // means "test.rar" in the desktop directory.
    int Download(const QString &address, const QString &filePath);
    // The same, and the file must pass `check` as well; one that fails it never takes the
    // target's name (kw::DownloadChecksumMismatch for other bytes than those asked for,
    // kw::DownloadEmpty for no bytes where some were required).
    int Download(const QString &address, const QString &filePath, const kw::DownloadCheck &check);

    // The file an empty path stands for.
    static QString DefaultFilePath();

    // Bytes done, bytes total (0 while unknown), percent (one decimal; 0 while the total is
    // unknown), status code, status text. After a successful download a last event reports
    // EndDownloadData with the whole size as both counts.
    CKavEvent<void(std::uint64_t, std::uint64_t, double, std::uint32_t, const QString &)> Progress;

private:
    rg_WangLaoXiaZaiChuLi m_handler;
};

} // namespace rg_Kavel_Dravik

namespace kw {

// bytes done / bytes total × 100, rounded to one decimal (halves away from zero, with 1e-6 of
// slack); 0 while the total is 0.
double DownloadPercent(std::uint64_t done, std::uint64_t total);

} // namespace kw
