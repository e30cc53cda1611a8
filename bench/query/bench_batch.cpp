// How long a keyword batch takes, and whether its memory grows with the number of keywords.
//
//   build/bench/query/bench_batch [rounds]
//
// Runs the batch of kwdesk-cli (the same core function, in this process) against the service
// simulator: 100 made-up keywords with 100 ms added to every answer and four queries at once,
// `rounds` times (1 unless given); then 1,000 keywords without added latency, reading the
// process's resident memory after the 100th and the 1,000th keyword.
#include "core/research/KeywordBatch.h"

#include "bench/BenchFigures.h"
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
    return 0;
}
