/*
 * Downloads one address into a QSaveFile through a pooled handle on the calling thread. During
 * curl_easy_perform, WriteChunk writes each chunk, adds it to a running SHA-256 and passes a
 * notice to the handler. The handler raises its Progress event, and the downloader's binding turns
 * that into its own Progress, adding a percentage from DownloadPercent. After the transfer, the
 * status, the emptiness and the hash are checked in turn, and only then is the file committed, so
 * any failure discards the temporary file.
 */
#include "core/net/FileDownload.h"

#include "core/net/CurlSession.h"
#include "core/net/CurlWraper.h"
#include "core/net/RequestAbandon.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>

namespace kw {

double DownloadPercent(std::uint64_t done, std::uint64_t total)
{
    if (total == 0)
        return 0.0;
    const double percent = double(done) / double(total) * 100.0;
    // A percent this close to zero is returned without rounding, e.g. 1 of 10^9 bytes gives 1e-7.
    if (std::abs(percent) <= 1e-6)
        return percent;
    double whole = 0.0;
    // The slack lifts an exact half over the line: 1 of 16 is 6.25, and 62.5+1e-6 has fraction
    // 0.500001, so it rounds to 63 and returns 6.3. 1 of 3 gives 333.33, which returns 33.3.
    const double fraction = std::modf(std::abs(percent) * 10.0 + 1e-6, &whole);
    if (fraction >= 0.5)
        whole += 1.0;
    return std::copysign(whole / 10.0, percent);
}

} // namespace kw

namespace rg_Kavel_Dravik {
namespace {

struct Transfer
{
    QSaveFile *file = nullptr;
    CURL *handle = nullptr;
    rg_WangLaoXiaZaiChuLi *handler = nullptr;
    QString address;
    std::uint64_t done = 0;
    QCryptographicHash hash {QCryptographicHash::Sha256};
};

std::size_t WriteChunk(char *data, std::size_t size, std::size_t count, void *transfer)
{
    Transfer &t = *static_cast<Transfer *>(transfer);
    const std::size_t bytes = size * count;
    if (bytes == 0)
        return 0;
    if (t.file->write(data, qint64(bytes)) != qint64(bytes))
        return 0; // libcurl ends the transfer with CURLE_WRITE_ERROR
    t.hash.addData(QByteArrayView(data, qsizetype(bytes)));
    // Only the first chunk carries BeginDownloadData. Later chunks carry DownloadingData.
    const std::uint32_t status = t.done == 0 ? BeginDownloadData : DownloadingData;
    t.done += bytes;
    // Stays -1 when the server gave no length, and is reported as 0.
    curl_off_t total = -1;
    curl_easy_getinfo(t.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    t.handler->OnProgress(t.done, total > 0 ? std::uint64_t(total) : 0, status, t.address);
    return bytes;
}

// Ends the transfer once the thread's requests are abandoned (asked at least once a second).
int CheckAbandoned(void *, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return kw::ScopedRequestAbandon::Abandoned() ? 1 : 0;
}

} // namespace

void rg_WangLaoXiaZaiChuLi::OnProgress(std::uint64_t progress, std::uint64_t progressMax,
    std::uint32_t statusCode, const QString &statusText)
{
    if (progress == 0)
        return;
    Progress.Raise(this, progress, progressMax, statusCode, statusText);
}

rg_WangLaoXiaZaiLei2_n::rg_WangLaoXiaZaiLei2_n()
{
    // Forwards each handler notice to this object's Progress, adding the rounded percentage.
    m_handler.Progress.Bind(
        [](CKavObject *target, CKavObject *, std::int64_t, std::uint64_t done, std::uint64_t total,
            std::uint32_t statusCode, const QString &statusText) {
            auto *self = static_cast<rg_WangLaoXiaZaiLei2_n *>(target);
            self->Progress.Raise(
                self, done, total, kw::DownloadPercent(done, total), statusCode, statusText);
        },
        this);
}

QString rg_WangLaoXiaZaiLei2_n::DefaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
        + QStringLiteral("/test.rar");
}

int rg_WangLaoXiaZaiLei2_n::Download(const QString &address, const QString &filePath)
{
    return Download(address, filePath, {});
}

int rg_WangLaoXiaZaiLei2_n::Download(
    const QString &address, const QString &filePath, const kw::DownloadCheck &check)
{
    // Only the default path gets its directory created; a given path must already have one.
    QString target = filePath;
    if (target.isEmpty()) {
        target = DefaultFilePath();
        QDir().mkpath(QFileInfo(target).absolutePath());
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return CURLE_WRITE_ERROR;

    rg_Kavel_ShiChuang_WangLao::CCurlWraper curl;
    // `transfer` lives on this stack frame, and WRITEDATA points at it, so it is only valid during
    // curl_easy_perform below.
    Transfer transfer {&file, curl.Handle(), &m_handler, address};
    if (!transfer.handle)
        return CURLE_FAILED_INIT;
    curl_easy_setopt(transfer.handle, CURLOPT_URL, address.toUtf8().constData());
    curl_easy_setopt(transfer.handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(transfer.handle, CURLOPT_MAXREDIRS, kw::MaxRedirects);
    // An error page is no file: the transfer fails before any of it is written.
    curl_easy_setopt(transfer.handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(transfer.handle, CURLOPT_WRITEFUNCTION, &WriteChunk);
    curl_easy_setopt(transfer.handle, CURLOPT_WRITEDATA, &transfer);
    // Without this, libcurl never calls CheckAbandoned, and an abandoned thread's download would
    // run on.
    curl_easy_setopt(transfer.handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(transfer.handle, CURLOPT_XFERINFOFUNCTION, &CheckAbandoned);
    // Applied after the request's own options, so the policy's limits and protocols are the ones
    // in force.
    kw::ApplyTransferPolicy(transfer.handle);
    if (check.httpsOnly)
        kw::RestrictToHttps(transfer.handle);

    CURLcode result = curl_easy_perform(transfer.handle);
    long status = 0;
    curl_easy_getinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &status);
    // A status of 400 or more on a transfer that otherwise succeeded is still reported as 22.
    if (result == CURLE_OK && status >= 400)
        result = CURLE_HTTP_RETURNED_ERROR;
    if (result != CURLE_OK) {
        file.cancelWriting(); // the temporary file goes with `file`
        return int(result);
    }
    // These checks come before commit, so a file that fails them never replaces the target.
    if (check.nonEmpty && transfer.done == 0) {
        file.cancelWriting();
        return kw::DownloadEmpty;
    }
    // Compares the raw 32-byte digest, not a hex string.
    if (!check.sha256.isEmpty() && transfer.hash.result() != check.sha256) {
        file.cancelWriting();
        return kw::DownloadChecksumMismatch;
    }
    if (!file.commit())
        return CURLE_WRITE_ERROR;
    // With zero bytes done, OnProgress raises nothing, so an empty successful download gets no end
    // event.
    m_handler.OnProgress(transfer.done, transfer.done, EndDownloadData, address);
    return CURLE_OK;
}

} // namespace rg_Kavel_Dravik
