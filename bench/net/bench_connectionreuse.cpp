// Sequential HTTPS requests to one loopback server: the program's request functions, which
// reuse connections and TLS sessions, against a fresh easy handle (and so a fresh connection
// and a full handshake) for every request. Prints the time of each batch and the TCP
// connections the server saw.
//
//   bench_connectionreuse [rounds]

#include "core/net/CurlGlobal.h"
#include "core/net/RequestFunctions.h"
#include "core/settings/Settings.h"
#include "support/http/LocalHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

using kwtest::HttpRequest;
using kwtest::HttpResponse;
using kwtest::LocalHttpServer;

namespace {

// Requests per batch, and also the failure count a batch reports when its server cannot start.
constexpr int Requests = 20;

// The libcurl write callback: returning size * count tells curl every byte was taken, so the body
// is dropped; returning less would make curl abort the transfer with a write error.
std::size_t Discard(char *, std::size_t size, std::size_t count, void *)
{
    return size * count;
}

// What every request cost before: its own handle, connection and handshake.
bool FreshConnectionRequest(const QString &url, const QString &caFile)
{
    CURL *handle = curl_easy_init();
    curl_slist *headers = nullptr;
    // Splits kw::JsonHeaderBlock at CRLF and sends each piece as its own header line;
    // curl_slist_append copies each string, so the temporary UTF-8 bytes may go away after the
    // call.
    for (QStringView line : kw::JsonHeaderBlock.split(u"\r\n"))
        headers = curl_slist_append(headers, line.toUtf8().constData());
    curl_easy_setopt(handle, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    // Points certificate checks at the server's own CA file, so its self-signed certificate
    // passes.
    curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.toUtf8().constData());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Discard);
    const CURLcode result = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(handle);
    curl_slist_free_all(headers);
    // Needs both a finished transfer and status 200, because a 404 or 500 answer still yields
    // CURLE_OK.
    return result == CURLE_OK && status == 200;
}

struct Batch
{
    double milliseconds = 0;
    int connections = 0;
    int failures = 0;
};

// Runs one batch of requests against a server of its own, so that no batch finds the
// connections of another.
Batch RunBatch(const std::function<bool(const QString &url, const QString &caFile)> &request)
{
    LocalHttpServer server(LocalHttpServer::Tls::SelfSigned);
    server.SetHandler([](const HttpRequest &) {
        return HttpResponse::Json("{\"keyword\":\"\xEA\xB0\x80\xEA\xB2\x8C\",\"count\":12345}");
    });
    // With no server, the batch counts all 20 requests as failures, with zero time and zero
    // connections.
    if (!server.Start())
        return {0, 0, Requests};
    // The request functions take only a URL, so the CA file reaches them through KWDESK_CA_FILE,
    // which is set before kw::Settings::Reload runs.
    qputenv("KWDESK_CA_FILE", server.CaFile().toUtf8());
    kw::Settings::Reload();
    Batch batch;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < Requests; ++i) {
        const QString url = server.BaseUrl() + QStringLiteral("/api/keyword/%1").arg(i);
        batch.failures += request(url, server.CaFile()) ? 0 : 1;
    }
    batch.milliseconds = double(clock.nsecsElapsed()) / 1e6;
    // For example, 1 when all 20 requests shared one connection, and 20 when each request opened
    // its own.
    batch.connections = server.ConnectionCount();
    return batch;
}

void Report(const char *name, std::vector<Batch> batches)
{
    std::sort(batches.begin(), batches.end(),
        [](const Batch &a, const Batch &b) { return a.milliseconds < b.milliseconds; });
    // With 7 rounds this is index 3 of the list sorted by time; its connection count is the one
    // printed, not a median of the counts.
    const Batch &median = batches[batches.size() / 2];
    int failures = 0;
    int mostConnections = 0;
    for (const Batch &b : batches) {
        failures += b.failures;
        mostConnections = std::max(mostConnections, b.connections);
    }
    std::printf("%-40s median %8.2f ms  (min %8.2f, max %8.2f)  connections %d (at most %d)  "
                "failures %d\n",
        name, median.milliseconds, batches.front().milliseconds, batches.back().milliseconds,
        median.connections, mostConnections, failures);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const kw::CurlGlobal curl;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    // The CA argument is ignored here, and a non-empty body counts as success.
    const auto pooled
        = [](const QString &url, const QString &) { return !kw::GetJsonText(url).isEmpty(); };
    const auto pooledOnNewThread = [](const QString &url, const QString &) {
        bool ok = false;
        // Joined at once, so requests stay sequential, but each one runs on a thread that has
        // never made a request before.
        std::thread worker([&] { ok = !kw::GetJsonText(url).isEmpty(); });
        worker.join();
        return ok;
    };

    std::vector<Batch> reused, reusedAcrossThreads, fresh;
    // Each round runs the three kinds back to back, so a slow moment on the machine touches all
    // three alike.
    for (int round = 0; round < rounds; ++round) {
        reused.push_back(RunBatch(pooled));
        reusedAcrossThreads.push_back(RunBatch(pooledOnNewThread));
        fresh.push_back(RunBatch(&FreshConnectionRequest));
    }
    std::printf("%d sequential HTTPS requests to 127.0.0.1, %d rounds\n", Requests, rounds);
    Report("GetJsonText, one thread", reused);
    Report("GetJsonText, a new thread each", reusedAcrossThreads);
    Report("fresh handle and connection each", fresh);
    return 0;
}
