// A batch run at the services' pace: how close it comes to the pace's floor, and whether the
// pace holds.
//
//   build/bench/research/bench_pacing [keywords] [jobs] [rate]
//
// Runs the batch of kwdesk-cli (the same core function, in this process) against the service
// simulator with 200 ms added to every answer: `keywords` made-up keywords (200 unless given),
// `jobs` queries at once (8), each service paced at `rate` requests a second (20). Reports the
// run's time against the floor the pace sets (the requests of the busier service / rate), the
// most requests that reached each service within any one second, and the process's resident
// memory at the start, after 50 keywords and at the end.
#include "core/research/KeywordBatch.h"

#include "bench/BenchFigures.h"
#include "support/http/NetworkTestTools.h"
#include "support/simulator/SimulatedWorld.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int keywords = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const int jobs = argc > 2 ? std::clamp(atoi(argv[2]), 1, 8) : 8;
    const double rate = argc > 3 ? std::max(0.1, atof(argv[3])) : 20;
    kwtest::SimulatedWorld world;
    if (!world.Start()) {
        std::fprintf(stderr, "the simulator did not start\n");
        return 1;
    }
    kwtest::ScopedEnvironment environment;
    environment.Set("KWDESK_ITEMSCOUT_RATE", QString::number(rate));
    environment.Set("KWDESK_PANDARANK_RATE", QString::number(rate));
    kwtest::ArrivalTimes itemscout;
    kwtest::ArrivalTimes pandarank;
    world.Simulator().SetLatency(200);
    world.Simulator().SetRequestObserver([&](const kwtest::ServiceRequest &request) {
        if (request.service == kwtest::SimulatedService::Itemscout)
            itemscout.Note();
        else if (request.service == kwtest::SimulatedService::Pandarank)
            pandarank.Note();
    });

    QByteArray text;
    for (int i = 1; i <= keywords; ++i)
        text += u"페이스 키워드 %1\n"_s.arg(i).toUtf8();
    QTemporaryDir out;
    kw::BatchOptions options;
    options.directory = out.path();
    options.jobs = jobs;
    const double memoryBefore = kwbench::ProcessStatus("VmRSS");
    QElapsedTimer clock;
    clock.start();
    double memoryWarm = -1; // after the first 50 keywords (thread arenas and handles made)
    const kw::BatchResult result = kw::RunKeywordBatch(
        kw::ParseBatchKeywords(text), options, [&](const kw::BatchProgress &p) {
            if (p.done == std::min(50, keywords))
                memoryWarm = kwbench::ProcessStatus("VmRSS");
        });
    const double seconds = double(clock.elapsed()) / 1000;
    const double memoryAfter = kwbench::ProcessStatus("VmRSS");
    world.Simulator().SetRequestObserver({});

    const qsizetype itemscoutRequests = itemscout.Times().size();
    const qsizetype pandarankRequests = pandarank.Times().size();
    const double floor = double(std::max(itemscoutRequests, pandarankRequests)) / rate;
    std::printf("%d keywords, --jobs %d, 200 ms answers, %.1f requests/s per service\n", keywords,
        jobs, rate);
    std::printf("requests: itemscout %lld, PANDA Rank %lld; failed keywords %d\n",
        qlonglong(itemscoutRequests), qlonglong(pandarankRequests), result.failed);
    std::printf("run %.1f s, pace floor %.1f s: %.1f%% above the floor\n", seconds, floor,
        floor > 0 ? (seconds / floor - 1) * 100 : 0.0);
    std::printf("most requests within one second: itemscout %d, PANDA Rank %d (limit %d)\n",
        itemscout.MostInOneSecond(), pandarank.MostInOneSecond(), int(rate) + 1);
    std::printf("resident memory %.1f MB at the start, %.1f MB after 50 keywords, %.1f MB at the "
                "end (%+.1f MB from the 50th keyword)\n",
        memoryBefore, memoryWarm, memoryAfter, memoryAfter - memoryWarm);
    const bool held = itemscout.MostInOneSecond() <= int(rate) + 1
        && pandarank.MostInOneSecond() <= int(rate) + 1;
    return held && result.failed == 0 ? 0 : 1;
}
