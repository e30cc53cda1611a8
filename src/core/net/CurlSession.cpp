#include "core/net/CurlSession.h"

#include "core/settings/Settings.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

std::atomic<long long> g_connectLimitMs {10000};
std::atomic<long long> g_stallLimitSeconds {30};

// Idle handles waiting for their next request, and the share object that carries the DNS and
// TLS session caches of all handles. Made on first use and never destroyed, so that a handle
// released during static destruction still finds it.
//
// Each handle keeps its own connections (libcurl does not support sharing a connection cache
// between threads that run transfers at the same time, and ours do). So the pool keeps every
// handle that comes back: it never holds more than were in use at once, and a handle keeps at
// most one connection to a host, so no host sees more connections than requests ran at once.
// A handle cleaned up would take its connections with it, and the next request would open new
// ones (and over https make a new handshake). A request that names its address gets a waiting
// handle whose earlier requests went to the same origin (scheme, host and port) where there is
// one, so that requests to one host find that host's connections rather than open more.
class HandlePool final
{
public:
    static HandlePool &Instance()
    {
        static auto *pool = new HandlePool();
        return *pool;
    }

    CURL *Take(const QString &origin)
    {
        CURL *handle = nullptr;
        {
            std::lock_guard guard(m_lock);
            if (!m_idle.empty()) {
                // The one given back last, unless another has served the origin.
                auto chosen = std::prev(m_idle.end());
                if (!origin.isEmpty()) {
                    const auto served = std::find_if(m_idle.rbegin(), m_idle.rend(),
                        [&](CURL *idle) { return Served(idle, origin); });
                    if (served != m_idle.rend())
                        chosen = std::prev(served.base());
                }
                handle = *chosen;
                m_idle.erase(chosen);
                CountTaken(handle, origin);
            }
        }
        if (!handle) {
            // curl_easy_init also initialises libcurl when nobody has, which the share needs.
            handle = curl_easy_init();
            if (!handle)
                return nullptr;
            std::lock_guard guard(m_lock);
            if (!m_closed) {
                if (!m_share)
                    m_share = MakeShare();
                if (m_share)
                    curl_easy_setopt(handle, CURLOPT_SHARE, m_share);
            }
            ++m_live;
            CountTaken(handle, origin);
        }
        return handle;
    }

    void Give(CURL *handle, bool reusable)
    {
        if (!handle)
            return;
        if (reusable) {
            curl_easy_reset(handle); // keeps the live connections and the share
            std::lock_guard guard(m_lock);
            --m_inUse;
            if (!m_closed) {
                m_idle.push_back(handle);
                return;
            }
            m_origins.erase(handle); // before its address can be given to another handle
        } else {
            std::lock_guard guard(m_lock);
            --m_inUse;
            m_origins.erase(handle);
        }
        curl_easy_cleanup(handle);
        std::lock_guard guard(m_lock);
        --m_live;
        CleanUpShareWhenUnused();
    }

    EasyHandleFigures Figures()
    {
        std::lock_guard guard(m_lock);
        return {int(m_inUse), int(m_mostInUse), int(m_idle.size())};
    }

    void ResetMostInUse()
    {
        std::lock_guard guard(m_lock);
        m_mostInUse = m_inUse;
    }

    void Close()
    {
        std::vector<CURL *> idle;
        {
            std::lock_guard guard(m_lock);
            m_closed = true;
            idle.swap(m_idle);
            for (CURL *handle : idle)
                m_origins.erase(handle);
        }
        for (CURL *handle : idle)
            curl_easy_cleanup(handle);
        std::lock_guard guard(m_lock);
        m_live -= idle.size();
        CleanUpShareWhenUnused();
    }

private:
    HandlePool() = default;

    // As many as a handle keeps connections (libcurl's default for CURLOPT_MAXCONNECTS).
    static constexpr qsizetype MostOriginsKept = 5;

    // Called with m_lock held.
    void CountTaken(CURL *handle, const QString &origin)
    {
        ++m_inUse;
        m_mostInUse = std::max(m_mostInUse, m_inUse);
        if (origin.isEmpty())
            return;
        QStringList &origins = m_origins[handle];
        origins.removeOne(origin);
        origins.append(origin);
        if (origins.size() > MostOriginsKept)
            origins.removeFirst();
    }

    // Called with m_lock held.
    bool Served(CURL *handle, const QString &origin) const
    {
        const auto origins = m_origins.find(handle);
        return origins != m_origins.end() && origins->second.contains(origin);
    }

