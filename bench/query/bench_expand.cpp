// Keyword discovery against the batch of the same keywords.
//
//   build/bench/query/bench_expand [rounds]
//
// Runs the discovery of kwdesk-cli expand (the same core engine, in this process) against the
// service simulator: from one made-up seed to 300 keywords, 100 ms added to every answer, four
// queries at once; then the batch of exactly those 300 keywords with the same four jobs, each
// `rounds` times (1 unless given), alternately. Counts at the simulator how often each keyword
// was asked for (its itemscout keyword id, one request per query).
#include "core/research/KeywordBatch.h"
#include "core/research/KeywordExpansion.h"

#include "bench/BenchFigures.h"
#include "support/simulator/SimulatedWorld.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QHash<QString, int> AskedCounts(const kwtest::ServiceSimulator &simulator)
{
    QHash<QString, int> counts;
    for (const kwtest::ServiceRequest &request :
        simulator.Requests(kwtest::SimulatedService::Itemscout))
        if (request.Path() == "/api/keyword" && request.body.startsWith("keyword="))
            ++counts[QString::fromUtf8(QByteArray::fromPercentEncoding(request.body.mid(8)))];
    return counts;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 1;
    constexpr int Keywords = 300;
    constexpr int Jobs = 4;
    kwtest::SimulatedWorld world;
    if (!world.Start()) {
        std::fprintf(stderr, "the simulator did not start\n");
        return 1;
    }
    kwtest::ServiceSimulator &simulator = world.Simulator();
    simulator.SetLatency(100);

    QList<double> expandTimes, batchTimes;
    int failed = 0;
    bool onceEach = true;
    for (int round = 0; round < rounds; ++round) {
        simulator.ClearRequests();
        QTemporaryDir expandDir;
        kw::ExpandOptions options;
        options.seed = u"벤치 씨앗"_s;
        options.directory = expandDir.path();
        options.limit = Keywords;
        options.jobs = Jobs;
        QElapsedTimer clock;
        clock.start();
        const kw::ExpandResult expanded = kw::KeywordExpansion(options).Run();
        expandTimes.append(double(clock.elapsed()));
        failed += expanded.failed;

        const QHash<QString, int> asked = AskedCounts(simulator);
        const bool once = asked.size() == Keywords && expanded.rows.size() == Keywords
            && std::all_of(asked.cbegin(), asked.cend(), [](int n) { return n == 1; });
        std::printf("round %d: %lld keywords in the map, %lld asked at the simulator, each "
                    "exactly once: %s\n",
            round + 1, qint64(expanded.rows.size()), qint64(asked.size()), once ? "yes" : "NO");
        onceEach = onceEach && once;

        // The batch of the same keywords, in the order they were asked.
        QList<kw::ExpandRow> rows = expanded.rows;
        std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
            return a.summary.keyword.number < b.summary.keyword.number;
        });
        QList<kw::BatchKeyword> keywords;
        for (const kw::ExpandRow &row : rows)
            keywords.append(row.summary.keyword);
        QTemporaryDir batchDir;
        kw::BatchOptions batch;
        batch.directory = batchDir.path();
        batch.jobs = Jobs;
        clock.restart();
        const kw::BatchResult result = kw::RunKeywordBatch(keywords, batch);
        batchTimes.append(double(clock.elapsed()));
        failed += result.failed + result.notWritten;
    }
    kwbench::Report("expand to 300 keywords, 100 ms answers, 4 jobs", expandTimes);
    kwbench::Report("batch of the same 300 keywords, 4 jobs", batchTimes);
    std::printf("expand / batch: %.2f (target: at most 1.30); every keyword asked once: %s\n",
        kwbench::Median(expandTimes) / kwbench::Median(batchTimes), onceEach ? "yes" : "NO");
    if (failed > 0)
        std::printf("keywords with failed steps: %d\n", failed);
    return onceEach ? 0 : 1;
}
