#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace rg_Kavel_Dravik {
class rg_WangLaoXiaZaiLei2_n;
}

namespace kw {

// Where a full-version download goes, in the chosen folder.
inline constexpr QStringView FullVersionFileName = u"完整版.rar";

// The SHA-256 a checksum text names: 64 hexadecimal digits (either case), blanks around them
// allowed. Empty for any other text.
QByteArray Sha256FromText(const QString &text);

// True for an absolute https address with a host: the only kind an update is read from.
bool IsHttpsAddress(const QString &address);

// How fetching an update file went: `ok`, or `failure` in the words the user is shown.
struct UpdateFileResult
{
    bool ok = false;
    QString failure;
};

// Why an update file is not fetched at all, before any request: no address, an address that
// is not https, no valid checksum. Empty when it may be fetched.
QString UpdateFileRefusal(const QString &address, const QString &checksumText);

// Fetches an update file named by a notice document to `filePath` with `download`, whose
// progress events are raised meanwhile. Only an https address with a valid checksum is asked
// for, and the file appears under `filePath` only when its bytes have that SHA-256; otherwise
// nothing is left behind and the result says why.
UpdateFileResult DownloadUpdateFile(rg_Kavel_Dravik::rg_WangLaoXiaZaiLei2_n &download,
    const QString &address, const QString &checksumText, const QString &filePath);

// The user's words for a download's result code (0 gives an empty text).
QString DownloadFailureText(int result, const QString &filePath);

// Whole seconds in `milliseconds`, rounded to the nearest (halves away from zero).
std::int64_t ElapsedWholeSeconds(std::int64_t milliseconds);

// The update window's progress text: megabytes done and in all, and the speed in kilobytes per
// second over the whole seconds elapsed (0 while none has).
QString DownloadProgressText(std::uint64_t done, std::uint64_t total, std::int64_t elapsedMs);

// The progress bar's position for a percent: its integer part, within 0 .. 32767.
int ProgressPosition(double percent);

} // namespace kw
