// A tracking round at the services' pace: how close it comes to the pace's floor, whether the
// pace holds, and whether memory stays flat.
//
//   build/bench/research/bench_track [keywords] [jobs] [rate] [rounds]
//
// Runs the round of kwdesk-cli track run (the same core function, in this process) against the
// service simulator with 200 ms added to every answer: `keywords` made-up tracked keywords (500
// unless given), `jobs` queries at once (8), each service paced at `rate` requests a second
// (20). Each keyword is a query and a rank lookup, recorded in a timeline of its own and
// compared with the reading before it: the round runs `rounds` times (3), each with figures and
// ranks moved from the round before, so that every keyword raises alerts from the second round
// on. Reports each round's time against the floor the pace sets (the requests of the busier
// service / rate), the most requests that reached each service within any one second, and the
// process's resident memory after 50 keywords of the first round and at the end of each (the
// simulator, in this process too, forgets its requests between rounds).
#include "core/settings/Settings.h"
#include "core/timeline/TimelineStore.h"
#include "core/tracking/TrackRound.h"

#include "bench/BenchFigures.h"
#include "support/http/NetworkTestTools.h"
#include "support/simulator/SimulatedWorld.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int keywords = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int jobs = argc > 2 ? std::clamp(atoi(argv[2]), 1, 8) : 8;
    const double rate = argc > 3 ? std::max(0.1, atof(argv[3])) : 20;
    const int rounds = argc > 4 ? std::max(1, atoi(argv[4])) : 3;
    kwtest::SimulatedWorld world;
    if (!world.Start()) {
        std::fprintf(stderr, "the simulator did not start\n");
        return 1;
    }
    kwtest::ScopedEnvironment environment;
    environment.Set("KWDESK_ITEMSCOUT_RATE", QString::number(rate));
    environment.Set("KWDESK_PANDARANK_RATE", QString::number(rate));
    world.Simulator().SetLatency(200);

    QStringList tracked;
    for (int i = 1; i <= keywords; ++i)
        tracked.append(u"추적 키워드 %1"_s.arg(i));
    if (const auto added = kw::TimelineStore::Default()->Track(tracked); !added.Ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(added.error));
        return 1;
    }
    kw::TrackRoundOptions options = kw::TrackRoundOptions::FromSettings(kw::Settings::Current());
    options.jobs = jobs;
    const QString alertLog = kw::Settings::Current().DataFilePath(u"alerts.jsonl"_s);
    std::printf("%d tracked keywords, --jobs %d, 200 ms answers, %.1f requests/s per service\n",
        keywords, jobs, rate);
    bool held = true;
    int failed = 0;
    double memoryWarm = -1; // after the first 50 keywords (thread arenas and handles made)
    for (int round = 1; round <= rounds; ++round) {
        world.Simulator().ClearRequests();
        for (const QString &keyword : std::as_const(tracked))
            world.Simulator().SetKeywordFigures(
                keyword, kwtest::SimulatedFigures {1000 * round, 300 * round, 10 * round});
        kwtest::ArrivalTimes itemscout;
        kwtest::ArrivalTimes pandarank;
        world.Simulator().SetRequestObserver([&](const kwtest::ServiceRequest &request) {
            if (request.service == kwtest::SimulatedService::Itemscout)
                itemscout.Note();
            else if (request.service == kwtest::SimulatedService::Pandarank)
                pandarank.Note();
        });
        QElapsedTimer clock;
        clock.start();
        const kw::TrackRoundResult result
            = kw::RunTrackRound(options, alertLog, [&](const kw::TrackProgress &p) {
                  if (round == 1 && p.batch.done == std::min(50, keywords))
                      memoryWarm = kwbench::ProcessStatus("VmRSS");
              });
        const double seconds = double(clock.elapsed()) / 1000;
        world.Simulator().SetRequestObserver({});
        const qsizetype itemscoutRequests = itemscout.Times().size();
        const qsizetype pandarankRequests = pandarank.Times().size();
        const double floor = double(std::max(itemscoutRequests, pandarankRequests)) / rate;
        std::printf("round %d: requests itemscout %lld, PANDA Rank %lld (rank lookups included); "
                    "failed keywords %d, alerts %lld%s\n",
            round, qlonglong(itemscoutRequests), qlonglong(pandarankRequests), result.failed,
            qlonglong(result.alerts.size()), result.error.isEmpty() ? "" : " (error!)");
        std::printf("round %d: %.1f s, pace floor %.1f s: %.1f%% above the floor\n", round, seconds,
            floor, floor > 0 ? (seconds / floor - 1) * 100 : 0.0);
        std::printf("round %d: most requests within one second: itemscout %d, PANDA Rank %d "
                    "(limit %d)\n",
            round, itemscout.MostInOneSecond(), pandarank.MostInOneSecond(), int(rate) + 1);
        std::printf("round %d: resident memory %.1f MB at the end (%+.1f MB from the 50th keyword "
                    "of the first round)\n",
            round, kwbench::ProcessStatus("VmRSS"), kwbench::ProcessStatus("VmRSS") - memoryWarm);
        held = held && itemscout.MostInOneSecond() <= int(rate) + 1
            && pandarank.MostInOneSecond() <= int(rate) + 1;
        failed += result.failed;
    }
    return held && failed == 0 ? 0 : 1;
}
