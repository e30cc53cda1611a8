// How long a keyword batch takes, and whether its memory grows with the number of keywords.
//
//   build/bench/query/bench_batch [rounds]
//   build/bench/query/bench_batch connections    (the connection figures alone)
//
// Runs the batch of kwdesk-cli (the same core function, in this process) against the service
// simulator: 100 made-up keywords with 100 ms added to every answer and four queries at once,
// `rounds` times (1 unless given); then 1,000 keywords without added latency, reading the
// process's resident memory after the 100th and the 1,000th keyword. Last, the connections a
// batch opens: 40 keywords, four at a time, itemscout and PANDA Rank each on a host of its own
// (over http, then https), against the most requests that ran at once.
#include "core/net/CurlSession.h"
#include "core/research/KeywordBatch.h"

#include "bench/BenchFigures.h"
#include "support/TestFiles.h"
#include "support/simulator/SimulatedWorld.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QList<kw::BatchKeyword> Keywords(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += u"배치 키워드 %1\n"_s.arg(i).toUtf8();
    return kw::ParseBatchKeywords(text);
}

// Connections per host for a batch of 40 keywords, --jobs 4, 100 ms answers: itemscout (and its
// pictures) on one simulator, PANDA Rank (and its pictures) on another.
bool ReportConnectionsPerHost(kwtest::LocalHttpServer::Tls tls, const char *name)
{
    kwtest::ServiceSimulator itemscout(tls);
    kwtest::ServiceSimulator panda(tls);
    if (!itemscout.Start() || !panda.Start())
        return false;
    itemscout.SetLatency(100);
    panda.SetLatency(100);
    kwtest::ScopedEnvironment environment;
    environment.Set("KWDESK_ITEMSCOUT_URL", itemscout.ItemscoutUrl());
    environment.Set("KWDESK_PANDARANK_URL", panda.PandarankUrl());
    QTemporaryDir out;
    if (tls != kwtest::LocalHttpServer::Tls::None) {
        const QString both = out.filePath(u"authorities.pem"_s);
        kwtest::WriteFile(
            both, kwtest::ReadFile(itemscout.CaFile()) + '\n' + kwtest::ReadFile(panda.CaFile()));
        environment.Set("KWDESK_CA_FILE", both);
    }
    kw::ResetMostEasyHandlesInUse();
    QElapsedTimer clock;
    clock.start();
    const kw::BatchResult result
        = kw::RunKeywordBatch(Keywords(40), {out.filePath(u"batch"_s), 4, false, false});
    const kw::EasyHandleFigures handles = kw::CurrentEasyHandleFigures();
    std::printf("40 keywords, --jobs 4, 100 ms answers, %s, two hosts: %.1f s; itemscout host "
                "%lld requests over %d connections, PANDA Rank host %lld over %d; most requests "
                "at once %d (at the servers: %d and %d); idle handles afterwards %d; keywords "
                "with failed steps %d\n",
        name, clock.elapsed() / 1000.0, qlonglong(itemscout.Requests().size()),
        itemscout.ConnectionCount(), qlonglong(panda.Requests().size()), panda.ConnectionCount(),
        handles.mostInUse, itemscout.MostPendingAnswers(), panda.MostPendingAnswers(), handles.idle,
        result.failed);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto reportConnections = [] {
        if (!ReportConnectionsPerHost(kwtest::LocalHttpServer::Tls::None, "http")
            || !ReportConnectionsPerHost(kwtest::LocalHttpServer::Tls::SelfSigned, "https")) {
            std::fprintf(stderr, "the simulators for the connection figures did not start\n");
            return 1;
        }
        return 0;
    };
    if (argc > 1 && QByteArrayView(argv[1]) == "connections")
        return reportConnections();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 1;
    kwtest::SimulatedWorld world;
    if (!world.Start()) {
        std::fprintf(stderr, "the simulator did not start\n");
        return 1;
    }

    world.Simulator().SetLatency(100);
    QList<double> times;
    int failed = 0;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir out;
        QElapsedTimer clock;
        clock.start();
        const kw::BatchResult result
            = kw::RunKeywordBatch(Keywords(100), {out.path(), 4, false, false});
        times.append(double(clock.elapsed()));
        failed += result.failed + result.notWritten;
    }
    kwbench::Report("100 keywords, 100 ms answers, --jobs 4", times);

    world.Simulator().SetLatency(0);
    QTemporaryDir out;
    double after100 = 0, after1000 = 0;
    QElapsedTimer clock;
    clock.start();
    const kw::BatchResult result = kw::RunKeywordBatch(
        Keywords(1000), {out.path(), 4, false, false}, [&](const kw::BatchProgress &p) {
            if (p.done == 100)
                after100 = kwbench::ProcessStatus("VmRSS");
            if (p.done == p.total)
                after1000 = kwbench::ProcessStatus("VmRSS");
        });
    failed += result.failed + result.notWritten;
    std::printf("1,000 keywords without latency, --jobs 4: %.1f s; resident memory after 100: "
                "%.1f MB, after 1,000: %.1f MB (growth %.1f MB)\n",
        clock.elapsed() / 1000.0, after100, after1000, after1000 - after100);
    if (failed > 0)
        std::printf("keywords with failed steps: %d\n", failed);
    return reportConnections();
}
