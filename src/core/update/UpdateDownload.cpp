/*
 * Checks an update file's address and checksum, then fetches the file through the download object
 * with those checks passed along. It also turns result codes, elapsed time and percents into what
 * the update window shows.
 */
#include "core/update/UpdateDownload.h"

#include "core/net/FileDownload.h"

#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

using namespace Qt::StringLiterals;

namespace kw {

QByteArray Sha256FromText(const QString &text)
{
    const QString hex = text.trimmed();
    if (hex.size() != 64)
        return {};
    for (const QChar c : hex)
        if (c.unicode() > 127 || !std::isxdigit(c.unicode()))
            return {};
    return QByteArray::fromHex(hex.toLatin1());
}

bool IsHttpsAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty();
}

QString UpdateFileRefusal(const QString &address, const QString &checksumText)
{
    if (address.isEmpty())
        return u"更新文档中没有下载地址"_s;
    if (!IsHttpsAddress(address))
        return u"下载地址不是 https 地址，已拒绝：%1"_s.arg(address);
    // A blank checksum is tested before validity, so it gets its own message instead of being
    // reported as invalid.
    if (checksumText.trimmed().isEmpty())
        return u"更新文档中没有 SHA-256 校验值，未经校验的文件不下载"_s;
    if (Sha256FromText(checksumText).isEmpty())
        return u"更新文档中的 SHA-256 校验值无效：%1"_s.arg(checksumText);
    return {};
}

UpdateFileResult DownloadUpdateFile(rg_Kavel_Dravik::rg_WangLaoXiaZaiLei2_n &download,
    const QString &address, const QString &checksumText, const QString &filePath)
{
    const QString refusal = UpdateFileRefusal(address, checksumText);
    if (!refusal.isEmpty())
        return {false, refusal};
    const int code = download.Download(
        address, filePath, {Sha256FromText(checksumText), /*httpsOnly=*/true, /*nonEmpty=*/true});
    return {code == 0, DownloadFailureText(code, filePath)};
}

QString DownloadFailureText(int result, const QString &filePath)
{
    switch (result) {
    case 0:
        return {};
    case DownloadChecksumMismatch:
        return u"下载的文件与更新文档中的 SHA-256 校验值不符，已删除"_s;
    case DownloadEmpty:
        return u"下载的文件是空的，已拒绝"_s;
    case CURLE_WRITE_ERROR:
        return u"无法写入文件：%1"_s.arg(filePath);
    case CURLE_ABORTED_BY_CALLBACK:
        return u"下载已取消"_s;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return u"下载地址（或其转向的地址）不是 https 地址，已拒绝"_s;
    default:
        return u"下载失败：%1（%2）"_s.arg(QString::fromUtf8(curl_easy_strerror(CURLcode(result))))
            .arg(result);
    }
}

std::int64_t ElapsedWholeSeconds(std::int64_t milliseconds)
{
    // Rounds half away from zero on both sides: 1499 gives 1, 1500 gives 2, and -1500 gives -2.
    return milliseconds >= 0 ? (milliseconds + 500) / 1000 : -((-milliseconds + 500) / 1000);
}

QString DownloadProgressText(std::uint64_t done, std::uint64_t total, std::int64_t elapsedMs)
{
    const std::int64_t seconds = ElapsedWholeSeconds(elapsedMs);
    // Example: 2097152 bytes done after 10 s gives 2.00 MB and 204.80 KB / S. Anything under half
    // a second rounds to 0 seconds, and the speed then shows 0.
    const double speed = seconds == 0 ? 0.0 : double(done) / 1024.0 / double(seconds);
    return QString::asprintf("进度：%04.2f MB / %04.2f MB  速度：%04.2f KB / S",
        double(done) / 1048576.0, double(total) / 1048576.0, speed);
}

int ProgressPosition(double percent)
{
    // 150.7 gives 150, and a negative percent gives 0.
    return int(std::clamp(percent, 0.0, 32767.0));
}

} // namespace kw