    CURLSH *MakeShare()
    {
        CURLSH *share = curl_share_init();
        if (!share)
            return nullptr;
        curl_share_setopt(share, CURLSHOPT_LOCKFUNC, &HandlePool::LockData);
        curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, &HandlePool::UnlockData);
        curl_share_setopt(share, CURLSHOPT_USERDATA, this);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        return share;
    }

    // Called with m_lock held.
    void CleanUpShareWhenUnused()
    {
        if (m_closed && m_live == 0 && m_share) {
            curl_share_cleanup(m_share);
            m_share = nullptr;
        }
    }

    static void LockData(CURL *, curl_lock_data data, curl_lock_access, void *pool)
    {
        static_cast<HandlePool *>(pool)->m_dataLocks[std::size_t(data)].lock();
    }
    static void UnlockData(CURL *, curl_lock_data data, void *pool)
    {
        static_cast<HandlePool *>(pool)->m_dataLocks[std::size_t(data)].unlock();
    }

    std::array<std::mutex, CURL_LOCK_DATA_LAST> m_dataLocks; // one per kind of shared data
    std::mutex m_lock;
    std::vector<CURL *> m_idle; // guarded by m_lock
    // The origins of each handle's latest requests, newest last; guarded by m_lock.
    std::unordered_map<CURL *, QStringList> m_origins;
    CURLSH *m_share = nullptr; // guarded by m_lock; used by every handle made before Close
    std::size_t m_live = 0; // handles made and not yet cleaned up; guarded by m_lock
    std::size_t m_inUse = 0; // handles taken and not given back; guarded by m_lock
    std::size_t m_mostInUse = 0; // the most there were at once; guarded by m_lock
    bool m_closed = false; // guarded by m_lock
};

// The certificates of the CaFile setting as PEM text, read again only when the file changes.
// Where libcurl knows no certificate directory the system bundle goes first, so that the system
// store stays in force whatever libcurl does with a bundle in memory.
QByteArray ExtraCertificates()
{
    struct Cached
    {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        QByteArray pem;
    };
    static std::mutex lock;
    static Cached cached;

    const QString path = Settings::Current().Value(Setting::CaFile);
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    std::lock_guard guard(lock);
    if (cached.path == path && cached.modified == info.lastModified() && cached.size == info.size())
        return cached.pem;

    QByteArray pem;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        pem = file.readAll();
    const curl_version_info_data *version = curl_version_info(CURLVERSION_NOW);
    if (!pem.isEmpty() && !version->capath && version->cainfo) {
        QFile system(QString::fromLocal8Bit(version->cainfo));
        if (system.open(QIODevice::ReadOnly))
            pem = system.readAll() + '\n' + pem;
    }
    cached = {path, info.lastModified(), info.size(), pem};
    return pem;
}

} // namespace

NetworkTimeLimits CurrentNetworkTimeLimits()
{
    return {std::chrono::milliseconds(g_connectLimitMs.load()),
        std::chrono::seconds(g_stallLimitSeconds.load())};
}

void SetNetworkTimeLimits(const NetworkTimeLimits &limits)
{
    g_connectLimitMs = limits.connect.count();
    g_stallLimitSeconds = limits.stall.count();
}

void ApplyTransferPolicy(CURL *handle)
{
    const NetworkTimeLimits limits = CurrentNetworkTimeLimits();
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connect.count()));
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, long(limits.stall.count()));

    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
    const QByteArray pem = ExtraCertificates();
    if (!pem.isEmpty()) {
        // libcurl copies the blob, and keeps using the system's certificate directory.
        curl_blob blob {
            const_cast<char *>(pem.constData()), std::size_t(pem.size()), CURL_BLOB_COPY};
        curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &blob);
        curl_easy_setopt(handle, CURLOPT_PROXY_CAINFO_BLOB, &blob);
    }

    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
}

void RestrictToHttps(CURL *handle)
{
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
}

CURL *AcquireEasyHandle(const QString &url)
{
    QString origin;
    if (const QUrl address(url); address.isValid() && !address.host().isEmpty()) {
        const QString scheme = address.scheme().toLower();
        origin = scheme + u"://"_s + address.host() + u':'
            + QString::number(address.port(scheme == u"https"_s ? 443 : 80));
    }
    return HandlePool::Instance().Take(origin);
}

void ReleaseEasyHandle(CURL *handle, bool reusable)
{
    HandlePool::Instance().Give(handle, reusable);
}

void ReleasePooledEasyHandles()
{
    HandlePool::Instance().Close();
}

EasyHandleFigures CurrentEasyHandleFigures()
{
    return HandlePool::Instance().Figures();
}

void ResetMostEasyHandlesInUse()
{
    HandlePool::Instance().ResetMostInUse();
}

} // namespace kw
